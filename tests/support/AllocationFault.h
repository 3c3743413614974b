#pragma once

#include <cstdint>
#include <thread>

// A program that links this library has its global operator new and delete
// (every form) replaced by ones over malloc and free, which can be told to
// make one allocation of one thread fail as when memory runs out: the
// throwing forms throw std::bad_alloc, the nothrow forms return null. Until
// told, nothing is counted and nothing fails.
//
// Allocations where the toolkit does not survive a failure are never counted
// nor failed: while it queues an event (it keeps its event queue locked for
// good) and while it converts text between encodings (it loses the buffer
// it made first).

namespace olvex::test {

// From now on counts the allocations `thread` makes and makes the `nth` of
// them (from 1) fail; those after it succeed again.
void FailAllocation(std::thread::id thread, std::uint64_t nth);
// From now on counts the allocations `thread` makes, failing none.
void CountAllocations(std::thread::id thread);
// The allocations counted since the last FailAllocation or CountAllocations,
// a failed one included.
std::uint64_t AllocationsCounted();
// Counts and fails no more.
void Disarm();
// From the next FailAllocation or CountAllocations on, counts (and fails)
// only the allocations made while the function that the program exports as
// `symbol` (its mangled name) runs on the thread; null: every allocation.
// A test program exports its functions when built with ENABLE_EXPORTS.
// False, and every allocation counted, when the program exports no such
// function.
bool CountOnlyInside(const char* symbol);

}  // namespace olvex::test
