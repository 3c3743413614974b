#pragma once

// The gates of a slow disk (SlowDisk), in memory that the test's process and
// the disk's server share: the test sets them, the server's handlers pass
// through them. Either side may end at any moment; the lock is robust.

#include <pthread.h>

#include <chrono>
#include <string>

namespace olvex::test {

enum class SlowDiskGate {
    Opens,     // files opened for writing, or made
    Writes,    // each write request (the system splits a large write)
    Removals,  // files and folders removed
};

class SlowDiskGates {
public:
    // Made once in `memory`, which both processes map, before the server
    // starts.
    static SlowDiskGates* MakeIn(void* memory);

    void HoldAfter(SlowDiskGate gate, int passed, const std::string& under);
    bool WaitUntilHeld(std::chrono::milliseconds timeout);
    bool IsHolding();
    void Release();
    void Fail(SlowDiskGate gate, int error);
    // Lets the operation on `path` (from the disk's root) through `gate`,
    // waiting there while it holds; the error number it is to fail with, or
    // 0. The server's side.
    int Pass(SlowDiskGate gate, const char* path);

    // The server's state, as the test waits for it.
    enum class State { Starting, Mounted, Failed, Stopping };
    // Sets the state, with the reason of a failure.
    void Tell(State state, const std::string& reason = std::string());
    // Waits until the state is no longer Starting; the state then.
    State WaitUntilStarted(std::chrono::milliseconds timeout, std::string& reason);
    // The server waits until it is to stop or `stillWanted` says no; checks
    // every `every`.
    template <class Wanted>
    void WaitUntilStopping(Wanted stillWanted, std::chrono::milliseconds every)
    {
        while (!WaitForState(State::Stopping, every))
            if (!stillWanted())
                return;
    }

private:
    static constexpr int kGates = 3;
    struct Hold {
        bool active = false;
        int letBy = 0;  // what the gate still lets by before it holds
        char under[1024] = {};
        int failWith = 0;
    };

    // The lock, held while the object lives; taken whole again after a side
    // that held it died.
    class Locked {
    public:
        explicit Locked(pthread_mutex_t& lock);
        ~Locked() { pthread_mutex_unlock(&m_lock); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        pthread_mutex_t& m_lock;
    };
    // Waits on the condition until `deadline`; false when it passed. The lock
    // is held.
    bool WaitUntil(const timespec& deadline);
    // Waits, under the lock, until `reached` says true or `timeout` passed;
    // what it says then.
    template <class Reached>
    bool WaitFor(Reached reached, std::chrono::milliseconds timeout)
    {
        const timespec deadline = DeadlineIn(timeout);
        while (!reached() && WaitUntil(deadline)) {
        }
        return reached();
    }
    bool WaitForState(State state, std::chrono::milliseconds timeout);
    static timespec DeadlineIn(std::chrono::milliseconds timeout);

    pthread_mutex_t m_lock;
    pthread_cond_t m_changed;
    Hold m_holds[kGates];
    bool m_released = false;
    int m_waiting = 0;
    State m_state = State::Starting;
    char m_reason[512] = {};
};

}  // namespace olvex::test
