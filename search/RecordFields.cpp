/*
 * Turns unsigned 64-bit numbers into decimal text and reads them back, for both UTF-16 and byte
 * strings. The overloads forward to shared templates, so both widths follow the same rules, and no
 * state is kept between calls.
 */
#include "search/RecordFields.h"

#include <charconv>
#include <limits>

namespace qor::record {

namespace {

template <class Text>
void AppendDigits(Text& out, std::uint64_t value, std::size_t minDigits)
{
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < minDigits)
        out.append(minDigits - length, '0');
    out.append(static_cast<const char*>(digits), end);
}

}  // namespace

void AppendNumber(std::u16string& out, std::uint64_t value, std::size_t minDigits)
{
    AppendDigits(out, value, minDigits);
}

void AppendNumber(std::string& out, std::uint64_t value, std::size_t minDigits)
{
    AppendDigits(out, value, minDigits);
}

// The width counts all of `out`, not just the last field added; longer text is left uncut.
void PadRight(std::u16string& out, std::size_t width)
{
    if (out.size() < width)
        out.append(width - out.size(), u' ');
}

namespace {

template <class Char>
Number ReadNumberOf(std::basic_string_view<Char> field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    Number number;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        number.negative = field[i++] == '-';
    std::size_t digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        const unsigned digit = static_cast<unsigned>(field[i] - '0');
        // Tests before multiplying, so the value never wraps: after 1844674407370955161 a 5 still
        // fits, a 6 returns an invalid number.
        if (number.value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return {};
        number.value = number.value * 10 + digit;
    }
    // Text after the digits is ignored: "12ab" gives a valid 12.
    number.valid = digits > 0;
    return number;
}

template <class Char>
std::uint64_t ReadUnsignedOf(std::basic_string_view<Char> field)
{
    const Number number = ReadNumberOf(field);
    return number.valid && !number.negative ? number.value : 0;
}

}  // namespace

Number ReadNumber(std::u16string_view field)
{
    return ReadNumberOf(field);
}

Number ReadNumber(std::string_view field)
{
    return ReadNumberOf(field);
}

std::uint64_t ReadUnsigned(std::u16string_view field)
{
    return ReadUnsignedOf(field);
}

std::uint64_t ReadUnsigned(std::string_view field)
{
    return ReadUnsignedOf(field);
}

}  // namespace qor::record
