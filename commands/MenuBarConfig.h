#pragma once

#include <memory>
#include <optional>

#include <wx/string.h>

#include "commands/MenuStruct.h"
#include "commands/MenubarCfgFile.h"

// One line of the built-in menu syntax:
//   [indentation][L]kind ["label" | 'label' | label][, ID_NAME]
// with the kinds P popup, M item, C check item, R radio item, S separator.
struct MenuLine {
    bool last = false;  // L: the last entry of its popup
    wxUniChar kind;
    wxString label;
    wxString idName;
};

// The main frame's menu configuration, without any window: the file it came
// from, or the built-in menu, as MenuStruct trees for the menu builder.
class MenuBarConfig {
public:
    // Takes the user's ".mb1" file named by "Settings/LastMenuConfig" when it
    // is in the settings folder, else "Ov.mb0" there (the name is then
    // emptied), else the built-in menu.
    void LoadMenuBar();
    // Loads the configuration file at `path` into the menus; false, changing
    // nothing, when there is no such file or it does not load.
    bool LoadMenuFile(const wxString& path);
    // Replaces the menus by deep copies of `list`.
    void CopyMenus(const MenuStructList& list);
    // Replaces the menus by those of a text in the built-in syntax, labels
    // translated and "\t" made a tab; false, changing nothing, for an empty
    // text or one whose popups nest deeper than the parser follows.
    bool ParseMenuText(const wxString& text);
    static std::optional<MenuLine> ParseMenuLine(const wxString& line);

    const MenuStructList& GetMenus() const { return m_menus; }
    const wxString& GetConfigName() const { return m_configName; }
    const wxString& GetConfigPath() const { return m_configPath; }

private:
    bool ParseSubMenuText(const wxString& text, size_t& cursor, MenuStruct& parent, int depth);

    MenuStructList m_menus;
    std::unique_ptr<MenubarCfgFile> m_menuBarCfgFile;
    wxString m_configName;
    wxString m_configPath;
};
