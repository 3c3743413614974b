#pragma once

// A theme: every colour, gradient and font the user interface paints with,
// and the editor, language and compare colour sets that theme files carry
// for the other programs of the same theme library. A theme is a value:
// copies are deep.

#include <string>

#include "QORThemes/comparecolors.h"
#include "QORThemes/editorcolors.h"
#include "QORThemes/themelanguages.h"
#include "QORThemes/windowcolors.h"

struct _xmlDoc;

namespace qorThemes {

class Theme {
public:
    Theme() = default;
    explicit Theme(bool useSystemColors) : useSystemColors(useSystemColors) {}

    // Reads a theme text into this theme, normally a freshly built one.
    // False when the text does not parse or is not a theme; the theme keeps
    // its values.
    bool LoadFromXmlText(const std::string& text);
    // The theme as a complete document; empty when it cannot be written.
    std::string SaveToXmlText() const;
    // Reads the sections of a parsed document.
    bool ReadXml(const _xmlDoc* document);

    // Compares what matters to the host program (GetThemeHost().kind);
    // `useSystemColors` never counts.
    bool operator==(const Theme& other) const;
    bool operator!=(const Theme& other) const { return !(*this == other); }

    WindowColors windowColors;
    EditorColors editorColors;
    ThemeLanguages languages;
    CompareColors compareColors;
    // The theme stands for the desktop's own colours: controls paint natively.
    bool useSystemColors = false;
};

}  // namespace qorThemes
