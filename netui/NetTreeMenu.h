#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The remote tree's context menus as data: which items a node's menu holds
// by the node's kind, the account's display type and the selection, and
// whether a right click hit the empty area.
namespace qor {

struct NetTreeMenuEntry {
    enum Kind { Item, Separator, Check };
    Kind kind = Item;
    int id = 0;
    const char* label = "";  // untranslated
    bool checked = false;
};

// The menu of a node of `kind`; `displayType` 0 shows only the current
// folder; `selected` counts the selected nodes. Both layouts offer new
// folders and files: in the folder tree they go into the folder of the node.
std::vector<NetTreeMenuEntry> NetTreeNodeMenu(int32_t kind, int32_t displayType, size_t selected);

// The menu of a right click beside every node: "&Account Manager" alone.
std::vector<NetTreeMenuEntry> NetTreeEmptyAreaMenu();

// Whether hit-test flags say above, below, nowhere, left or right of the nodes.
bool IsNetTreeEmptyArea(int hitFlags);

}  // namespace qor
