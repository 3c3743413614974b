/*
 * Drives a tree list with simulated mouse, key and paint input and checks what comes back:
 * selected rows, recorded events, expander calls, and the header's order, widths and sort
 * position. Both suite names are aliases of one fixture, which supplies the list, its main window
 * and its header. The columns start 30, 200 and 100 pixels wide, so "Name" spans x 30 to 230 and
 * "Size" ends at 330; the x values in the tests rest on that. Recorded calls pile up from step to
 * step, so a test calls ForgetCalls before it counts afresh.
 */
#include <limits>

#include <gtest/gtest.h>
#include <wx/tooltip.h>

#include "tests/views/RecordingTreeList.h"

namespace olvex::test {
namespace {

using TreeListInput = TreeListWindowTest;
using TreeListHeader = TreeListWindowTest;

TEST_F(TreeListInput, ControlClickTogglesOneRowAndRightPressKeepsTheSelection)
{
    list->rows = 10;
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(2));
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{2}));
    EXPECT_EQ(list->GetCurrentRow(), 2);
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(4), false, true);
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{2, 4}));
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(2), false, true);
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{4}));
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(6), false, true);
    // Four presses give four events: the one that took row 2 out of the selection counts as a
    // change too.
    EXPECT_EQ(list->Count(wxEVT_TREE_SEL_CHANGED), 4);

    list->ForgetCalls();
    Mouse(main, wxEVT_RIGHT_DOWN, 100, RowMiddle(6));
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{4, 6}));
    // A right press on a row that is already selected must not clear the others, or a context menu
    // would lose the multiple selection.
    EXPECT_EQ(list->clearCalls, 0);
    ASSERT_EQ(list->events.size(), 1u);
    EXPECT_EQ(list->events[0].type, wxEVT_TREE_ITEM_RIGHT_CLICK);
    EXPECT_EQ(list->events[0].value, 6);
}

TEST_F(TreeListInput, ExpanderTogglesWithoutSelectionEventAndDragSelectsNothing)
{
    list->rows = 10;
    list->selected = {1};
    const int buttonX = 6;  // the button column of the name-search rule at 100 %
    Mouse(main, wxEVT_LEFT_DOWN, buttonX, RowMiddle(3));
    EXPECT_EQ(list->expandCalls, (std::vector<int>{3}));
    // The press on the button drops the old selection of row 1, yet raises no selection event.
    EXPECT_TRUE(list->selected.empty());
    EXPECT_EQ(list->Count(wxEVT_TREE_SEL_CHANGED), 0);
    Mouse(main, wxEVT_LEFT_DOWN, buttonX, RowMiddle(3));
    // A second press on the same button reverses the first; the negative number records the
    // collapse of row 3.
    EXPECT_EQ(list->expandCalls, (std::vector<int>{3, -3}));

    list->ForgetCalls();
    // The motion is sent with the left button held, so it is a drag; neither it nor the release
    // after it may select row 5.
    Mouse(main, wxEVT_MOTION, 100, RowMiddle(5), true);
    Mouse(main, wxEVT_LEFT_UP, 100, RowMiddle(5));
    EXPECT_TRUE(list->selected.empty());
    EXPECT_TRUE(list->events.empty());
}

TEST_F(TreeListInput, ClicksOutsideTheRowsDoNothing)
{
    list->rows = 3;
    // With 3 rows, the middle of row 5 lies below the last one.
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(5));
    Mouse(main, wxEVT_LEFT_DOWN, 380, RowMiddle(1));  // right of the columns
    EXPECT_TRUE(list->selected.empty());
    EXPECT_TRUE(list->events.empty());

    list->rows = 0;
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(0));
    EXPECT_TRUE(list->events.empty());
}

TEST_F(TreeListInput, UpAndDownPassOnWithoutACurrentRow)
{
    list->rows = 10;
    EXPECT_FALSE(Key(WXK_DOWN));
    EXPECT_TRUE(list->events.empty());

    // Selecting by call sets the current row that the arrow keys need, but sends no event: the
    // count of 2 further down covers just the two keys.
    list->SelectSingleRow(4);
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{4}));
    EXPECT_TRUE(Key(WXK_DOWN));
    EXPECT_TRUE(Key(WXK_NUMPAD_UP));
    // The right arrow is passed on even with a current row, and records nothing.
    EXPECT_FALSE(Key(WXK_RIGHT));
    ASSERT_EQ(list->events.size(), 2u);
    EXPECT_EQ(list->events[0].type, wxEVT_TREE_KEY_DOWN);
    EXPECT_EQ(list->events[0].value, WXK_DOWN);
    EXPECT_EQ(list->events[1].value, WXK_NUMPAD_UP);

    // Resetting the rows also forgets the current row, so the arrow keys are passed on again.
    list->ResetRows();
    EXPECT_EQ(list->GetCurrentRow(), -1);
    EXPECT_FALSE(Key(WXK_UP));
}

TEST_F(TreeListInput, TooltipShowsACellTextThatDoesNotFitFromTheRowsRecord)
{
    list->rows = 5;
    // At 40 pixels the name no longer fits its column, which is what calls for a tooltip.
    list->SetColumnWidth(1, 40);
    Mouse(main, wxEVT_MOTION, 50, RowMiddle(2));
    ASSERT_NE(main->GetToolTip(), nullptr);
    EXPECT_EQ(main->GetToolTip()->GetTip(), "file 2.txt");
    // The row's record is fetched once, and the cell texts are then read from that cached record.
    EXPECT_EQ(list->asked, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(list->cellTextsFromCache, list->cellTexts);
    EXPECT_EQ(list->GetCachedRow(2), nullptr);  // only while the tooltip is made

    list->SetColumnWidth(1, 200);
    Mouse(main, wxEVT_MOTION, 60, RowMiddle(2));  // the same text within 4 seconds: kept
    ASSERT_NE(main->GetToolTip(), nullptr);
    // Another row means another text, so the tooltip may change at once; at 200 pixels this name
    // fits, and the tooltip goes away.
    Mouse(main, wxEVT_MOTION, 60, RowMiddle(3));
    EXPECT_EQ(main->GetToolTip(), nullptr);
}

TEST_F(TreeListInput, ContentRuleHitsTheRowAboveABoundaryAndSetsTheColumn)
{
    // The value 0 switches hit testing from the name-search rule to the content rule.
    settings->SetFWSearchCriteria(0);
    list->rows = 10;
    const int lh = main->GetLineHeight();
    // Both start at values the checks below do not expect, so a HitTest that left them unwritten
    // would fail.
    int flags = -1;
    int column = -2;
    // A y exactly on the boundary between rows 2 and 3 belongs to row 2; one pixel lower, as in
    // the next call, it is row 3.
    EXPECT_EQ(main->HitTest(wxPoint(100, 3 * lh), flags, column), 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(main->HitTest(wxPoint(250, 3 * lh + 1), flags, column), 3);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(main->HitTest(wxPoint(400, 10), flags, column), -1);
    EXPECT_EQ(column, -1);

    Mouse(main, wxEVT_LEFT_DCLICK, 100, RowMiddle(7));
    ASSERT_EQ(list->Count(wxEVT_TREE_ITEM_ACTIVATED), 1);
    EXPECT_EQ(list->events.back().value, 7);
}

TEST_F(TreeListInput, AMillionRowsScrollToTheLastAndHitItRight)
{
    list->rows = 1'000'000;
    list->AdjustMyScrollbars();
    // The largest 64-bit value must be clamped to the last full page without overflowing.
    main->ScrollToRow(std::numeric_limits<std::int64_t>::max());
    const int pageRows = main->GetClientSize().y / main->GetLineHeight();
    EXPECT_EQ(main->GetFirstRow(), 1'000'000 - pageRows);
    EXPECT_EQ(main->GetScrollRange(wxVERTICAL), 1'000'000);

    list->ForgetCalls();
    Paint();
    // The first row is a whole page before the end, so painting must also ask for the last row,
    // 999,999.
    EXPECT_NE(std::find(list->asked.begin(), list->asked.end(), 999'999), list->asked.end());

    int flags = 0;
    int column = 0;
    EXPECT_EQ(main->HitTest(wxPoint(100, RowMiddle(999'999)), flags, column), 999'999);
    settings->SetFWSearchCriteria(0);
    EXPECT_EQ(main->HitTest(wxPoint(100, RowMiddle(999'999)), flags, column), 999'999);
    Mouse(main, wxEVT_LEFT_DOWN, 100, RowMiddle(999'999));
    EXPECT_EQ(list->selected, (std::set<std::int64_t>{999'999}));

    // Row 10 is above the page now shown, so the list scrolls up just far enough to make it the
    // first row.
    list->EnsureRowVisible(10);
    EXPECT_EQ(main->GetFirstRow(), 10);
}

TEST_F(TreeListHeader, ClickSortsOnlyWithItemsAndInsideAColumn)
{
    const int y = header->GetClientSize().y / 2;
    Mouse(header, wxEVT_LEFT_DOWN, 100, y);
    Mouse(header, wxEVT_LEFT_UP, 100, y);
    // With nothing to sort, a full click leaves the sort position unset at -1.
    EXPECT_EQ(header->GetModel().GetSortPosition(), -1);
    EXPECT_TRUE(list->events.empty());

    list->sortItems = 5;
    Mouse(header, wxEVT_LEFT_DOWN, 100, y);
    Mouse(header, wxEVT_LEFT_UP, 100, y);
    EXPECT_EQ(header->GetModel().GetSortPosition(), 1);
    ASSERT_EQ(list->Count(wxEVT_LIST_COL_CLICK), 1);
    EXPECT_EQ(list->events.back().value, 1);

    Mouse(header, wxEVT_LEFT_DOWN, 380, y);  // right of the last column
    Mouse(header, wxEVT_LEFT_UP, 380, y);
    EXPECT_EQ(header->GetModel().GetSortPosition(), 1);
    EXPECT_EQ(list->Count(wxEVT_LIST_COL_CLICK), 1);

    // The direction is read after a finished BeginSort and EndSort pair; the column clicked once
    // then reports descending.
    list->BeginSort();
    list->EndSort();
    EXPECT_TRUE(list->GetColumnSortDescending(1));
}

TEST_F(TreeListHeader, SortBusyAndMouseBlockStopEverything)
{
    list->sortItems = 5;
    const int y = header->GetClientSize().y / 2;
    // Tries hovering, grabbing a border and clicking a column in turn, so that one call covers
    // each way the header reacts to the mouse.
    const auto tryEverything = [&] {
        Mouse(header, wxEVT_MOTION, 100, y);
        Mouse(header, wxEVT_LEFT_DOWN, 230, y);  // on the Name column's border
        Mouse(header, wxEVT_LEFT_UP, 230, y);
        Mouse(header, wxEVT_LEFT_DOWN, 100, y);
        Mouse(header, wxEVT_LEFT_UP, 100, y);
    };
    list->BeginSort();
    tryEverything();
    list->EndSort();
    // The block starts after the sort has ended, so each of the two guards is tried without the
    // other.
    list->BlockMouseEvents();
    tryEverything();
    EXPECT_EQ(header->GetHotColumn(), -1);
    EXPECT_FALSE(header->IsResizing());
    EXPECT_TRUE(list->events.empty());
    EXPECT_EQ(list->GetColumnWidth(1), 200);

    list->UnblockMouseEvents();
    // The same motion works once unblocked, which shows that the block caused the silence before.
    Mouse(header, wxEVT_MOTION, 100, y);
    EXPECT_EQ(header->GetHotColumn(), 1);
}

TEST_F(TreeListHeader, DraggingABorderPastTheColumnStartLeavesSevenPixels)
{
    const int y = header->GetClientSize().y / 2;
    // x 231 is one pixel past the border at 230 and still grabs "Name", not "Size".
    Mouse(header, wxEVT_LEFT_DOWN, 231, y);
    EXPECT_TRUE(header->IsResizing());
    Mouse(header, wxEVT_MOTION, 5, y, true);
    Mouse(header, wxEVT_LEFT_UP, 5, y);
    EXPECT_FALSE(header->IsResizing());
    // The pointer ends left of the column's start at 30, which would give a negative width; 7 is
    // the least that remains.
    EXPECT_EQ(list->GetColumnWidth(1), 7);
    // 30 + 7 + 100: the other columns keep their widths.
    EXPECT_EQ(header->GetTotalWidth(), 137);
    EXPECT_EQ(list->Count(wxEVT_LIST_COL_BEGIN_DRAG), 1);
    EXPECT_EQ(list->Count(wxEVT_LIST_COL_END_DRAG), 1);
}

TEST_F(TreeListHeader, DragReordersColumnsAndTheSortColumnFollows)
{
    list->sortItems = 5;
    header->GetModel().SetSortPosition(1);
    const int y = header->GetClientSize().y / 2;
    Mouse(header, wxEVT_LEFT_DOWN, 100, y);
    Mouse(header, wxEVT_MOTION, 120, y, true);
    Mouse(header, wxEVT_MOTION, 300, y, true);
    Mouse(header, wxEVT_LEFT_UP, 300, y);
    // Dropped at x 300, inside "Size", the "Name" column moves behind it. The sort position goes
    // from 1 to 2 with it.
    EXPECT_EQ(header->GetModel().GetOrder(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(header->GetModel().GetSortPosition(), 2);
    EXPECT_EQ(list->GetColumnText(2), "Name");
    // The release that ends a drag must not count as a click, or each reordering would also sort.
    EXPECT_EQ(list->Count(wxEVT_LIST_COL_CLICK), 0);
}

TEST_F(TreeListHeader, HidingAColumnShrinksTheScrollRange)
{
    list->SetColumnWidth(2, 600);
    // The columns add up to 30 + 200 + 600 = 830, and the scroll range is 2 pixels more.
    EXPECT_EQ(main->GetScrollRange(wxHORIZONTAL), 832);
    list->SetColumnShown(2, false);
    EXPECT_EQ(header->GetTotalWidth(), 230);
    // A hidden column reports width 0, but its 600 pixels are remembered and return when it is
    // shown.
    EXPECT_EQ(list->GetColumnWidth(2), 0);
    list->SetColumnShown(2, true);
    EXPECT_EQ(header->GetTotalWidth(), 830);
    EXPECT_EQ(main->GetScrollRange(wxHORIZONTAL), 832);
}

TEST_F(TreeListHeader, ColumnOrderFromOutsideMustBeAPermutation)
{
    wxArrayInt order;
    for (int physical : {2, 0, 1})
        order.Add(physical);
    list->SetColumnOrder(order);
    EXPECT_EQ(list->GetColumnText(0), "Size");
    // The order is now 2, 7, 1, which is no permutation of three columns. The list falls back to
    // the natural order 0, 1, 2 and does not keep the previous one.
    order[1] = 7;
    list->SetColumnOrder(order);
    EXPECT_EQ(list->GetColumnText(0), wxString());
    EXPECT_EQ(list->GetColumnText(1), "Name");

    // Positions out of range give harmless defaults: width -1, an empty text, and shown. The
    // failed checks are counted and do not stop the test.
    EXPECT_EQ(list->GetColumnWidth(5), -1);
    EXPECT_EQ(list->GetColumnText(-1), wxString());
    EXPECT_TRUE(list->IsColumnShown(9));
    EXPECT_GT(g_failedChecks, 0);
}

}  // namespace
}  // namespace olvex::test
