/*
 * Declares the program's version of the theme manager window, which overrides the base class's
 * hooks. Construction only stores the host; Create makes the window and sets its icons.
 */
#pragma once

// The program's theme manager: its settings, theme folders, main frame and
// icons.

#include "QORThemes/dialogs/bnmanagethemesframe.h"

class ThemeManagerHost;

class bnManageThemesFrameOVX : public bnManageThemesFrame {
public:
    explicit bnManageThemesFrameOVX(ThemeManagerHost& host) : m_host(host) {}

    bool Create(wxWindow* parent, int initialCategory, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT) override;

protected:
    // The two refreshes go to the host, while the overrides below them use ThemeFolders and the
    // settings.
    void RefreshApplicationTheme() override;
    void RefreshThemesMenu() override;
    wxString GetDefaultThemeFolder() override;
    wxString GetCustomThemeFolder() override;
    void SetSelectedThemeName(const wxString& name) override;
    qorThemes::ThemeManagerModel::Rect LoadWindowPosition() override;
    void SaveWindowPosition(const qorThemes::ThemeManagerModel::Rect& rect) override;

private:
    // Not owned: the host must outlive this window, because the refresh overrides call it.
    ThemeManagerHost& m_host;
};
