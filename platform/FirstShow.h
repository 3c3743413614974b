#pragma once

// A top-level window realized before all its children were in it (a menu bar
// attached later) keeps the size its first, near-empty contents asked for:
// on its first show, while it waits for the window manager to place it, GTK
// lays its children out at that size, below what they need (a menu bar a
// few pixels wide), and warns.

#include <wx/toplevel.h>

namespace platform {

// Lays `window` out at the size it is to be shown at, once its children are
// in it and before its first show; does nothing once it is shown.
void LayOutForFirstShow(wxTopLevelWindow& window);

}  // namespace platform
