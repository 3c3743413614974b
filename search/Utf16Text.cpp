/*
 * Converts text between wxString and UTF-16 with ICU, each way sizing the buffer for the longest
 * possible result, converting once and trimming to the length written.
 */
#include "search/Utf16Text.h"

#include <unicode/ustring.h>

namespace qor {

namespace {
constexpr UChar32 kReplacement = 0xFFFD;
}

std::u16string ToUtf16(const wxString& text)
{
    // The casts in both directions rest on this: with a 16-bit wchar_t ICU would read two units as
    // one character.
    static_assert(sizeof(wchar_t) == sizeof(UChar32), "wide characters are UTF-32 here");
    if (text.empty())
        return {};
    const auto* source = reinterpret_cast<const UChar32*>(text.wc_str());
    const auto length = static_cast<int32_t>(text.length());
    // Each code point takes at most two UTF-16 units.
    std::u16string out(static_cast<size_t>(length) * 2, u'\0');
    int32_t written = 0;
    // Must start as success, since ICU does nothing when handed a status that already holds an
    // error.
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF32WithSub(out.data(), static_cast<int32_t>(out.size()), &written, source, length, kReplacement,
                          nullptr, &status);
    if (U_FAILURE(status))
        return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

wxString FromUtf16(std::u16string_view text)
{
    if (text.empty())
        return {};
    // One UTF-16 unit gives at most one code point; a surrogate pair makes 1 from 2.
    std::wstring out(text.size(), L'\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF32WithSub(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), &written,
                        text.data(), static_cast<int32_t>(text.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status))
        return {};
    out.resize(static_cast<size_t>(written));
    return wxString(out);
}

}  // namespace qor
