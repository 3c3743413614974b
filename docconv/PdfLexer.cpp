/*
 * Low-level readers for PDF syntax over a span of bytes: searching, numbers, strings, references
 * and dictionary bounds. The functions keep no state; each takes a position and, in the forward
 * readers, an exclusive `end` that is first clamped to the span's size. Number readers return a
 * value with the count of bytes consumed, including whatever they skipped, so callers advance by
 * that count. Bad input leads to a zero, a short result or kPdfNotFound, not to an exception
 * thrown here.
 */
#include "docconv/PdfLexer.h"

#include <algorithm>
#include <cstring>

namespace {

// Digits are added only while the value is below 2^40, so it stays under 1.1e13. Even after
// ParseFixedNumber multiplies by 10,000, about 1.1e17, it fits in 64 bits.
constexpr std::int64_t kIntegerLimit = std::int64_t{1} << 40;

// Gives -1 for a byte that is no hex digit, which ParseHexBytes takes as the end of the digits.
int HexDigit(std::uint8_t byte)
{
    if (IsPdfDigit(byte))
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

}  // namespace

std::uint64_t FindPdfBytes(const InputSpan& text, std::uint64_t from, std::uint64_t end, const char* needle)
{
    end = std::min(end, text.Size());
    const std::uint64_t length = std::strlen(needle);
    // Rules out an empty range before the subtraction, which is unsigned and would wrap. A match
    // has to lie wholly before `end`.
    if (from >= end || end - from < length)
        return kPdfNotFound;
    const std::uint8_t* start = text.At(from, end - from);
    const void* hit = ::memmem(start, end - from, needle, length);
    return hit ? from + static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(hit) - start) : kPdfNotFound;
}

std::uint64_t FindPdfBytesBackward(const InputSpan& text, std::uint64_t from, const char* needle)
{
    const std::uint64_t length = std::strlen(needle);
    if (text.Size() < length)
        return kPdfNotFound;
    // `from` is the last position where a match may start; the match itself may run beyond it. The
    // clamp keeps the comparison inside the text.
    std::uint64_t pos = std::min(from, text.Size() - length);
    const std::uint8_t* base = text.At(0, text.Size());
    for (;; --pos) {
        if (std::memcmp(base + pos, needle, length) == 0)
            return pos;
        // Tested before the decrement, because `pos` is unsigned and would wrap below zero.
        if (pos == 0)
            return kPdfNotFound;
    }
}

bool PdfBytesAt(const InputSpan& text, std::uint64_t pos, std::uint64_t end, const char* word)
{
    const std::uint64_t length = std::strlen(word);
    end = std::min(end, text.Size());
    // The order matters: `pos <= end` must hold before `end - pos` is computed, and the length
    // must fit before the bytes are fetched.
    return pos <= end && end - pos >= length && std::memcmp(text.At(pos, length), word, length) == 0;
}

std::uint64_t SkipPdfSpace(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    // A `pos` at or beyond `end` comes back unchanged, so callers compare the result with `end`
    // before reading.
    while (pos < end && IsPdfSpace(text.U8(pos)))
        ++pos;
    return pos;
}

// Skips forward to the first digit and reads the integer there. A zero byte or the word "null" met
// on the way ends the search with value 0, consumed along with what came before. Callers that need
// the number exactly at `pos` check for a digit first, as ParsePdfReference does.
PdfNumber ParsePdfInteger(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    PdfNumber number;
    std::uint64_t at = pos;
    bool negative = false;
    while (at < end && !IsPdfDigit(text.U8(at))) {
        const std::uint8_t byte = text.U8(at);
        if (byte == 0) {
            number.consumed = at + 1 - pos;
            return number;
        }
        // A minus counts only right after a space, so a hyphen inside a word does not negate a
        // later number. The look-behind may read the byte before `pos`, hence the test for the
        // start of the text.
        if (byte == '-' && at > 0 && text.U8(at - 1) == ' ')
            negative = true;
        if (PdfBytesAt(text, at, end, "null")) {
            number.consumed = at + 4 - pos;
            return number;
        }
        ++at;
    }
    while (at < end && IsPdfDigit(text.U8(at))) {
        // Digits past the limit are still consumed, though no longer added, so the caller does not
        // take them for another number.
        if (number.value < kIntegerLimit)
            number.value = number.value * 10 + (text.U8(at) - '0');
        ++at;
    }
    if (negative)
        number.value = -number.value;
    number.consumed = at - pos;
    return number;
}

// Returns the number in ten-thousandths: "12.5" becomes 120000 + 5 * 1000 = 125000. A sign is
// skipped like other leading bytes, so the result is a magnitude.
PdfNumber ParseFixedNumber(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    PdfNumber number;
    std::uint64_t at = pos;
    while (at < end && !IsPdfDigit(text.U8(at)) && text.U8(at) != '.')
        ++at;
    while (at < end && IsPdfDigit(text.U8(at))) {
        if (number.value < kIntegerLimit)
            number.value = number.value * 10 + (text.U8(at) - '0');
        ++at;
    }
    number.value *= 10000;
    if (at < end && text.U8(at) == '.') {
        ++at;
        std::int64_t scale = 1000;
        // The scale runs 1000, 100, 10, 1 and then 0, so digits after the fourth decimal are
        // consumed without effect.
        for (; at < end && IsPdfDigit(text.U8(at)); ++at, scale /= 10)
            number.value += (text.U8(at) - '0') * scale;
    }
    number.consumed = at - pos;
    return number;
}

// Expects `pos` on the backslash and counts it in `consumed`. Bytes with no special meaning stand
// for themselves, which is how escaped parentheses and backslashes are read.
PdfNumber DecodeStringEscape(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    PdfNumber escape;
    // A backslash at the very end has nothing to escape: the value is 0 and only the backslash is
    // consumed.
    if (pos + 1 >= end) {
        escape.consumed = end > pos ? end - pos : 0;
        return escape;
    }
    const std::uint8_t byte = text.U8(pos + 1);
    escape.consumed = 2;
    switch (byte) {
    case 'n': escape.value = '\n'; return escape;
    case 'r': escape.value = '\r'; return escape;
    case 't': escape.value = '\t'; return escape;
    case 'b': escape.value = 8; return escape;
    case 'f': escape.value = 12; return escape;
    default: break;
    }
    if (!IsPdfDigit(byte)) {
        escape.value = byte;
        return escape;
    }
    std::uint64_t at = pos + 1;
    // Takes one to three digits: "\101" gives 65 with four bytes consumed. Three digits can exceed
    // a byte, so the value is cut to eight bits below.
    for (int digits = 0; digits < 3 && at < end && IsPdfDigit(text.U8(at)); ++digits, ++at)
        escape.value = escape.value * 8 + (text.U8(at) - '0');
    escape.value &= 0xFF;
    escape.consumed = at - pos;
    return escape;
}

// Reads up to `count` bytes as one big-endian number, so "0041" with a count of 2 gives 65. Line
// breaks between digits are skipped but count as consumed; another non-hex byte stops the reading.
PdfNumber ParseHexBytes(const InputSpan& text, std::uint64_t pos, std::uint64_t end, int count)
{
    end = std::min(end, text.Size());
    PdfNumber number;
    std::uint64_t at = pos;
    for (int digits = 0; digits < 2 * count && at < end; ++at) {
        const std::uint8_t byte = text.U8(at);
        if (byte == '\r' || byte == '\n')
            continue;
        const int value = HexDigit(byte);
        if (value < 0)
            break;
        number.value = number.value * 16 + value;
        ++digits;
    }
    number.consumed = at - pos;
    return number;
}

std::uint32_t ParseNumberArray16(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint16_t* values,
                                 std::uint32_t capacity)
{
    end = std::min(end, text.Size());
    std::uint32_t count = 0;
    // `pos` is the opening bracket, so reading starts one byte later.
    std::uint64_t at = pos + 1;
    while (count < capacity) {
        while (at < end && !IsPdfDigit(text.U8(at)) && text.U8(at) != '.' && text.U8(at) != ']')
            ++at;
        if (at >= end || text.U8(at) == ']')
            break;
        // The six-byte window may catch the point of the following number, as in "0 0.5". That
        // does no harm, because both readers give the same whole part for the first number.
        const bool fraction = FindPdfBytes(text, at, std::min(end, at + 6), ".") != kPdfNotFound;
        const PdfNumber number = fraction ? ParseFixedNumber(text, at, end) : ParsePdfInteger(text, at, end);
        const std::int64_t value = fraction ? number.value / 10000 : number.value;
        // Stores the whole part only: "595.28" is read as 5952800 and kept as 595. Slots beyond
        // the returned count are left untouched, so a caller's defaults survive there.
        values[count++] = static_cast<std::uint16_t>(value < 0 ? -value : value);
        at += std::max<std::uint64_t>(number.consumed, 1);
    }
    return count;
}

// Reads "12 3 R" as the object number in the low 24 bits and the generation's low byte above it,
// here 0x0300000C. Returns 0 when the text is no reference, and then leaves `after` unwritten.
std::uint32_t ParsePdfReference(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint64_t* after)
{
    end = std::min(end, text.Size());
    std::uint64_t at = SkipPdfSpace(text, pos, end);
    std::int64_t fields[2] = {};
    for (std::int64_t& field : fields) {
        // Demands a digit here, since ParsePdfInteger would otherwise skip ahead to a number that
        // belongs to something else.
        if (at >= end || !IsPdfDigit(text.U8(at)))
            return 0;
        const PdfNumber number = ParsePdfInteger(text, at, end);
        field = number.value;
        at = SkipPdfSpace(text, at + number.consumed, end);
    }
    // Object 0 is refused because 0 signals failure, and numbers above 0xFFFFFF would spill into
    // the generation's byte.
    if (at >= end || text.U8(at) != 'R' || fields[0] <= 0 || fields[0] > 0xFFFFFF)
        return 0;
    if (after)
        *after = at + 1;
    return static_cast<std::uint32_t>(fields[0]) | static_cast<std::uint32_t>(fields[1] & 0xFF) << 24;
}

// Expects `pos` at the opening "<<" and returns the position just past the matching ">>". Nested
// dictionaries are counted, so in "<< /A << >> >>" the second closing pair ends the search.
std::uint64_t FindPdfDictionaryEnd(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    int depth = 0;
    for (std::uint64_t at = pos; at + 1 < end;) {
        const std::uint8_t byte = text.U8(at);
        if (byte == '(') {
            // Strings are stepped over whole, since a ">>" inside parentheses is text. An unclosed
            // string moves to `end`, and the result is then kPdfNotFound.
            at = SkipPdfLiteralString(text, at, end);
        } else if (byte == '<' && text.U8(at + 1) == '<') {
            ++depth;
            at += 2;
        } else if (byte == '>' && text.U8(at + 1) == '>') {
            at += 2;
            if (--depth <= 0)
                return at;
        } else {
            ++at;
        }
    }
    return kPdfNotFound;
}

// Starts on the opening parenthesis and returns the position after its partner, or `end` when
// there is none. Unescaped inner parentheses nest, as PDF allows.
std::uint64_t SkipPdfLiteralString(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    int depth = 0;
    for (std::uint64_t at = pos; at < end; ++at) {
        const std::uint8_t byte = text.U8(at);
        if (byte == '\\')
            ++at;
        else if (byte == '(')
            ++depth;
        else if (byte == ')' && --depth == 0)
            return at + 1;
    }
    return end;
}

// Decodes a hex or a literal string into `out` and returns the bytes stored. Bytes beyond
// `capacity` are dropped but still parsed, so `after` lands behind the whole string. For a value
// that is no string the result is 0 and `after` stays at its first byte.
std::uint32_t ParsePdfString(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint8_t* out,
                             std::uint32_t capacity, std::uint64_t* after)
{
    end = std::min(end, text.Size());
    std::uint64_t at = SkipPdfSpace(text, pos, end);
    std::uint32_t count = 0;
    if (after)
        *after = at;
    if (at >= end)
        return 0;
    if (text.U8(at) == '<') {
        for (++at; at < end && text.U8(at) != '>';) {
            if (IsPdfSpace(text.U8(at))) {
                ++at;
                continue;
            }
            const PdfNumber pair = ParseHexBytes(text, at, end, 1);
            // No progress means a byte that is not hex; without this exit the loop would never
            // end.
            if (pair.consumed == 0)
                break;
            if (count < capacity)
                out[count++] = static_cast<std::uint8_t>(pair.value);
            at += pair.consumed;
        }
        if (after)
            *after = std::min(end, at + 1);
        return count;
    }
    if (text.U8(at) != '(')
        return 0;
    // The opening parenthesis is already counted. Inner balanced ones are part of the text, so
    // "(a(b)c)" yields the five bytes a(b)c.
    int depth = 1;
    for (++at; at < end; ++at) {
        std::uint8_t byte = text.U8(at);
        if (byte == '\\') {
            const PdfNumber escape = DecodeStringEscape(text, at, end);
            if (count < capacity)
                out[count++] = static_cast<std::uint8_t>(escape.value);
            // The loop's own increment supplies the last step. `at` is below `end` here, so at
            // least one byte was consumed and the subtraction cannot wrap.
            at += escape.consumed - 1;
            continue;
        }
        if (byte == '(')
            ++depth;
        else if (byte == ')' && --depth == 0)
            break;
        if (count < capacity)
            out[count++] = byte;
    }
    // Steps past the closing parenthesis; for an unclosed string the result is held at `end`.
    if (after)
        *after = std::min(end, at + 1);
    return count;
}
