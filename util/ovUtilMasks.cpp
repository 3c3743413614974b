/*
 * Tests names against wildcard masks without regard to letter case. MatchesAnyMask tries the masks
 * in turn and stops at the first one MatchMask accepts. MatchMask walks mask and text side by
 * side, and a mask must cover the whole text to match.
 */
#include "util/ovUtil.h"

#include <cwctype>

#include <wx/intl.h>

namespace {

bool SameCharNoCase(wxUniChar a, wxUniChar b)
{
    return std::towlower(static_cast<wint_t>(a.GetValue())) == std::towlower(static_cast<wint_t>(b.GetValue()));
}

}  // namespace

bool ovUtil::MatchMask(const wxString& mask, const wxString& text)
{
    size_t m = 0;
    size_t t = 0;
    size_t backMask = wxString::npos;
    size_t backText = 0;
    while (t < text.length()) {
        if (m < mask.length()) {
            const wxUniChar c = mask[m];
            if (c == '*') {
                if (m + 1 == mask.length())
                    return true;
                backMask = m + 1;
                backText = t + 1;
                ++m;
                continue;
            }
            if (c == '?') {
                ++m;
                ++t;
                continue;
            }
            // Takes one digit if there is one, otherwise nothing: "a#b" fits both "a1b" and "ab".
            if (c == '#') {
                const wxUniChar under = text[t];
                if (under >= '0' && under <= '9')
                    ++t;
                else if (under == '.')
                    return false;
                ++m;
                continue;
            }
            if (SameCharNoCase(c, text[t])) {
                ++m;
                ++t;
                continue;
            }
        }
        // The latest star takes one more character and the rest is tried again: with "*.txt" on
        // "a.txt", t moves from 0 to 1.
        if (backMask == wxString::npos)
            return false;
        m = backMask;
        t = backText;
        ++backText;
    }
    // The text is used up, so only stars, which may stand for nothing, can remain.
    while (m < mask.length() && mask[m] == '*')
        ++m;
    return m == mask.length();
}

bool ovUtil::MatchesAnyMask(const wxArrayString& masks, const wxString& name, int mode)
{
    const wxString star = _("*");
    for (const wxString& mask : masks) {
        // Mode 1 makes a mask match as a prefix: "rep" finds "report".
        const bool extend = mode == 1 && !mask.EndsWith(star);
        if (MatchMask(extend ? mask + star : mask, name))
            return true;
    }
    return false;
}
