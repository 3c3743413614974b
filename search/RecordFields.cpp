#include "search/RecordFields.h"

#include <charconv>
#include <limits>

namespace qor::record {

void AppendNumber(std::u16string& out, std::uint64_t value, std::size_t minDigits)
{
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto length = static_cast<std::size_t>(end - digits); length < minDigits; ++length)
        out += u'0';
    for (const char* c = digits; c != end; ++c)
        out += static_cast<char16_t>(*c);
}

void PadRight(std::u16string& out, std::size_t width)
{
    if (out.size() < width)
        out.append(width - out.size(), u' ');
}

Number ReadNumber(std::u16string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    Number number;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-'))
        number.negative = field[i++] == u'-';
    std::size_t digits = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i, ++digits) {
        const unsigned digit = field[i] - u'0';
        if (number.value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return {};
        number.value = number.value * 10 + digit;
    }
    number.valid = digits > 0;
    return number;
}

std::uint64_t ReadUnsigned(std::u16string_view field)
{
    const Number number = ReadNumber(field);
    return number.valid && !number.negative ? number.value : 0;
}

}  // namespace qor::record
