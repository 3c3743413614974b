#pragma once

#include <cstdint>
#include <limits>

// The date-time of the search records: milliseconds since 1970-01-01 00:00 UTC,
// signed; the value with only its top bit set stands for "no date".
using SearchTime = std::int64_t;

inline constexpr SearchTime kInvalidTime = std::numeric_limits<std::int64_t>::min();

inline constexpr bool IsValidTime(SearchTime time)
{
    return time != kInvalidTime;
}

// For two calendar times in seconds: whether `a` lies before `b`.
inline constexpr bool IsEarlierTime(std::int64_t a, std::int64_t b)
{
    return a < b;
}
