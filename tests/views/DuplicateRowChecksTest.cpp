/*
 * Checks how rules set check marks over a model of made-up paths, and which menu items are enabled
 * for a given state. No files exist at those paths; the temporary folder is there for the row
 * store. The checking tests add groups, run a rule and compare the marks, often together with the
 * checked count, which leaves out removed rows. Purging and the folder comparison behind the tree
 * rule have tests of their own.
 */
#include "views/DuplicateRowChecks.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "views/DuplicateMenuRules.h"
#include "views/DuplicateRowModel.h"
#include "commands/CommandIds.h"

namespace {

using olvex::test::TempDir;

// Only FullPath is filled in, so the tests recognise a row by FullPath and Name joined, however
// the model divides the path.
DuplicateFileEntry Entry(const wxString& path, std::uint64_t size)
{
    DuplicateFileEntry entry;
    entry.FullPath = path;
    entry.Size = size;
    return entry;
}

class DuplicateChecks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model.OpenRowStore(dir.WxPath() + "/fdVirtualListCtrl.txt")); }

    void Add(const wxString& key, const wxString& first, const wxString& second, std::uint64_t size)
    {
        model.AddResult(key, {Entry(first, size), Entry(second, size)});
    }
    // The rows' check marks in visible order, as "x" and "-".
    std::string Marks()
    {
        std::string marks;
        for (std::uint64_t row = 0; row < model.GetRowCount(); ++row)
            marks += (model.GetRecord(row)->Flags & RowChecked) ? 'x' : '-';
        return marks;
    }
    std::uint64_t RowOf(const wxString& path)
    {
        for (std::uint64_t row = 0; row < model.GetRowCount(); ++row) {
            const DuplicateFileEntry& entry = model.GetRowEntry(row);
            if (entry.FullPath + entry.Name == path)
                return row;
        }
        ADD_FAILURE() << path;
        return 0;
    }

    TempDir dir;
    DuplicateRowModel model;
};

TEST_F(DuplicateChecks, CheckAllDuplicatesFollowsTheSortColumn)
{
    Add("g1", "/d/a.txt", "/e/a.txt", 5);
    // The group g1 is known by now, so only /f/a.txt is added and the group has three rows.
    model.AddResult("g1", {Entry("/d/a.txt", 5), Entry("/f/a.txt", 5)});
    Add("g2", "/d/b.txt", "/e/b.txt", 5);
    Add("g3", "/d/c.txt", "/e/c.txt", 7);

    model.SortByColumn(ColGroup);
    model.SortByColumn(ColGroup);  // ascending groups
    CheckAllDuplicates(model);
    EXPECT_EQ(Marks(), "-xx-x-x") << "sorted by group, the first file of each group stays";

    model.SortByColumn(ColSize);
    CheckAllDuplicates(model);
    // The rows of g1 and g2 form one run of five with size 5, of which only the first stays
    // unchecked; the two rows of size 7 are the next run.
    EXPECT_EQ(Marks(), "-xxxx-x") << "sorted by size, runs of equal sizes span groups";
    EXPECT_EQ(model.GetCheckedCount(), 5u);

    // Row 0 is the unchecked first row of its run, so removing it takes nothing off the count of
    // 5.
    model.MarkRowRemoved(0);
    CheckAllDuplicates(model);
    EXPECT_EQ(model.GetRecord(0)->Flags & RowRemoved, RowRemoved);
    EXPECT_EQ(model.GetCheckedCount(), 5u) << "a removed row keeps its mark uncounted";
}

TEST_F(DuplicateChecks, CheckAllUncheckAllAndInvertSkipRemovedRows)
{
    Add("g1", "/d/a.txt", "/e/a.txt", 5);
    Add("g2", "/d/b.txt", "/e/b.txt", 6);
    model.CheckRow(1);
    model.MarkRowRemoved(2);

    InvertRowChecks(model);
    // Of the live rows, 0 and 3 become checked and 1 loses its mark; row 2 is removed and stays as
    // it was.
    EXPECT_EQ(Marks(), "x--x");
    EXPECT_EQ(model.GetCheckedCount(), 2u);
    CheckAllRows(model);
    EXPECT_EQ(Marks(), "xx-x");
    EXPECT_EQ(model.GetCheckedCount(), 3u);
    UncheckAllRows(model);
    EXPECT_EQ(Marks(), "----");
    EXPECT_EQ(model.GetCheckedCount(), 0u);
}

TEST_F(DuplicateChecks, ExtensionKeepsTheFirstOfEachGroup)
{
    Add("g1", "/d/a.txt", "/e/a.txt", 5);
    model.AddResult("g1", {Entry("/d/a.txt", 5), Entry("/f/a.log", 5)});
    Add("g2", "/d/b.txt", "/e/b.txt", 6);
    model.CheckRow(2);

    // The given row supplies the extension, .txt. Row 2, a .log file checked beforehand, loses its
    // mark, so the rule replaces earlier marks instead of adding to them.
    CheckDuplicatesWithExtension(model, RowOf("/d/b.txt"));
    EXPECT_EQ(Marks(), "-x--x") << "the .log row is unchecked, each group keeps its first .txt row";
}

TEST_F(DuplicateChecks, FolderTreeTakesOnlyFoldersBelowTheChosenOne)
{
    // The paths are chosen to look alike: /x/a/b/ holds the folder's path further in, and /a/bc/
    // starts with the same letters without lying in /a/b/.
    Add("g1", "/a/b/1", "/x/a/b/1", 5);
    Add("g2", "/a/b/c/2", "/a/bc/2", 6);
    Add("g3", "/a/b/3", "/z/3", 7);

    CheckRowsInFolder(model, RowOf("/a/b/1"), true);
    EXPECT_TRUE(model.GetRecord(RowOf("/a/b/1"))->Flags & RowChecked);
    EXPECT_TRUE(model.GetRecord(RowOf("/a/b/c/2"))->Flags & RowChecked);
    EXPECT_TRUE(model.GetRecord(RowOf("/a/b/3"))->Flags & RowChecked);
    for (const char* outside : {"/x/a/b/1", "/a/bc/2", "/z/3"})
        EXPECT_FALSE(model.GetRecord(RowOf(outside))->Flags & RowChecked) << outside;
    EXPECT_EQ(model.GetCheckedCount(), 3u);

    // Without the tree only /a/b/1 and /a/b/3 match, and /a/b/c/2 loses its mark from the call
    // before, so three checked rows become two.
    CheckRowsInFolder(model, RowOf("/a/b/1"), false);
    EXPECT_FALSE(model.GetRecord(RowOf("/a/b/c/2"))->Flags & RowChecked) << "sub-folders only with the tree";
    EXPECT_EQ(model.GetCheckedCount(), 2u);
}

TEST(FolderWithin, PrefixEndsAtASeparator)
{
    struct Case {
        const char* folder;
        const char* top;
        bool within;
    };
    // A folder counts as within itself, the top folder may lack its final separator, and an empty
    // top contains nothing.
    const Case cases[] = {
        {"/a/b/", "/a/b/", true},  {"/a/b/c/", "/a/b/", true}, {"/x/a/b/", "/a/b/", false},
        {"/a/bc/", "/a/b/", false}, {"/a/bc/", "/a/b", false},  {"/a/b/", "/a/b", true},
        {"/a/", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFolderWithin(c.folder, c.top), c.within) << c.folder << " in " << c.top;
}

TEST_F(DuplicateChecks, PurgeDropsRemovedRowsAndEmptyGroups)
{
    Add("g1", "/d/a", "/e/a", 5);
    Add("g2", "/d/b", "/e/b", 6);
    EXPECT_FALSE(model.PurgeRemovedRows()) << "nothing removed";
    model.AddDeletions("g2", 2);
    // Marking leaves the rows in place, so 2, 3 and 0 are still the numbers they were added under;
    // only the purge closes the gaps.
    model.MarkRowRemoved(2);
    model.MarkRowRemoved(3);
    model.MarkRowRemoved(0);
    ASSERT_TRUE(model.PurgeRemovedRows());
    EXPECT_EQ(model.GetRowCount(), 1u);
    EXPECT_EQ(model.GetRemovedCount(), 0u);
    EXPECT_EQ(model.GetGroupCount(), 1u) << "the group with no member left is gone";
    EXPECT_EQ(model.FindGroup("g1")->Members, 1);
    EXPECT_EQ(model.GetRowEntry(0).FullPath + model.GetRowEntry(0).Name, "/e/a");
}

TEST(DuplicateMenu, EnablingRules)
{
    DuplicateMenuInput one;
    one.SelectedCount = 1;
    // Six rows less one removed leave five live ones, two of them checked, so there is still
    // something to check and something to uncheck.
    one.RowCount = 6;
    one.RemovedCount = 1;
    one.CheckedCount = 2;
    one.GroupLiveMembers = 2;
    one.CompareToolInstalled = true;
    for (int id : std::initializer_list<int>{DupOpenSelected, DupOpenFolder, DupFileProperties, DupDeleteGroupExceptChecked, DupDeleteFromFolder,
                   DupDeleteFolder, DupCheckAll, DupUncheckAll, DupDeleteChecked, DupCheckAllDuplicates,
                   DupCheckByExtension, static_cast<int>(ID_OPEN_IN_GM), static_cast<int>(ID_OPEN_IN_BN), DupRename})
        EXPECT_TRUE(IsDuplicateMenuItemEnabled(id, one)) << id;

    DuplicateMenuInput two = one;
    // Only the selection count differs from the input above, so it alone disables these items.
    two.SelectedCount = 2;
    for (int id : std::initializer_list<int>{DupOpenSelected, DupOpenFolder, DupFileProperties, DupDeleteGroupExceptChecked, DupDeleteFromFolder,
                   DupDeleteFolder})
        EXPECT_FALSE(IsDuplicateMenuItemEnabled(id, two)) << id << " with two rows selected";

    // Several limits are set at once, so this block does not tell which of them disables which
    // item.
    DuplicateMenuInput edge = one;
    edge.CheckedCount = 5;  // every live row
    edge.GroupLiveMembers = 1;
    edge.ClickedRemote = true;
    edge.CompareToolInstalled = false;
    for (int id : std::initializer_list<int>{DupCheckAll, DupCheckAllDuplicates, DupCheckByExtension, DupDeleteFolder,
                   static_cast<int>(ID_OPEN_IN_GM)})
        EXPECT_FALSE(IsDuplicateMenuItemEnabled(id, edge)) << id;
    edge.CheckedCount = 0;
    EXPECT_FALSE(IsDuplicateMenuItemEnabled(DupUncheckAll, edge));
    EXPECT_FALSE(IsDuplicateMenuItemEnabled(DupDeleteChecked, edge));

    // Each refused call differs in just one argument from the accepted one, (0, true, false).
    EXPECT_FALSE(ShowsDuplicateMenu(-1, true, false));
    EXPECT_FALSE(ShowsDuplicateMenu(0, false, false));
    EXPECT_FALSE(ShowsDuplicateMenu(0, true, true));
    EXPECT_TRUE(ShowsDuplicateMenu(0, true, false));
    EXPECT_EQ(DuplicateEditorLabel(true, true), "Open in Brindle");
    EXPECT_EQ(DuplicateEditorLabel(false, true), "Open in Cavendra");
    // The first argument is false here and in the call before, so it is the second that changes
    // the name.
    EXPECT_EQ(DuplicateEditorLabel(false, false), "Open in Brindle");
}

}  // namespace
