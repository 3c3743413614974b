/*
 * Bounds-checks each access and assembles numbers byte by byte, so neither the host's byte order
 * nor alignment matters.
 */
#include "docconv/InputSpan.h"

#include "docconv/ConversionFault.h"

const std::uint8_t* InputSpan::At(std::uint64_t offset, std::uint64_t count) const
{
    if (!Contains(offset, count))
        RaiseConversionFault();
    return m_data + offset;
}

std::uint16_t InputSpan::U16(std::uint64_t offset) const
{
    const std::uint8_t* p = At(offset, 2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t InputSpan::U32(std::uint64_t offset) const
{
    const std::uint8_t* p = At(offset, 4);
    // Widened first: 0x80 shifted left by 24 does not fit an int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
