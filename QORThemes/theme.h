#pragma once

// A theme: the colours the themed controls paint with. Until theme files are
// read, the one theme is drawn in the desktop's own colours.

#include <string>

#include "QORThemes/color.h"

namespace qorThemes {

// A background and foreground colour pair.
struct ColorBgFg {
    virtual ~ColorBgFg() = default;
    bool operator==(const ColorBgFg& other) const
    {
        return background == other.background && foreground == other.foreground;
    }
    bool operator!=(const ColorBgFg& other) const { return !(*this == other); }

    Color background;
    Color foreground;
};

class Theme {
public:
    std::string name;
    // Controls paint with the desktop's colours instead of the theme's.
    bool useSystemColors = true;
    // The hit highlights of result lines.
    ColorBgFg matchedStringText;
};

}  // namespace qorThemes
