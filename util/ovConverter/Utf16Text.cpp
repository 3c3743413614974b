/*
 * Converts in both directions between one wchar_t per character and UTF-16 units, where a
 * character above U+FFFF takes two, so lengths and offsets can differ between the two forms.
 */
#include "util/ovConverter/Utf16Text.h"

#include <unicode/utf16.h>

std::u16string ToUtf16(const wxString& text)
{
    std::u16string units;
    units.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const UChar32 c = static_cast<UChar32>((*it).GetValue());
        if (U_IS_BMP(c)) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 becomes the units D83D DE00, lead first, the order in which U16_NEXT joins
            // them again.
            units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return units;
}

std::wstring WideFromUtf16(const char16_t* units, size_t count)
{
    std::wstring wide;
    // An upper bound: a surrogate pair yields one character.
    wide.reserve(count);
    size_t i = 0;
    while (i < count) {
        UChar32 c;
        U16_NEXT(units, i, count, c);  // a lone surrogate stays as it is
        wide.push_back(static_cast<wchar_t>(c));
    }
    return wide;
}

wxString FromUtf16(const char16_t* units, size_t count)
{
    return wxString(WideFromUtf16(units, count));
}
