#pragma once

// What the theme library records about the program it serves, read by the
// theme data: the host kind decides which parts of two themes compare, and
// the host's language names order a theme's language index.

#include <string>
#include <vector>

namespace qorThemes {

struct ThemeHost {
    // 0 the editor, 1 the compare program, 2 this program.
    int kind = 2;
    // Nothing in this program names languages.
    std::vector<std::string> languageNames;
};

// The one process-wide record; the theme library sets it at start-up.
ThemeHost& GetThemeHost();

}  // namespace qorThemes
