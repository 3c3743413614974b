#pragma once

#include <cstdint>
#include <functional>

#include <wx/string.h>

#include "Net/NetFileItem.h"

// The remote tree's rules that need no window: its command ids, the picture
// of each kind of node, which nodes may be renamed, and new entries' names.
namespace qor {

enum NetTreeCommandId {
    NET_TREE_MAKE_DIR = 10002,
    NET_TREE_CREATE_FILE = 10003,
    NET_TREE_DELETE = 10004,
    NET_TREE_RENAME = 10005,
    NET_TREE_ACCOUNT_MANAGER = 10008,
    NET_TREE_REFRESH = 10009,
    NET_TREE_DISCONNECT = 10010,
    NET_TREE_DISPLAY_SWITCH = 10019,
    NET_TREE_GO_HOME = 10020,
    // Consumed without action.
    NET_TREE_UNUSED_1 = 10001,
    NET_TREE_UNUSED_6 = 10006,
    NET_TREE_UNUSED_7 = 10007
};

// The fixed pictures of the image list.
enum NetTreeImage {
    NET_IMAGE_FOLDER = 0,
    NET_IMAGE_FILE = 7,
    NET_IMAGE_LINK = 10,
    NET_IMAGE_LINK_FOLDER = 11,
    NET_IMAGE_LINK_FILE = 12,
    NET_IMAGE_ACCOUNT = 13,
    NET_IMAGE_UP = 14,
    NET_IMAGE_WAITING = 15,
    NET_IMAGE_COUNT = 16
};

// The picture of a node of `kind`; for a file, `extensionIcon` gives the
// picture of a non-empty extension of its name (as wxFileName splits it).
int NetTreeItemImage(const NetFileItem& item, const std::function<int(const wxString&)>& extensionIcon);

// Remote entries: folders, links and files (kinds 3 to 7).
inline bool IsNetTreeEntry(int32_t kind) { return kind >= FileItemTypeDirectory && kind <= FileItemTypeFile; }

// Folders and links to folders, which list their contents below them.
inline bool IsNetTreeFolder(int32_t kind) { return kind == FileItemTypeDirectory || kind == FileItemTypeLinkDirectory; }

// Whether a finished label edit of the node may become a rename or creation
// on the server: only entries are; an account, status or up-entry label
// (whose item is named ".." or has no remote name at all) never is.
inline bool IsNetTreeLabelEditable(const NetFileItem& item) { return IsNetTreeEntry(item.Kind); }

// `base` when no sibling is `taken` by it, else `numbered` (a format with
// one %d) for n = 1, 2, ... until one is free.
wxString NetTreeNewEntryName(const wxString& base, const wxString& numbered,
                             const std::function<bool(const wxString&)>& taken);

}  // namespace qor
