#pragma once

// The theme manager's categories and the fixed table of its colour rows:
// which label edits which colour of a theme.

#include <vector>

#include "QORThemes/colorbgfg.h"
#include "QORThemes/editorcolors.h"

namespace qorThemes {

class Theme;

struct ThemeCategory {
    int id;
    const char* label;
};

enum class ThemeRowKind {
    Color,     // one colour of the window colours, by ID
    Gradient,  // both ends of a window gradient, by ID
    MatchedStringText,
    EditorPair,
    EditorColor,
};

struct ThemeRow {
    const char* label;
    ThemeRowKind kind;
    const char* id = nullptr;
    ColorBgFg EditorColors::*pair = nullptr;
    Color EditorColors::*color = nullptr;
};

// The colours a row edits inside one theme: a single colour leaves the
// second empty; a pair gives its foreground first.
struct ThemeRowColors {
    Color* first = nullptr;
    Color* second = nullptr;
};

// The categories in the order of the choice; "Text Editor" only for the
// editor host (kind 0).
std::vector<ThemeCategory> GetThemeCategories(int hostKind);
// The rows of a category in their order; none for an unknown category.
std::vector<const ThemeRow*> GetThemeRows(int category, int hostKind);
ThemeRowColors ResolveThemeRow(Theme& theme, const ThemeRow& row);

}  // namespace qorThemes
