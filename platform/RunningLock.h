#pragma once

#include <wx/string.h>

namespace platform {

// The mark of a running Olvex: a lock on the file "Olvex.running" in the
// private temporary folder, held for as long as the program runs. The
// extractor runs only while some Olvex holds it. The lock belongs to the open
// file, so the holder's own process also sees it as held, and it goes away
// with the process however that ends.
class RunningLock {
public:
    RunningLock() = default;
    ~RunningLock();
    RunningLock(const RunningLock&) = delete;
    RunningLock& operator=(const RunningLock&) = delete;

    // Takes the lock (shared: every running Olvex holds it at once). False
    // when the private folder or the lock file cannot be used.
    bool Take();
    // Gives the lock back; no effect when it is not held.
    void Release();

    // Whether any process holds the lock now.
    static bool IsHeld();

private:
    int m_fd = -1;
};

// The path of the lock file; empty when the private folder cannot be made safe.
wxString GetRunningLockPath();

}  // namespace platform
