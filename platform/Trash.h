#pragma once

// The freedesktop trash: the user's home trash and the trash folders at the
// top of each mounted file system.

#include <vector>

#include <wx/string.h>

#include "platform/Mounts.h"

namespace platform {

// The trash folders that hold items, each once: the home trash
// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash), then for each
// mount point of the table "<mount>/.Trash/<uid>" and "<mount>/.Trash-<uid>".
// A folder counts when its "files" folder has an entry; symbolic links are
// never taken for trash folders.
std::vector<wxString> ListTrashFolders(const wxString& mountsFile = kProcMounts);

// Moves a file or folder to the trash through GIO. On failure returns false
// and, when `error` is given, GIO's message.
bool MoveToTrash(const wxString& path, wxString* error = nullptr);

}  // namespace platform
