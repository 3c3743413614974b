#pragma once

#include <wx/string.h>

namespace platform {

// The per-user private base folder for temporary files: "olvex-<uid>" under the
// system temporary folder, mode 0700, owned by the user and not a symbolic
// link. Created on first use. Returns the path without a trailing separator,
// or an empty text when the folder cannot be made safe (for example when
// another user owns it or it is a link).
wxString GetPrivateTempBase();

// Makes `path` as a private folder (mode 0700) or accepts an existing one that
// is a real folder owned by the user; tightens its mode to 0700. False when
// the path is a link, another user's, not a folder, or cannot be made.
bool EnsurePrivateFolder(const wxString& path);

// Creates a new file for writing with O_CREAT|O_EXCL|O_NOFOLLOW (mode 0600):
// an existing file or a planted symbolic link at `path` is refused.
// Returns the descriptor, or -1 with errno set.
int CreateExclusiveFile(const wxString& path);

}  // namespace platform
