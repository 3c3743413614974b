#pragma once

#include <cstdint>

// A read-only run of bytes (the document, or a stream copied out of it) whose
// every read is checked: a read that would leave the span raises a
// ConversionFault. Counts and offsets taken from a file are 64-bit here, so
// no sum of them wraps around.
class InputSpan {
public:
    InputSpan() = default;
    InputSpan(const std::uint8_t* data, std::uint64_t size) : m_data(data), m_size(size) {}

    std::uint64_t Size() const { return m_size; }
    // Whether `count` bytes from `offset` lie inside.
    bool Contains(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= m_size && count <= m_size - offset;
    }

    // The first of `count` bytes at `offset`, all of them checked.
    const std::uint8_t* At(std::uint64_t offset, std::uint64_t count) const;
    // The `count` bytes at `offset` as a span of their own.
    InputSpan Sub(std::uint64_t offset, std::uint64_t count) const { return InputSpan(At(offset, count), count); }

    // Little-endian numbers at `offset`.
    std::uint8_t U8(std::uint64_t offset) const { return *At(offset, 1); }
    std::uint16_t U16(std::uint64_t offset) const;
    std::uint32_t U32(std::uint64_t offset) const;

private:
    const std::uint8_t* m_data = nullptr;
    std::uint64_t m_size = 0;
};
