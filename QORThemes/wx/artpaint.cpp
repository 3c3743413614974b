/*
 * Paints theme gradients and single pixels on a device context; DrawDot leaves its transparent pen
 * and its brush selected in the context afterwards.
 */
#include "QORThemes/wx/artpaint.h"

#include <wx/dc.h>

namespace qorThemes {

void FillGradient(wxDC& dc, const wxRect& rect, const ThemeGradient& gradient, wxDirection direction)
{
    dc.GradientFillLinear(rect, ToWxColour(gradient.start), ToWxColour(gradient.finish), direction);
}

void DrawDot(wxDC& dc, int x, int y, const Color& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(colour)));
    dc.DrawRectangle(x, y, 1, 1);
}

}  // namespace qorThemes
