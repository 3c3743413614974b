#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The ignored-folder test of the folder walk and of find in files. Paths are
// local POSIX paths: an absolute path plays the part of a path with a volume,
// and comparisons are case-sensitive like the file system's.

// True when `path`, found under the search root `root`, lies in one of the
// ignored folders: a bare name (or relative path) matches any component of the
// path below the root; an absolute folder matches when it lies under the root
// and holds the path. The root itself is never ignored.
bool IsUnderIgnoredFolder(const wxString& path, const wxString& root, const wxArrayString& ignoredFolders);

// Whether `child` lies under `parent` (directly, when `directOnly`); a child
// that names an existing regular file is taken by its folder.
bool IsPathUnder(const wxString& parent, const wxString& child, bool directOnly);

// The components of `path` below `root`, each followed by the separator;
// true when there are any (or when both paths are equal, with an empty text).
bool RelativePathComponents(const wxString& root, const wxString& path, wxString& relative);

// Whether one component of `text` is `name`.
bool HasPathComponent(const wxString& text, const wxString& name);
