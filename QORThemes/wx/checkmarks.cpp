/*
 * Draws check and radio marks at the left edge of a rectangle, centred vertically. The rectangle
 * functions work out where a mark goes, and the drawing functions call them and return the same
 * rectangle, so layout and painting agree. Sizes derive from a scale in percent with whole-number
 * division. While the system colour theme is active, fixed black and white replace the theme's
 * colours.
 */
#include "QORThemes/wx/checkmarks.h"

#include <wx/dc.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

int MakeOdd(int value)
{
    // An odd side has a true middle pixel, which the centring and the tick rely on.
    return value % 2 == 0 ? value + 1 : value;
}

void SetSolid(wxDC& dc, const wxColour& colour)
{
    // Pen and brush share the colour, so a shape's outline merges with its inside.
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
}

Color Enabled(const Color& color, bool enabled, const Color& background)
{
    return enabled ? color : MakeDisabledColor(background, color);
}

}  // namespace

MarkMetrics MarkMetrics::ForScale(int scale)
{
    MarkMetrics metrics;
    metrics.scale = scale;
    metrics.checkWidth = metrics.checkHeight = 13 * scale / 100;
    metrics.edgeWidth = metrics.edgeHeight = 2 * scale / 100;
    return metrics;
}

MarkMetrics MarkMetrics::Current()
{
    return ForScale(GetDpiScalePercent());
}

wxRect GetCheckMarkRect(const wxRect& rect, bool shrink, const MarkMetrics& metrics)
{
    // At 100 % this gives 13 - 2 = 11, or 9 when shrunk; at 125 % it gives 16 - 2 = 14, which
    // MakeOdd raises to 15.
    int height = metrics.checkHeight - metrics.edgeHeight;
    int width = metrics.checkWidth - metrics.edgeWidth;
    if (shrink) {
        width -= 2 * metrics.scale / 100;
        height -= 2 * metrics.scale / 100;
    }
    width = MakeOdd(width);
    height = MakeOdd(height);
    return wxRect(rect.x, rect.y + (rect.height - height) / 2, width, height);
}

wxRect DrawCheckMark(const Color& background, wxDC& dc, const wxRect& rect, const ThemePropertyCheckbox& property,
                     int kind, bool enabled, bool shrink, const MarkMetrics& metrics)
{
    const wxRect m = GetCheckMarkRect(rect, shrink, metrics);
    const bool sys = IsSystemColorThemeActive();
    const Color black(0, 0, 0);
    if (kind == CHECK_BOX_ONLY || kind == CHECK_BOX_AND_TICK) {
        const Color border = Enabled(sys ? black : property.border, enabled, background);
        const Color fill = Enabled(sys ? Color(255, 255, 255) : property.markBackground, enabled, background);
        dc.SetPen(wxPen(ToWxColour(border), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(ToWxColour(fill), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(m);
    }
    if (kind == CHECK_BOX_AND_TICK || kind == CHECK_TICK_ONLY) {
        // System colours are faded as well, so a disabled tick looks disabled under either kind of
        // theme.
        SetSolid(dc, ToWxColour(Enabled(sys ? black : property.markText, enabled, background)));
        const int t = 2 * metrics.scale / 100;
        const int cy = (2 * m.y + m.height - 1) / 2;
        const int f = (7 * m.x + 3 * m.width - 3) / 7;
        const int bottom = m.y + m.height;
        const int r = m.x + m.width - t - 1;
        const int down = metrics.scale / 100;
        // Two slanted strokes share the edge at f. For an 11 pixel box at the origin at 100 %, the
        // left one runs from (2,3)-(2,4) to (4,5)-(4,6) and the right one on to (8,1)-(8,2).
        const wxPoint left[] = {{m.x + t, cy - t}, {m.x + t, cy - 1}, {f, bottom - 2 * t - 1}, {f, bottom - 3 * t}};
        const wxPoint right[] = {{f, bottom - 3 * t}, {f, bottom - 2 * t - 1}, {r, m.y + t / 2 + t - 1}, {r, m.y + t / 2}};
        // The vertical offset lowers both strokes alike, by one pixel at 100 %; change it in both
        // calls or the tick comes apart.
        dc.DrawPolygon(4, left, 0, down, wxODDEVEN_RULE);
        dc.DrawPolygon(4, right, 0, down, wxODDEVEN_RULE);
    }
    return m;
}

wxRect GetRadioMarkRect(const wxRect& rect, bool forMenu, int scale)
{
    const int size = scale * (forMenu ? 9 : 13) / 100;
    // With y 0, height 20 and size 13 the top is 19 / 2 - 6 = 3, leaving the middle on row 9.
    return wxRect(rect.x, (2 * rect.y + rect.height - 1) / 2 - size / 2, size, size);
}

wxRect DrawRadioMark(wxDC& dc, const wxRect& rect, const ThemePropertyRadioButton& property, bool checked,
                     bool forMenu, int scale)
{
    const bool sys = IsSystemColorThemeActive();
    const wxRect b = GetRadioMarkRect(rect, forMenu, scale);
    if (!forMenu) {
        SetSolid(dc, sys ? *wxWHITE : ToWxColour(property.markBackground));
        dc.DrawEllipse(b);
    }
    if (checked) {
        // At 100 % the dot is 13 - 6 = 7 pixels across, or 9 - 4 = 5 in a menu, where an unchecked
        // mark draws nothing.
        const int inset = (forMenu ? 2 : 3) * scale / 100;
        SetSolid(dc, forMenu || sys ? *wxBLACK : ToWxColour(property.markText));
        dc.DrawEllipse(wxRect(b).Deflate(inset));
    }
    if (!forMenu) {
        // The ring comes last, over the disc's edge, and needs the transparent brush or it would
        // cover the dot.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(sys ? *wxBLACK_PEN : wxPen(ToWxColour(property.border), 1, wxPENSTYLE_SOLID));
        dc.DrawEllipse(b);
    }
    return b;
}

}  // namespace qorThemes
