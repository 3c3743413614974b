#pragma once

#include <cstdint>

// Character mapping and list-number formatting shared by the Word, OpenDocument
// and Office Open XML readers.

// The replacement of a typographic or control character in document text;
// the character itself when it has none. The euro sign stays the euro sign.
char16_t MapSpecialCharacter(char16_t character);

// A Symbol-font character (U+F021 to U+F0FF in Word text) as the Unicode
// character it shows; other characters unchanged.
char16_t MapSymbolCharacter(char16_t character);

// Write `value` (below 1000000000) as characters of `stride` bytes each (2:
// UTF-16LE, high byte 0) at `out`; return the bytes written.
int FormatDecimalNumber(std::uint32_t value, std::uint8_t* out, int stride);
// 1 a, 26 z, 27 aa, 53 aaa; 0 writes nothing.
int FormatLetterNumber(std::uint32_t value, std::uint8_t* out, bool lowerCase, int stride);
// Thousands as M, then subtractive Roman hundreds, tens and units.
int FormatRomanNumber(std::uint32_t value, std::uint8_t* out, bool upperCase, int stride);

// The longest text the formatters write for a value below 1000000000, in
// characters.
constexpr int kMaxFormattedNumber = 1000;
