/*
 * Supplies the key, end marker and filler that the account password cipher works with. Loading
 * starts from the compiled-in defaults and lets each common registry value replace its own field,
 * so the result is complete whatever the registry holds. A value is checked in full before
 * anything is stored.
 */
#include "accounts/AccountCipherSettings.h"

#include <cctype>

#include "accounts/AccountCommonKey.h"
#include "util/identifiers.h"

namespace {

const char kDefaultKey[] = "288220EA097400FDF918DA1AB566FB54";
const char kDefaultEndMarker[] = "~#EoP#";
const char kDefaultFiller[] =
    "55BC9FAA771315FDA427DF7C55B1AC4A2541DAAA84EE9301E4F4ED3439AABE49E40369A1F8F78B5143976CE979D41EEFC0"
    "33A65556210594D1F0017764BE74407944DBA1DFBAD7CF73408AA80F2ADAEA21698D764588CB397CABFFA6EE0C2932AE6C"
    "3F72C279568AE24F10915A24935571FB427FBC96C3F2CDEC";

// Fills `bytes` from exactly 2 x N hexadecimal digits; false otherwise.
template <size_t N>
bool ReadHexBytes(const wxString& text, std::array<uint8_t, N>& bytes)
{
    // The ASCII test comes before the cast below, which would cut a wide character to one byte:
    // U+0141 would pass as 0x41, "A".
    if (text.length() != 2 * N || !text.IsAscii())
        return false;
    // All digits are checked before the first byte is written, so a bad digit near the end cannot
    // leave a mix of old and new bytes.
    for (const wxUniChar c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c.GetValue())))
            return false;
    }
    for (size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
    return true;
}

// Exactly six characters from 0x21 to 0x7E, so no blank. EncryptAccountPassword relies on the six:
// 122 bytes of password and filler plus 6 fill its 128-byte block.
bool IsEndMarker(const wxString& text)
{
    if (text.length() != 6)
        return false;
    for (const wxUniChar c : text) {
        if (c < 0x21 || c > 0x7E)
            return false;
    }
    return true;
}

}  // namespace

AccountCipherSettings DefaultAccountCipherSettings()
{
    AccountCipherSettings settings;
    ReadHexBytes(kDefaultKey, settings.key);
    settings.endMarker = kDefaultEndMarker;
    ReadHexBytes(kDefaultFiller, settings.filler);
    return settings;
}

AccountCipherSettings LoadAccountCipherSettings()
{
    AccountCipherSettings settings = DefaultAccountCipherSettings();
    // The result is ignored on purpose: on false the default stays in the field.
    ReadHexBytes(QueryAccountCommonValue("Password Key"), settings.key);
    const wxString marker = QueryAccountCommonValue("Password End Marker");
    if (IsEndMarker(marker))
        settings.endMarker = marker.ToStdString();
    ReadHexBytes(QueryAccountCommonValue("Password Filler"), settings.filler);
    return settings;
}
