#pragma once

#include "commands/MenubarCfgFile.h"
#include "commands/XmlConfigDocument.h"

// The XML form of a menu configuration, in the layout Save writes:
//   <MENUBARS>
//     <Menu Name="&amp;File" User="false">
//       <Item Name="E&amp;xit" Style="I">ID_APP_EXIT</Item>
//       <Sep/>
//       <Menu Name="Sub" User="false">...</Menu>
//     </Menu>
//   </MENUBARS>
// The reader relies on the indentation: every second node of a list is an
// element.
class MenubarCfgXMLFile : public MenubarCfgFile {
public:
    explicit MenubarCfgXMLFile(const wxString& fileName) : m_fileName(fileName) {}

    bool Load() override;
    // Reads the menus from a document already parsed.
    void LoadDocument(const XmlConfigDocument& doc);
    const MenuStructList* GetMenus() const override { return m_menus.get(); }
    // Takes a copy of `menus` and saves it.
    void SetMenus(const MenuStructList& menus) override;
    // Writes the file, or "Ov.mb0" in the settings folder when it has no name.
    bool Save() override;
    void WriteMenus(const MenuStructList& menus, xmlNodePtr element) override;

private:
    static void ParseMenus(xmlNodePtr node, MenuStruct& parent, int index);

    wxString m_fileName;
    std::unique_ptr<MenuStructList> m_menus;
};
