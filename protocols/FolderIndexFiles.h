#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qor {

// The files a folder-index build leaves under its index root for the search
// to read: "folderIndex.txt" (one "URL||name" line per listed folder), the
// index entries ("index/<request>/<GUID>" holding "account|remote path") and
// the shared "index.dat". Any thread may call these; appends to one file from
// several threads or processes never lose a line.

// The name of a folder as its folder-index line gives it: a leading "\\",
// "\", "//" and "/", then a trailing "\", "\\", "//" and "/" removed, each
// test made once, in this order.
wxString FolderIndexName(const wxString& name);

// "folderIndex.txt" in `root`.
wxString FolderIndexPath(const wxString& root);

// Appends `line` and `lineEnd` to `file` (UTF-8, created with mode 0600 when
// missing) in one write under an exclusive lock of the file. 0 when written,
// else the system's error number; a line not written whole is taken back.
int AppendLockedLine(const wxString& file, const wxString& line, const char* lineEnd);

// Writes the index entry `file` (created or overwritten, mode 0600, never
// through a symbolic link): `accountId`, "|", `remotePath` and a line feed.
// 0 when written, else the system's error number; an entry not written
// whole is removed.
int WriteIndexEntry(const wxString& file, const wxString& accountId, const wxString& remotePath);

// Whether `name` passes the masks (`*` and `?`, letter case counts): with
// `useInclude` only a name matching one of `include` passes (none when the
// list is empty); with `useExclude` a name matching one of `exclude` fails.
bool PassesMasks(const wxString& name, bool useInclude, const wxArrayString& include, bool useExclude,
                 const wxArrayString& exclude);

}  // namespace qor
