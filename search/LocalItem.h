#pragma once

#include <string_view>

#include <wx/string.h>

#include "search/SearchResultItem.h"

namespace qor {

// What a back end learns of a local file or folder from one look at it.
enum class LocalEntry {
    Missing,     // gone, or not readable
    File,        // a file, or a link that does not lead to a folder
    Folder,      // a real folder: the walk may enter it
    FolderLink,  // a symbolic link to a folder: reported as a folder, never entered
};

// Fills the item's times, size, attributes, names and paths for the local
// `path` (a link is described, not followed). Created is the birth time when
// the file system keeps one, else the modification time; times are
// milliseconds since 1970 UTC. Sets Kind to IK_LOCAL_FILE or IK_LOCAL_FOLDER.
// Missing leaves the item unchanged; a path too long for the item's fields
// leaves FullPath empty.
LocalEntry ReadLocalItem(const wxString& path, SearchResultItem& item);

// The same for the entry `name` of the open folder `folder`, whose full path
// is `path` and whose name is `name16` (both in UTF-16, as the item keeps
// them): one status call for anything but a link, for walks.
LocalEntry ReadLocalItemAt(int folder, const char* name, std::u16string_view path, std::u16string_view name16,
                           SearchResultItem& item);

}  // namespace qor
