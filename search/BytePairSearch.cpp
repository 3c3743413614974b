#include "search/BytePairSearch.h"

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
    for (; start + 16 <= limit; start += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + first.offset));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + second.offset));
        const __m128i firstHits = _mm_or_si128(_mm_cmpeq_epi8(a, firstValue), _mm_cmpeq_epi8(a, firstOther));
        const __m128i secondHits = _mm_or_si128(_mm_cmpeq_epi8(b, secondValue), _mm_cmpeq_epi8(b, secondOther));
        const int mask = _mm_movemask_epi8(_mm_and_si128(firstHits, secondHits));
        if (mask != 0)
            return start + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; start < limit; ++start)
        if (Takes(first, data[start + first.offset]) && Takes(second, data[start + second.offset]))
            return start;
    return limit;
}
