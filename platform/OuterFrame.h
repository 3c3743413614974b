#pragma once

// Where a top-level window stands on the screen with the frame its window
// manager draws around it: the place a person sees, and the one the window
// comes back to at the next start. The toolkit's own idea of that place
// depends on when it learnt the frame's size; the X server's does not.

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

namespace platform {

// The window's outer rectangle on the screen, frame included; the toolkit's
// rectangle while the window is not shown.
wxRect OuterFrameRect(const wxTopLevelWindow& window);

// Puts the window's frame at `place` once the window manager has shown it
// there or elsewhere: a manager that places new windows itself (keeping them
// whole on the screen) moves a window left partly past an edge, which a
// person may leave it at.
void PlaceOuterFrameWhenShown(wxTopLevelWindow& window, const wxPoint& place);

}  // namespace platform
