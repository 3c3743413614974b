#pragma once

// The screen's scale in per cent: its logical horizontal dots per inch × 100
// / 96, 100 at 96 DPI. Sizes of the interface scale by it: a size s at
// 100 % becomes s × scale / 100.

namespace qorThemes {

// Asks the screen once; 100 while no screen answers.
int GetDpiScalePercent();
// The scale of a screen resolution; a resolution that is not known (0 or
// less) counts as 96 DPI.
int DpiScalePercentFor(int dotsPerInch);
// Puts a fixed scale in place of the screen's (0 asks the screen again).
void SetDpiScalePercentOverride(int percent);

}  // namespace qorThemes
