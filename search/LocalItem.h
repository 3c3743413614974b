#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <wx/string.h>

#include "search/SearchResultItem.h"

struct statx;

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
// the file system keeps one, else no time (kInvalidTime); times are
// milliseconds since 1970 UTC. Sets Kind to IK_LOCAL_FILE or IK_LOCAL_FOLDER.
// Missing leaves the item unchanged; a path too long for the item's fields
// leaves FullPath empty.
LocalEntry ReadLocalItem(const wxString& path, SearchResultItem& item);

// The birth time of a status read with STATX_BTIME, or kInvalidTime where
// the file system keeps none (some report a zero time for it).
SearchTime BirthTimeOf(const struct statx& status);

// What a walk learns of the entry `name` of an open folder, read by one
// thread and made into an item by another: what the item shows of it.
struct LocalStatus {
    std::uint64_t Size = 0;  // of a file; a folder has none
    SearchTime Created = kInvalidTime;
    SearchTime Modified = kInvalidTime;
    SearchTime Accessed = kInvalidTime;
    std::uint32_t Attributes = 0;
    LocalEntry Kind = LocalEntry::Missing;
};

// The status of the entry `name` of the open folder `folder`: one status call
// for anything but a link, whose target is asked through the folder too.
LocalStatus ReadLocalStatusAt(int folder, const char* name);
// The status of the local `path` as ReadLocalItem reads it, `native` (of
// `length` bytes, NUL-terminated) being its bytes for the system.
LocalStatus ReadLocalStatus(const wxString& path, const char* native, std::size_t length);
// The status of a file that is no link, from `st` (of the file or of a
// descriptor open on it), `native` being its path's bytes for the system.
LocalStatus LocalStatusOf(const struct statx& st, const char* native, std::size_t length);

// Fills the item as ReadLocalItem does from a status read (not Missing), for
// the full path `path` whose last name is `name`, both in UTF-16 as the item
// keeps them.
void FillLocalItem(const LocalStatus& status, std::u16string_view path, std::u16string_view name,
                   SearchResultItem& item);
// Only the times, size, attributes and kind of that.
void FillLocalStatus(const LocalStatus& status, SearchResultItem& item);

}  // namespace qor
