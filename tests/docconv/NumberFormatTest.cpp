// Spreadsheet numbers through their formats: built-in formats, format codes
// of both dialects, serial dates and the number writers, as one table each.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docconv/NumberFormat.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/SerialDate.h"

namespace {

// Checks how spreadsheet values turn into text, from a format number or format code down to the
// writers for dates, floats and fractions. The sink here gathers the UTF-16 units that a formatter
// puts out, and the helpers start a fresh one for each value, so no case sees another's text. A
// code under test is compiled into a table with one entry and then takes the same path as a
// built-in format. The results are narrowed to plain strings so that they can be compared with
// literals and printed on failure.
struct Collected final : XmlTextSink {
    std::u16string text;
    void Put(char16_t unit) override { text.push_back(unit); }
};

// A unit from 0x80 up becomes one '?', so the euro sign of a currency format is expected as "?" in
// "? 2.5".
std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (const char16_t unit : text)
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return narrow;
}

std::string Formatted(double value, std::uint32_t id, const NumberFormatTable& custom = {})
{
    Collected out;
    FormatCellNumber(value, id, custom, out);
    return Narrow(out.text);
}

std::string WithCode(double value, const std::u16string& code, NumberFormatDialect dialect)
{
    // The id passed and the table's key must be the same number, or the compiled code would not be
    // found.
    return Formatted(value, 164, {{164, CompileNumberFormat(code, dialect)}});
}

TEST(NumberFormatTest, BuiltinFormats)
{
    // The fraction of a value is the time of day: 1.0 / 24 + 5.0 / 1440 is one hour and five
    // minutes, hence "1:05", and 45000.25 is six o'clock. 1e9 lies beyond the last date and gives
    // empty text.
    const struct {
        double value;
        std::uint32_t id;
        const char* text;
    } cases[] = {
        {12.5, 0, "12.5"},       {3.0, 0, "3"},           {0.0, 0, "0"},           {-0.125, 0, "-0.125"},
        {2.0 / 3, 0, "0.6667"},  {1e20, 0, "1.0000E+20"}, {1234.567, 2, "1234.57"}, {1234.4, 5, "$1234"},
        {5.5, 7, "$5.50"},       {0.256, 9, "26%"},       {12345, 11, "1.23E+04"}, {12345, 48, "1.2E+04"},
        {3.0, 12, "3"},          {2.5, 12, "2 1/2"},      {0.3, 13, "0 3/10"},     {45000, 14, "3/15/2023"},
        {45000, 15, "15-Mar-2023"}, {45000, 17, "Mar-2023"}, {0.0, 18, "12:00:00 AM"}, {0.5, 19, "12:00:00 PM"},
        {0.75, 18, "6:00:00 PM"},   {45000.25, 22, "3/15/2023 6:00"}, {1.0 / 24 + 5.0 / 1440, 20, "1:05"},
        {45000.5, 21, "12:00:00"},  {-1.25, 14, "12/29/1899"}, {1e9, 14, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.value, c.id), c.text) << c.value << " in format " << c.id;
}

TEST(NumberFormatTest, FormatCodesOfBothDialects)
{
    using D = NumberFormatDialect;
    const struct {
        const char16_t* code;
        D dialect;
        double value;
        const char* text;
    } cases[] = {
        {u"yy-mmm", D::kExcelBinary, 45000, "23-Mar"},
        {u"yy-mmm", D::kOfficeXml, 45000, "23-Mar"},
        {u"MM/DD/YYYY", D::kOfficeXml, 45000, "03/15/2023"},
        {u"d mmmm yyyy", D::kExcelBinary, 45000, "15 March 2023"},
        {u"hh:mm:ss AM/PM", D::kExcelBinary, 45000.75, "18:00:00"},
        {u"0.00", D::kExcelBinary, -5, "-5.00"},
        {u"#,##0.000", D::kOfficeXml, 1234.5678, "1234.568"},
        {u"0.0%", D::kExcelBinary, 0.1234, "12.3%"},
        {u"0.00E+00", D::kOfficeXml, 0.000123, "1.23E-04"},
        {u"# ?/?", D::kExcelBinary, 3, "3"},
        {u"# ?\?/?\?", D::kOfficeXml, 0.3, "0 3/10"},
        {u"\"$\"#,##0.00", D::kExcelBinary, 2.5, "$ 2.50"},
        {u"[$\u20ac-407] #,##0.0", D::kOfficeXml, 2.5, "? 2.5"},
        {u"[$-409]d-mmm", D::kOfficeXml, 45000, "15-Mar"},
        {u"[Red]0;[Blue]-0", D::kExcelBinary, 7.4, "7"},
        {u"General", D::kOfficeXml, 12.5, "12.5"},
        {u"@", D::kExcelBinary, 3, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithCode(c.value, c.code, c.dialect), c.text) << Narrow(c.code);
}

TEST(NumberFormatTest, DialectsEndAndSkipDifferently)
{
    // A binary format code goes on past ";"; an Office Open XML one ends
    // there.
    EXPECT_EQ(WithCode(45000, u"yy;mm", NumberFormatDialect::kExcelBinary), "2303");
    // Only yy stands before the ";", so the month 03 drops out of "2303".
    EXPECT_EQ(WithCode(45000, u"yy;mm", NumberFormatDialect::kOfficeXml), "23");
    // Parentheses are padding in one dialect and text in the other.
    EXPECT_EQ(WithCode(45000, u"(yy)", NumberFormatDialect::kExcelBinary), "(23)");
    EXPECT_EQ(WithCode(45000, u"(yy)", NumberFormatDialect::kOfficeXml), "23");
}

TEST(NumberFormatTest, SerialDatesSplitFromTheLastDaysOf1899)
{
    // Whole days count from 30 December 1899. The fraction counts forward even below zero: -1.25
    // is day -1 at 06:00. 45000.999999 is 0.0864 seconds short of midnight and rounds into the
    // next day.
    const struct {
        double value;
        SerialDate date;
    } cases[] = {
        {0, {1899, 12, 30, 0, 0, 0}},         {1, {1899, 12, 31, 0, 0, 0}},
        {61, {1900, 3, 1, 0, 0, 0}},          {45000.999999, {2023, 3, 16, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},     {2958465.5, {9999, 12, 31, 12, 0, 0}},
        {36526.5 + 1.0 / 86400, {2000, 1, 1, 12, 0, 1}},
    };
    for (const auto& c : cases) {
        SerialDate date;
        ASSERT_TRUE(SplitSerialDate(c.value, date)) << c.value;
        // As vectors the six fields are compared at once, and a failure prints them side by side.
        EXPECT_EQ(std::vector<int>({date.year, date.month, date.day, date.hour, date.minute, date.second}),
                  std::vector<int>({c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute,
                                    c.date.second}))
            << c.value;
    }
    SerialDate date;
    // 2958465.5 above is noon on 31 December 9999, so the next whole day is out of range.
    EXPECT_FALSE(SplitSerialDate(2958466, date));
    EXPECT_FALSE(SplitSerialDate(-657435, date));
    EXPECT_FALSE(SplitSerialDate(std::nan(""), date));
}

TEST(NumberFormatTest, FloatsAndFractions)
{
    const auto floatText = [](double value, int decimals, bool scientific) {
        Collected out;
        FormatFloat(value, decimals, scientific, out);
        return Narrow(out.text);
    };
    EXPECT_EQ(floatText(-5, 0, false), "-5");
    EXPECT_EQ(floatText(0, 3, false), "0");
    // Four decimals are asked for, but after fifteen whole digits only one is written.
    EXPECT_EQ(floatText(123456789012345.678, 4, false), "123456789012345.7");
    // Twenty whole digits switch to an exponent although scientific is false.
    EXPECT_EQ(floatText(12345678901234567890.0, 2, false), "1.23E+19");
    EXPECT_EQ(floatText(5, 0, true), "5E+00");
    EXPECT_EQ(floatText(1.5e-120, 1, true), "1.5E-120");
    EXPECT_EQ(floatText(1.0 / 0.0, 2, false), "");
    const auto fraction = [](double value, int digits) {
        Collected out;
        FormatFraction(value, digits, out);
        return Narrow(out.text);
    };
    EXPECT_EQ(fraction(3, 1), "3");
    EXPECT_EQ(fraction(-2.5, 1), "-2 1/2");
    // With one digit the largest denominator is 9; 8/9 is 0.889, so 0.97 is nearer to 1.
    EXPECT_EQ(fraction(0.97, 1), "1");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(fraction(-0.01, 1), "0");
    EXPECT_EQ(fraction(0.75, 2), "0 3/4");
    EXPECT_EQ(fraction(3.14159, 1), "3 1/7");
}

}  // namespace
