#pragma once

// A window shown as on a person's desktop: the window manager maps it,
// places it and gives it the focus a moment after the program shows it, and
// on a busy machine that moment can come at any later point of a test. Where
// a control is on the screen (for a click, or for a picture) is only known
// once the window manager is done.

class wxTopLevelWindow;

namespace olvex::test {

// Shows `window` and turns the toolkit's events until the window manager has
// mapped, placed and focused it and its place holds still; false when that
// takes longer than a person would wait.
bool ShowPlaced(wxTopLevelWindow* window);

}  // namespace olvex::test
