#pragma once

#include <memory>

#include <libxml/tree.h>
#include <wx/string.h>

#include "commands/MenuStruct.h"

// A menu configuration file: the menu bar as a tree of MenuStruct nodes, in a
// line-oriented text form or an XML form.
class MenubarCfgFile {
public:
    virtual ~MenubarCfgFile() = default;
    // Reads the file, replacing the tree read before; false when it cannot be
    // read in this form.
    virtual bool Load() = 0;
    // The top-level popups, owned by the file; null before the first Load.
    virtual const MenuStructList* GetMenus() const = 0;
    // Replaces the tree by a deep copy of `menus`.
    virtual void SetMenus(const MenuStructList& menus) = 0;
    virtual bool Save() = 0;
    // Writes `menus` as XML elements below `element`.
    virtual void WriteMenus(const MenuStructList& menus, xmlNodePtr element) = 0;
};

// The configuration file at `fileName`: with `forceXml` an XML file object,
// not loaded; otherwise a loaded XML file object when libxml2 reads the file,
// else a loaded text file object; null when neither form reads it.
std::unique_ptr<MenubarCfgFile> CreateMenubarCfgFile(const wxString& fileName, bool forceXml);
