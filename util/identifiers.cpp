/*
 * Makes identifiers, turns text into hexadecimal digits and back, and finds the program's folder.
 * StringToHex and HexToString are a pair working on UTF-8 bytes, so text without a U+0000 survives
 * the round trip.
 */
#include "util/identifiers.h"

#include <string>

#include <uuid/uuid.h>
#include <wx/filename.h>

#include "platform/ExecutablePath.h"

wxString CreateGuidString()
{
    uuid_t guid;
    uuid_generate_random(guid);
    // Byte order as the system GUID structure prints it: the 32-bit and the
    // two 16-bit parts first, then the eight bytes in order.
    wxString text = wxString::Format("{%02X%02X%02X%02X-%02X%02X-%02x%02x-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                                     guid[0], guid[1], guid[2], guid[3], guid[4], guid[5], guid[6], guid[7],
                                     guid[8], guid[9], guid[10], guid[11], guid[12], guid[13], guid[14], guid[15]);
    // The format writes the third group in lower case; this makes the whole text upper case.
    return text.Upper();
}

wxString StringToHex(const wxString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    // The length counts bytes, not characters: U+00E9 becomes "C3A9". The buffer must outlive the
    // loop that reads it.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string hex;
    hex.reserve(utf8.length() * 2);
    for (size_t i = 0; i < utf8.length(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8.data()[i]);
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return wxString::FromAscii(hex.c_str(), hex.size());
}

unsigned HexDigitValue(wxUniChar c)
{
    const auto v = c.GetValue();
    if (v >= '0' && v <= '9')
        return v - '0';
    if (v >= 'A' && v <= 'F')
        return v - 'A' + 10;
    if (v >= 'a' && v <= 'f')
        return v - 'a' + 10;
    return 0;  // any other character, those beyond ASCII included
}

wxString HexToString(const wxString& hex)
{
    std::string bytes;
    bytes.reserve(hex.length() / 2);
    // Comparing i + 1 drops an odd last digit and avoids length() - 1, which would wrap for an
    // empty text.
    for (size_t i = 0; i + 1 < hex.length(); i += 2) {
        const char byte = static_cast<char>(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1]));
        // A pair of characters that are not digits also makes a zero byte, so "41zz42" gives just
        // "A".
        if (byte == 0)
            break;
        bytes.push_back(byte);
    }
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

wxString GetModuleDir(bool withSeparator)
{
    const wxString exe = platform::GetExecutablePath();
    // Stops here so that an unknown path does not come back as a lone separator, which would name
    // the root.
    if (exe.empty())
        return wxString();
    wxString dir = wxFileName(exe).GetPath();
    if (withSeparator)
        dir += wxFileName::GetPathSeparator();
    return dir;
}
