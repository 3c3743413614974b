#pragma once

#include <map>
#include <memory>

#include <wx/string.h>

class wxWindow;

// One toolbar item.
struct ToolbarItemStruct {
    wxString description;  // the tool's label and help text
    wxString kind;         // "Button", "Check", "Radio", "Sep", "Static", "StaticBold", "Combo", "Edit" or empty
    wxString idName;       // the command's ID name
};

// A named toolbar definition; it owns its items.
struct ToolbarStruct {
    std::map<int, std::unique_ptr<ToolbarItemStruct>> items;  // by position 0, 1, ...
    wxWindow* toolbar = nullptr;  // the window built from it; not owned
    wxString name;
    bool user = false;  // a toolbar made by the user

    wxWindow* GetToolbar() const { return toolbar; }
    void SetName(const wxString& newName) { name = newName; }
    bool IsUser() const { return user; }
    void SetUser(bool isUser) { user = isUser; }

    // Stores `item` at the next position.
    void AddItem(std::unique_ptr<ToolbarItemStruct> item);
};

// Definitions by toolbar name.
using ToolbarStructMap = std::map<wxString, std::unique_ptr<ToolbarStruct>>;
