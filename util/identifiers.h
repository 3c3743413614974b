#pragma once

#include <wx/string.h>

// A new globally unique identifier in its usual upper-case text form,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (38 characters).
wxString CreateGuidString();

// The text's UTF-8 bytes as upper-case hexadecimal digits, two per byte.
wxString StringToHex(const wxString& text);

// The text whose hexadecimal form `hex` is. Never fails: characters that are
// not hexadecimal digits count as 0, an odd last character is dropped, the
// bytes end at the first zero byte, and bytes that are not UTF-8 give "".
wxString HexToString(const wxString& hex);

// The value of a hexadecimal digit of either case; 0 for any other character.
unsigned HexDigitValue(wxUniChar c);

// The folder of the running executable, with a trailing separator when
// `withSeparator` is true; empty when the system cannot tell.
wxString GetModuleDir(bool withSeparator);
