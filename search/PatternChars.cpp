#include "search/PatternChars.h"

#include <bitset>

#include <unicode/ucnv.h>
#include <unicode/uchar.h>

#include "util/ovConverter/EncodingTable.h"

bool IsPatternWordChar(char16_t c)
{
    if (c < 0x80)
        return c == u'_' || IsPatternDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    return u_isalnum(c);
}

namespace {

// The characters that the bytes 0x80..0xFF of windows-1252 stand for.
std::bitset<0x10000> BuildAnsiHighChars()
{
    std::bitset<0x10000> chars;
    const wxString name = GetEncodingConverterName(kEncodingWindows1252);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.utf8_str(), &status);
    if (U_FAILURE(status))
        return chars;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char source = static_cast<char>(byte);
        UChar unit = 0;
        status = U_ZERO_ERROR;
        if (ucnv_toUChars(converter, &unit, 1, &source, 1, &status) == 1 && !U_FAILURE(status) && unit >= 0x80)
            chars.set(unit);
    }
    ucnv_close(converter);
    return chars;
}

}  // namespace

bool IsAnsiHighChar(char16_t c)
{
    static const std::bitset<0x10000> chars = BuildAnsiHighChars();
    return c >= 0x80 && chars.test(c);
}
