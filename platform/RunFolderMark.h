#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

namespace platform {

// What makes a temporary folder a run's own: the file "Olvex.run" inside it,
// made by the run when it makes the folder, which records the folder's device
// and inode numbers and which the run keeps locked for as long as it lasts.
// The lock belongs to the open file (never inherited by a program the run
// starts) and goes with the process however that ends: a folder whose mark
// nobody holds is the folder of an ended run. A copy of the folder, or of the
// mark into another folder, records another folder and marks nothing; a
// folder without a mark is nobody's.
class RunFolderMark {
public:
    RunFolderMark() = default;
    ~RunFolderMark();
    RunFolderMark(const RunFolderMark&) = delete;
    RunFolderMark& operator=(const RunFolderMark&) = delete;

    // Marks `folder`, which this run has just made, and holds it; a folder
    // held before is given up. False when the mark cannot be made (a file of
    // its name is there already, or the folder is a link) or locked.
    bool Take(const wxString& folder);
    // Gives the folder up; no effect when none is held.
    void Release();

private:
    int m_fd = -1;
};

// What the removal of ended runs' folders does with one of them, told as it
// does it. A folder kept is told once for each reason that holds.
enum class EndedRunFolderStep {
    Removing,       // it starts on the folder
    Removed,        // the folder is gone
    KeptMounted,    // something is mounted inside it, which stays as it is
    KeptUnremoved,  // it, or an entry in it, could not be removed
    KeptStopped,    // the removal was stopped before it was through
};

// Removes from `parent` the folders of runs that ended: a folder of the
// user's (not a link) whose name `isRunFolderName` accepts, holding a mark (a
// regular file of the user's) that records that very folder and that no
// running program holds. Its content goes under the mark's lock, links
// removed and never followed, what is mounted inside left as it is (see
// DeleteFolderContents). Everything else in `parent` stays as it is.
// `isStopped` is asked between entries; once it says true the removal ends
// there. A folder not removed whole keeps a mark: the next call tries again.
// `tell` hears each step, with the folder's path. Returns the paths of the
// folders removed.
std::vector<wxString> RemoveEndedRunFolders(
    const wxString& parent, const std::function<bool(const wxString& name)>& isRunFolderName,
    const std::function<bool()>& isStopped = {},
    const std::function<void(const wxString& folder, EndedRunFolderStep step)>& tell = {});

}  // namespace platform
