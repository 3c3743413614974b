#pragma once

// What the explorer's file list shows of one folder, without a window: the
// names in the folder, filtered by wildcard masks, and their order (folders
// first, the parent entry on top).

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

enum FileListSortMode : int32_t {
    NameAscending = 0,
    DateAscending = 1,
    SizeAscending = 2,
    NameDescending = 3,
    DateDescending = 4,
    SizeDescending = 5,
};

// One entry of a listed folder, read from the file system once.
struct FileListEntry {
    wxString name;
    bool isFolder = false;
    bool hasSize = false;
    uint64_t size = 0;        // files only
    bool hasModified = false;
    int64_t modifiedMs = 0;  // milliseconds since the epoch
};

// The names in `folder`: every folder (with "." and "..") and, when `filter`
// names masks, only the files that match one of them (each file once), else
// every file. Dot-names other than "." and ".." only with `showHidden`. False
// when the folder cannot be opened.
bool ListFolderNames(const wxString& folder, const wxString& filter, bool showHidden, wxArrayString& names);

// Appends the names of the regular files of `folder` matching any of the
// ";"-separated masks, each once. False, with nothing appended, when the
// filter does not filter: empty, "*" or "*.*".
bool CollectFilteredFiles(const wxString& folder, const wxString& filter, bool showHidden, wxArrayString& names);

// Reads each name's type, size and time and orders them: ".." first, then the
// folders, then the files, each group in `mode` (a stable sort, so ties keep
// the order in which they came). "." is left out.
std::vector<FileListEntry> OrderEntries(const wxArrayString& names, const wxString& folder, FileListSortMode mode);

// The order after a click on a header column: the column's ascending order,
// or its descending form when that column already sorts. Column 2 (type) and
// columns past size do not sort: false, and `mode` unchanged.
bool SortModeAfterColumnClick(FileListSortMode& mode, int column);

// "<n> bytes" below 1024, else the human-readable size with one decimal
// (units of 1024).
wxString FileSizeText(uint64_t size);
// The size text of an entry; "Not available" when it has no size.
wxString FileSizeText(const FileListEntry& entry);

// The modification time as "dd/mm/yyyy hh:mm:ss AM" in local time, the
// AM/PM of the C locale whatever the program's language.
wxString ModifiedTimeText(int64_t modifiedMs);
// The same for a path; false, `text` unchanged, when the time can't be read.
bool GetModifiedTimeText(const wxString& path, wxString& text);

// True when the path's last component is exactly "..": the parent row.
bool IsParentEntryPath(const wxString& path);
// The folder a path stands for: the parent row "<folder>/.." gives the parent
// of <folder> ("/" for a folder right below the root); other paths stay.
wxString ResolveParentEntryPath(const wxString& path);
