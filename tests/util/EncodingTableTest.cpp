#include "util/ovConverter/EncodingTable.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

namespace {

TEST(EncodingTable, HasEveryIdOnceInOrderWithDistinctCodePageNames)
{
    const EncodingTableRow* row = GetEncodingTable();
    std::set<std::string> codePages;
    int32_t expected = 2;
    for (; row->id != 0; ++row, ++expected) {
        ASSERT_EQ(row->id, expected);
        if (row->id < 4)
            continue;
        EXPECT_TRUE(codePages.insert(row->codePageName).second) << row->codePageName;
        EXPECT_EQ(std::string(row->codePageName).find(')'), std::string::npos);
        EXPECT_NE(*row->group, '\0');
    }
    EXPECT_EQ(expected, kEncodingLastId + 1);
    EXPECT_EQ(row->converterName, nullptr);
}

// The conversions open converters by these names, and names ICU reports
// (detected charsets, the default converter) map back through them.
TEST(EncodingTable, EveryConverterOpensUnderItsOwnName)
{
    for (const EncodingTableRow* row = GetEncodingTable(); row->id != 0; ++row) {
        if (row->id < 4)
            continue;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(row->converterName, &status);
        ASSERT_TRUE(U_SUCCESS(status)) << row->id << " " << row->converterName << " " << u_errorName(status);
        EXPECT_STREQ(ucnv_getName(converter, &status), row->converterName) << row->id;
        ucnv_close(converter);
    }
}

TEST(EncodingTable, NamesOfIds)
{
    struct Case {
        int32_t id;
        const char* converter;
        const char* codePage;
    } const cases[] = {
        {4, "UTF-8", "UTF-8"},
        {11, "ibm-912_P100-1995", "ISO-8859-2"},
        {119, "ibm-1252_P100-2000", "WIN-1252-old"},
        {137, "ibm-5348_P100-1997", "WIN-1252"},
        {149, "ISO_2022,locale=ja,version=0", "ISO-2022-JP"},
        {166, "ISCII,version=8", "CP57009"},
        {0, "", ""},
        {1, "", ""},
        {2, "", ""},
        {3, "", ""},
        {-4, "", ""},
        {167, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetEncodingConverterName(c.id), c.converter) << c.id;
        EXPECT_EQ(GetEncodingCodePageName(c.id), c.codePage) << c.id;
    }
}

TEST(EncodingTable, NameLookupsTakeTheFirstExactMatchAndFindNothingForEmptyNames)
{
    EXPECT_EQ(FindEncodingByConverterName("ibm-1383_P110-1999"), 29);
    EXPECT_EQ(FindEncodingByConverterName("UTF-16BE"), 6);
    EXPECT_EQ(FindEncodingByConverterName("utf-8"), 0);
    EXPECT_EQ(FindEncodingByConverterName("UTF-8 "), 0);
    EXPECT_EQ(FindEncodingByConverterName(""), 0);
    EXPECT_EQ(FindEncodingByCodePageName("CP1383"), 128);
    EXPECT_EQ(FindEncodingByCodePageName("WIN-1252"), 137);
    EXPECT_EQ(FindEncodingByCodePageName(""), 0);
    EXPECT_EQ(FindEncodingInLabel(""), 0);
    EXPECT_EQ(FindEncodingInLabel("()"), 0);
    EXPECT_EQ(FindEncodingInLabel(")x"), 0);
}

TEST(EncodingTable, DisplayListLinesMapBackToTheirIds)
{
    wxArrayString lines;
    lines.Add("kept");
    BuildEncodingList(lines);
    ASSERT_EQ(lines.size(), 1u + 163u);
    EXPECT_EQ(lines[0], "kept");
    const char* unicodeLines[] = {"(UTF-8)", "(UTF-16LE)", "(UTF-16BE)", "(UTF-32LE)", "(UTF-32BE)"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[1 + i], unicodeLines[i]);
    EXPECT_EQ(lines[6], "(ASCII) - U.S. ASCII");
    EXPECT_EQ(lines[8], "(ISO-8859-2) - Central European");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(FindEncodingInLabel(lines[i]), static_cast<int32_t>(i + 3)) << lines[i];
    EXPECT_EQ(FindEncodingInLabel("(ASCII"), 9);
}

TEST(EncodingTable, DefaultAndWideEncodings)
{
    EXPECT_EQ(GetDefaultEncodingFor("ibm-5348_P100-1997"), 137);
    EXPECT_EQ(GetDefaultEncodingFor("no-such-converter"), 0);
    EXPECT_EQ(GetDefaultEncodingFor(nullptr), 0);
    EXPECT_EQ(GetDefaultEncoding(), kEncodingWindows1252);
    EXPECT_EQ(GetWideEncoding(), kEncodingUtf16LE);
}

}  // namespace
