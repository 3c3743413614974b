/*
 * Feeds tables of edge cases to small text routines: Latin-1 lower-casing, trimming, bounded
 * copying, number formatting and comparison without case. The routines that work in place are
 * given a local copy, and both the changed text and the returned count or pointer are compared.
 */
#include "util/StringHelpers.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LowerLatin1, FoldsAsciiAndLatin1CapitalsOnly)
{
    // The characters @ [ ` { border the ASCII letter ranges and must stay. From C0 to DE, 20 hex
    // is added, and that includes the multiplication sign D7, which becomes F7. DF, FF and BF lie
    // outside the range.
    std::string bytes = "ABCxyz@[`{\xC0\xDE\xD7\xDF\xFF\xBF";
    LowerLatin1(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, "abcxyz@[`{\xE0\xFE\xF7\xDF\xFF\xBF");

    std::string partial = "ABCD";
    // A length of 2 folds A and B only, so the count rules and not the terminator.
    LowerLatin1(partial.data(), 2);
    EXPECT_EQ(partial, "abCD");
}

TEST(LowerLatin1Wide, FoldsTheLatin1BlockAndLeavesOtherScripts)
{
    std::u16string units = u"AZ\u00C0\u00DE\u00D7\u00DF\u0391\u0410\u01C0\u0141";
    LowerLatin1Wide(units.data(), units.size());
    EXPECT_EQ(units, u"az\u00E0\u00FE\u00F7\u00DF\u0391\u0410\u01C0\u0141");
}

struct TrimCase {
    std::string in;
    std::string out;
    size_t removed;
};

TEST(TrimLeft, RemovesLeadingBlanksAndTabsOnly)
{
    // Carriage return and line feed are not blanks here, unlike in TrimRightA below, so "\r\nx"
    // keeps all its characters.
    const TrimCase cases[] = {
        {"  \tx", "x", 3},  {"   ", "", 3},       {"", "", 0},
        {"x  ", "x  ", 0},  {"\r\nx", "\r\nx", 0}, {" a b", "a b", 1},
    };
    for (const TrimCase& c : cases) {
        std::string a = c.in;
        EXPECT_EQ(TrimLeftA(a), c.removed) << c.in;
        EXPECT_EQ(a, c.out);
        wxString w = wxString::FromUTF8(c.in);
        EXPECT_EQ(TrimLeftW(w), c.removed) << c.in;
        EXPECT_EQ(w, wxString::FromUTF8(c.out));
    }
}

TEST(TrimRightA, RemovesTrailingBlanksTabsAndLineEnds)
{
    const TrimCase cases[] = {
        {"x \r\n", "x", 3}, {"", "", 0}, {" \t\r\n", "", 4}, {"  x", "  x", 0}, {"a b\t", "a b", 1},
    };
    for (const TrimCase& c : cases) {
        std::string a = c.in;
        EXPECT_EQ(TrimRightA(a), c.removed) << c.in;
        EXPECT_EQ(a, c.out);
    }
}

TEST(CopyUntilChar, StopsAtStopCharacterEndOrLimit)
{
    struct Case {
        const char* source;
        char stop;
        size_t max;
        std::string expected;
    } const cases[] = {
        {"abc def", ' ', 5, "abc"}, {"abcdefgh", ' ', 5, "abcde"}, {"", ' ', 5, ""},
        {"abc", ' ', 5, "abc"},     {" abc", ' ', 5, ""},          {"abc", ' ', 0, ""},
    };
    for (const Case& c : cases) {
        char destination[8];
        // Filling with Z makes a missing terminator visible. The largest case writes five
        // characters and a NUL, six of the eight bytes.
        std::fill(std::begin(destination), std::end(destination), 'Z');
        // Both sides are char pointers, so this compares addresses: the function has to return its
        // own destination.
        EXPECT_EQ(CopyUntilChar(destination, c.source, c.stop, c.max), destination);
        EXPECT_EQ(std::string(destination), c.expected) << c.source;
        EXPECT_EQ(destination[c.expected.size()], '\0');
    }
}

TEST(LongToText, WritesInEveryRadix)
{
    struct Case {
        int32_t value;
        int radix;
        const wchar_t* expected;
    } const cases[] = {
        {0, 10, L"0"},
        {12345, 10, L"12345"},
        {-42, 10, L"-42"},
        {INT32_MIN, 10, L"-2147483648"},
        {INT32_MAX, 10, L"2147483647"},
        {255, 16, L"ff"},
        {-1, 16, L"ffffffff"},
        {-1, 2, L"11111111111111111111111111111111"},
        {35, 36, L"z"},
        {7, 1, L""},
        {7, 37, L""},
    };
    for (const Case& c : cases) {
        // 33 is the longest result, 32 binary digits for -1, and the terminator.
        wchar_t buffer[33];
        EXPECT_STREQ(LongToText(c.value, buffer, c.radix), c.expected) << c.value << " radix " << c.radix;
    }
}

TEST(CompareNoCaseN, IgnoresCaseWithinTheCount)
{
    EXPECT_EQ(CompareNoCaseN(L"Hello", L"hELLO world", 5), 0);
    EXPECT_LT(CompareNoCaseN(L"abc", L"ABD", 3), 0);
    EXPECT_GT(CompareNoCaseN(L"abd", L"ABC", 3), 0);
    EXPECT_EQ(CompareNoCaseN(L"abX", L"ABY", 2), 0);
    // The count of 5 reaches past the end of both texts, so the comparison stops at the terminator
    // and the shorter text is the lesser.
    EXPECT_LT(CompareNoCaseN(L"ab", L"abc", 5), 0);
}

}  // namespace
