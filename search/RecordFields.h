#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Field helpers shared by the record formats of the result stores.
namespace qor::record {

// Calls `take(index, field)` for each field of `text` split at `separator`,
// while it returns true: empty fields between separators count, a separator
// at the very end yields none.
template <class Char, class Take>
void ForEachFieldOf(std::basic_string_view<Char> text, Char separator, Take take)
{
    std::size_t start = 0;
    for (std::size_t index = 0; start < text.size(); ++index) {
        const std::size_t end = text.find(separator, start);
        if (!take(index, text.substr(start, end == std::basic_string_view<Char>::npos ? end : end - start)))
            return;
        if (end == std::basic_string_view<Char>::npos)
            return;
        start = end + 1;
    }
}

template <class Take>
void ForEachField(std::u16string_view text, char16_t separator, Take take)
{
    ForEachFieldOf(text, separator, take);
}

// Appends `value` in decimal, padded on the left with "0" to `minDigits`.
void AppendNumber(std::u16string& out, std::uint64_t value, std::size_t minDigits = 1);
void AppendNumber(std::string& out, std::uint64_t value, std::size_t minDigits = 1);
// Pads `out` on the right with spaces to `width` characters.
void PadRight(std::u16string& out, std::size_t width);

struct Number {
    bool valid = false;  // there were digits and they fit in 64 bits
    bool negative = false;
    std::uint64_t value = 0;
};

// The leading decimal digits of a field, after white space and a sign.
Number ReadNumber(std::u16string_view field);
Number ReadNumber(std::string_view field);
// An unsigned field; 0 without digits, for negative or too large numbers,
// and for a field that is exactly "-".
std::uint64_t ReadUnsigned(std::u16string_view field);
std::uint64_t ReadUnsigned(std::string_view field);

}  // namespace qor::record
