#pragma once

#include <functional>

#include <wx/string.h>

namespace platform {

// What a deletion of a folder's contents left in it, and why; nothing when
// it emptied the folder.
struct FolderLeftovers {
    // Something is mounted inside: another file system, or a folder or file
    // mounted there. It stays as it is, and so do the folders around it.
    bool mounted = false;
    // An entry could not be removed, or the folder could not be opened.
    bool unremoved = false;
    // The deletion was stopped before it was through.
    bool stopped = false;

    bool None() const { return !mounted && !unremoved && !stopped; }
};

// Deletes everything inside `folder`, sub-folders with their contents, and
// never follows a symbolic link: a link is removed, what it points to is not
// touched. Nor does it cross into a mount: a folder or file that another file
// system, or another place of the same one, is mounted on stays as it is with
// all it holds. A `folder` that is itself a link is refused. False when the
// folder cannot be opened or something is left in it (the rest still goes).
bool DeleteFolderContents(const wxString& folder);
// The same for a folder already open as `folderFd` (which stays the
// caller's): what is deleted is that folder, whatever its path names now.
// `isStopped` is asked before each entry; once it says true the deletion
// ends there, leaving the rest.
FolderLeftovers DeleteFolderContents(int folderFd, const std::function<bool()>& isStopped = {});

}  // namespace platform
