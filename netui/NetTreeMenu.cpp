/*
 * Describes the remote tree's context menus as plain lists of entries, without creating any window
 * object. NetTreeControl picks the list by node or empty area and fills a wxMenu from it; the ids
 * come back in its OnMenuCommand. Separators carry id 0 and no label.
 */
#include "netui/NetTreeMenu.h"

#include "Net/NetFileItem.h"
#include "netui/NetTreeRules.h"

namespace qor {

namespace {

using Entry = NetTreeMenuEntry;

const Entry kSeparator{Entry::Separator, 0, "", false};

void AddCreateItems(std::vector<Entry>& menu)
{
    menu.push_back({Entry::Item, NET_TREE_MAKE_DIR, "&Make Directory", false});
    menu.push_back({Entry::Item, NET_TREE_CREATE_FILE, "&Create New File", false});
}

}  // namespace

std::vector<NetTreeMenuEntry> NetTreeNodeMenu(int32_t kind, int32_t displayType, size_t selected)
{
    const bool currentFolderOnly = displayType == 0;
    std::vector<Entry> menu;
    if (kind == FileItemTypeAccount) {
        // New entries go into the folder a node stands for in either
        // layout: the account's in the folder tree is the top folder.
        menu = {{Entry::Item, NET_TREE_REFRESH, "&Refresh", false},
                {Entry::Item, NET_TREE_GO_HOME, "&Go Home", false},
                kSeparator,
                {Entry::Item, NET_TREE_ACCOUNT_MANAGER, "Modify &Account", false},
                {Entry::Item, NET_TREE_DISCONNECT, "&Disconnect", false},
                kSeparator};
        AddCreateItems(menu);
        menu.push_back(kSeparator);
        menu.push_back({Entry::Check, NET_TREE_DISPLAY_SWITCH, "Show Current Directory &Only", currentFolderOnly});
    } else if (kind == FileItemTypeStatus) {
        menu = {{Entry::Item, NET_TREE_REFRESH, "&Refresh", false},
                kSeparator,
                {Entry::Item, NET_TREE_DISCONNECT, "&Disconnect", false}};
    } else if (IsNetTreeEntry(kind)) {
        menu.push_back({Entry::Item, NET_TREE_DELETE, "D&elete", false});
        // Matches OnMenuCommand, which starts a label edit only when exactly one node is selected.
        if (selected == 1)
            menu.push_back({Entry::Item, NET_TREE_RENAME, "&Rename", false});
        menu.push_back(kSeparator);
        AddCreateItems(menu);
    } else if (currentFolderOnly) {
        // The up-entry ends up here: it offers new entries while only the current folder is shown,
        // and its menu stays empty in the folder tree.
        AddCreateItems(menu);
    }
    return menu;
}

std::vector<NetTreeMenuEntry> NetTreeEmptyAreaMenu()
{
    return {{Entry::Item, NET_TREE_ACCOUNT_MANAGER, "&Account Manager", false}};
}

// One matching bit is enough. A hit on a label (0x0040) gives false, and so does the space to the
// right of a label in a node's row (0x0080).
bool IsNetTreeEmptyArea(int hitFlags)
{
    // above, below, nowhere, to the left, to the right
    return (hitFlags & (0x0001 | 0x0002 | 0x0004 | 0x0200 | 0x0400)) != 0;
}

}  // namespace qor
