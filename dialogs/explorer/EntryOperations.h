#pragma once

// File operations of the explorer that need no window: names for new
// entries, the check of a typed name, the paths a drag carries, permanent
// deletion, and handing paths to a setup panel's "Find where" list.

#include <wx/arrstr.h>
#include <wx/string.h>

class SearchLocationList;

// The path of a new folder (or file) in `folder`: `base` when free, else
// `base` followed by 0, 1, ... 100, the first that does not exist as a folder
// (or a regular file); after 100 the last candidate. `name` takes its name.
// Empty, `name` unchanged, for an empty folder.
wxString MakeUniqueFolderName(const wxString& folder, const wxString& base, wxString& name);
wxString MakeUniqueFileName(const wxString& folder, const wxString& base, wxString& name);

// Creates a new folder (permissions 0755) or empty file (0666, never over an
// existing one) in `folder` under the first free name from `base`, which
// `name` takes; false when nothing could be made.
bool CreateNewEntry(const wxString& folder, const wxString& base, bool asFolder, wxString& name);

// `name` joined to `folder` with one separator.
wxString JoinEntryPath(const wxString& folder, const wxString& name);

// True when a typed label can name an entry of the same folder: not empty,
// no path separator, neither "." nor "..". Anything else would move the entry
// out of its folder.
bool IsPlainEntryName(const wxString& label);

// The path with one trailing separator removed; "/" stays "/".
wxString StripOneTrailingSeparator(const wxString& path);

// The paths a drag carries: every existing folder and, in find-files mode,
// every existing file.
wxArrayString SelectDragPaths(const wxArrayString& paths, bool findFilesMode);

// Deletes each path for good (not to the trash); a folder with everything in
// it, a symbolic link itself, never what it points to. One line per failure
// goes to `errors`; true when every path went.
bool DeletePathsPermanently(const wxArrayString& paths, wxString& errors);

// Hands the path to the location list, which checks it (and tells the user
// why when it refuses) and adds it when accepted. True when added.
bool AddToFindLocations(SearchLocationList& list, const wxString& path);
