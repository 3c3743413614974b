// Excel binary workbooks written here record by record: cells of every kind,
// several sheets, the shared string table across CONTINUE records, custom
// formats and a protected workbook.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/docconv/CompoundFileWriter.h"
#include "tests/docconv/ZipWriter.h"

namespace {

using olvex::test::ConvertPackage;
using olvex::test::WriteCompoundFile;

std::string Le(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

std::string Record(std::uint16_t type, const std::string& data)
{
    return Le(type, 2) + Le(data.size(), 2) + data;
}

std::string Bof(std::uint16_t kind)
{
    return Record(0x0809, Le(0x0600, 2) + Le(kind, 2) + std::string(12, '\0'));
}

const std::string kEof = Record(0x000A, "");

std::string Cell(std::uint16_t row, std::uint16_t column, std::uint16_t xf = 0)
{
    return Le(row, 2) + Le(column, 2) + Le(xf, 2);
}

std::string Double(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Le(bits, 8);
}

// A BIFF8 string of 8-bit characters: count, option byte, characters.
std::string Narrow(const std::string& text)
{
    return Le(text.size(), 2) + '\0' + text;
}

std::string Number(std::uint16_t row, std::uint16_t column, std::uint16_t xf, double value)
{
    return Record(0x0203, Cell(row, column, xf) + Double(value));
}

// A formula whose result is no number: its type and value bytes.
std::string Formula(std::uint16_t row, std::uint16_t column, std::uint8_t type, std::uint8_t value)
{
    return Record(0x0006, Cell(row, column) + std::string(1, static_cast<char>(type)) + '\0' +
                              std::string(1, static_cast<char>(value)) + std::string(3, '\0') + "\xFF\xFF" +
                              std::string(6, '\0'));
}

// The workbook globals, then the sheets; the sheet positions are filled in.
std::string Workbook(const std::string& globals, const std::vector<std::string>& sheets)
{
    const auto build = [&](const std::vector<std::uint32_t>& positions) {
        std::string out = Bof(5) + globals;
        for (const std::uint32_t position : positions)
            out += Record(0x0085, Le(position, 4) + Le(0, 4));
        return out + kEof;
    };
    std::vector<std::uint32_t> positions(sheets.size());
    std::uint32_t at = static_cast<std::uint32_t>(build(positions).size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        positions[i] = at;
        at += static_cast<std::uint32_t>(sheets[i].size());
    }
    std::string out = build(positions);
    for (const std::string& sheet : sheets)
        out += sheet;
    return WriteCompoundFile({{u"Workbook", out}});
}

std::string Xfs(const std::vector<std::uint16_t>& formats)
{
    std::string out;
    for (const std::uint16_t format : formats)
        out += Record(0x00E0, Le(0, 2) + Le(format, 2) + std::string(16, '\0'));
    return out;
}

std::string Format(std::uint16_t index, const std::string& code)
{
    return Record(0x041E, Le(index, 2) + Narrow(code));
}

TEST(ExcelBinaryTest, CellsOfEveryKindInSeveralSheets)
{
    // XF 0 General, 1 the date format 14, 2 and 3 two custom formats whose
    // records come in reverse order.
    const std::string globals = Xfs({0, 14, 165, 170}) + Format(170, "0.00") + Format(165, "yy-mmm") +
                                Record(0x00FC, Le(2, 4) + Le(2, 4) + Narrow("Alpha") + Narrow("Beta"));
    const std::string first =
        Bof(0x10) + Record(0x00FD, Cell(2, 0) + Le(0, 4)) + Number(2, 3, 0, 12.5) +
        Record(0x027E, Cell(3, 0) + Le(static_cast<std::uint32_t>(-5 << 2) | 2, 4)) +
        Record(0x00BD, Le(3, 2) + Le(1, 2) + Le(0, 2) + Le(0x3FF00000, 4) + Le(3, 2) + Le((1234 << 2) | 3, 4) +
                           Le(2, 2)) +
        Record(0x00BE, Le(3, 2) + Le(3, 2) + Le(0, 2) + Le(0, 2) + Le(4, 2)) + Number(3, 5, 1, 45000) +
        Number(3, 6, 2, 45000) + Record(0x0205, Cell(4, 0) + Le(1, 2)) + Record(0x0205, Cell(4, 1) + "\x07\x01") +
        Formula(4, 2, 0, 0) + Record(0x0207, Narrow("dockside")) + Formula(4, 3, 1, 0) + Formula(4, 4, 2, 0x2A) +
        Formula(4, 5, 3, 0) + Record(0x0204, Cell(4, 6) + Narrow("label")) + Number(4, 7, 9, 1) +
        Record(0x00FD, Cell(4, 8) + Le(7, 4)) + Number(4, 2, 0, 99) + kEof;
    // The second sheet starts again at the first row; a chart inside it is
    // passed over.
    const std::string second = Bof(0x10) + Record(0x00FD, Cell(0, 0) + Le(1, 4)) + Number(1, 1, 0, 0) + Bof(0x20) +
                               Number(0, 0, 0, 77) + kEof + kEof;
    const olvex::test::PackageText converted = ConvertPackage(Workbook(globals, {first, second}));
    EXPECT_EQ(converted.code, 0);
    EXPECT_EQ(converted.text, u"\r\n\r\nAlpha\t\t\t12.5\r\n-5\t1\t12.34\t\t\t3/15/2023\t23-Mar\r\n"
                              u"TRUE\t#DIV/0!\tdockside\tFALSE\t#N/A\t\tlabel\r\n\r\nBeta\r\n\t0");
}

TEST(ExcelBinaryTest, SharedStringsGoOnInContinueRecordsByTheirLengths)
{
    // The second string's characters go on in a CONTINUE record as 16-bit
    // characters; the third, rich text, has its runs split between two
    // CONTINUE records; "<" is the CONTINUE record's number.
    const std::string sst = Record(0x00FC, Le(4, 4) + Le(4, 4) + Narrow("a<b") + Le(6, 2) + '\0' + "<<");
    const std::string more =
        Record(0x003C, "\x01" + std::string("<\0<\0<\0\xE9\0", 8) + Le(4, 2) + "\x08" + Le(1, 2) + "rich" + Le(0, 2));
    const std::string last = Record(0x003C, Le(0, 2) + Narrow("last"));
    std::string sheet = Bof(0x10);
    for (std::uint16_t i = 0; i < 4; ++i)
        sheet += Record(0x00FD, Cell(0, i) + Le(i, 4));
    const olvex::test::PackageText converted = ConvertPackage(Workbook(sst + more + last, {sheet + kEof}));
    EXPECT_EQ(converted.code, 0);
    EXPECT_EQ(converted.text, u"a<b\t<<<<<\u00e9\trich\tlast");
}

TEST(ExcelBinaryTest, AProtectedWorkbookIsReportedEncrypted)
{
    const olvex::test::PackageText converted =
        ConvertPackage(Workbook(Record(0x002F, Le(1, 2) + std::string(52, '\0')),
                                {Bof(0x10) + Record(0x0204, Cell(0, 0) + Narrow("secret")) + kEof}));
    EXPECT_EQ(converted.code, -3);
    EXPECT_EQ(converted.text, u"");
}

}  // namespace
