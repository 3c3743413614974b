/*
 * Paints a horizontal line and fills the area below it with the parent's background. OnPaint
 * passes the current size and colours to the static Paint. Background erasing is handled by
 * EraseBackgroundNever, so Paint has to cover the whole client area.
 */
#include "QORThemes/wx/qorstaticline.h"

#include <wx/dcclient.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorStaticLine, wxControl);

qorStaticLine::qorStaticLine(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "control")
{
    BindUnregisterOnDestroy(this, this);
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundNever);
    Bind(wxEVT_PAINT, &qorStaticLine::OnPaint, this);
    // A disabled window takes no input, which keeps focus and clicks away from the line.
    Enable(false);
    Refresh(false);
}

void qorStaticLine::Paint(wxDC& dc, const wxSize& size, const Color& line, const wxColour& parentBackground)
{
    // The first row below the line: a control 20 high fills 19 rows from y = 1 when themed, and 18
    // rows from y = 2 under the desktop's colours, where the line has two rows.
    int top = 1;
    if (IsSystemColorThemeActive()) {
        dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
        dc.DrawLine(0, 0, size.x, 0);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(0, 1, size.x, 1);
        top = 2;
    } else {
        dc.SetPen(wxPen(ToWxColour(line), 1));
        dc.DrawLine(0, 0, size.x, 0);
    }
    if (size.y - top > 0) {
        dc.SetPen(wxPen(parentBackground));
        dc.SetBrush(wxBrush(parentBackground));
        dc.DrawRectangle(0, top, size.x, size.y - top);
    }
}

void qorStaticLine::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Paint(dc, GetClientSize(), m_property.border, GetParentBackgroundWxColour(this));
}

}  // namespace qorThemes
