#pragma once

// Pictures of windows under Xvfb. Every window test shows its windows through
// SaveScreenshot, which checks that something was drawn; `make screenshots`
// points OLVEX_SCREENSHOT_DIR at build/screenshots to keep the pictures.

#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

namespace olvex::test {

// Turns the toolkit's events until `done` answers true or `milliseconds`
// pass; false on the time-out.
bool PumpWindowsUntil(const std::function<bool()>& done, int milliseconds);

// The window as it stands on the screen, after it is shown and painted.
wxImage CaptureWindow(wxWindow* window);

// What the screen shows where `window` stands (windows over it included), in
// the window's own coordinates from its outer top-left corner, after the
// pending paints: what a person sees of it.
wxImage CaptureOnScreen(wxWindow* window);

// Saves "<name>.png" of the window into $OLVEX_SCREENSHOT_DIR (a temporary
// folder when unset) and fails the test when the picture has one colour.
// Returns the picture.
wxImage SaveScreenshot(wxWindow* window, const wxString& name);

// True when both pictures are there and have the same size and colours.
bool SamePicture(const wxImage& a, const wxImage& b);

// Makes the theme named `name` (UTF-8) current and applies it to every
// themed object; false when the theme library has no such theme.
bool SelectTheme(const std::string& name);

// For a themed window: saves "<name>-Modern Light.png" and "<name>-Slate.png"
// with the window in each theme, and fails the test when the two look the
// same. The theme that was current before is current again afterwards.
void SaveThemedScreenshots(wxWindow* window, const wxString& name);

}  // namespace olvex::test
