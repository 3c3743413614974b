#pragma once

// The scroll-bar layer's switches. The desktop's toolkit draws every scroll
// bar itself, so there is nothing to hook; the drawing mode records whether
// the custom scroll bars follow the theme or the desktop.

namespace qorThemes {

// Both succeed: there is nothing to install or remove.
bool InstallScrollBarHooks();
bool RemoveScrollBarHooks();

void UseNativeScrollBars();
void UseThemedScrollBars();
bool AreThemedScrollBarsInUse();

}  // namespace qorThemes
