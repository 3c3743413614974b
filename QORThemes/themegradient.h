#pragma once

// A named two-colour gradient of a theme.

#include <string>

#include "QORThemes/color.h"

struct _xmlNode;

namespace qorThemes {

class ThemeGradient {
public:
    void Set(const Color& from, const Color& to)
    {
        start = from;
        finish = to;
    }
    void Clear() { Set(Color(), Color()); }
    bool operator==(const ThemeGradient& other) const { return start == other.start && finish == other.finish; }

    // The per-channel average of the two ends, rounded down.
    Color GetMidColor() const;
    // Both ends blended with `color`.
    ThemeGradient Blend(const Color& color, int alpha) const;

    // Takes "ID", "Start" and "Finish" from a "Gradient" element; a missing
    // end stays as it was. `loaded` is left to the caller.
    void ReadXml(const _xmlNode* element);
    void WriteXml(_xmlNode* parent) const;

    std::string id;
    bool loaded = false;
    Color start{128, 128, 128};
    Color finish{192, 192, 192};
};

}  // namespace qorThemes
