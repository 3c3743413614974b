/*
 * Shares a block of gates with a spawned server process and passes the test's calls on to them.
 * The constructor maps the memory, makes the gates in it, starts the server and waits for its
 * answer; when one of these steps fails, m_reason is set and m_server stays -1. The gate methods
 * use m_gates unchecked, so they need a disk that IsMounted() confirms.
 */
#include "tests/support/SlowDisk.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace olvex::test {

SlowDisk::SlowDisk(const std::string& mountPoint, const std::string& backing)
{
    std::error_code ignored;
    std::filesystem::create_directories(mountPoint, ignored);
    std::filesystem::create_directories(backing, ignored);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_reason = "no slow disk can be mounted here: /dev/fuse " + std::string(std::strerror(errno));
        return;
    }
    // A new memfd is empty, so ftruncate gives it its size before it is mapped. MFD_CLOEXEC keeps
    // this descriptor out of the server, while the copy that dup2 makes at 3 stays open.
    const int shared = ::memfd_create("slow-disk-gates", MFD_CLOEXEC);
    void* memory = shared >= 0 && ::ftruncate(shared, sizeof(SlowDiskGates)) == 0
                       ? ::mmap(nullptr, sizeof(SlowDiskGates), PROT_READ | PROT_WRITE, MAP_SHARED, shared, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
        m_reason = "no memory to share with a slow disk: " + std::string(std::strerror(errno));
        if (shared >= 0)
            ::close(shared);
        return;
    }
    m_gates = SlowDiskGates::MakeIn(memory);
    // The server finds the gates as its descriptor 3.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, shared, 3);
    const std::string server = OLVEX_SLOW_DISK_SERVER;
    char* argv[] = {const_cast<char*>(server.c_str()), const_cast<char*>(mountPoint.c_str()),
                    const_cast<char*>(backing.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, server.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(shared);
    // posix_spawn returns its error number, so the text comes from that value and not from errno.
    if (spawned != 0) {
        m_reason = "the slow disk's server cannot be started: " + std::string(std::strerror(spawned));
        return;
    }
    std::string reason;
    // After a time-out the state is still Starting and the reason empty, hence the fallback text.
    if (m_gates->WaitUntilStarted(30s, reason) != SlowDiskGates::State::Mounted) {
        m_reason = reason.empty() ? "the slow disk's server did not mount the disk" : reason;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return;
    }
    m_server = child;
}

SlowDisk::~SlowDisk()
{
    // Told to stop, the server unmounts the disk and ends, which waitpid waits for. The gates are
    // unmapped last, as Tell still writes to them.
    if (m_server > 0) {
        m_gates->Tell(SlowDiskGates::State::Stopping);
        ::waitpid(m_server, nullptr, 0);
    }
    if (m_gates != nullptr)
        ::munmap(m_gates, sizeof(SlowDiskGates));
}

void SlowDisk::HoldAfter(Gate gate, int passed, const std::string& under)
{
    m_gates->HoldAfter(gate, passed, under);
}

bool SlowDisk::WaitUntilHeld(std::chrono::milliseconds timeout)
{
    return m_gates->WaitUntilHeld(timeout);
}

bool SlowDisk::IsHolding()
{
    return m_gates->IsHolding();
}

void SlowDisk::Release()
{
    m_gates->Release();
}

void SlowDisk::Fail(Gate gate, int error)
{
    m_gates->Fail(gate, error);
}

}  // namespace olvex::test
