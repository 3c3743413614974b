#pragma once

// The "Languages" section of a theme: the language named "Default" and all
// others in file order, with an index by the host's language names.

#include <memory>
#include <vector>

#include "QORThemes/themelanguage.h"

struct _xmlNode;

namespace qorThemes {

class ThemeLanguages {
public:
    ThemeLanguages() = default;
    // Deep copies: every language is duplicated and the index rebuilt.
    ThemeLanguages(const ThemeLanguages& other);
    ThemeLanguages& operator=(const ThemeLanguages& other);

    void Clear();
    // One slot per name of the host's language names: the first listed
    // language of that name, or null. The default language is never in it.
    void BuildIndex();

    // False when a language cannot be read; those read so far stay.
    bool ReadXml(const _xmlNode* section);
    // Appends the "Languages" section: the list, then the default language.
    void WriteXml(_xmlNode* parent) const;

    bool operator==(const ThemeLanguages& other) const;
    bool operator!=(const ThemeLanguages& other) const { return !(*this == other); }

    std::unique_ptr<ThemeLanguage> defaultLanguage;
    // Names may repeat.
    std::vector<std::unique_ptr<ThemeLanguage>> languageList;
    std::vector<ThemeLanguage*> languagesByLibraryOrder;
};

}  // namespace qorThemes
