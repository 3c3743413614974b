#include "search/PatternChars.h"

#include <bitset>
#include <string>

#include <unicode/uchar.h>

#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

bool IsPatternWordChar(char16_t c)
{
    if (c < 0x80)
        return c == u'_' || IsPatternDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    return u_isalnum(c);
}

namespace {

// The characters that the bytes 0x80..0xFF of windows-1252 stand for (a byte
// without a character decodes to U+FFFD, which is no such character).
std::bitset<0x10000> BuildAnsiHighChars()
{
    std::bitset<0x10000> chars;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::wstring text = ConvertToWide(std::string(1, static_cast<char>(byte)), kEncodingWindows1252);
        if (text.size() == 1 && text[0] >= 0x80 && text[0] < 0xFFFD)
            chars.set(static_cast<size_t>(text[0]));
    }
    return chars;
}

}  // namespace

bool IsAnsiHighChar(char16_t c)
{
    static const std::bitset<0x10000> chars = BuildAnsiHighChars();
    return c >= 0x80 && chars.test(c);
}
