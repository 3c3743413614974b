/*
 * Checks the allocation fault helper by arming it for one thread, allocating, reading its count
 * and disarming it before any expectation runs. One test takes every form of new through a failure
 * of the second allocation; the other shows that a different thread and the event queue are
 * neither failed nor counted.
 */
#include <functional>
#include <new>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/AllocationFault.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

namespace {

using namespace olvex::test;

// An alignment above the default one for new makes the compiler call the overloads that take an
// alignment, which int never reaches.
struct alignas(64) Wide {
    char bytes[64];
};

// Each allocation is shown here before it is freed, so that no compiler
// leaves it out.
void* volatile g_made = nullptr;

// Whether the allocation gave memory (a failed nothrow form gives null);
// frees it.
template <class T>
bool Freed(T* made)
{
    g_made = made;
    delete made;
    return made != nullptr;
}

// Memory from new[] must go back through delete[], hence a second helper beside Freed.
template <class T>
bool FreedArray(T* made)
{
    g_made = made;
    delete[] made;
    return made != nullptr;
}

// The same for a throwing form: a failed one throws std::bad_alloc.
template <class Make>
bool Made(Make make)
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

TEST(AllocationFault, FailsTheNthAllocationOfItsThreadInEveryForm)
{
    const struct {
        const char* form;
        std::function<bool()> allocates;
    } forms[] = {
        {"new", [] { return Made([] { return Freed(new int(1)); }); }},
        {"new[]", [] { return Made([] { return FreedArray(new int[3]); }); }},
        {"nothrow new", [] { return Freed(new (std::nothrow) int(1)); }},
        {"nothrow new[]", [] { return FreedArray(new (std::nothrow) int[3]); }},
        {"aligned new", [] { return Made([] { return Freed(new Wide); }); }},
        {"aligned new[]", [] { return Made([] { return FreedArray(new Wide[3]); }); }},
        {"aligned nothrow new", [] { return Freed(new (std::nothrow) Wide); }},
        {"aligned nothrow new[]", [] { return FreedArray(new (std::nothrow) Wide[3]); }},
    };
    for (const auto& form : forms) {
        // Armed at 2, the fault spares the first call, fails the second and is spent by the third,
        // so the results read true, false, true.
        FailAllocation(std::this_thread::get_id(), 2);
        const bool first = form.allocates();
        const bool second = form.allocates();
        const bool third = form.allocates();
        // Read before Disarm and ahead of the expectations, whose own allocations could disturb
        // it; the failed attempt counts too, which makes 3.
        const std::uint64_t counted = AllocationsCounted();
        Disarm();
        EXPECT_TRUE(first && !second && third) << form.form;
        EXPECT_EQ(counted, 3u) << form.form;
    }
}

TEST(AllocationFault, LeavesOtherThreadsAndTheToolkitsEventQueueAlone)
{
    std::thread::id other;
    std::thread([&other] { other = std::this_thread::get_id(); }).join();
    // Armed at 1 for a thread that has already ended, the fault would hit the very next allocation
    // here if thread ids were ignored.
    FailAllocation(other, 1);
    const bool made = Made([] { return Freed(new int(1)); });
    const std::uint64_t countedHere = AllocationsCounted();
    Disarm();
    EXPECT_TRUE(made);
    EXPECT_EQ(countedHere, 0u);

    // The toolkit keeps its queue locked when an allocation fails there.
    wxEvtHandler handler;
    int handled = 0;
    handler.Bind(qorEVT_THREAD_COMMAND, [&handled](qor::PayloadEvent&) { ++handled; });
    // Made before counting starts, so that the count covers QueueEvent alone, which takes
    // ownership of the event.
    auto* event = new qor::PayloadEvent(qorEVT_THREAD_COMMAND);
    CountAllocations(std::this_thread::get_id());
    handler.QueueEvent(event);
    const std::uint64_t countedInQueue = AllocationsCounted();
    Disarm();
    EXPECT_EQ(countedInQueue, 0u);
    // Delivery is checked as well, since a count of zero would also result if nothing had been
    // queued.
    EXPECT_TRUE(PumpUntil([&handled] { return handled == 1; }));
}

}  // namespace
