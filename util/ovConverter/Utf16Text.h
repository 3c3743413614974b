#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

// Moving text between the toolkit's strings (UTF-32 wchar_t here) and the
// UTF-16 units in which the program counts offsets and converts.
std::u16string ToUtf16(const wxString& text);
std::wstring WideFromUtf16(const char16_t* units, size_t count);
wxString FromUtf16(const char16_t* units, size_t count);
