#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <wx/string.h>

#include "commands/ToolbarCfgFile.h"
#include "commands/ToolbarStruct.h"

// One line of the built-in toolbar syntax: a header "Main ToolBar {" (the
// first word names the toolbar), an end line "}", or an item: a kind letter
// (B button, C combo box, E edit field, L static text, M bold static text,
// R radio, T check, S separator; W followed by the kind letter) and the ID name.
struct ToolbarLine {
    bool header = false;
    wxString name;  // of a header: its first word
    bool end = false;
    wxUniChar kind;  // 0 on a header or end line
    wxString idName;
};

// The main frame's toolbar definitions, without any window: read from the
// configuration file, or from the built-in toolbar.
class ToolbarConfig {
public:
    // Takes the user's ".tb1" file named by "Settings/LastToolbarConfig" when
    // it is in the settings folder, else "Ov.tb0" there (the name is then
    // emptied), else the built-in toolbar.
    void LoadToolbars();
    // Loads the configuration file at `path`; true when it gave at least one
    // toolbar.
    bool LoadToolbarFile(const wxString& path);
    // Replaces the definitions by those of a text in the built-in syntax; an
    // empty text changes nothing.
    void ParseToolbarText(const wxString& text);
    static std::optional<ToolbarLine> ParseToolbarLine(const wxString& line);

    const ToolbarStructMap& GetToolbarDefs() const { return m_toolbarDefs; }
    const wxString& GetConfigName() const { return m_configName; }
    const wxString& GetConfigPath() const { return m_configPath; }

private:
    ToolbarStructMap m_toolbarDefs;
    std::unordered_map<wxString, wxString> m_commandDescriptions;
    std::unique_ptr<ToolbarCfgFile> m_toolbarCfgFile;
    wxString m_configName;
    wxString m_configPath;
};
