#pragma once

#include <functional>

#include <wx/string.h>

namespace platform {

// Deletes everything inside `folder`, sub-folders with their contents, and
// never follows a symbolic link: a link is removed, what it points to is not
// touched. Nor does it cross into a mount: a folder or file that another file
// system, or another place of the same one, is mounted on stays as it is with
// all it holds. A `folder` that is itself a link is refused. False when the
// folder cannot be opened or some entry could not be removed (the rest still
// goes).
bool DeleteFolderContents(const wxString& folder);
// The same for a folder already open as `folderFd` (which stays the
// caller's): what is deleted is that folder, whatever its path names now.
// `isStopped` is asked before each entry; once it says true the deletion
// ends there, false, leaving the rest.
bool DeleteFolderContents(int folderFd, const std::function<bool()>& isStopped = {});

}  // namespace platform
