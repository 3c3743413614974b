/*
 * Checks typed text without changing it, by a character scan and by a limit for each unit.
 */
#include "util/FieldValidation.h"

#include <cwchar>

#include <wx/intl.h>

bool ValidateNumericText(const wxString& text, bool allowDecimalPoint)
{
    bool pointSeen = false;
    for (const wxUniChar c : text) {
        if (c >= '0' && c <= '9')
            continue;
        // A second point falls through to the rejection: "1.5" passes, "1.5.2" does not.
        if (c == '.' && allowDecimalPoint && !pointSeen) {
            pointSeen = true;
            continue;
        }
        return false;
    }
    return true;
}

bool ValidateSizeText(const wxString& size, const wxString& unit)
{
    // wcstoll saturates on overflow, which lies above both bounds.
    const long long value = std::wcstoll(size.wc_str(), nullptr, 10);
    // 2^53 KB would be 2^63 bytes, one past the signed 64-bit maximum.
    if (unit == _("KB"))
        return value <= (1LL << 53) - 1;
    if (unit == _("MB"))
        return value <= (1LL << 43) - 1;
    return true;
}
