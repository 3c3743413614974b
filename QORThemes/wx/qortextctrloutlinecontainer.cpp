/*
 * Puts a text field in a panel that draws the field's frame and margin. The constructor builds the
 * field, links it back to the panel and lays it out, and Paint then reads the field's colours,
 * focus and the panel's enabled state each time.
 */
#include "QORThemes/wx/qortextctrloutlinecontainer.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

qorTextCtrlOutlineContainer::qorTextCtrlOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : OutlineContainer(parent, pos, size, 0)
{
    m_text = new qorTextCtrl(0, this, id, wxString(), wxDefaultPosition, size, style);
    m_text->SetOutlineContainer(this);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 1);
    SetSizer(sizer);
    // Must come last, since the border colour is read through m_text.
    Recolour();
}

Color qorTextCtrlOutlineContainer::GetFieldBorder() const
{
    return m_text->GetProperty().border;
}

wxSize qorTextCtrlOutlineContainer::DoGetBestSize() const
{
    // Until the field exists there is nothing to measure, so the panel's own size stands in.
    if (m_text == nullptr)
        return wxPanel::DoGetBestSize();
    const wxSize best = m_text->GetBestSize();
    // A field wanting 120 by 24 makes the panel ask for 120 by 34.
    return wxSize(best.x, best.y + 10);
}

void qorTextCtrlOutlineContainer::Paint(wxDC& dc)
{
    wxColour focus, border, fill;
    if (IsSystemColorThemeActive()) {
        focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        border = *wxBLACK;
        fill = *wxWHITE;
    } else {
        const ThemePropertyTextCtrl& property = m_text->GetProperty();
        focus = ToWxColour(FocusRectangleColor(property.border));
        border = ToWxColour(property.border);
        fill = ToWxColour(property.background);
    }
    wxColour pen = m_text->HasFocus() ? focus : border;
    // The disabled pen starts from the border colour, so a disabled panel never shows the focus
    // colour.
    if (!IsThisEnabled()) {
        const Color back = GetParentBackgroundColor(this);
        pen = ToWxColour(MakeDisabledColor(back, ColorFromWxColour(border)));
        fill = ToWxColour(MakeDisabledColor(back, ColorFromWxColour(fill)));
    }
    const wxRect rect(GetClientAreaOrigin(), GetClientSize());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
    DrawRectOutline(dc, rect, ColorFromWxColour(pen));
}

}  // namespace qorThemes
