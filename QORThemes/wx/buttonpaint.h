#pragma once

// The faces of the painted push buttons: a gradient fill, a one-pixel
// border and a centred label with its mnemonic.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "QORThemes/themeproperties.h"

class wxBitmap;
class wxDC;
class wxWindow;

namespace qorThemes {

enum ButtonStateFlags { BUTTON_PRESSED = 1, BUTTON_DISABLED = 2, BUTTON_FOCUSED = 4 };
enum ButtonFaceParts { BUTTON_FILL = 1, BUTTON_BORDER = 2, BUTTON_FILL_AND_BORDER = 3 };

// The flags of a window as it stands; a disabled window has no other flag.
int ReadButtonFlags(const wxWindow* window, bool pressed);

// Disabled: the gradient blended toward the background under the plain
// border; pressed: the checked gradient in the clicked border; otherwise
// the gradient in the border, or in the theme's focus colour while focused.
void DrawButtonFace(const Color& background, const ThemePropertyButton& property, wxDC& dc, const wxRect& rect,
                    int flags, int parts);

// The label centred in the rectangle without its first "&"; the letter
// after it is underlined.
void DrawButtonLabel(const Color& background, const ThemePropertyButton& property, wxDC& dc,
                     const wxString& label, const wxRect& rect, int flags);

// The picture centred in the rectangle, moved by the offset, in the
// toolkit's faded copy while the button is disabled, so that an off button
// looks off whatever its face; an invalid or empty picture is left out.
void DrawButtonBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& rect, const wxPoint& offset, int flags);

// The rounded face of an unthemed picture button in the desktop's colours
// over `parentBackground`, its picture one pixel right of centre.
void DrawRoundedBitmapButton(wxDC& dc, const wxSize& size, const wxBitmap& picture, bool pressed, bool enabled,
                             const wxColour& parentBackground);

// The desktop's own button with the label or picture, under the desktop's
// colours.
void DrawNativeButton(wxWindow* window, wxDC& dc, const wxRect& rect, int flags, const wxString& label,
                      const wxBitmap& bitmap);

// Room for the label without mnemonics, at least a dialog button's width;
// room for the picture.
wxSize ButtonBestSize(const wxWindow* window, const wxString& label);
wxSize ButtonBestSize(const wxWindow* window, const wxBitmap& bitmap);

}  // namespace qorThemes
