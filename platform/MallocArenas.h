#pragma once

namespace platform {

// The C library gives threads that allocate at once arenas of their own, up
// to eight per core, each keeping the pages it touched: with a scanning
// thread a core that is several megabytes of a search's peak memory. Two
// arenas shared by all threads keep that small; the threads' own caches of
// small blocks still spare most allocations the arena's lock. Call at start,
// before other threads run.
void ShareMallocArenas();

}  // namespace platform
