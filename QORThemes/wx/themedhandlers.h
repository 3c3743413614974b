#pragma once

// Handlers that many themed windows share.

class wxEraseEvent;
class wxWindow;

namespace qorThemes {

class ThemableControl;

// The window leaves the registry when it is destroyed itself (not one of
// its children); the event goes on.
void BindUnregisterOnDestroy(wxWindow* window, ThemableControl* control);

// The toolkit erases only under the desktop's colours; a colour theme's
// paint code paints every pixel.
void EraseBackgroundThemeDependent(wxEraseEvent& event);
// The background is never erased.
void EraseBackgroundNever(wxEraseEvent& event);

}  // namespace qorThemes
