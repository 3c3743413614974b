#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

namespace qor {

// Conversions between the toolkit's text (32-bit wide characters here) and
// UTF-16, the unit of the result records and their files. Characters that
// cannot be represented become U+FFFD.
std::u16string ToUtf16(const wxString& text);
wxString FromUtf16(std::u16string_view text);

}  // namespace qor
