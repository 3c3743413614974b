/*
 * Derives from the find text what a scan compares with: its bytes in an encoding, the bytes its
 * hexadecimal digits stand for, or a compiled node table. The converted bytes are cached by text
 * and encoding. The node table is not, so CompileLegacyPattern has to be called again after the
 * text, the case option or the syntax changes.
 */
#include "FindWhat/FindParams.h"

#include "search/PatternCompiler.h"
#include "util/identifiers.h"
#include "util/ovConverter/Utf16Text.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

unsigned HexDigit(char byte)
{
    // Through unsigned char first, as a byte from 0x80 up could otherwise be sign-extended into a
    // huge character value.
    return HexDigitValue(wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(byte))));
}

}  // namespace

FindParams::FindParams() : Encoding(GetDefaultEncoding()) {}

const std::string& FindParams::GetFindTextBytes()
{
    if (Encoding != m_convertedEncoding || FindText != m_convertedText) {
        FindTextBytes = ConvertToBytes(FindText, Encoding);
        m_convertedText = FindText;
        m_convertedEncoding = Encoding;
    }
    return FindTextBytes;
}

std::string FindParams::GetTextBytes(std::int32_t encoding)
{
    return encoding == Encoding ? GetFindTextBytes() : ConvertToBytes(FindText, encoding);
}

std::vector<std::uint8_t> FindParams::GetHexBytes()
{
    const bool unicode = Encoding >= kEncodingUtf16LE && Encoding <= kEncodingUtf32BE;
    // In UTF-16 or UTF-32 each digit would take several bytes, some of them zero, so the digits
    // are read from UTF-8 instead.
    const std::string digits = unicode ? std::string(FindText.utf8_str()) : GetFindTextBytes();
    std::vector<std::uint8_t> bytes;
    // "4A4B5" gives 0x4A and 0x4B; at i = 4 no second digit is left and the loop ends.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexDigit(digits[i]) << 4 | HexDigit(digits[i + 1])));
    return bytes;
}

void FindParams::CompileLegacyPattern(char escapeChar)
{
    m_matchTable = MakePatternTable();
    const std::u16string pattern = ToUtf16(FindText);
    CompilePattern(pattern.c_str(), (Options & FindOption::MatchCase) != 0, true, m_matchTable.get(), kPatternTableSize,
                   RegexType == 1, escapeChar);
    // A plain pointer into the shared table: copies of the record point at the same nodes, which
    // live until the last record holding them lets go.
    MatchBuffer = m_matchTable.get();
    MatchBufferSize = kPatternTableSize;
}
