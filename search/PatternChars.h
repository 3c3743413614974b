#pragma once

// Character tests shared by the pattern compiler, the stepper and the text
// driver. Characters are UTF-16 units (or bytes widened to them).

// Case folding for case-insensitive matching: "A".."Z" and 0xC0..0xDE (0xD7
// included) get bit 0x20 set; no other character is folded.
inline char16_t FoldCase(char16_t c)
{
    const unsigned v = c;
    const bool upper = (v - 'A' <= unsigned('Z' - 'A')) || (v - 0xC0u <= 0xDEu - 0xC0u);
    return upper ? static_cast<char16_t>(v | 0x20u) : c;
}

inline bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Space, tab, form feed and vertical tab (not CR, not LF).
inline bool IsPatternSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

inline bool IsPatternDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A letter or digit by the Unicode classification, or '_'.
bool IsPatternWordChar(char16_t c);

// Whether windows-1252, the 8-bit character set of the program, writes `c`
// as a single byte of 0x80 or above.
bool IsAnsiHighChar(char16_t c);
