#pragma once

// The process-wide list of themes and the one current theme that every
// themed control paints with.

#include <list>
#include <memory>
#include <string>

#include <wx/string.h>

#include "QORThemes/theme.h"

namespace qorThemes {

struct ThemeLibraryEntry {
    std::string name;
    std::unique_ptr<Theme> theme_;
    bool useSystemColors = true;
};

class ThemeLibrary {
public:
    using Entries = std::list<std::unique_ptr<ThemeLibraryEntry>>;
    using iterator = Entries::iterator;

    // Creates the library unless it exists; `hostKind` names the program
    // (Olvex passes 2).
    static void Init(int hostKind);
    // Deletes every theme and the library.
    static void Done();
    // The library, null before Init and after Done.
    static ThemeLibrary* Get();

    // Appends the built-in themes; the one named `selectedName` becomes
    // current (the first when none has that name).
    void InitDefaultThemes(const std::string& selectedName);
    iterator AddTheme(const std::string& name, std::unique_ptr<Theme> theme, bool makeCurrent);

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    iterator GetCurrentIterator() { return m_current; }
    void SetCurrentIterator(iterator current) { m_current = current; }
    // The current theme, null when there is none.
    Theme* GetCurrentTheme();
    void Clear();

private:
    Entries m_entries;
    iterator m_current = m_entries.end();
};

// The name of the built-in theme, which paints in the desktop's colours.
extern const char* const kSystemColorThemeName;

// Controls paint with the desktop's colours: there is no library or the
// current theme uses system colours.
bool IsSystemColorThemeActive();
// Replaces built-in themes by same-named theme files of a folder, and adds
// every theme file of a folder. Theme files are not read yet: both find
// nothing to load.
void LoadDefaultThemeOverrides(const wxString& folder);
void LoadCustomThemes(const wxString& folder);

}  // namespace qorThemes
