#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class XmlTextSink;

// The number formats of spreadsheet cells, compiled once per workbook and
// used for every number and date that a cell holds.

enum NumberTokenKind : std::uint8_t {
    kTokenYear = 0,
    kTokenMonth = 1,
    kTokenDay = 2,
    kTokenHour = 3,
    kTokenMinute = 4,
    kTokenSecond = 5,
    kTokenNumber = 6,
    kTokenPercent = 8,
    kTokenFraction = 9,
    kTokenScientific = 10,
    kTokenPrefixedNumber = 13,
};

struct NumberToken {
    NumberTokenKind kind;
    // Date and time tokens: the run length; fractions: the digits of the
    // denominator; the numeric kinds: the decimals.
    std::uint8_t length;
};

// A compiled format. No token at all formats as General.
struct NumberFormat {
    std::vector<NumberToken> tokens;
    // The text written before a literal-prefixed number.
    std::u16string literal;
    // Date and time formats: literal characters, and kDatePlaceholder where
    // each date or time token goes, in token order.
    std::u16string pattern;
};

constexpr char16_t kDatePlaceholder = 0xFFFF;

// Format codes of Excel binary FORMAT records run to their end (";" is passed
// over); those of Office Open XML styles end at the first ";". The two skip
// different padding characters.
enum class NumberFormatDialect { kExcelBinary, kOfficeXml };

NumberFormat CompileNumberFormat(std::u16string_view code, NumberFormatDialect dialect);

// Custom formats by format number.
using NumberFormatTable = std::map<std::uint32_t, NumberFormat>;

// Writes `value` in the format numbered `formatId`: a custom format of
// `custom` when it has one, else the built-in format of that number (General
// for numbers that name none).
void FormatCellNumber(double value, std::uint32_t formatId, const NumberFormatTable& custom, XmlTextSink& out);

// "-" for a negative value, the integer digits and, for `decimals` above 0,
// the point and that many digits; the decimals shrink so that at most 16
// digits are written, and a value with more than 16 integer digits is
// written in the scientific form. Zero is "0"; values that are not finite
// write nothing. The scientific form: one digit, the point and the
// decimals, "E", the exponent's sign and at least two of its digits.
void FormatFloat(double value, int decimals, bool scientific, XmlTextSink& out);

// The whole part, a space and the nearest fraction whose denominator has at
// most `digits` digits (1 or 2): 2.5 is "2 1/2". A value nearer a whole number
// than to any such fraction is written as that whole number.
void FormatFraction(double value, int digits, XmlTextSink& out);
