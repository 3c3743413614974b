#pragma once

// Drawing helpers of the themed paint code: colours between the theme and
// the toolkit, the colour a control blends against, disabled colours, the
// theme font and a one-pixel outline.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "QORThemes/color.h"
#include "QORThemes/themefont.h"
#include "QORThemes/themegradient.h"

class wxDC;
class wxWindow;

namespace qorThemes {

// The client area in window coordinates.
wxRect GetClientRectangle(const wxWindow* window);

// The background of the nearest ancestor that is not an outline container
// or a static box (those draw over their parent's background); black when
// there is none. The window itself is never considered.
wxColour GetParentBackgroundWxColour(const wxWindow* window);
Color GetParentBackgroundColor(const wxWindow* window);

// The colour moved 192/255 of the way toward the background.
Color MakeDisabledColor(const Color& background, const Color& color);
ThemeGradient MakeDisabledGradient(const Color& background, const ThemeGradient& gradient);

Color ColorFromWxColour(const wxColour& colour);
wxColour ToWxColour(const Color& color);

// A solid one-pixel outline just inside the rectangle.
void DrawRectOutline(wxDC& dc, const wxRect& rect, const Color& color);

// The toolkit's normal font for the default theme font; otherwise the face
// (stored as UTF-8), size and flags of the theme font.
wxFont MakeFont(const ThemeFont& font);

// The toolkit's greyed copy; a null bitmap stays null.
wxBitmap MakeDisabledBitmap(const wxBitmap& bitmap, unsigned char brightness = 255);

// The current theme's focus-rectangle colour; `fallback` when the library
// has no current theme.
Color FocusRectangleColor(const Color& fallback);

}  // namespace qorThemes
