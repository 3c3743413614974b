#pragma once

// The remote browser's rules that need no window: its list menus as data and
// the local folders its navigation reaches.

#include <cstddef>
#include <vector>

#include <wx/string.h>

#include "netui/NetTreeMenu.h"

namespace qor {

// The commands of the browser's list menus.
enum NetBrowserCommand {
    NET_BROWSER_DOWNLOAD = 10000,
    NET_BROWSER_MAKE_DIR = 10002,
    NET_BROWSER_CREATE_FILE = 10003,
    NET_BROWSER_DELETE = 10004,
    NET_BROWSER_RENAME = 10005,
    NET_BROWSER_UPLOAD = 10011,
    NET_BROWSER_LOCAL_MAKE_DIR = 10014,
    NET_BROWSER_LOCAL_CREATE_FILE = 10015,
    NET_BROWSER_LOCAL_DELETE = 10016,
    NET_BROWSER_LOCAL_RENAME = 10017
};

// The menu of the local (`local`) or the remote list with `selected` rows
// selected: the transfer to the other side, the two new entries, delete,
// and rename for exactly one row.
std::vector<NetTreeMenuEntry> NetBrowserListMenu(bool local, size_t selected);

// The folder above `folder` (a trailing separator is not a level); the root
// stays the root.
wxString LocalParentFolder(const wxString& folder);

// A typed local folder with variables, "~", "." and ".." resolved, made
// absolute against the working folder, ending with the separator.
wxString NormalizeLocalFolder(const wxString& text);

// `name` inside the local `folder`, however the folder ends.
wxString LocalChildPath(const wxString& folder, const wxString& name);

}  // namespace qor
