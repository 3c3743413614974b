#include "tests/support/AllocationFault.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <new>

namespace olvex::test {

namespace {

// The code of one function, from its first byte to past its last.
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    bool Holds(const void* address) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        return at >= begin && at < end;
    }
    bool IsEmpty() const { return begin == end; }
};

// The code of the function that the program, or a library it loaded,
// exports as `symbol`; empty when none does.
CodeRange CodeOf(const char* symbol)
{
    void* start = ::dlsym(RTLD_DEFAULT, symbol);
    Dl_info info{};
    void* entry = nullptr;
    if (start == nullptr || ::dladdr1(start, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr)
        return {};
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    return {begin, begin + static_cast<const ElfW(Sym)*>(entry)->st_size};
}

// Where the toolkit does not survive a failed allocation: its event queue
// stays locked for good, and its conversions of text lose the buffer they
// made first.
constexpr const char* kToolkitSpots[] = {
    "_ZN12wxEvtHandler10QueueEventEP7wxEvent",  // wxEvtHandler::QueueEvent(wxEvent*)
    "_ZNK8wxMBConv6cMB2WCEPKcmPm",              // wxMBConv::cMB2WC(const char*, size_t, size_t*)
    "_ZNK8wxMBConv14DoConvertWC2MBEPKwm",       // wxMBConv::DoConvertWC2MB(const wchar_t*, size_t)
};

// The thread counted (none: an id of no thread), the allocations it made
// since, and the one to fail (0: none). Only that thread changes the count.
// The code ranges change only while no thread is counted.
std::atomic<std::thread::id> g_thread{};
std::atomic<std::uint64_t> g_counted{0};
std::atomic<std::uint64_t> g_failing{0};
CodeRange g_inside;  // empty: anywhere
std::array<CodeRange, std::size(kToolkitSpots)> g_spared;

constexpr int kFrames = 256;

bool FindToolkitSpots()
{
    // Loads the unwinder now, not while an allocation is counted.
    void* frame = nullptr;
    ::backtrace(&frame, 1);
    for (std::size_t spot = 0; spot < g_spared.size(); ++spot)
        g_spared[spot] = CodeOf(kToolkitSpots[spot]);
    return true;
}

void Arm(std::thread::id thread, std::uint64_t nth)
{
    g_thread = std::thread::id();
    [[maybe_unused]] static const bool found = FindToolkitSpots();
    g_counted = 0;
    g_failing = nth;
    g_thread = thread;
}

// Whether an allocation made here counts: inside the function counted, if
// there is one, and in none of the toolkit's spots.
bool CountsHere()
{
    void* frames[kFrames];
    const int depth = ::backtrace(frames, kFrames);
    bool inside = g_inside.IsEmpty();
    for (int frame = 0; frame < depth; ++frame) {
        for (const CodeRange& spared : g_spared) {
            if (spared.Holds(frames[frame]))
                return false;
        }
        inside = inside || g_inside.Holds(frames[frame]);
    }
    return inside;
}

// Counts an allocation of the calling thread; false when it is to fail.
bool Allowed()
{
    if (g_thread.load() != std::this_thread::get_id() || !CountsHere())
        return true;
    return g_counted.fetch_add(1) + 1 != g_failing.load();
}

// malloc's answer for `size` bytes, aligned to `alignment` beyond malloc's
// own when given; null when the allocation is to fail or memory ran out.
void* Allocate(std::size_t size, std::size_t alignment = 0)
{
    if (!Allowed())
        return nullptr;
    if (size == 0)
        size = 1;  // every allocation has an address of its own
    if (alignment == 0)
        return std::malloc(size);
    void* block = nullptr;
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    return ::posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    if (void* block = Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

}  // namespace

void FailAllocation(std::thread::id thread, std::uint64_t nth)
{
    Arm(thread, nth);
}

void CountAllocations(std::thread::id thread)
{
    Arm(thread, 0);
}

std::uint64_t AllocationsCounted()
{
    return g_counted;
}

void Disarm()
{
    Arm(std::thread::id(), 0);
}

bool CountOnlyInside(const char* symbol)
{
    g_inside = symbol != nullptr ? CodeOf(symbol) : CodeRange();
    return symbol == nullptr || !g_inside.IsEmpty();
}

}  // namespace olvex::test

using olvex::test::Allocate;
using olvex::test::AllocateOrThrow;

// Every form over malloc and free, so that the sanitizers see each block
// freed the way it was made.

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
