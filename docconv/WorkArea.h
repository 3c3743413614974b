#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The one memory area of a conversion: committed zero-filled up front, sized
// from the document (WorkAreaSize), and taken from the front by bump
// allocation; nothing is freed singly. Pages are reserved lazily, so a large
// area costs only what the readers touch. Every allocation, read and write is
// checked: leaving the area raises a ConversionFault. Places are offsets into
// the area; offset 0 lies in the header and is never handed out, so it serves
// as "none".
class WorkArea {
public:
    WorkArea() = default;
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    // Commits `size` bytes. False when the system refuses them or the size is
    // too small to hold the header.
    bool Commit(std::uint64_t size);

    std::uint64_t Size() const { return m_size; }
    // The next free offset.
    std::uint64_t FreeOffset() const { return m_free; }

    // Takes `count` bytes, first rounding the free offset up to a multiple of
    // `alignment` (a power of two); returns their offset.
    std::uint64_t Allocate(std::uint64_t count, std::uint64_t alignment = 1);

    // `count` writable bytes at `offset`, checked.
    std::uint8_t* Bytes(std::uint64_t offset, std::uint64_t count);
    // Gives the whole pages among the `count` bytes at `offset` back to the
    // system: what the area held there is read as zeros from then on.
    void Release(std::uint64_t offset, std::uint64_t count);
    void PutU16(std::uint64_t offset, std::uint16_t value);
    void PutU32(std::uint64_t offset, std::uint32_t value);
    // The whole area for checked reading.
    InputSpan View() const { return InputSpan(m_base, m_size); }

    // Bytes at the front that stand for the conversion's header.
    static constexpr std::uint64_t kHeaderSize = 64;

private:
    std::uint8_t* m_base = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_free = 0;
};

// The size of the work area for a document of `size` bytes whose first bytes
// are `head` (at most `size` of them are looked at): d = the size plus 4096,
// rounded down to a multiple of 4096, times 4; compound files get 4d below
// 4 MiB and 2d below 8 MiB, PDF files 32d below 4 MiB, 4d below 8 MiB and 2d
// below 16 MiB, ZIP packages ("PK") 32d, everything else d. Computed in 64
// bits, so no size wraps.
std::uint64_t WorkAreaSize(const std::uint8_t* head, std::uint64_t size);
