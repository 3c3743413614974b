#pragma once

#include <cstddef>
#include <cstdint>

// A quick search for a text in bytes looks for two of its bytes at once,
// sixteen places at a time: a place where both stand is a candidate, which
// the caller then compares whole. Two rare bytes together stop far less
// often than one alone. The lines of the stretches it passes over are
// counted sixteen bytes at a time as well.

// One byte of the text: where it stands in the text, and the one or two
// values it may take there (the same twice when the case is kept).
struct PairByte {
    size_t offset = 0;
    std::uint8_t value = 0;
    std::uint8_t other = 0;
};

// The first start in [from, limit) at which data[start + first.offset] and
// data[start + second.offset] each take one of their values; `limit` when
// none. Only bytes data[start + offset] with start < limit are read.
size_t FindBytePair(const std::uint8_t* data, size_t from, size_t limit, const PairByte& first,
                    const PairByte& second);


// How many of the `length` bytes at `data` are `value`.
size_t CountByte(const std::uint8_t* data, size_t length, std::uint8_t value);
