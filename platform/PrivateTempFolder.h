#pragma once

#include <wx/string.h>

namespace platform {

// The per-user private base folder for temporary files: "olvex-<uid>" under the
// system temporary folder, mode 0700, owned by the user and not a symbolic
// link. Created on first use. Returns the path without a trailing separator,
// or an empty text when the folder cannot be made safe (for example when
// another user owns it or it is a link).
wxString GetPrivateTempBase();

// The temporary folder the program keeps its files in, as a person knows it:
// the one the settings chose (SetChosenTempFolder), else the system's
// (TMPDIR, else /tmp). The folders the program makes in it have names of its
// own; what a person can free room in is this one, and a message about a
// full disk names it. Any thread may ask.
wxString GetTempFolder();
// The run keeps its files in `folder`, chosen by the settings; empty: in
// the system's temporary folder.
void SetChosenTempFolder(const wxString& folder);

// Makes `path` as a private folder (mode 0700) or accepts an existing one that
// is a real folder owned by the user; tightens its mode to 0700. False when
// the path is a link, another user's, not a folder, or cannot be made.
bool EnsurePrivateFolder(const wxString& path);

// Creates a new file for writing with O_CREAT|O_EXCL|O_NOFOLLOW (mode 0600):
// an existing file or a planted symbolic link at `path` is refused.
// Returns the descriptor, or -1 with errno set.
int CreateExclusiveFile(const wxString& path);

}  // namespace platform
