/*
 * Checks the logic behind the option dialogs without opening a window: the explorer filter text,
 * the in-memory list of favorites, and the date and size rules of the file search. Inputs are
 * plain values and results are compared directly, so no settings are involved. The favorites test
 * is one sequence in which each step builds on the list left by the step before, while the others
 * mostly run through tables of separate cases.
 */
#include <gtest/gtest.h>

#include "dialogs/ExplorerFilterText.h"
#include "dialogs/FavoritesEditor.h"
#include "dialogs/FileFilterRules.h"

namespace {

TEST(ExplorerFilterText, RoundTripsAndDropsIncompleteRows)
{
    const wxString text = "Text files (*.txt)|*.txt|All (*.*)|*.*";
    const std::vector<ExplorerFilterRow> rows = ParseExplorerFilter(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].description, "Text files");
    EXPECT_EQ(rows[1].masks, "*.*");
    EXPECT_EQ(BuildExplorerFilter(rows), text);

    struct Case {
        wxString stored;
        wxString rebuilt;
    };
    // A row needs both a description and masks that are not blank. "Odd (*.o)" has no mask part
    // and is dropped, and so is "Empty" with its empty one. Just the mask suffix is cut from a
    // description, so "A (x) (*.a)" keeps its "(x)", and spaces around both parts are trimmed.
    const Case cases[] = {
        {"", ""},
        {"Plain|*.c", "Plain (*.c)|*.c"},
        {"A (x) (*.a)|*.a|Odd (*.o)", "A (x) (*.a)|*.a"},
        {"  |*.b|Blank (*.z)|   |Kept  (*.k)|  *.k  ", "Kept (*.k)|*.k"},
        {"Empty||Next (*.n)|*.n|", "Next (*.n)|*.n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildExplorerFilter(ParseExplorerFilter(c.stored)), c.rebuilt) << c.stored;

    // A "|" inside a part would split it on the next load.
    EXPECT_EQ(BuildExplorerFilter({{"Pipe|d", "*.p|*.q"}}), "Piped (*.p*.q)|*.p*.q");
}

TEST(FavoritesEditor, TitlesFollowContentsAndEditsStayInMemory)
{
    FavoritesEditor editor;
    // The contents decide the number of entries, so the surplus title "extra" is dropped.
    editor.Load(wxSplit("T,extra", ','), wxSplit("a", ','));
    ASSERT_EQ(editor.GetCount(), 1u);
    // Loading replaces the earlier entries. The missing second title stays empty and becomes "(no
    // title)" when displayed.
    editor.Load(wxSplit("T", ','), wxSplit("a,b", ','));
    EXPECT_EQ(editor.GetTitles(), wxSplit("T,", ','));
    EXPECT_EQ(FavoritesEditor::DisplayTitle(editor.GetEntry(1).title), "(no title)");
    // Storing an empty title writes the placeholder itself, unlike loading one.
    editor.Store(1, "", "b");
    EXPECT_EQ(editor.GetTitles(), wxSplit("T,(no title)", ','));

    editor.Append({"", "c"});
    // A move returns the entry's new index, or -1 at the end of the list. From a,b,c, moving index
    // 2 up gives a,c,b, and moving index 0 down then gives c,a,b.
    EXPECT_EQ(editor.MoveUp(0), -1);
    EXPECT_EQ(editor.MoveDown(2), -1);
    EXPECT_EQ(editor.MoveUp(2), 1);
    EXPECT_EQ(editor.GetContents(), wxSplit("a,c,b", ','));
    EXPECT_EQ(editor.MoveDown(0), 1);
    EXPECT_EQ(editor.GetContents(), wxSplit("c,a,b", ','));

    // Delete returns the row to choose next. Removing the last of three gives 1, removing the
    // first of two gives 0, and both an index out of range and an emptied list give -1.
    EXPECT_EQ(editor.Delete(2), 1);
    EXPECT_EQ(editor.Delete(0), 0);
    EXPECT_EQ(editor.Delete(5), -1);
    EXPECT_EQ(editor.Delete(0), -1);
    EXPECT_EQ(editor.GetCount(), 0u);
}

}  // namespace

namespace {

TEST(FileFilterRules, IsoDatesAreReadWholeOrNotAtAll)
{
    wxDateTime date;
    EXPECT_TRUE(ParseIsoDate("2024-02-29", date));
    EXPECT_EQ(FormatIsoDate(date), "2024-02-29");
    // Trailing text, an empty string, another date format and month 13 are all refused.
    for (const char* bad : {"2024-02-29x", "", "29.02.2024", "2024-13-01"})
        EXPECT_FALSE(ParseIsoDate(bad, date)) << bad;
    EXPECT_EQ(StoredDateOrToday("garbage"), wxDateTime::Today());
    EXPECT_EQ(StoredDateOrToday(""), wxDateTime::Today());
}

TEST(FileFilterRules, SizesInBytesAreBoundedAndGigabytesAreTheProgramsOwn)
{
    struct Case {
        const char* text;
        const char* unit;
        uint64_t bytes;
    };
    // A GB here is 1000 MB of 1048576 bytes, giving 1048576000. Text that is not a number counts
    // as 0, an amount too large stops at UINT64_MAX, and an unknown unit is taken as bytes.
    const Case cases[] = {
        {"1", "GB", 1048576000ull},
        {"12.5", "KB", 12800},
        {"3", "MB", 3145728},
        {"7", "B", 7},
        {"", "KB", 0},
        {"x", "KB", 0},
        {"99999999999999999999999", "GB", UINT64_MAX},
        {"5", "unknown", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeInBytes(c.text, c.unit), c.bytes) << c.text << " " << c.unit;
    EXPECT_EQ(SizeUnitIndex("GB"), 3);
    EXPECT_EQ(SizeUnitIndex(""), 0);
}

TEST(FileFilterRules, ChecksRunInOrderWhateverTheGroupTicks)
{
    FileFilterValues base;
    // Begin and end on the same day are accepted.
    base.begin = base.end = wxDateTime(1, wxDateTime::Jan, 2024);
    EXPECT_EQ(CheckFileFilters(base), FileFilterProblem::None);

    FileFilterValues late = base;
    late.begin = wxDateTime(2, wxDateTime::Jan, 2024);
    // The maximum size is switched on with no text, which is a problem of its own. The date
    // problem is reported because it is checked first.
    late.maxSize = late.sizeFilter = true;
    EXPECT_EQ(CheckFileFilters(late), FileFilterProblem::BeginAfterEnd) << "even with Date unticked";

    FileFilterValues sizes = base;
    sizes.minSize = sizes.maxSize = true;
    sizes.minText = "1";
    sizes.minUnit = "GB";
    // 1 GB is 1048576000 bytes, so an equal maximum passes and one byte less fails.
    sizes.maxText = "1048576000";
    EXPECT_EQ(CheckFileFilters(sizes), FileFilterProblem::None);
    sizes.maxText = "1048575999";
    EXPECT_EQ(CheckFileFilters(sizes), FileFilterProblem::MaxBelowMin) << "even with Size unticked";

    struct Case {
        bool minSize;
        const char* minText;
        const char* maxText;
        bool sizeFilter;
        FileFilterProblem problem;
    };
    // The size texts are checked only while the size filter is on, but a maximum below the minimum
    // is reported even with it off. "3." is refused for ending in a point, while "3.5" is a valid
    // number.
    const Case cases[] = {
        {false, "", "", true, FileFilterProblem::MaxSizeText},
        {false, "", "", false, FileFilterProblem::None},
        {true, "3.", "5", true, FileFilterProblem::MinSizeText},
        {true, "3.5", "5", true, FileFilterProblem::None},
        {true, "5", "3", false, FileFilterProblem::MaxBelowMin},
    };
    for (const Case& c : cases) {
        FileFilterValues values = base;
        values.sizeFilter = c.sizeFilter;
        values.minSize = c.minSize;
        values.maxSize = true;
        values.minText = c.minText;
        values.maxText = c.maxText;
        values.minUnit = values.maxUnit = "KB";
        EXPECT_EQ(CheckFileFilters(values), c.problem) << c.minText << " " << c.maxText;
    }
}

}  // namespace
