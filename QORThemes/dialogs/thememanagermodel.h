#pragma once

// What the theme manager window does to the theme library, without windows:
// every listed theme gets an edited copy that the window's rows change, the
// application may show the selected copy ("preview"), and Apply copies the
// edits back and writes the theme files. The window answers the questions
// and shows the messages through its Host.

#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "QORThemes/theme_library.h"

namespace qorThemes {

class ThemeFont;

class ThemeManagerModel {
public:
    using iterator = ThemeLibrary::iterator;

    class Host {
    public:
        virtual ~Host() = default;
        // Makes the application take the library's current theme again.
        virtual void RefreshApplicationTheme() = 0;
        virtual void RefreshThemesMenu() = 0;
        // Where built-in themes' overrides and the user's own themes live.
        virtual wxString GetDefaultThemeFolder() = 0;
        virtual wxString GetCustomThemeFolder() = 0;
        virtual void SetSelectedThemeName(const wxString& name) = 0;
        // An error message with the caption "Error".
        virtual void ShowError(const wxString& message) = 0;
        // The same for a theme file not written, `text` naming what failed,
        // the file and the system's reason, in the form every failed write
        // takes.
        virtual void TellWriteFailure(const wxString& text) = 0;
        virtual void ShowThemeNameExists() = 0;
        // A Yes/No question, No the default; true for Yes.
        virtual bool AskYesNo(const wxString& message, const wxString& caption) = 0;
    };

    struct ButtonStates {
        bool remove = false;
        bool revert = false;
        bool exportTheme = false;
    };

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    // Remembers the current theme (or the first) to return to.
    ThemeManagerModel(ThemeLibrary& library, Host& host);
    // Drops the edited copies when the window goes while still open.
    ~ThemeManagerModel();
    ThemeManagerModel(const ThemeManagerModel&) = delete;
    ThemeManagerModel& operator=(const ThemeManagerModel&) = delete;

    // Lists every theme that does not stand for the desktop's colours and
    // gives it a fresh edited copy, selects the theme to return to (or the
    // first listed, which becomes current) and turns preview on.
    void Open();
    // The listed themes, in library order.
    const std::vector<iterator>& GetListed() const { return m_listed; }
    // The position in GetListed, or -1.
    int GetSelection() const { return m_selection; }
    // The selected entry; without one the theme to return to, else the first.
    iterator GetSelectedEntry() const;
    // The selected entry's edited copy; null without one.
    Theme* GetEditedTheme();
    iterator GetThemeToRevertTo() const { return m_revertTo; }

    void Select(int position);
    bool HasUnsavedChanges() const;
    ButtonStates GetButtonStates();
    bool IsPreview() const { return m_preview; }
    void TogglePreview();
    // Gives up every edit after asking (unless `force`) when an edited copy
    // differs; false when the user keeps them.
    bool DiscardChanges(bool force);

    // Edits of the selected copy; false when there is none.
    bool SetActiveLineColoring(bool on);
    bool SetDockableWindowFont(const ThemeFont& font);
    wxString GetFontLabel();

    // Adds a theme made from a copy of `base` and writes its file.
    bool AddNewTheme(const std::string& name, const Theme& base);
    // Adds the theme file at `path` under its file name and copies it into
    // the custom folder.
    bool Import(const wxString& path);
    void Export(const wxString& path);
    // Deletes the selected theme of the user's own, after asking.
    bool DeleteSelected();
    // Gives the selected built-in theme's edited copy its built-in colours.
    bool RevertToDefaults();
    // Writes every listed theme and keeps the edits.
    void Apply();

    // A name a theme file may carry: not empty, no path separator, no
    // control character.
    static bool IsValidThemeName(const wxString& name);
    static bool IsNameInUse(ThemeLibrary& library, const std::string& name);
    // The file name of `path` before its first ".bn-theme".
    static std::string ImportedThemeName(const wxString& path);
    static wxString FormatFontLabel(const ThemeFont* font);
    // Captions on a swatch are white on a dark colour, black on a light one.
    static bool IsCaptionWhite(int red, int green, int blue);
    // The stored rectangle to apply (a -1 position centred on the parent),
    // or nothing when it would leave most of the window off the screen.
    static std::optional<Rect> KeepOnScreen(const Rect& stored, const Rect& parent, int screenWidth,
                                            int screenHeight);

private:
    // A theme file that was not written: which, and the system's reason.
    struct FailedWrite {
        wxString path;
        int error = 0;
    };
    // Nothing when the entry's file was written, or has none to write.
    std::optional<FailedWrite> WriteThemeFile(ThemeLibraryEntry& entry);
    void ReportWriteFailure(const std::optional<FailedWrite>& failed);
    void AddListed(iterator entry);

    ThemeLibrary& m_library;
    Host& m_host;
    iterator m_revertTo;
    bool m_preview = true;
    bool m_open = false;
    std::vector<iterator> m_listed;
    int m_selection = -1;
};

}  // namespace qorThemes
