/*
 * Translates single bytes through a table that is built on the first call and only indexed
 * afterwards.
 */
#include "docconv/AnsiCodePage.h"

#include <array>
#include <string>

#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

std::array<char16_t, 256> BuildTable()
{
    std::array<char16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::wstring wide = byte ? ConvertToWide(std::string(1, static_cast<char>(byte)), GetDefaultEncoding())
                                       : std::wstring();
        // A byte that does not convert to exactly one wide character keeps its own number, as does
        // byte 0, which is never converted.
        table[byte] = wide.size() == 1 ? static_cast<char16_t>(wide[0]) : static_cast<char16_t>(byte);
    }
    return table;
}

}  // namespace

char16_t AnsiToUnicode(std::uint8_t byte)
{
    static const std::array<char16_t, 256> table = BuildTable();
    return table[byte];
}
