#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The one-at-a-time hash with which the readers recognise names (ZIP entry
// names, PDF names, XML names, RTF control words): a name is the expected one
// when the hashes agree.

// The hash of `count` bytes.
std::uint32_t HashBytes(const std::uint8_t* bytes, std::uint64_t count);

// The hash of the PDF name starting at `offset` (after its slash): the bytes
// from 0x21 to 0x7E other than "/<>[]()", up to the end of `text`.
// `length` receives how many bytes were hashed.
std::uint32_t HashPdfName(const InputSpan& text, std::uint64_t offset, std::uint64_t& length);

// The hash of a zero-terminated name known when the program is built.
constexpr std::uint32_t HashName(const char* name)
{
    std::uint32_t h = 0;
    for (; *name; ++name) {
        h += static_cast<std::uint8_t>(*name);
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}
