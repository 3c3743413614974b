#pragma once

// The screen's scale in per cent: its logical horizontal dots per inch × 100
// / 96, 100 at 96 DPI. Sizes of the interface scale by it.

namespace qorThemes {

int GetDpiScalePercent();
// Puts a fixed scale in place of the screen's (0 asks the screen again).
void SetDpiScalePercentOverride(int percent);

}  // namespace qorThemes
