#pragma once

// The desktop's colours that the system-colour theme paints its menus with.
// The GUI library supplies the desktop's own; without it (headless programs
// and tests) fixed neutral colours stand in.

#include "QORThemes/color.h"

namespace qorThemes {

struct SystemColors {
    Color menuBar;
    Color grayText;
    Color highlight;
};

using SystemColorProvider = SystemColors (*)();

// Null restores the neutral colours.
void SetSystemColorProvider(SystemColorProvider provider);
SystemColors ReadSystemColors();

}  // namespace qorThemes
