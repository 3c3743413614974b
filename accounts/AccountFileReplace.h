#pragma once

// Writing an account file: its folder is made (0700, with missing parents),
// the file is held under an exclusive lock from its read to the rename of the
// new content over it, and keeps mode 0600. A failed write leaves the old
// file whole; a file that the failed save itself created is removed.

#include <string>

#include <wx/string.h>

#include "platform/SharedFile.h"

bool MakeAccountFolder(const wxString& path);

// Replaces the locked file at `path` by `bytes`.
bool ReplaceAccountFile(platform::SharedFile& locked, const wxString& path, const std::string& bytes);

// Removes a file that `locked` created, for a save that failed before writing.
void DropCreatedAccountFile(platform::SharedFile& locked, const wxString& path);
