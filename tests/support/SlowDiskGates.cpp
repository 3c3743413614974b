/*
 * Keeps the state of the gates behind one mutex and one condition that work across processes.
 * Release, Fail and Tell change that state and broadcast. Pass, run for an operation on the disk,
 * counts itself in m_waiting while it is held and broadcasts too, which is how WaitUntilHeld
 * learns of it.
 */
#include "tests/support/SlowDiskGates.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

namespace olvex::test {

SlowDiskGates* SlowDiskGates::MakeIn(void* memory)
{
    auto* gates = new (memory) SlowDiskGates;
    pthread_mutexattr_t lockKind;
    pthread_mutexattr_init(&lockKind);
    pthread_mutexattr_setpshared(&lockKind, PTHREAD_PROCESS_SHARED);
    // When a process dies holding a robust lock, the next to take it gets EOWNERDEAD instead of
    // waiting for ever.
    pthread_mutexattr_setrobust(&lockKind, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&gates->m_lock, &lockKind);
    pthread_mutexattr_destroy(&lockKind);
    pthread_condattr_t conditionKind;
    pthread_condattr_init(&conditionKind);
    pthread_condattr_setpshared(&conditionKind, PTHREAD_PROCESS_SHARED);
    // DeadlineIn reads the same clock, so setting the system time neither shortens nor stretches a
    // wait.
    pthread_condattr_setclock(&conditionKind, CLOCK_MONOTONIC);
    pthread_cond_init(&gates->m_changed, &conditionKind);
    pthread_condattr_destroy(&conditionKind);
    return gates;
}

SlowDiskGates::Locked::Locked(pthread_mutex_t& lock) : m_lock(lock)
{
    if (pthread_mutex_lock(&m_lock) == EOWNERDEAD)
        pthread_mutex_consistent(&m_lock);
}

timespec SlowDiskGates::DeadlineIn(std::chrono::milliseconds timeout)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // The sum can carry into a second: 800,000,000 ns now and a timeout of 1500 ms give
    // 1,300,000,000, so 2 seconds are added and 300,000,000 ns remain.
    const long long nanoseconds = deadline.tv_nsec + (timeout.count() % 1000) * 1000000LL;
    deadline.tv_sec += static_cast<time_t>(timeout.count() / 1000 + nanoseconds / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    return deadline;
}

bool SlowDiskGates::WaitUntil(const timespec& deadline)
{
    const int waited = pthread_cond_timedwait(&m_changed, &m_lock, &deadline);
    if (waited == EOWNERDEAD)
        pthread_mutex_consistent(&m_lock);
    return waited != ETIMEDOUT;
}

void SlowDiskGates::HoldAfter(SlowDiskGate gate, int passed, const std::string& under)
{
    const Locked locked(m_lock);
    Hold& hold = m_holds[static_cast<int>(gate)];
    // Replacing the whole entry clears an earlier failure and zeroes the path, so the bounded copy
    // below stays terminated.
    hold = Hold{true, passed, {}, 0};
    std::strncpy(hold.under, under.c_str(), sizeof hold.under - 1);
}

bool SlowDiskGates::WaitUntilHeld(std::chrono::milliseconds timeout)
{
    const Locked locked(m_lock);
    return WaitFor([this] { return m_waiting > 0; }, timeout);
}

bool SlowDiskGates::IsHolding()
{
    const Locked locked(m_lock);
    return m_waiting > 0;
}

void SlowDiskGates::Release()
{
    const Locked locked(m_lock);
    m_released = true;
    pthread_cond_broadcast(&m_changed);
}

void SlowDiskGates::Fail(SlowDiskGate gate, int error)
{
    const Locked locked(m_lock);
    // A waiter in Pass refers to this same entry, so it finds the error once woken.
    m_holds[static_cast<int>(gate)] = Hold{true, 0, {}, error};
    pthread_cond_broadcast(&m_changed);
}

int SlowDiskGates::Pass(SlowDiskGate gate, const char* path)
{
    const Locked locked(m_lock);
    Hold& hold = m_holds[static_cast<int>(gate)];
    // With 2 to let by under "/a/", two operations there take letBy to 0 and the third waits,
    // while one on "/b/x" passes uncounted. m_released is not reset, so a HoldAfter that follows
    // Release holds nothing.
    const bool counts = hold.active && hold.failWith == 0 && !m_released && path != nullptr &&
                        std::strncmp(path, hold.under, std::strlen(hold.under)) == 0;
    if (counts && hold.letBy > 0) {
        --hold.letBy;
    } else if (counts) {
        ++m_waiting;
        pthread_cond_broadcast(&m_changed);
        // Each wait lasts a second at most, so the conditions are looked at again even without a
        // broadcast.
        while (!m_released && hold.failWith == 0 && m_state != State::Stopping)
            WaitUntil(DeadlineIn(std::chrono::seconds(1)));
        --m_waiting;
    }
    return hold.failWith;
}

void SlowDiskGates::Tell(State state, const std::string& reason)
{
    const Locked locked(m_lock);
    m_state = state;
    std::strncpy(m_reason, reason.c_str(), sizeof m_reason - 1);
    pthread_cond_broadcast(&m_changed);
}

SlowDiskGates::State SlowDiskGates::WaitUntilStarted(std::chrono::milliseconds timeout, std::string& reason)
{
    const Locked locked(m_lock);
    WaitFor([this] { return m_state != State::Starting; }, timeout);
    reason = m_reason;
    return m_state;
}

bool SlowDiskGates::WaitForState(State state, std::chrono::milliseconds timeout)
{
    const Locked locked(m_lock);
    return WaitFor([this, state] { return m_state == state; }, timeout);
}

}  // namespace olvex::test
