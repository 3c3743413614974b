/*
 * Checks the conversion between text and hexadecimal digits in both directions, the form and
 * uniqueness of generated GUID strings, and the folder reported for the running executable. The
 * hex tables share one case type, read from text to hex in the first test and from hex to text in
 * the second.
 */
#include "util/identifiers.h"

#include <set>

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

struct HexCase {
    const char* name;
    wxString text;
    wxString hex;
};

TEST(StringToHex, GivesUpperCaseDigitsOfTheUtf8Bytes)
{
    const HexCase cases[] = {
        {"ascii", "abc", "616263"},
        {"empty", "", ""},
        {"two-byte", wxString::FromUTF8("\xC3\xA9"), "C3A9"},
        {"four-byte", wxString::FromUTF8("\xF0\x9F\x98\x80"), "F09F9880"},
        {"separators", "a|b\n%", "617C620A25"},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(StringToHex(c.text), c.hex) << c.name;
}

TEST(HexToString, ReadsPairsLeniently)
{
    // The reader takes two digits at a time and never refuses input. "G141" reads as 01 41, since
    // G counts as 0, and "4" followed by a non-ASCII character reads as 40, the code of "@". A
    // pair that gives zero ends the text, so "0G41" is empty although 41 follows.
    const HexCase cases[] = {
        {"plain", "abc", "616263"},
        {"odd last digit dropped", "abc", "6162636"},
        {"lower-case digits", wxString::FromUTF8("\xC3\xA9"), "c3a9"},
        {"non-digit counts as zero", wxString("\x01") + "A", "G141"},
        {"non-ascii counts as zero", "@", wxString::FromUTF8("4\xC3\xA9")},
        {"zero byte ends the text", "ab", "616200636465"},
        {"zero from a non-digit ends the text", "", "0G41"},
        {"empty", "", ""},
        {"invalid utf-8 gives empty", "", "C3"},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(HexToString(c.hex), c.text) << c.name;
}

TEST(HexToString, RoundTripsEveryTextWithoutNul)
{
    // A text with a NUL inside is left out because the reader stops at a zero byte and could not
    // give it back.
    const wxString texts[] = {"", "plain", "a|b|c", "line\r\nbreak", "100%",
                              wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 \xC3\xBC")};
    for (const wxString& text : texts)
        EXPECT_EQ(HexToString(StringToHex(text)), text);
}

TEST(CreateGuidString, HasTheUsualFormAndIsUnique)
{
    std::set<wxString> seen;
    for (int i = 0; i < 10000; ++i) {
        const wxString guid = CreateGuidString();
        // 38 is 32 hexadecimal digits, four hyphens and two braces. The groups of 8, 4, 4, 4 and
        // 12 digits put the hyphens at 9, 14, 19 and 24.
        ASSERT_EQ(guid.length(), 38u);
        for (size_t k = 0; k < guid.length(); ++k) {
            const wxUniChar c = guid[k];
            if (k == 0)
                ASSERT_EQ(c, '{');
            else if (k == 37)
                ASSERT_EQ(c, '}');
            else if (k == 9 || k == 14 || k == 19 || k == 24)
                ASSERT_EQ(c, '-');
            else
                ASSERT_TRUE(wxIsxdigit(c) && !wxIslower(c)) << guid;
        }
        ASSERT_TRUE(seen.insert(guid).second);
    }
}

TEST(GetModuleDir, IsTheExecutablesFolderWithOrWithoutSeparator)
{
    const wxString without = GetModuleDir(false);
    const wxString with = GetModuleDir(true);
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(with, without + "/");
    EXPECT_FALSE(without.EndsWith("/"));
    EXPECT_TRUE(wxFileName::DirExists(without));
    // Ties the test to its own binary: it must be built under this name, or the lookup fails.
    EXPECT_TRUE(wxFileName::FileExists(with + "identifiers_test"));
}

}  // namespace
