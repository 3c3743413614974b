#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <wx/clntdata.h>
#include <wx/string.h>

struct MenuStruct;

// An ordered list of menu nodes; the list owns its nodes.
using MenuStructList = std::vector<std::unique_ptr<MenuStruct>>;

// One node of a menu configuration: a top-level popup, an item, a separator
// or a sub-popup. A node owns its children.
struct MenuStruct : public wxClientData {
    wxString label;     // with "&" before the mnemonic; "Separator" for a separator
    wxString idName;    // the command's ID name; "ID_SEPARATOR" for a separator
    wxString kind;      // "Item", "Sep" or "Menu" (or an XML element's name)
    wxUniChar style = ' ';  // C check item, R radio item, anything else ordinary
    int position = -1;  // index among the parent's children
    bool user = false;  // a popup made by the user
    std::unique_ptr<MenuStructList> children;  // null until the first child is added

    // Appends `child` to the children, making the list when there is none.
    MenuStruct& AddChild(std::unique_ptr<MenuStruct> child);
};

// A copy of every field of `source`, children included.
std::unique_ptr<MenuStruct> CopyMenuStruct(const MenuStruct& source);

// Deep copies of the nodes of `source`, in order.
MenuStructList CopyMenuStructList(const MenuStructList& source);

// Gives `destination` copies of the children of `source` (a new list, made
// only when `source` has at least one child).
void CopyMenuStructChildren(MenuStruct& destination, const MenuStruct& source);

// Keeps the first `maxNodes` nodes of the tree, counted in menu order (a
// popup before its children); true when nodes were dropped.
bool LimitMenuStructList(MenuStructList& list, std::size_t maxNodes);
