#pragma once

// The marks of check boxes, radio buttons and checked menu items, drawn on
// any device context.

#include <wx/gdicmn.h>

#include "QORThemes/color.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/themeproperties.h"

class wxDC;

namespace qorThemes {

// The desktop measures the marks are sized from: the menu check mark and
// the edge width, each at the screen's scale (13 and 2 pixels at 96 DPI).
struct MarkMetrics {
    int scale = 100;
    int checkWidth = 13;
    int checkHeight = 13;
    int edgeWidth = 2;
    int edgeHeight = 2;

    static MarkMetrics ForScale(int scale);
    static MarkMetrics Current();
};

enum CheckMarkKind { CHECK_BOX_ONLY = 0, CHECK_BOX_AND_TICK = 1, CHECK_TICK_ONLY = 2 };

// The check box square, vertically centred at the left of `rect`; odd in
// both directions; two scaled pixels smaller when shrunk (menus).
wxRect GetCheckMarkRect(const wxRect& rect, bool shrink, const MarkMetrics& metrics = MarkMetrics::Current());
// Draws the box, the tick or both; disabled colours move toward
// `background`. Returns the square.
wxRect DrawCheckMark(const Color& background, wxDC& dc, const wxRect& rect, const ThemePropertyCheckbox& property,
                     int kind, bool enabled, bool shrink, const MarkMetrics& metrics = MarkMetrics::Current());

// The radio circle's bounding square: 13 scaled pixels (9 in menus).
wxRect GetRadioMarkRect(const wxRect& rect, bool forMenu, int scale = GetDpiScalePercent());
// The circle (not in menus) and, when checked, its dot. Returns the square.
wxRect DrawRadioMark(wxDC& dc, const wxRect& rect, const ThemePropertyRadioButton& property, bool checked,
                     bool forMenu, int scale = GetDpiScalePercent());

}  // namespace qorThemes
