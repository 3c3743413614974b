#pragma once

// One language of a theme's "Languages" section: its name and its colour
// groups ("Text", "Comments", ... "Color Group 20"), each with a colour
// pair and a font style.

#include <string>
#include <vector>

#include "QORThemes/colorbgfg.h"

struct _xmlNode;

namespace qorThemes {

// "Normal", "Bold", "Italic", "Underline" for 0 to 3; empty otherwise.
std::string FontStyleName(int style);

class LanguageColorGroup {
public:
    // Appends the group's "ColorPair" and "FontStyle" elements.
    void WriteXml(_xmlNode* parent, const std::string& category) const;
    bool operator==(const LanguageColorGroup& other) const;
    bool operator!=(const LanguageColorGroup& other) const { return !(*this == other); }

    // The group was read from a file; absent groups are neither written nor
    // compared beyond this flag.
    bool present = false;
    ColorBgFgAuto colors;
    int fontStyle = 0;  // 0 Normal, 1 Bold, 2 Italic, 3 Underline
};

class ThemeLanguage {
public:
    // The group index of a category text; texts not known, "Color Group 0"
    // and "Color Group 21" among them, give 0, the "Text" group.
    static int GroupIndex(const std::string& category);
    // The category text of a group index.
    static std::string GroupCategory(int index);

    // False unless the element is a "Language".
    bool ReadXml(const _xmlNode* element);
    void WriteXml(_xmlNode* parent) const;

    bool operator==(const ThemeLanguage& other) const { return name == other.name && groups == other.groups; }
    bool operator!=(const ThemeLanguage& other) const { return !(*this == other); }

    std::string name;  // UTF-8
    // Indexed by group index; as long as the highest index read plus one.
    std::vector<LanguageColorGroup> groups;
};

}  // namespace qorThemes
