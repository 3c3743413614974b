#pragma once

// The process-wide list of themes and the one current theme that every
// themed control paints with.

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include <wx/string.h>

#include "QORThemes/theme.h"

namespace qorThemes {

struct ThemeLibraryEntry {
    // Shown in the Themes menu and kept in the setting "Selected Theme".
    std::string name;  // UTF-8
    // The saved theme.
    std::unique_ptr<Theme> theme_;
    // The copy the theme manager edits; may be null.
    std::unique_ptr<Theme> editedTheme_;
    // The theme as built in; null for the user's own themes.
    std::unique_ptr<Theme> defaultTheme_;
    bool useSystemColors = false;
};

class ThemeLibrary {
public:
    using Entries = std::list<std::unique_ptr<ThemeLibraryEntry>>;
    using iterator = Entries::iterator;

    // Stores the host kind (Olvex passes 2; 0 adds the built-in theme
    // Twilight) and creates the library unless it exists.
    static void Init(int hostKind);
    // Deletes every theme and the library.
    static void Done();
    // The library, null before Init and after Done.
    static ThemeLibrary* Get();

    // Appends the built-in themes in menu order; the one named exactly
    // `selectedName` becomes current, none when no name matches.
    void InitDefaultThemes(const std::string& selectedName);
    // Appends an entry that owns `theme`.
    iterator AddTheme(const std::string& name, std::unique_ptr<Theme> theme, bool makeCurrent);
    iterator AddNewTheme(const std::string& name, bool makeCurrent);
    // Appends a built-in theme read from a theme text; false when the text
    // does not read, the entry then keeping construction colours.
    bool AddBuiltInTheme(const char* text, std::size_t length, const std::string& name, bool makeCurrent);
    // Removes an entry unless it is the only one; the current entry moves
    // on to the next, or to the last when it was the last. Returns the
    // current entry.
    iterator EraseTheme(iterator entry);
    void Clear();

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    iterator GetCurrentIterator() { return m_current; }
    // Only records the choice: callers re-apply the theme to the controls.
    void SetCurrentIterator(iterator current) { m_current = current; }
    // The current theme, or its edited copy while previewing; null when
    // there is none.
    Theme* GetCurrentTheme();
    // While set, an entry's edited copy stands in for its saved theme.
    void SetPreview(bool preview) { m_preview = preview; }
    bool IsPreview() const { return m_preview; }

private:
    iterator Append(std::unique_ptr<ThemeLibraryEntry> entry, bool makeCurrent);

    Entries m_entries;
    iterator m_current = m_entries.end();
    bool m_preview = false;
};

// The name of the built-in theme that paints in the desktop's colours.
extern const char* const kSystemColorThemeName;

// Controls paint with the desktop's colours: there is no library, or the
// current theme stands for the desktop's colours.
bool IsSystemColorThemeActive();
// The current theme and its parts, or construction defaults when there is
// no current theme.
Theme* GetCurrentThemeOrDefault();
EditorColors& GetCurrentEditorColors();
CompareColors& GetCurrentCompareColors();

// Replaces the saved theme of each built-in entry by the file of its name
// in `folder`, when that file reads.
void LoadDefaultThemeOverrides(const wxString& folder);
// Adds every theme file of `folder` (not of its sub-folders), in name order.
void LoadCustomThemes(const wxString& folder);
// A text file's lines as UTF-8, joined with nothing between them; the
// encoding is found from a byte-order mark, else UTF-8 is tried. Empty for
// a missing, unreadable or oversized file.
std::string ReadTextFileToString(const wxString& path);

}  // namespace qorThemes
