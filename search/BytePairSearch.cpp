/*
 * Finds a pair of byte values at fixed offsets and counts one byte value, sixteen bytes at a time
 * where SSE2 is available. In both functions a plain loop finishes the tail that the vector loop
 * leaves and does all the work on other builds, so the two paths must agree.
 */
#include "search/BytePairSearch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool Takes(const PairByte& byte, std::uint8_t value)
{
    return value == byte.value || value == byte.other;
}

}  // namespace

size_t FindBytePair(const std::uint8_t* data, size_t from, size_t limit, const PairByte& first,
                    const PairByte& second)
{
    size_t start = from;
#if defined(__SSE2__)
    const __m128i firstValue = _mm_set1_epi8(static_cast<char>(first.value));
    const __m128i firstOther = _mm_set1_epi8(static_cast<char>(first.other));
    const __m128i secondValue = _mm_set1_epi8(static_cast<char>(second.value));
    const __m128i secondOther = _mm_set1_epi8(static_cast<char>(second.other));
    // A block is taken only while sixteen starts remain below `limit`, which keeps the loads
    // within the bytes the caller vouches for. From 0 to 40, blocks begin at 0 and 16, and the
    // plain loop tests 32 to 39.
    for (; start + 16 <= limit; start += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + first.offset));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + second.offset));
        const __m128i firstHits = _mm_or_si128(_mm_cmpeq_epi8(a, firstValue), _mm_cmpeq_epi8(a, firstOther));
        const __m128i secondHits = _mm_or_si128(_mm_cmpeq_epi8(b, secondValue), _mm_cmpeq_epi8(b, secondOther));
        const int mask = _mm_movemask_epi8(_mm_and_si128(firstHits, secondHits));
        // Bit i of the mask stands for start + i, so the lowest set bit is the earliest hit: mask
        // 0x28 at start 16 gives 19.
        if (mask != 0)
            return start + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; start < limit; ++start)
        if (Takes(first, data[start + first.offset]) && Takes(second, data[start + second.offset]))
            return start;
    return limit;
}

size_t CountByte(const std::uint8_t* data, size_t length, std::uint8_t value)
{
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // The 64-bit moves below need x86-64, hence the narrower condition than in FindBytePair.
    const __m128i target = _mm_set1_epi8(static_cast<char>(value));
    while (i + 16 <= length) {
        // Sixteen byte counters, summed before any of them can pass 255.
        __m128i counters = _mm_setzero_si128();
        const size_t blocks = std::min<size_t>((length - i) / 16, 255);
        for (size_t block = 0; block < blocks; ++block, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            // An equal byte compares to 0xFF, which is -1, so subtracting it adds one to that
            // counter.
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, target));
        }
        // Adds the counters up in two groups of eight, one sum in each 64-bit half.
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; i < length; ++i)
        count += data[i] == value ? 1 : 0;
    return count;
}
