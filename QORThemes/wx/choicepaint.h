#pragma once

// The faces of the themed choice and read-only combo box: the field, the
// shown text and the drop-down button with its two arrows.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "QORThemes/themeproperties.h"

class wxDC;
class wxWindow;

namespace qorThemes {

struct ChoiceFace {
    wxRect client;
    wxString text;
    bool enabled = true;
    bool focused = false;
    Color parentBackground;
    int scale = 100;
};

// The face of a window showing `text`.
ChoiceFace ReadChoiceFace(const wxWindow* window, const wxString& text);

// The button's gradient with an up arrow above the middle and a down arrow
// below it, scaled with `scale` per cent.
void DrawDropDownButton(wxDC& dc, const wxRect& rect, const ThemeGradient& gradient, const Color& colour, int scale);

// The field, the text cut with "..." to the room left of the button, the
// button and, when `withBorder`, the outline (the focus colour while
// focused). Returns the button's rectangle.
wxRect DrawChoiceControl(wxDC& dc, const ThemePropertyComboBox& property, const ChoiceFace& face, bool withBorder);

}  // namespace qorThemes
