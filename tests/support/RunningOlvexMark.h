#pragma once

#include <cstdlib>

#include "platform/RunningLock.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// Points the private temporary folder of this process and its children at a
// fresh folder and, unless told otherwise, holds the running-Olvex lock there,
// as a running Olvex does: the extractor then runs for this test alone.
class RunningOlvexMark {
public:
    explicit RunningOlvexMark(bool held = true)
    {
        ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
        if (held)
            m_held = m_lock.Take();
    }
    ~RunningOlvexMark() { ::unsetenv("TMPDIR"); }

    bool IsHeld() const { return m_held; }
    const TempDir& Folder() const { return m_folder; }

private:
    TempDir m_folder;
    platform::RunningLock m_lock;
    bool m_held = false;
};

}  // namespace olvex::test
