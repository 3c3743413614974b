/*
 * Folds case, trims, copies, formats and compares text in buffers and strings that the caller
 * owns. The two folding functions share one template and the trimming functions share one blank
 * test, so the narrow and wide forms follow the same rules.
 */
#include "util/StringHelpers.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// Kept branch-free over a plain loop so the compiler can vectorise it: the
// scanner runs it over every buffer of a case-insensitive search.
template <typename Unit>
void LowerLatin1Units(Unit* buffer, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // A signed char holding 0xC9 would widen to a negative number; going through the unsigned
        // type keeps it at 0xC9 for the range tests.
        const unsigned v = static_cast<std::make_unsigned_t<Unit>>(buffer[i]);
        // Each range takes one comparison because a unit below its start wraps to a huge unsigned
        // value. 0xC9 - 0xC0 is 9, within 30, so it becomes 0xE9.
        const bool upper = (v - 'A' <= 'Z' - 'A') | (v - 0xC0u <= 0xDEu - 0xC0u);
        buffer[i] = static_cast<Unit>(v | (upper ? 0x20u : 0u));
    }
}

bool IsBlankOrTab(int c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

void LowerLatin1(char* buffer, size_t length)
{
    LowerLatin1Units(buffer, length);
}

void LowerLatin1Wide(char16_t* buffer, size_t count)
{
    LowerLatin1Units(buffer, count);
}

unsigned PluralCount(std::uint64_t count)
{
    // Capped before the cast, which would turn 2^32 into 0 with a 32-bit unsigned.
    return static_cast<unsigned>(std::min<std::uint64_t>(count, UINT_MAX));
}

size_t TrimLeftA(std::string& text)
{
    size_t n = 0;
    while (n < text.size() && IsBlankOrTab(text[n]))
        ++n;
    text.erase(0, n);
    return n;
}

size_t TrimLeftW(wxString& text)
{
    size_t n = 0;
    while (n < text.length() && IsBlankOrTab(static_cast<int>(text[n].GetValue())))
        ++n;
    text.erase(0, n);
    return n;
}

size_t TrimRightA(std::string& text)
{
    size_t keep = text.size();
    while (keep > 0) {
        const char c = text[keep - 1];
        if (!IsBlankOrTab(c) && c != '\r' && c != '\n')
            break;
        --keep;
    }
    const size_t removed = text.size() - keep;
    text.resize(keep);
    return removed;
}

char* CopyUntilChar(char* destination, const char* source, char stop, size_t maxCount)
{
    size_t n = 0;
    // The count is tested first, so a source without a terminator is not read beyond maxCount
    // characters.
    while (n < maxCount && source[n] != '\0' && source[n] != stop) {
        destination[n] = source[n];
        ++n;
    }
    destination[n] = '\0';
    return destination;
}

wchar_t* LongToText(int32_t value, wchar_t* buffer, int radix)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    buffer[0] = L'\0';
    if (radix < 2 || radix > 36)
        return buffer;

    const bool negative = radix == 10 && value < 0;
    // Negating as unsigned also covers INT32_MIN, whose magnitude 2147483648 does not fit int32_t.
    // In radix 16 the bits stay, and -1 gives "ffffffff".
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    wchar_t reversed[33];
    size_t n = 0;
    // Digits come out lowest first, at most 32 in radix 2; testing at the end lets 0 produce "0".
    do {
        reversed[n++] = static_cast<wchar_t>(digits[magnitude % static_cast<uint32_t>(radix)]);
        magnitude /= static_cast<uint32_t>(radix);
    } while (magnitude != 0);

    size_t out = 0;
    if (negative)
        buffer[out++] = L'-';
    while (n > 0)
        buffer[out++] = reversed[--n];
    buffer[out] = L'\0';
    return buffer;
}

int CompareNoCaseN(const wchar_t* a, const wchar_t* b, size_t count)
{
    return wcsncasecmp(a, b, count);
}
