#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "commands/ToolbarStruct.h"

// A toolbar configuration file: named toolbar definitions, in a line-oriented
// text form or an XML form.
class ToolbarCfgFile {
public:
    virtual ~ToolbarCfgFile() = default;
    // Reads the file, replacing what was read before.
    virtual bool Load() = 0;
    // The toolbars' names in ascending order (case-sensitive).
    wxArrayString GetToolbarNames() const;
    // The items of the toolbar `name` by position (owned by the file); empty
    // when there is no such toolbar.
    std::vector<const ToolbarItemStruct*> GetToolbarItems(const wxString& name) const;
    // The definitions of `names`, in that order, passing over names without one.
    std::vector<const ToolbarStruct*> GetToolbars(const wxArrayString& names) const;
    virtual bool Save() = 0;
    void Clear() { m_toolbars.clear(); }
    // Replaces the toolbars by definitions named `names`, copying the window,
    // name and user flag (not the items) of `toolbars`; nothing happens when
    // `names` is empty.
    void SetToolbars(const wxArrayString& names, const std::vector<const ToolbarStruct*>& toolbars);
    // Stores copies of `items` at positions 0, 1, ... of the toolbar `name`.
    void SetToolbarItems(const wxString& name, const std::vector<const ToolbarItemStruct*>& items);

protected:
    explicit ToolbarCfgFile(const wxString& fileName) : m_fileName(fileName) {}

    wxString m_fileName;
    ToolbarStructMap m_toolbars;
};

// The configuration file at `fileName`: with `forceXml` an XML file object,
// not loaded; otherwise a loaded XML file object when libxml2 reads the file,
// else a loaded text file object; null when neither form reads it.
std::unique_ptr<ToolbarCfgFile> CreateToolbarCfgFile(const wxString& fileName, bool forceXml);
