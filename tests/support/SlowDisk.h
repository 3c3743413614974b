#pragma once

// A disk as slow as a test needs: a folder mounted through FUSE that keeps
// its files in another folder (its backing). Every operation passes through
// to the backing at once, but a gate can hold the opens for writing, the
// writes or the removals: after the number of them it lets by, each further
// one waits until the test releases the gates. A person case so keeps the
// program's work running for as long as it acts, however fast the machine,
// and learns that the work has reached the disk.
//
// The disk is served by a process of its own, which ends with the object or
// with the test's process: a thread that waits on the disk never outlives
// them. Mounting takes /dev/fuse and root (or fusermount3); Reason() says
// why the disk could not be mounted. What the disk holds stays in the
// backing however the test ends.

#include <sys/types.h>

#include <chrono>
#include <string>

#include "tests/support/SlowDiskGates.h"

namespace olvex::test {

using namespace std::chrono_literals;

class SlowDisk {
public:
    using Gate = SlowDiskGate;

    // Mounts the disk over the folder `mountPoint` (made when missing), its
    // files kept in the folder `backing` (made when missing).
    SlowDisk(const std::string& mountPoint, const std::string& backing);
    // Releases what waits and unmounts the disk.
    ~SlowDisk();
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    bool IsMounted() const { return m_server > 0; }
    const std::string& Reason() const { return m_reason; }

    // From now on `passed` more operations of `gate` go through, and then
    // each waits at the gate until Release. With `under` (a path on the
    // disk, from its root: "/folder/"), only operations on paths that begin
    // so count and wait.
    void HoldAfter(Gate gate, int passed, const std::string& under = std::string());
    // Whether an operation waits at a gate within `timeout`.
    bool WaitUntilHeld(std::chrono::milliseconds timeout = 60s);
    bool IsHolding();
    // Every gate opens for good: what waits goes on.
    void Release();
    // From now on every operation of `gate`, what waits there included,
    // fails with the system's error `error` (ENOSPC: the disk is full).
    void Fail(Gate gate, int error);

private:
    std::string m_reason;
    SlowDiskGates* m_gates = nullptr;
    pid_t m_server = -1;
};

}  // namespace olvex::test
