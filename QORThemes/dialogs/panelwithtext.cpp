/*
 * Paints captioned swatches and lets a click change the colour behind one. The click handler opens
 * the colour dialog on the current colour, writes the choice straight through the pointer into the
 * theme, then notifies the manager and repaints itself. The swatch does not own the colour, which
 * must outlive it.
 */
#include "QORThemes/dialogs/panelwithtext.h"

#include <wx/colourdata.h>
#include <wx/dcclient.h>

#include "QORThemes/color.h"
#include "QORThemes/dialogs/bnmanagethemesframe.h"
#include "QORThemes/dialogs/thememanagerdialogs.h"
#include "QORThemes/dialogs/thememanagermodel.h"

namespace {

// One for every swatch, so that the dialog's custom colours last the run.
wxColourData& SharedColourData()
{
    static wxColourData data;
    return data;
}

wxColour ToColour(const qorThemes::Color& color)
{
    return wxColour(color.red, color.green, color.blue);
}

}  // namespace

wxPanelWithText::wxPanelWithText(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel")
{
    SetMinClientSize(wxSize(60, 5));
}

wxPanelWithText::wxPanelWithText(wxWindow* parent, const wxString& caption) : wxPanelWithText(parent)
{
    m_caption = caption;
    // Only captioned panels bind this handler; a placeholder keeps the default painting.
    Bind(wxEVT_PAINT, &wxPanelWithText::OnPaint, this);
}

void wxPanelWithText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(*wxSMALL_FONT);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxColour ground = GetBackgroundColour();
    const bool white = qorThemes::ThemeManagerModel::IsCaptionWhite(ground.Red(), ground.Green(), ground.Blue());
    dc.SetTextForeground(white ? *wxWHITE : *wxBLACK);
    const wxPoint origin = GetClientAreaOrigin();
    const wxSize size = GetClientSize();
    const wxSize text = dc.GetTextExtent(m_caption);
    // Centres the text: with origin 0, a width of 60 and text 21 wide, x is (60 - 21 - 1) / 2 =
    // 19.
    dc.DrawText(m_caption, (2 * origin.x + size.x - text.x - 1) / 2, (2 * origin.y + size.y - text.y - 1) / 2);
}

wxColorPanelWithText::wxColorPanelWithText(wxWindow* parent, wxWindow* manager, const wxString& caption,
                                           qorThemes::Color* color)
    : wxPanelWithText(parent, caption), m_manager(manager), m_color(color)
{
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetBackgroundColour(ToColour(*color));
    Bind(wxEVT_LEFT_UP, &wxColorPanelWithText::OnLeftUp, this);
}

void wxColorPanelWithText::OnLeftUp(wxMouseEvent&)
{
    wxColourData& data = SharedColourData();
    data.SetColour(ToColour(*m_color));
    // The manager takes no input while the dialog is open. It is enabled again before the result
    // is tested, so cancelling restores it too.
    m_manager->Disable();
    const bool chosen = qorThemes::GetThemeManagerDialogs().ChooseColour(m_manager, data);
    m_manager->Enable();
    if (!chosen)
        return;
    const wxColour colour = data.GetColour();
    *m_color = qorThemes::Color(colour.Red(), colour.Green(), colour.Blue());
    // The event is queued, not handled here, so the manager sees it after this handler has
    // returned. The queue takes ownership of the event.
    wxQueueEvent(m_manager, new wxCommandEvent(EVT_THEME_EDITED));
    SetBackgroundColour(colour);
    Refresh();
}
