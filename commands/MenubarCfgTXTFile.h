#pragma once

#include <string>

#include <wx/arrstr.h>

#include "commands/MenubarCfgFile.h"

// The text form of a menu configuration. Each top-level line is
//   P "&File" USER
// (a marker word other than "USER", in any case, marks a popup the program
// made), followed by the popup's lines:
//   M "&Save Result", ID_FILE_SAVE_RESULT     an item (label cut at a backslash)
//   LM "E&xit", ID_APP_EXIT                   an item that ends the popup
//   S                                         a separator
//   P "Sub"                                   a sub-popup; its lines follow
//   }                                         ends the popup
// Any other first word repeats the kind of the popup's last M, LM, S or P
// line. An empty top-level line ends the file. There is no writer.
class MenubarCfgTXTFile : public MenubarCfgFile {
public:
    explicit MenubarCfgTXTFile(const wxString& fileName) : m_fileName(fileName) {}

    bool Load() override;
    // Reads the menus from the bytes of a file already read.
    bool LoadText(const std::string& bytes);
    const MenuStructList* GetMenus() const override { return m_menus.get(); }
    void SetMenus(const MenuStructList& menus) override;
    bool Save() override { return false; }
    void WriteMenus(const MenuStructList&, xmlNodePtr) override {}

private:
    // Reads the lines of the popup `parent` from the line after m_line on;
    // m_line ends on the popup's last line. False when popups nest deeper
    // than the reader follows.
    bool ParsePopup(MenuStruct& parent, int depth);

    wxString m_fileName;
    std::unique_ptr<MenuStructList> m_menus;
    wxArrayString m_lines;
    size_t m_line = 0;
};
