#pragma once

#include <cstdint>
#include <string_view>

#include <wx/string.h>

// One letter per set attribute bit, in the order A C E H R S I P T; no bit
// gives an empty text.
wxString FileAttributesToLetters(std::uint64_t attributes);

// The attribute bits whose upper-case letters occur anywhere in `letters`.
std::uint64_t LettersToFileAttributes(const wxString& letters);
std::uint64_t LettersToFileAttributes(std::u16string_view letters);
