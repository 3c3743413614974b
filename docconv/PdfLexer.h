#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The lexical routines of the PDF reader. Each reads `text` between a
// position and an end it is given and never past either.

constexpr std::uint64_t kPdfNotFound = ~std::uint64_t{0};

inline bool IsPdfDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

inline bool IsPdfSpace(std::uint8_t byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n' || byte == '\t' || byte == '\f' || byte == 0;
}

// The first place of `needle` in [from, end) of `text`, or kPdfNotFound.
std::uint64_t FindPdfBytes(const InputSpan& text, std::uint64_t from, std::uint64_t end, const char* needle);
// The last place of `needle` that starts at or before `from`.
std::uint64_t FindPdfBytesBackward(const InputSpan& text, std::uint64_t from, const char* needle);
// Whether `word` stands at `pos`.
bool PdfBytesAt(const InputSpan& text, std::uint64_t pos, std::uint64_t end, const char* word);
// The first place at or after `pos` that holds no white space.
std::uint64_t SkipPdfSpace(const InputSpan& text, std::uint64_t pos, std::uint64_t end);

struct PdfNumber {
    std::int64_t value = 0;
    std::uint64_t consumed = 0;
};

// An integer: characters up to the first digit are skipped; "-" is a sign
// only after a space; "null" ends the number with what was read; a NUL byte
// before any digit gives 0. Values stop growing at 2^40.
PdfNumber ParsePdfInteger(const InputSpan& text, std::uint64_t pos, std::uint64_t end);
// A number without sign, times 10,000 (four fraction digits kept).
PdfNumber ParseFixedNumber(const InputSpan& text, std::uint64_t pos, std::uint64_t end);
// The byte of the escape whose backslash is at `pos`.
PdfNumber DecodeStringEscape(const InputSpan& text, std::uint64_t pos, std::uint64_t end);
// `count` (1-4) bytes of hex pairs read big-endian, CR and LF skipped.
PdfNumber ParseHexBytes(const InputSpan& text, std::uint64_t pos, std::uint64_t end, int count);
// Up to `capacity` numbers of the array whose "[" is at `pos`, as unsigned
// 16-bit values (fractions cut, signs dropped). Returns how many were read.
std::uint32_t ParseNumberArray16(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint16_t* values,
                                 std::uint32_t capacity);

// The reference "N G R" at `pos` (white space first allowed): its object
// number in the low 24 bits and its generation in the high 8; 0 when none
// stands there. `after` receives the place after the "R".
std::uint32_t ParsePdfReference(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint64_t* after);

// The end (after ">>") of the dictionary whose "<<" is at `pos`, or
// kPdfNotFound when it does not close before `end`.
std::uint64_t FindPdfDictionaryEnd(const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// A string, literal (escapes decoded) or hexadecimal, at `pos` (white space
// first allowed), copied into at most `capacity` bytes of `out`; returns the
// number of bytes kept. `after`, when given, receives the place after it.
std::uint32_t ParsePdfString(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint8_t* out,
                             std::uint32_t capacity, std::uint64_t* after = nullptr);

// One name met by ScanPdfNames.
struct PdfName {
    std::uint32_t hash = 0;
    std::uint64_t after = 0;  // the place after the name
    int depth = 0;            // dictionaries open around it
};

// Calls `visit(const PdfName&)` for every name in [begin, end) in order,
// literal strings skipped; `visit` returns false to stop.
template <class Visit>
void ScanPdfNames(const InputSpan& text, std::uint64_t begin, std::uint64_t end, Visit visit);

#include "docconv/PdfLexerScan.h"
