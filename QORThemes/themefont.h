#pragma once

// A font choice stored in a theme. An empty face or a size of 0 is the
// default font: controls then use the toolkit's standard GUI font.

#include <string>

struct _xmlNode;

namespace qorThemes {

class ThemeFont {
public:
    bool IsDefault() const { return face.empty() || size == 0; }
    bool operator==(const ThemeFont& other) const
    {
        return face == other.face && bold == other.bold && italic == other.italic &&
               underline == other.underline && size == other.size;
    }
    bool operator!=(const ThemeFont& other) const { return !(*this == other); }

    // Takes a "Font" element of `category` (or without a category) whole;
    // false, the font unchanged, for any other element. A size outside
    // 1..199 reads as 0.
    bool ReadXml(const _xmlNode* element, const std::string& category);
    // Appends a "Font" element unless this is the default font.
    void WriteXml(_xmlNode* parent, const std::string& category) const;

    std::string face;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;  // points
};

}  // namespace qorThemes
