/*
 * Converts the bytes of an account file to text and back. Decoding tries the byte-order marks
 * first, then the pattern of zero high bytes, and takes the ANSI code page last, as it has no sign
 * of its own. Writing produces either marked UTF-16LE with a version line or plain ANSI.
 */
#include "accounts/AccountFileText.h"

#include "accounts/AccountRecordCodec.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

const char kAccountListSection[] = "FTP Account List";

namespace {

constexpr int kAccountFileVersion = 8;

wxString DecodeUtf16Le(const std::string& bytes, size_t start)
{
    std::u16string units;
    // The low byte comes first. The bound i + 1 drops an odd last byte: with 5 bytes from offset 2
    // only the pair 2 and 3 is read.
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    return FromUtf16(units.data(), units.size());
}

bool StartsWith(const std::string& bytes, const char* prefix, size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

}  // namespace

wxString DecodeAnsiText(const std::string& bytes) { return wxString(ConvertToWide(bytes, GetDefaultEncoding())); }

bool DecodeAccountFileText(const std::string& bytes, wxString& text)
{
    text.clear();
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        text = DecodeUtf16Le(bytes, 2);
        return true;
    }
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        // Without a zero byte find gives npos, and the huge count that remains takes everything
        // after the mark.
        const std::string body = bytes.substr(3, bytes.find('\0', 3) - 3);
        text = wxString::FromUTF8(body.data(), body.size());
        // FromUTF8 gives an empty text for invalid UTF-8, so an empty result is a failure only
        // when there were bytes to decode.
        if (!text.empty() || body.empty())
            return true;
        // Not UTF-8 after all: read it as the older files' code page.
        text = DecodeAnsiText(body);
        return !text.empty();
    }
    // ASCII characters in UTF-16LE have zero high bytes: "Ve" is 56 00 65 00. This must precede
    // the ANSI branch, which would end such a text at its first zero, after one character.
    if (bytes.size() >= 4 && bytes[1] == '\0' && bytes[3] == '\0') {
        text = DecodeUtf16Le(bytes, 0);
        return true;
    }
    const std::string body = bytes.substr(0, bytes.find('\0'));
    text = DecodeAnsiText(body);
    return !text.empty() || body.empty();
}

std::string EncodeUtf16AccountFile(const wxString& text)
{
    const std::u16string units = ToUtf16(wxString::Format("Ver=%d\r\n", kAccountFileVersion) + text);
    std::string bytes = "\xFF\xFE";
    // Two bytes for the mark and two for each unit.
    bytes.reserve(2 + 2 * units.size());
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

bool EncodeAnsiText(const wxString& text, std::string& bytes)
{
    bytes = ConvertToBytes(text, GetDefaultEncoding());
    return !bytes.empty() || text.empty();
}

bool IsHexLayerKey(const wxString& key)
{
    return key == "Initial Directory2" || key.StartsWith(kPathHistoryKeyPrefix);
}

wxString AccountFileLine(const wxString& text)
{
    wxString line = text;
    // CR and LF are replaced one by one, so a CR LF pair becomes two blanks.
    line.Replace("\r", " ");
    line.Replace("\n", " ");
    return line;
}
