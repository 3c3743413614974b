/*
 * Paints the status bar's fields itself under a program theme and leaves the event to the toolkit
 * under the desktop's colours. Both constructors bind the same handlers through BindEvents.
 * OnPaint only picks the area; PaintThemed does the drawing and can be given another DC.
 */
#include "QORThemes/wx/qorstatusbar.h"

#include <wx/dcclient.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/artpaint.h"
#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorStatusBar, wxStatusBar);

qorStatusBar::qorStatusBar() : ThemableControl(0), m_property(0)
{
    BindEvents();
}

qorStatusBar::qorStatusBar(int themeStyle, wxWindow* parent, wxWindowID id, long style)
    : wxStatusBar(parent, id, style, "statusBar"), ThemableControl(themeStyle), m_property(themeStyle)
{
    BindEvents();
}

void qorStatusBar::BindEvents()
{
    Bind(wxEVT_PAINT, &qorStatusBar::OnPaint, this);
    BindUnregisterOnDestroy(this, this);
}

void qorStatusBar::OnPaint(wxPaintEvent& event)
{
    if (IsSystemColorThemeActive()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    PaintThemed(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void qorStatusBar::PaintThemed(wxDC& dc, const wxRect& client)
{
    FillGradient(dc, client, m_property.background, wxNORTH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(GetBrush(m_property.separator));
    dc.SetTextForeground(ToWxColour(m_property.text));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetFont());
    for (int i = 0; i < GetFieldsCount(); ++i) {
        wxRect field;
        // Fields without a rectangle or without width are passed over, along with their separator.
        if (!GetFieldRect(i, field) || field.width <= 0)
            continue;
        const wxString text = GetStatusText(i);
        // An empty text is measured as "X" so that the height is still that of a line.
        const int height = dc.GetTextExtent(text.empty() ? wxString("X") : text).y;
        dc.SetClippingRegion(field);
        // Centres the text on the field's middle row: with y = 2, height 20 and text 14 high, 23 /
        // 2 - 7 gives 4.
        dc.DrawText(text, field.x + 5, (2 * field.y + field.height - 1) / 2 - height / 2);
        dc.DestroyClippingRegion();
        // The separator is drawn after the clip is lifted, with the brush chosen before the loop.
        if (i > 0)
            dc.DrawRectangle(field.x, field.y, 1, field.height);
    }
}

}  // namespace qorThemes
