#pragma once

// One named colour of a theme.

#include <string>

#include "QORThemes/color.h"

struct _xmlNode;

namespace qorThemes {

class ThemeColor {
public:
    // Takes "ID" and "Value" from a "Color" element; any other element, and
    // any other attribute, is ignored. `loaded` is left to the caller.
    void ReadXml(const _xmlNode* element);
    void WriteXml(_xmlNode* parent) const;

    std::string id;
    // A theme file supplied the value.
    bool loaded = false;
    Color color{255, 255, 255};
};

}  // namespace qorThemes
