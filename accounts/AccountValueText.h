#pragma once

// The value forms of an account record that are not plain text. They are the
// settings store's forms: these wrap config/ConfigValueText.

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

// False only for "false" in any letter case: an absent or empty value is true.
bool ParseBool(const wxString& text);

// A list as its items' hexadecimal UTF-8 forms joined by "|". Splitting keeps
// empty items before the last non-empty one and drops the trailing ones.
wxArrayString SplitBarSeparated(const wxString& text);
wxString JoinBarSeparated(const wxArrayString& items);

// A base-10 number with leading blanks and a sign; 0 for a text without one
// or a number beyond the 32-bit range.
int32_t ParseInt32(const wxString& text);
