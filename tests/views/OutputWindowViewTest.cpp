/*
 * Checks how the view turns items of a result store into numbered rows, and how selection and
 * expansion follow those items. Each case fills the store first, then builds the row map, then
 * moves a window of loaded rows with PrepareRows; rows outside that window cannot be read.
 * Expanded files add a row per match line, so the row count depends on where the window lies.
 * Expansion flags live in the store, while the selection lives in the view.
 */
#include <gtest/gtest.h>

#include "search/SearchEvent.h"
#include "search/SearchResultDataStore.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/EventPump.h"
#include "views/OutputWindowView.h"

namespace olvex::test {
namespace {

using Pairs = qor::SelectionSet;
// Used as the line part of a selection key, it stands for the file's own row rather than one of
// its lines.
constexpr std::uint64_t kFile = qor::kWholeRow;

// A real store of `count` items "f0000" …; with `lines`, a content store
// where item i has lines[i] match lines (and the items listed expanded).
class ViewFixture : public StoreFixture {
protected:
    // The zero-padded names sort in the same order as the items were added, so a descending sort
    // moves item i to position count - 1 - i.
    void FillNames(int count)
    {
        std::vector<SearchResultItem> items;
        for (int i = 0; i < count; ++i)
            items.push_back(MakeItem(wxString::Format("f%04d", i), static_cast<std::uint64_t>(i)));
        Fill(items);
    }

    // Items 40, 41 and 42 expanded with 5, 0 and 2 lines among 200.
    void FillContent()
    {
        store.EnableContentMode();
        std::vector<SearchResultItem> items;
        for (int i = 0; i < 200; ++i) {
            SearchResultItem item = MakeItem(wxString::Format("f%04d", i));
            item.Checked = i >= 40 && i <= 42 ? 1 : 0;
            items.push_back(item);
        }
        Fill(items);
        // Receives a number from each AddMatch; the cases do not look at it. A failing ASSERT here
        // leaves only this helper, not the calling test.
        std::uint64_t n = 0;
        for (int line = 0; line < 5; ++line)
            ASSERT_TRUE(store.AddMatch(40, wxString::Format("%d: hit forty", line + 1), {0, 3}, n));
        for (int line = 0; line < 2; ++line)
            ASSERT_TRUE(store.AddMatch(42, wxString::Format("%d: hit forty-two", line + 1), {}, n));
        ASSERT_TRUE(store.AddMatch(150, "1: far", {}, n));
    }

    std::unique_ptr<OutputWindowView> MakeView()
    {
        auto view = std::make_unique<OutputWindowView>(&store);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(view->RebuildRowMap());
        return view;
    }

    // Puts the window at position 40 (the middle row is 90).
    void WindowAt40(OutputWindowView& view)
    {
        // The window starts 50 positions before the middle of the asked rows: 90 - 50 = 40. The
        // recount must follow the move, since lines count only for expanded files inside the
        // window.
        view.PrepareRows(90, 90);
        view.RecountRows();
        ASSERT_EQ(view.GetWindowStart(), 40u);
    }
};

TEST_F(ViewFixture, RowsOfExpandedFilesFollowTheirFile)
{
    FillContent();
    auto view = MakeView();
    WindowAt40(*view);
    // 200 files plus 5 lines of item 40 and 2 lines of item 42; item 41 is expanded but has none,
    // and item 150 has one but is not expanded.
    EXPECT_EQ(view->GetRowCount(), 207u);
    struct Case {
        std::int64_t row;
        std::uint8_t kind;
        std::int64_t position, line;
    };
    // Kind 1 is a file row, which has line index -1; kind 0 is a match line, whose position is
    // that of its file. After the five lines of item 40, item 41 lands on row 46, and after the
    // two lines of item 42, item 43 lands on row 50.
    const Case cases[] = {{40, 1, 40, -1}, {41, 0, 40, 0}, {45, 0, 40, 4}, {46, 1, 41, -1},
                          {47, 1, 42, -1}, {48, 0, 42, 0}, {49, 0, 42, 1}, {50, 1, 43, -1}};
    for (const Case& c : cases) {
        OutputRow row;
        ASSERT_TRUE(view->GetRow(c.row, row)) << c.row;
        EXPECT_EQ(row.kind, c.kind) << c.row;
        EXPECT_EQ(row.itemPosition, c.position) << c.row;
        EXPECT_EQ(row.lineIndex, c.line) << c.row;
    }
    OutputRow line;
    ASSERT_TRUE(view->GetRow(41, line));
    EXPECT_EQ(line.text, "1: hit forty");
    EXPECT_EQ(line.lineCount, 5);
    EXPECT_EQ(line.runs.size(), 2u);
    OutputRow outside;
    EXPECT_FALSE(view->GetRow(39, outside));  // before the window
    std::uint64_t position = 0;
    EXPECT_TRUE(view->IsItemRow(47, position));
    EXPECT_EQ(position, 42u);
    // Row 48 is the first line of item 42, so it is no item row even though it belongs to that
    // item.
    EXPECT_FALSE(view->IsItemRow(48, position));
}

TEST_F(ViewFixture, LinesCountOnlyForExpandedFilesInsideTheWindow)
{
    FillContent();
    auto view = MakeView();
    WindowAt40(*view);
    EXPECT_EQ(view->GetRowCount(), 207u);
    view->PrepareRows(170, 180);  // item 150 is not expanded; 40 … 42 are out of the window
    view->RecountRows();
    EXPECT_EQ(view->GetRowCount(), 200u);
    view->PrepareRows(90, 90);
    view->RecountRows();
    EXPECT_EQ(view->GetRowCount(), 207u);

    // Collapsing takes the five lines of item 40 away at once, without a RecountRows: 207 - 5 =
    // 202.
    EXPECT_TRUE(view->CollapseRow(40));
    EXPECT_EQ(view->GetRowCount(), 202u);
    EXPECT_FALSE(view->CollapseRow(40));  // already collapsed
    // The flags were set in the store directly, so the view's own count started at 0 and the
    // collapse had nothing to subtract.
    EXPECT_EQ(view->GetExpandedCount(), 0u);  // never below 0
    SearchResultItem item;
    ASSERT_TRUE(store.GetItem(40, item));
    EXPECT_EQ(item.Checked, 0) << "the flag lives in the store";
    EXPECT_TRUE(view->ExpandRow(40));
    EXPECT_EQ(view->GetRowCount(), 207u);
    EXPECT_EQ(view->GetExpandedCount(), 1u);
    // Unlike CollapseRow, CollapseItem answers true for an item that is already collapsed, and the
    // count still stays at 0.
    EXPECT_TRUE(view->CollapseItem(40));
    EXPECT_TRUE(view->CollapseItem(40));
    EXPECT_EQ(view->GetExpandedCount(), 0u);
}

TEST_F(ViewFixture, PrepareRowsKeepsOrRefillsTheWindow)
{
    FillNames(1000);
    auto view = MakeView();
    EXPECT_TRUE(view->PrepareRows(0, 20));
    EXPECT_EQ(view->GetWindowStart(), 0u);
    // A full window holds 101 items, here positions 0 to 100.
    EXPECT_EQ(view->GetWindowSize(), 101u);
    EXPECT_TRUE(view->PrepareRows(0, 20)) << "100 items or more refill unless at the end";
    EXPECT_TRUE(view->PrepareRows(500, 520));
    // The middle of 500 and 520 is 510, and 510 - 50 = 460.
    EXPECT_EQ(view->GetWindowStart(), 460u);
    EXPECT_TRUE(view->PrepareRows(980, 999));
    // The middle, 989, would give 939, but near the end the window is pulled back to keep the last
    // 100 items: 1000 - 100 = 900.
    EXPECT_EQ(view->GetWindowStart(), 900u);
    EXPECT_FALSE(view->PrepareRows(980, 999)) << "the end stays";

    // A page taller than a window still has all its rows.
    EXPECT_TRUE(view->PrepareRows(100, 399));
    OutputRow row;
    EXPECT_TRUE(view->GetRow(100, row));
    EXPECT_TRUE(view->GetRow(399, row));
    // Rows 100 to 399 are 300 rows, more than the usual 101, so the window has to grow to hold
    // them.
    EXPECT_GE(view->GetWindowSize(), 300u);
}

TEST_F(ViewFixture, PrepareRowsKeepsASmallListsWindow)
{
    FillNames(50);
    auto view = MakeView();
    EXPECT_TRUE(view->PrepareRows(0, 20));
    EXPECT_EQ(view->GetWindowSize(), 50u);
    EXPECT_FALSE(view->PrepareRows(15, 30));
    EXPECT_FALSE(view->PrepareRows(0, 20));
    EXPECT_TRUE(view->PrepareRows(5, 20));  // not more than 10 into the window
}

TEST_F(ViewFixture, ALineSelectsItsFileAndARangeSpansFilesWithPartialEnds)
{
    FillContent();
    auto view = MakeView();
    WindowAt40(*view);
    EXPECT_TRUE(view->SelectRow(43, false, false));  // line 2 of item 40
    // Row 43 is line index 2, since the lines of item 40 begin at row 41. Selecting a line adds
    // the key of its file as well, which is why row 40 reads as selected below.
    EXPECT_EQ(view->GetSelection(), (Pairs{{40, 2}, {40, kFile}}));
    EXPECT_TRUE(view->IsRowSelected(40));
    EXPECT_FALSE(view->IsRowSelected(41));

    EXPECT_TRUE(view->SelectRow(48, true, false));  // to line 0 of item 42
    // The first file is taken from the anchor line to its last line, a file in between by its file
    // key, and the last file up to the clicked line.
    EXPECT_EQ(view->GetSelection(),
              (Pairs{{40, 2}, {40, 3}, {40, 4}, {40, kFile}, {41, kFile}, {42, 0}, {42, kFile}}));
    EXPECT_EQ(view->GetAnchor(), (RowKey{40, 2}));

    // Within one file: the lines between the two ends.
    view->ClearSelection();
    EXPECT_TRUE(view->SelectRow(44, false, false));
    EXPECT_TRUE(view->SelectRow(42, true, false));
    EXPECT_EQ(view->GetSelection(), (Pairs{{40, 1}, {40, 2}, {40, 3}, {40, kFile}}));

    // Deselecting the row removes the file key only.
    EXPECT_TRUE(view->DeselectRow(40));
    EXPECT_EQ(view->GetSelection(), (Pairs{{40, 1}, {40, 2}, {40, 3}}));

    // A right press on a selected row keeps the selection.
    view->ClearSelection();
    // Plain selections add up: after rows 46 and 50 both are selected, until the right press on
    // the unselected row 47 replaces them.
    view->SelectRow(46, false, false);
    view->SelectRow(50, false, false);
    EXPECT_TRUE(view->SelectRow(46, false, true));
    EXPECT_EQ(view->GetSelectionSize(), 2u);
    EXPECT_FALSE(view->SelectRow(47, false, true)) << "a file row of a content store answers false";
    EXPECT_EQ(view->GetSelection(), (Pairs{{42, kFile}}));
}

TEST_F(ViewFixture, SelectionFollowsItsItemsThroughAResort)
{
    FillNames(300);
    auto view = std::make_unique<OutputWindowView>(&store);
    view->PrepareRows(0, 20);
    EXPECT_TRUE(view->SelectRow(3, false, false));
    EXPECT_FALSE(view->IsRowSelected(3)) << "shown only once the row map is built";
    ASSERT_TRUE(view->RebuildRowMap());
    EXPECT_TRUE(view->IsRowSelected(3));
    EXPECT_TRUE(view->SelectRow(7, false, false));
    // The window covers positions 0 to 100, so the range to 150 has an end that is not loaded.
    EXPECT_FALSE(view->SelectRow(150, true, false));  // outside the window: refused
    view->PrepareRows(0, 20);
    EXPECT_TRUE(view->SelectRow(12, true, false));   // the range 7 … 12
    // The range from the anchor 7 replaces the earlier selection, so item 3 is dropped and 7 to 12
    // make six.
    EXPECT_EQ(view->GetSelectionSize(), 6u);

    store.Sort(qor::SK_NAME_DESC);
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE));
    // The row map ties selected items to positions, so it has to be rebuilt once the sort is done;
    // the cached rows of the old order are dropped after it.
    ASSERT_TRUE(view->RebuildRowMap());
    view->ResetCache();
    view->PrepareRows(280, 299);
    // Item i now sits at 299 - i, so items 7 to 12 are found at 292 down to 287.
    for (std::int64_t position = 280; position < 300; ++position)
        EXPECT_EQ(view->IsRowSelected(position), position >= 287 && position <= 292) << position;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    RowCursor cursor;
    ASSERT_TRUE(view->GetFirstSelected(first, cursor));
    ASSERT_TRUE(view->GetLastSelectedPosition(last));
    EXPECT_EQ(first, 287u);
    EXPECT_EQ(last, 292u);
    std::uint64_t next = 0;
    ASSERT_TRUE(view->GetNextSelectedItem(287, next, cursor));
    EXPECT_EQ(next, 288u);
    EXPECT_FALSE(view->GetNextSelectedItem(292, next, cursor));
    EXPECT_TRUE(view->DeselectRow(292));
    ASSERT_TRUE(view->GetLastSelectedPosition(last));
    EXPECT_EQ(last, 291u);
}

TEST_F(ViewFixture, AnEmptyStore)
{
    auto view = MakeView();
    EXPECT_EQ(view->GetRowCount(), 0u);
    EXPECT_FALSE(view->PrepareRows(0, 30));
    EXPECT_EQ(view->GetWindowSize(), 0u);
    OutputRow row;
    EXPECT_FALSE(view->GetRow(0, row));
    EXPECT_FALSE(view->SelectRow(0, false, false));
    EXPECT_FALSE(view->ExpandRow(0));
    std::uint64_t position = 0;
    RowCursor cursor;
    EXPECT_FALSE(view->GetFirstSelected(position, cursor));
}

TEST_F(ViewFixture, AClosingStoreRefusesAndTheStateStays)
{
    FillContent();
    auto view = MakeView();
    WindowAt40(*view);
    view->SelectRow(46, false, false);
    // A value set by hand, so that the failed ExpandItem below would show if it changed the count.
    view->SetExpandedCount(3);
    store.Shutdown();
    // The shutdown is finished while events are pumped, so the case waits for it before asking the
    // view for anything.
    ASSERT_TRUE(PumpUntil([this] { return store.IsShutdownComplete(); }));
    EXPECT_FALSE(view->PrepareRows(500, 520));
    OutputRow row;
    EXPECT_FALSE(view->GetRow(46, row));
    EXPECT_FALSE(view->ExpandItem(10));
    EXPECT_EQ(view->GetExpandedCount(), 3u);
    EXPECT_EQ(view->GetSelection(), (Pairs{{41, kFile}}));
}

}  // namespace
}  // namespace olvex::test
