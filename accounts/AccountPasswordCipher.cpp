/*
 * Turns account passwords into their stored hexadecimal text and back. Enciphering lays out
 * password, end marker and filler in one block, enciphers it and expands the result to hexadecimal
 * in the same buffer; deciphering runs the other way and cuts at the marker. The core functions
 * take explicit settings, and the short overloads load them at each call. The string functions
 * wrap the core with local buffers of the full text size.
 */
#include "accounts/AccountPasswordCipher.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "util/identifiers.h"

namespace {

constexpr size_t kBlockBytes = 128;
// 128 less the 6 bytes of the marker: from 122 bytes on the marker and filler are left out.
constexpr size_t kMarkerThreshold = 122;  // shorter passwords get the end marker and filler

// The bytes of a pair of hexadecimal digits; 0 when either is not one.
uint8_t PairValue(char high, char low)
{
    if (!std::isxdigit(static_cast<unsigned char>(high)) || !std::isxdigit(static_cast<unsigned char>(low)))
        return 0;
    return static_cast<uint8_t>(HexDigitValue(high) << 4 | HexDigitValue(low));
}

}  // namespace

void EncodeHexInPlace(char* buffer, int length)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // A positive length is needed for binary data, where strlen would stop at the first zero byte.
    const size_t count = length > 0 ? static_cast<size_t>(length) : std::strlen(buffer);
    buffer[2 * count] = '\0';
    // Runs from the last byte to the first, as byte i is written to 2i and 2i + 1, which would
    // overwrite unread bytes going forward. "AB" first puts "42" at 2 and 3, then "41" at 0 and 1,
    // giving "4142".
    for (size_t i = count; i-- > 0;) {
        const auto byte = static_cast<uint8_t>(buffer[i]);
        buffer[2 * i + 1] = kDigits[byte & 0x0F];
        buffer[2 * i] = kDigits[byte >> 4];
    }
}

int EncryptAccountPassword(const AccountCipherSettings& settings, const char* password, char* out)
{
    const size_t length = std::strlen(password);
    if (length > kMaxAccountPasswordBytes)
        return -1;
    // Zeroed, so a password of 122 to 127 bytes is followed by zero bytes up to the end of the
    // block.
    uint8_t plain[kBlockBytes] = {};
    std::memcpy(plain, password, length);
    if (length < kMarkerThreshold) {
        std::memcpy(plain + length, settings.endMarker.data(), settings.endMarker.size());
        // The filler shrinks as the password grows: 8 password bytes, 6 of marker and 114 of
        // filler make 128. A marker of another length would break this sum and could run past the
        // block.
        std::memcpy(plain + length + settings.endMarker.size(), settings.filler.data(), kMarkerThreshold - length);
    }
    const bool enciphered = TwofishEcbEncrypt(settings.key, plain, reinterpret_cast<uint8_t*>(out), kBlockBytes);
    // Clears the clear-text block before either return below.
    std::memset(plain, 0, sizeof plain);
    if (!enciphered)
        return 1;
    // `out` holds the 128 raw bytes first and then their 256 digits, so it needs its full 257
    // bytes. The length is passed because enciphered bytes may include zeros.
    out[kBlockBytes] = '\0';
    EncodeHexInPlace(out, static_cast<int>(kBlockBytes));
    return 0;
}

int DecryptAccountPassword(const AccountCipherSettings& settings, char* out, const char* text)
{
    const size_t textLength = std::strlen(text);
    uint8_t cipher[kBlockBytes] = {};
    // Digits past 256 are ignored, and missing or invalid pairs count as zero bytes.
    for (size_t i = 0; i < kBlockBytes && 2 * i < textLength; ++i)
        cipher[i] = PairValue(text[2 * i], 2 * i + 1 < textLength ? text[2 * i + 1] : '\0');
    // A text shorter than 256 characters has only its first 64 bytes deciphered.
    const size_t length = textLength < 2 * kBlockBytes ? kBlockBytes / 2 : kBlockBytes;
    // The zeros also end a password of the full 128 bytes, which has no marker after it.
    std::memset(out, 0, kAccountPasswordTextSize - 1);
    if (!TwofishEcbDecrypt(settings.key, cipher, reinterpret_cast<uint8_t*>(out), length))
        return 1;
    out[kAccountPasswordTextSize - 1] = '\0';
    if (char* marker = std::strstr(out, settings.endMarker.c_str()))
        *marker = '\0';
    return 0;
}

int EncryptAccountPassword(const char* password, char* out)
{
    return EncryptAccountPassword(LoadAccountCipherSettings(), password, out);
}

int DecryptAccountPassword(char* out, const char* text)
{
    return DecryptAccountPassword(LoadAccountCipherSettings(), out, text);
}

bool EncipherStoredPassword(const std::string& bytes, wxString& text, const AccountCipherSettings& settings)
{
    char out[kAccountPasswordTextSize] = {};
    // A zero byte inside the password is refused, since c_str() would end the password there and
    // store only its beginning.
    if (bytes.find('\0') != std::string::npos || EncryptAccountPassword(settings, bytes.c_str(), out) != 0)
        return false;
    text = wxString::FromAscii(out);
    return true;
}

std::string DecipherStoredPassword(const wxString& text, const AccountCipherSettings& settings)
{
    char out[kAccountPasswordTextSize] = {};
    const wxScopedCharBuffer ascii = text.ToAscii();
    DecryptAccountPassword(settings, out, ascii.data());
    std::string bytes(out);
    // The local copy is cleared; the returned string still holds the clear password.
    std::memset(out, 0, sizeof out);
    return bytes;
}

bool IsEncipheredAccountKey(const wxString& key)
{
    return key == "Password" || key == "Proxy Password";
}

bool IsEncipheredText(const wxString& text)
{
    if (text.length() != 2 * kMaxAccountPasswordBytes)
        return false;
    for (const wxUniChar c : text) {
        // The ASCII test must come first, as the cast would cut a wide character to its low byte.
        if (!c.IsAscii() || !std::isxdigit(static_cast<unsigned char>(c.GetValue())))
            return false;
    }
    return true;
}
