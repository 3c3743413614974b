// Linked into the tests of the ThreadSanitizer build only. GCC 12's
// ThreadSanitizer does not intercept pthread_mutex_clocklock, through which
// std::timed_mutex::try_lock_for locks: it would not see those locks taken,
// and would report races on what they guard and unlocks of mutexes it thinks
// free. Here the call goes through pthread_mutex_timedlock, which it sees.
#include <pthread.h>
#include <time.h>

namespace {

constexpr long long kNanos = 1000000000LL;

long long NanosOf(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * kNanos + t.tv_nsec;
}

}  // namespace

extern "C" int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock, const timespec* deadline)
{
    timespec now {};
    timespec realNow {};
    ::clock_gettime(clock, &now);
    ::clock_gettime(CLOCK_REALTIME, &realNow);
    const long long realDeadline = NanosOf(realNow) + (NanosOf(*deadline) - NanosOf(now));
    const timespec converted{static_cast<time_t>(realDeadline / kNanos), static_cast<long>(realDeadline % kNanos)};
    return ::pthread_mutex_timedlock(mutex, &converted);
}
