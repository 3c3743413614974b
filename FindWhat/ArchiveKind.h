#pragma once

#include <wx/string.h>

// The archive kind that a file name's ending names, in lower case: "tar.gz",
// "gz", "tar.bz2", "bz2", "tar", "tgz" or "zip"; empty for any other name.
// Only the name is looked at, never the contents.
wxString GetArchiveKind(const wxString& path);

// Whether the kind belongs to the tar group that a duplicates search treats
// as a folder rather than a file: "tar", "gz", "bz2", "tar.gz", "tgz".
bool IsTarGroupKind(const wxString& kind);
