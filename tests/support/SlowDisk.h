#pragma once

// A disk as slow as a test needs: a folder mounted through FUSE, served by
// threads of the test's own process, that keeps its files in another folder
// (its backing). Every operation passes through to the backing at once, but
// a gate can hold the opens for writing, the writes or the removals: after
// the number of them it lets by, each further one waits until the test
// releases the gates. A person case so keeps the program's work running for
// as long as it acts, however fast the machine, and learns that the work
// has reached the disk.
//
// Mounting takes /dev/fuse and root (or fusermount3); Reason() says why the
// disk could not be mounted. What the disk holds stays in the backing after
// the process ends, however it ends.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct fuse;

namespace olvex::test {

using namespace std::chrono_literals;

class SlowDisk {
public:
    enum class Gate {
        Opens,     // files opened for writing, or made
        Writes,    // each write request (the system splits a large write)
        Removals,  // files and folders removed
    };

    // Mounts the disk over the folder `mountPoint` (made when missing), its
    // files kept in the folder `backing` (made when missing).
    SlowDisk(const std::string& mountPoint, const std::string& backing);
    // Releases what waits and unmounts the disk.
    ~SlowDisk();
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    bool IsMounted() const { return m_fuse != nullptr; }
    const std::string& Reason() const { return m_reason; }
    const std::string& Backing() const { return m_backing; }

    // From now on `passed` more operations of `gate` go through, and then
    // each waits at the gate until Release.
    void HoldAfter(Gate gate, int passed);
    // Whether an operation waits at a gate within `timeout`.
    bool WaitUntilHeld(std::chrono::milliseconds timeout = 60s) const;
    bool IsHolding() const;
    // Every gate opens for good: what waits goes on.
    void Release();

    // The disk of the operation served on this thread (for the handlers).
    static SlowDisk& Serving();
    std::string BackingPath(const char* path) const { return m_backing + path; }
    // Lets the operation through `gate`, waiting there while it holds.
    void Pass(Gate gate);

private:
    std::string m_mountPoint;
    std::string m_backing;
    std::string m_reason;
    struct fuse* m_fuse = nullptr;
    std::thread m_loop;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::map<Gate, int> m_letBy;  // per holding gate, what it still lets by
    bool m_released = false;
    int m_waiting = 0;
};

}  // namespace olvex::test
