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

wxString ChopTextToWidth(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    size_t kept = 0;
    for (size_t length = 1; length < text.length(); ++length) {
        if (dc.GetTextExtent(text.Left(length) + "...").x > maxWidth)
            break;
        kept = length;
    }
    return text.Left(kept) + "...";
}

}  // namespace qorThemes
