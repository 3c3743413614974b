#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

// Case folding for case-insensitive matching: every unit in "A".."Z" or in
// 0xC0..0xDE (the Latin-1 capitals, with 0xD7) gets bit 0x20 set; all other
// units stay as they are.
void LowerLatin1(char* buffer, size_t length);
void LowerLatin1Wide(char16_t* buffer, size_t count);

// The count that chooses the plural form of a translated text, whose
// catalogue takes an unsigned number: a larger count takes the form of the
// largest it takes.
unsigned PluralCount(std::uint64_t count);

// Remove leading blanks and tabs; return how many characters went.
size_t TrimLeftA(std::string& text);
size_t TrimLeftW(wxString& text);

// Removes trailing blanks, tabs, carriage returns and line feeds; returns how
// many characters went.
size_t TrimRightA(std::string& text);

// Copies `source` into `destination` up to its end, the `stop` character (not
// copied) or `maxCount` characters, whichever comes first, and ends the copy
// with a zero byte. `destination` must hold maxCount + 1 bytes.
char* CopyUntilChar(char* destination, const char* source, char stop, size_t maxCount);

// Writes `value` in `radix` (2 to 36, lower-case digits) into `buffer`, which
// must hold 33 characters, and returns it. Radix 10 writes a minus sign for a
// negative value; other radices write the value's 32 bits unsigned. An
// unknown radix writes the empty text.
wchar_t* LongToText(int32_t value, wchar_t* buffer, int radix);

// Compares at most `count` characters of two texts without regard to case:
// negative, zero or positive.
int CompareNoCaseN(const wchar_t* a, const wchar_t* b, size_t count);
