/*
 * Hashes bytes one at a time through Mix and closes with Finish; both must keep the arithmetic of
 * HashName, or names in the input stop matching its constants.
 */
#include "docconv/NameHash.h"

#include <cstring>

namespace {

void Mix(std::uint32_t& h, std::uint8_t byte)
{
    h += byte;
    h += h << 10;
    h ^= h >> 6;
}

std::uint32_t Finish(std::uint32_t h)
{
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

bool IsPdfNameByte(std::uint8_t byte)
{
    return byte >= 0x21 && byte <= 0x7E && !std::strchr("/<>[]()", byte);
}

}  // namespace

std::uint32_t HashBytes(const std::uint8_t* bytes, std::uint64_t count)
{
    std::uint32_t h = 0;
    for (std::uint64_t i = 0; i < count; ++i)
        Mix(h, bytes[i]);
    return Finish(h);
}

std::uint32_t HashPdfName(const InputSpan& text, std::uint64_t offset, std::uint64_t& length)
{
    std::uint32_t h = 0;
    length = 0;
    // Contains comes first, as U8 raises a fault past the end; Type/Font gives length 4.
    while (text.Contains(offset + length, 1) && IsPdfNameByte(text.U8(offset + length)))
        Mix(h, text.U8(offset + length++));
    return Finish(h);
}
