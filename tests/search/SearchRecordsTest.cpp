/*
 * Checks the value types behind a search result: the record's text fields with their length
 * limits, the letters for file attributes and the text for elapsed time. The record tests write
 * through the setters and read back through the getters, looking just at and just past each limit,
 * since a text that is too long leaves the old value in place.
 */
#include <vector>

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
    // 259 units is the longest name; at 260 the text is refused whole, not cut.
    const wxString longest(L'n', 259);
    item.SetName(longest);
    EXPECT_EQ(item.GetName(), longest);
    item.SetName(wxString(L'x', 260));
    EXPECT_EQ(item.GetName(), longest) << "a longer text is refused";

    item.SetName(L"short");
    EXPECT_EQ(item.GetName(), L"short") << "nothing of the longer name remains";

    // A character outside the BMP takes two units: 129 of them fit, 130 do not.
    wxString emoji;
    // 129 characters make 258 units, which is below 259, while one more makes 260. Counting
    // characters instead of units would let 130 through.
    for (int i = 0; i < 129; ++i)
        emoji += wxString::FromUTF8("\xF0\x9F\x98\x80");
    item.SetName(emoji);
    EXPECT_EQ(item.GetName(), emoji);
    item.SetName(emoji + wxString::FromUTF8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(item.GetName(), emoji);

    item.SetRemotePath(wxString(L'r', 511));
    EXPECT_EQ(item.GetRemotePath().length(), 511u);
    // 64 units are one too many for this field, so it stays empty.
    item.SetLocalCopyName(wxString(L'l', 64));
    EXPECT_TRUE(item.GetLocalCopyName().empty());
    item.SetLocalCopyName(wxString::FromUTF8("Größe"));
    EXPECT_EQ(item.GetLocalCopyName(), wxString::FromUTF8("Größe"));
}

// A path field holds any path the system takes (up to 4,095 units), short
// or long, through every copy and move of its item.
TEST(SearchResultItemTest, PathsOfEveryLengthTheSystemTakesSurviveCopiesAndMoves)
{
    for (const size_t length : {size_t{1}, size_t{259}, size_t{260}, size_t{4095}}) {
        SearchResultItem item;
        // The slash is one of the units, so length 1 is "/" alone. The lengths sit on both sides
        // of 260 and at the longest path.
        const wxString path = "/" + wxString(L'p', length - 1);
        // A long text goes in first, so the path also has to replace an earlier value that may be
        // longer or shorter.
        item.SetFullPath(wxString(L'x', 300));
        item.SetFullPath(path);
        item.SetFolder(path);
        const SearchResultItem copy = item;
        SearchResultItem assigned;
        assigned = copy;
        std::vector<SearchResultItem> moved;
        moved.push_back(std::move(item));
        moved.resize(100);  // moves it again
        for (const SearchResultItem* held : std::vector<const SearchResultItem*>{&copy, &assigned, &moved[0]}) {
            EXPECT_EQ(held->GetFullPath(), path) << length;
            EXPECT_EQ(held->GetFolder(), path) << length;
        }
        moved[0].Clear();
        EXPECT_TRUE(moved[0].FullPath.IsEmpty()) << length;
    }
    SearchResultItem item;
    item.SetFullPath(wxString(L'k', 300));
    item.SetFullPath(wxString(L'n', 4096));
    EXPECT_EQ(item.GetFullPath(), wxString(L'k', 300)) << "a longer text is refused";
}

TEST(AttributeLettersTest, LettersFollowTheFixedOrderAndParseInAnyOrder)
{
    // 0x27 is 0x20 + 0x4 + 0x2 + 0x1. The letters come out in a fixed order rather than by bit
    // value, and reading them back accepts any order.
    EXPECT_EQ(FileAttributesToLetters(0x27), "AHRS");
    EXPECT_EQ(FileAttributesToLetters(0), "");
    EXPECT_EQ(FileAttributesToLetters(0x20 | 0x800 | 0x4000 | 0x2 | 0x1 | 0x4 | 0x2000 | 0x80 | 0x100), "ACEHRSIPT");
    EXPECT_EQ(LettersToFileAttributes("SRHA"), 0x27u);
    // Only the capital T counts, which leaves 0x100.
    EXPECT_EQ(LettersToFileAttributes("x-a,T"), 0x100u) << "lower case and other characters are ignored";
    // 0x3F is 0x27 plus 0x8 and 0x10, so a round trip through letters drops those two bits.
    EXPECT_EQ(LettersToFileAttributes(FileAttributesToLetters(0x3F)), 0x27u) << "0x8 and 0x10 have no letter";
}

TEST(ElapsedTimeTest, SecondsBelowOneMinuteAndClockTimeAbove)
{
    struct Case {
        std::int64_t ms;
        const char* text;
        bool seconds;
    };
    // 59,999 ms rounds to "60.00" but keeps the seconds form, as the form is chosen before
    // rounding. Hours run past a day: 90,061,000 ms is 25 h, 1 min and 1 s.
    const Case cases[] = {
        {0, "0.00", true},        {1500, "1.50", true},      {59999, "60.00", true},
        {60000, "00:01:00", false}, {61000, "00:01:01", false}, {90061000, "25:01:01", false},
    };
    for (const Case& c : cases) {
        wxString text;
        // Starts with the opposite answer, so the check fails if the function leaves it unset.
        bool seconds = !c.seconds;
        EXPECT_TRUE(FormatElapsedTime(c.ms, text, seconds));
        EXPECT_EQ(text, c.text) << c.ms;
        EXPECT_EQ(seconds, c.seconds) << c.ms;
    }
}

}  // namespace
