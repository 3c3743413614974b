#include <vector>

#include <gtest/gtest.h>

#include "views/qortreelistcolumnmodel.h"

namespace {

qorTreeListColumnModel FiveColumns()
{
    qorTreeListColumnModel model;
    for (int i = 0; i < 5; ++i)
        model.AddColumn(qorTreeListColumnInfo(wxString::Format("c%d", i), 10 * (i + 1)));
    return model;
}

TEST(TreeListColumnModel, ReorderMovesTheSortPositionWithItsColumnOrShiftsIt)
{
    struct Case {
        int sort, source, target;
        std::vector<int> order;
        int sortAfter;
    };
    const Case cases[] = {
        {1, 1, 3, {0, 2, 3, 1, 4}, 3},  // the sort column moves right
        {3, 3, 0, {3, 0, 1, 2, 4}, 0},  // the sort column moves left
        {2, 0, 4, {1, 2, 3, 4, 0}, 1},  // another column crosses it to the right
        {2, 4, 0, {4, 0, 1, 2, 3}, 3},  // another column crosses it to the left
        {1, 2, 1, {0, 2, 1, 3, 4}, 2},  // dropped on the sort column from the right
        {3, 2, 3, {0, 1, 3, 2, 4}, 2},  // dropped on the sort column from the left
        {2, 3, 4, {0, 1, 2, 4, 3}, 2},  // not across it
        {2, 1, 1, {0, 1, 2, 3, 4}, 2},  // onto itself
        {2, 1, -1, {0, 1, 2, 3, 4}, 2}, // right of the last column
    };
    for (const Case& c : cases) {
        qorTreeListColumnModel model = FiveColumns();
        model.SetSortPosition(c.sort);
        model.MoveColumn(c.source, c.target);
        EXPECT_EQ(model.GetOrder(), c.order) << c.source << "->" << c.target;
        EXPECT_EQ(model.GetSortPosition(), c.sortAfter) << c.source << "->" << c.target;
    }
}

TEST(TreeListColumnModel, OrderMustBeAPermutationOfTheColumns)
{
    struct Case {
        std::vector<int> given;
        std::vector<int> taken;
    };
    const Case cases[] = {
        {{4, 3, 2, 1, 0}, {4, 3, 2, 1, 0}},
        {{1, 0, 2, 3, 4, 7, 8}, {1, 0, 2, 3, 4}},  // entries past the columns are not read
        {{0, 1, 2, 3, 9}, {0, 1, 2, 3, 4}},        // out of range
        {{0, 1, 1, 3, 4}, {0, 1, 2, 3, 4}},        // twice
        {{0, -1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {{4, 3}, {0, 1, 2, 3, 4}},                 // too short
    };
    for (const Case& c : cases) {
        qorTreeListColumnModel model = FiveColumns();
        model.SetOrder({2, 0, 1, 4, 3});
        model.SetOrder(c.given);
        EXPECT_EQ(model.GetOrder(), c.taken);
    }
}

TEST(TreeListColumnModel, HiddenColumnsTakeNoRoomButKeepTheirWidth)
{
    qorTreeListColumnModel model = FiveColumns();
    EXPECT_EQ(model.GetTotalWidth(), 150);
    qorTreeListColumnInfo column = model.GetByPhysical(1);
    column.shown = false;
    EXPECT_TRUE(model.SetColumn(1, column));
    EXPECT_EQ(model.GetTotalWidth(), 130);
    EXPECT_EQ(model.GetColumnWidth(1), 0);
    EXPECT_EQ(model.GetColumnAtX(10), 2);  // the hidden column's span goes to the next one

    EXPECT_FALSE(model.SetColumnWidth(1, 55));
    EXPECT_EQ(model.GetTotalWidth(), 130);
    column = model.GetByPhysical(1);
    EXPECT_EQ(column.width, 55);
    column.shown = true;
    model.SetColumn(1, column);
    EXPECT_EQ(model.GetTotalWidth(), 185);
}

TEST(TreeListColumnModel, ColumnAndBorderUnderThePointer)
{
    qorTreeListColumnModel model = FiveColumns();  // edges at 10, 30, 60, 100, 150
    model.SetOrder({1, 0, 2, 3, 4});               // edges at 20, 30, …
    struct Case {
        int x, column, borderColumn, minX;
        bool onBorder;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},    {17, 0, 0, 0, false},   {18, 0, 0, 0, true},   {22, 1, 0, 0, true},
        {23, 1, 1, 20, false},  {29, 1, 1, 20, true},   {149, 4, 4, 100, true}, {153, -1, 4, 150, false},
        {-1, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.GetColumnAtX(c.x), c.column) << c.x;
        const qorTreeListColumnModel::BorderHit hit = model.FindBorder(c.x);
        EXPECT_EQ(hit.position, c.borderColumn) << c.x;
        EXPECT_EQ(hit.minX, c.minX) << c.x;
        EXPECT_EQ(hit.onBorder, c.onBorder) << c.x;
    }
    EXPECT_EQ(qorTreeListColumnModel::ClampResizeX(100, 40), 107);
    EXPECT_EQ(qorTreeListColumnModel::ClampResizeX(100, 130), 130);
}

TEST(TreeListColumnModel, SortDirections)
{
    qorTreeListColumnModel model = FiveColumns();
    model.ToggleSortOrder();  // no sort column: nothing
    EXPECT_FALSE(model.GetSortDescending(0));
    model.SetSortPosition(2);
    model.ToggleSortOrder();
    EXPECT_TRUE(model.GetSortDescending(2));
    model.MoveColumn(2, 0);  // the direction belongs to the column
    EXPECT_TRUE(model.GetSortDescending(0));
    model.SetSortPosition(3);
    model.FlipSortDirection();
    EXPECT_TRUE(model.GetSortDescending(0));
    model.ToggleSortOrder();  // clears every other column
    EXPECT_FALSE(model.GetSortDescending(0));
    EXPECT_FALSE(model.GetSortDescending(3));
}

TEST(TreeListColumnModel, AtMostNineColumns)
{
    qorTreeListColumnModel model;
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(model.AddColumn(qorTreeListColumnInfo("c", 10)));
    EXPECT_FALSE(model.AddColumn(qorTreeListColumnInfo("c", 10)));
    EXPECT_EQ(model.GetColumnCount(), 9);
    EXPECT_EQ(model.GetTotalWidth(), 90);
}

}  // namespace
