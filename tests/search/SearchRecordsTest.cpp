#include <gtest/gtest.h>

#include "search/AttributeLetters.h"
#include "search/ElapsedTime.h"
#include "search/SearchResultItem.h"

namespace {

TEST(SearchResultItemTest, FreshItemIsEmptyAndUndated)
{
    const SearchResultItem item;
    EXPECT_TRUE(item.GetName().empty());
    EXPECT_TRUE(item.GetRemotePath().empty());
    EXPECT_FALSE(IsValidTime(item.Created));
    EXPECT_FALSE(IsValidTime(item.Modified));
    EXPECT_FALSE(IsValidTime(item.Accessed));
    EXPECT_EQ(item.Size, 0u);
    EXPECT_EQ(item.Kind, IK_LOCAL_FILE);
}

TEST(SearchResultItemTest, SettersStoreUpToTheFieldLimitInUtf16Units)
{
    SearchResultItem item;
    const wxString longest(L'n', 259);
    item.SetName(longest);
    EXPECT_EQ(item.GetName(), longest);
    item.SetName(wxString(L'x', 260));
    EXPECT_EQ(item.GetName(), longest) << "a longer text is refused";

    item.SetName(L"short");
    EXPECT_EQ(item.GetName(), L"short") << "nothing of the longer name remains";

    // A character outside the BMP takes two units: 129 of them fit, 130 do not.
    wxString emoji;
    for (int i = 0; i < 129; ++i)
        emoji += wxString::FromUTF8("\xF0\x9F\x98\x80");
    item.SetName(emoji);
    EXPECT_EQ(item.GetName(), emoji);
    item.SetName(emoji + wxString::FromUTF8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(item.GetName(), emoji);

    item.SetRemotePath(wxString(L'r', 511));
    EXPECT_EQ(item.GetRemotePath().length(), 511u);
    item.SetLocalCopyName(wxString(L'l', 64));
    EXPECT_TRUE(item.GetLocalCopyName().empty());
    item.SetLocalCopyName(wxString::FromUTF8("Größe"));
    EXPECT_EQ(item.GetLocalCopyName(), wxString::FromUTF8("Größe"));
}

TEST(AttributeLettersTest, LettersFollowTheFixedOrderAndParseInAnyOrder)
{
    EXPECT_EQ(FileAttributesToLetters(0x27), "AHRS");
    EXPECT_EQ(FileAttributesToLetters(0), "");
    EXPECT_EQ(FileAttributesToLetters(0x20 | 0x800 | 0x4000 | 0x2 | 0x1 | 0x4 | 0x2000 | 0x80 | 0x100), "ACEHRSIPT");
    EXPECT_EQ(LettersToFileAttributes("SRHA"), 0x27u);
    EXPECT_EQ(LettersToFileAttributes("x-a,T"), 0x100u) << "lower case and other characters are ignored";
    EXPECT_EQ(LettersToFileAttributes(FileAttributesToLetters(0x3F)), 0x27u) << "0x8 and 0x10 have no letter";
}

TEST(ElapsedTimeTest, SecondsBelowOneMinuteAndClockTimeAbove)
{
    struct Case {
        std::int64_t ms;
        const char* text;
        bool seconds;
    };
    const Case cases[] = {
        {0, "0.00", true},        {1500, "1.50", true},      {59999, "60.00", true},
        {60000, "00:01:00", false}, {61000, "00:01:01", false}, {90061000, "25:01:01", false},
    };
    for (const Case& c : cases) {
        wxString text;
        bool seconds = !c.seconds;
        EXPECT_TRUE(FormatElapsedTime(c.ms, text, seconds));
        EXPECT_EQ(text, c.text) << c.ms;
        EXPECT_EQ(seconds, c.seconds) << c.ms;
    }
}

}  // namespace
