/*
 * Checks the pure arithmetic behind the tree list, without a window: hit tests, row and text
 * layout, splitting of highlighted runs, scroll positions, tooltips and mouse permissions. The
 * name-search hit test is compared point by point with a plain walk over the rows, while the other
 * functions are held to worked numbers. Row numbers and y values are 64-bit throughout, and
 * several tests go beyond what a 32-bit int holds. Scale is a percentage, with 100 as the base
 * size.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "views/qortreelistgeometry.h"

namespace {

using namespace qorTreeList;

// Derives the button metrics from the same scale, so the two cannot disagree; line height and
// total width are free, which lets tests pair a large button with a low line.
HitGeometry Geometry(int scale, int lineHeight, int totalWidth)
{
    HitGeometry g;
    g.scale = scale;
    g.lineHeight = lineHeight;
    g.button = ButtonMetricsFor(scale);
    g.totalWidth = totalWidth;
    return g;
}

// The name-search rule as a walk of the rows from the top.
std::int64_t ScanRows(int x, std::int64_t y, std::int64_t rowCount, const HitGeometry& g, bool& onButton)
{
    onButton = false;
    const ButtonMetrics& b = g.button;
    for (std::int64_t r = 0; r < rowCount; ++r) {
        const std::int64_t rowTop = r * g.lineHeight;
        const std::int64_t buttonTop = rowTop + g.lineHeight / 2 - b.halfHeight;
        // The button is tested before the row and all its edges are inclusive. Where it is tall
        // for its line it can claim a y beyond its own row, and since the walk starts at the top,
        // the upper row wins.
        if (b.width - b.halfWidth - Scaled(2, g.scale) <= x && x <= b.width && buttonTop <= y &&
            y <= buttonTop + b.height) {
            onButton = true;
            return r;
        }
        // Here a row owns its top pixel but not the next row's, while the right edge at totalWidth
        // still counts as inside.
        if (rowTop <= y && y < rowTop + g.lineHeight && 0 <= x && x <= g.totalWidth)
            return r;
    }
    return -1;
}

TEST(TreeListGeometry, NameRuleAnswersAsTheWalkFromTheTop)
{
    // The line heights run from tight to roomy at three scales, because the overlap of button and
    // neighbouring row depends on both.
    for (const HitGeometry& g : {Geometry(100, 10, 60), Geometry(100, 17, 60), Geometry(150, 12, 40),
                                 Geometry(200, 30, 80)}) {
        for (const std::int64_t rows : {0, 1, 4}) {
            for (int x = -3; x <= g.totalWidth + 3; ++x) {
                // The points run 3 pixels past each side and more than a whole line below the last
                // row, so misses are compared as well; 0 rows covers the empty list.
                for (std::int64_t y = -3; y <= rows * g.lineHeight + g.lineHeight + 3; ++y) {
                    bool scanButton = false;
                    bool button = false;
                    const std::int64_t expected = ScanRows(x, y, rows, g, scanButton);
                    ASSERT_EQ(HitTestNameRule(x, y, rows, g, button), expected)
                        << "x " << x << " y " << y << " rows " << rows << " lh " << g.lineHeight;
                    ASSERT_EQ(button, scanButton) << "x " << x << " y " << y;
                }
            }
        }
    }
}

TEST(TreeListGeometry, HitTestsReachTheLastOfAMillionRows)
{
    const HitGeometry g = Geometry(100, 17, 300);
    const std::int64_t rows = 1'000'000;
    // 999,999 × 17 = 16,999,983 is the top of the last row.
    const std::int64_t lastTop = (rows - 1) * g.lineHeight;
    bool button = false;
    EXPECT_EQ(HitTestNameRule(100, lastTop + 5, rows, g, button), rows - 1);
    // One line further down, at y 17,000,000, is the first y outside the list.
    EXPECT_EQ(HitTestNameRule(100, lastTop + g.lineHeight, rows, g, button), -1);
    EXPECT_EQ(HitTestNameRule(6, lastTop + g.lineHeight / 2, rows, g, button), rows - 1);
    EXPECT_TRUE(button);
    const auto items = [](std::int64_t) { return true; };
    // The content rule gets no row count and finds the row from y alone: y 16,999,988 lies in the
    // line that starts at 16,999,983.
    EXPECT_EQ(HitTestContentRule(100, lastTop + 5, g, 0, items, button), rows - 1);
}

TEST(TreeListGeometry, ContentRuleBoundariesAndButton)
{
    const HitGeometry g = Geometry(100, 20, 200);  // button 9 × 9 from x 3 to 11 in the main column at 0
    // Even rows are items and carry a button; odd rows are lines of text.
    const auto items = [](std::int64_t row) { return row % 2 == 0; };
    struct Case {
        int x;
        std::int64_t y;
        std::int64_t row;
        bool onButton;
    };
    // With lines of 20, y 40 still belongs to row 1 and 41 starts row 2. The button of row 2 is
    // centred on y 50 and covers 46 to 54, so 45 and 55 hit the row only.
    const Case cases[] = {
        {50, 1, 0, false},   {50, 20, 0, false},  // a y on a boundary belongs to the row above
        {50, 21, 1, false},  {50, 40, 1, false},  {50, 41, 2, false},
        {3, 46, 2, true},    {11, 54, 2, true},   {2, 50, 2, false},  {12, 50, 2, false},
        {7, 55, 2, false},   {7, 45, 2, false},
        {10, 26, 1, false},  // line rows carry no button
        {201, 30, -1, false},  // right of the columns
    };
    for (const Case& c : cases) {
        // Starts as true, so a call that never writes the flag fails on the rows without a button.
        bool button = true;
        EXPECT_EQ(HitTestContentRule(c.x, c.y, g, 0, items, button), c.row) << c.x << "," << c.y;
        EXPECT_EQ(button, c.onButton) << c.x << "," << c.y;
    }
    bool button = false;
    // With the column at 50, x 60 is 10 pixels into it and inside the button's 3 to 11.
    EXPECT_EQ(HitTestContentRule(60, 46, g, 50, items, button), 2);  // the button moves with the main column
    EXPECT_TRUE(button);
}

TEST(TreeListGeometry, LineRowLayoutAndSizesByScale)
{
    const LineRowLayout at100 = LineRowLayoutFor(100);
    EXPECT_EQ(at100.textX, 31);
    EXPECT_EQ(at100.connectorX, 7);
    EXPECT_EQ(ButtonMetricsFor(100).indent, 16);
    EXPECT_EQ(ButtonMetricsFor(200).indent, 32);

    struct Case {
        int scale, wanted, source;
    };
    // The wanted size is 12 pixels times the scale, so 125 % gives 15. The source is the next
    // drawn size that is not smaller: 15 takes 18 and 21 takes 24, so icons are shrunk and not
    // enlarged.
    for (const Case& c : {Case{100, 12, 12}, Case{125, 15, 18}, Case{150, 18, 18}, Case{175, 21, 24},
                          Case{200, 24, 24}, Case{250, 30, 30}}) {
        EXPECT_EQ(IconWantedSize(c.scale), c.wanted) << c.scale;
        EXPECT_EQ(IconSourceSize(c.scale), c.source) << c.scale;
    }
    // The space added to the character height grows with it: 2 pixels for 15, 4 for 40.
    EXPECT_EQ(LineHeightForCharHeight(15), 17);
    EXPECT_EQ(LineHeightForCharHeight(40), 44);
    EXPECT_EQ(HeaderHeightFor(25, 15), 22);
    EXPECT_EQ(HeaderHeightFor(10, 15), 16);
}

TEST(TreeListGeometry, CellTextOffsets)
{
    EXPECT_EQ(FirstColumnMargin(100, true, true), 2 + 9 + 5 + 2 - 4);
    EXPECT_EQ(FirstColumnMargin(100, true, false), 2);
    EXPECT_EQ(CellTextOffset(wxALIGN_LEFT, 100, 30, 5, false, 100), 5);
    // Right alignment leaves 8 pixels free: 100 - 30 - 8 = 62. In the next call the margin adds 4
    // and the flag takes off 6, which gives 60.
    EXPECT_EQ(CellTextOffset(wxALIGN_RIGHT, 100, 30, 0, false, 100), 62);
    EXPECT_EQ(CellTextOffset(wxALIGN_RIGHT, 100, 30, 4, true, 100), 4 + 62 - 6);
    EXPECT_EQ(CellTextOffset(wxALIGN_RIGHT, 30, 30, 3, false, 100), 3);  // no room
    // Half of the free 70 pixels is 35, and the centred text starts one pixel before that.
    EXPECT_EQ(CellTextOffset(wxALIGN_CENTER, 100, 30, 0, false, 100), 34);
}

TEST(TreeListGeometry, RunsSplitALineIntoPlainAndHitPieces)
{
    // Runs are half-open, so {0, 3} covers "abc"; the gaps between runs come back as plain pieces.
    const std::vector<TextPiece> pieces = SplitRuns(16, {{0, 3}, {10, 12}});  // "abcdefghijklmnop"
    // The size must be right before the loop, which indexes the four expected pieces by the same
    // counter.
    ASSERT_EQ(pieces.size(), 4u);
    const TextPiece expected[] = {{0, 3, true}, {3, 10, false}, {10, 12, true}, {12, 16, false}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].start, expected[i].start);
        EXPECT_EQ(pieces[i].end, expected[i].end);
        EXPECT_EQ(pieces[i].hit, expected[i].hit);
    }
    // Runs past the text, backwards or overlapping never reach outside it.
    const std::vector<TextPiece> clamped = SplitRuns(5, {{3, 9}, {2, 4}, {7, 8}, {1, 0}});
    // {3, 9} is cut to 3 to 5, and the other three runs add no piece of their own.
    ASSERT_EQ(clamped.size(), 2u);
    EXPECT_EQ(clamped[1].start, 3);
    EXPECT_EQ(clamped[1].end, 5);
    EXPECT_TRUE(SplitRuns(0, {}).empty());
}

TEST(TreeListGeometry, RowScrollReachesTheLastRowOfAnyList)
{
    const RowScroll small(1'000'000, 20);
    EXPECT_EQ(small.Range(), 1'000'000);
    EXPECT_EQ(small.MaxFirstRow(), 999'980);
    // While the range equals the row count, a position converts back to exactly the same row.
    EXPECT_EQ(small.RowAt(small.PositionOf(123'456)), 123'456);
    // A bar dragged to its end stands at the range less the thumb, which must show the last full
    // page.
    EXPECT_EQ(small.RowAt(small.Range() - small.Thumb()), 999'980);

    // More rows than a scroll bar counts, and more pixels than 2^31.
    const std::int64_t rows = std::int64_t(5) << 30;
    // 5 × 2^30 is 5,368,709,120 rows, so several rows must share one bar position; the first and
    // the last page still have to be reached exactly.
    const RowScroll huge(rows, 30);
    EXPECT_LE(huge.Range(), std::numeric_limits<int>::max());
    EXPECT_EQ(huge.RowAt(huge.Range() - huge.Thumb()), rows - 30);
    EXPECT_EQ(huge.RowAt(huge.PositionOf(huge.MaxFirstRow())), rows - 30);
    EXPECT_EQ(huge.RowAt(0), 0);
    EXPECT_EQ(huge.Clamp(rows * 2), rows - 30);

    const RowScroll empty(0, 20);
    // Fewer rows than a page must give 0 and not -20.
    EXPECT_EQ(empty.MaxFirstRow(), 0);
    EXPECT_EQ(empty.Clamp(5), 0);
}

TEST(TreeListGeometry, EnsureVisibleScrollsOnlyWhenNeeded)
{
    // 10 rows of 20 pixels show from row 100.
    EXPECT_EQ(EnsureVisibleFirstRow(105, 100, 200, 20), 100);
    // A row above the page becomes the first row.
    EXPECT_EQ(EnsureVisibleFirstRow(90, 100, 200, 20), 90);
    EXPECT_EQ(EnsureVisibleFirstRow(100, 100, 200, 20), 100);
    // The page ends at row 109. The new first row is 110 - 10 + 2 = 102, so the wanted row lands
    // next to last, not on the bottom line.
    EXPECT_EQ(EnsureVisibleFirstRow(110, 100, 200, 20), 102);
    // The same sum with a row number that no signed 32-bit int can hold.
    EXPECT_EQ(EnsureVisibleFirstRow(4'000'000'000LL, 0, 200, 20), 3'999'999'992LL);
}

TEST(TreeListGeometry, Tooltips)
{
    const wxString longLine(wxUniChar('x'), 300);
    const wxString tip = LineTooltipText(longLine);
    // 253 characters of the line plus the three dots make 256.
    EXPECT_EQ(tip.length(), 256u);
    EXPECT_TRUE(tip.EndsWith("..."));
    EXPECT_EQ(tip.Left(253), longLine.Left(253));
    EXPECT_EQ(LineTooltipText(wxString(wxUniChar('y'), 256)).length(), 256u);

    EXPECT_TRUE(TooltipMayChange("b", "a", 100, 100));
    // The last two arguments are the time now and the time of the last change: an unchanged text
    // is held for 4 seconds and may be renewed after 5, while a new text is let through at once.
    EXPECT_FALSE(TooltipMayChange("a", "a", 104, 100));
    EXPECT_TRUE(TooltipMayChange("a", "a", 105, 100));

    EXPECT_EQ(CellTooltipMargin(100, true, true, ButtonMetricsFor(100)), 4 + 9 + 5 + 4 - 4);
    EXPECT_EQ(CellTooltipMargin(100, false, true, ButtonMetricsFor(100)), 4);
    EXPECT_EQ(LineTooltipRoom(100, 200), 200 - 30);
}

TEST(TreeListGeometry, MousePermissions)
{
    struct Case {
        bool dragging, onButton, left, right;
        bool click, doubleClick, select;
    };
    // A drag overrides the rest. Otherwise a click is allowed, the button rules out the double
    // click, and selecting needs a press.
    const Case cases[] = {
        {false, false, true, false, true, true, true},    // left press on a row selects
        {false, false, false, true, true, true, true},    // right press too
        {false, false, false, false, true, true, false},  // motion or release: no selection
        {false, true, true, false, true, false, false},   // left press on the button: no selection
        {false, true, false, true, true, false, true},    // right press on the button selects
        {true, false, false, false, false, false, false}, // a drag does nothing
    };
    for (const Case& c : cases) {
        const MousePermissions p = MousePermissionsFor(c.dragging, c.onButton, c.left, c.right);
        EXPECT_EQ(p.mayClick, c.click);
        EXPECT_EQ(p.mayDoubleClick, c.doubleClick);
        EXPECT_EQ(p.maySelect, c.select);
    }
}

}  // namespace
