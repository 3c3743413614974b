/*
 * Checks the helpers behind the find-files dialog that turn counts, flags and ids into texts,
 * button states and menu entries, by calling them with literal values and comparing exact results.
 * The favorites checks pass two parallel string arrays that the helper changes in place. The last
 * test walks a real temporary folder tree, and its expected list is built with StringList, like
 * those of the favorites checks.
 */
#include <gtest/gtest.h>

#include "dialogs/findfiles/FindFilesMenus.h"
#include "dialogs/findfiles/FindFilesPanelStates.h"
#include "dialogs/findfiles/FindFilesSummaries.h"
#include "tests/dialogs/findfiles/StringList.h"

namespace {

TEST(FindFilesSummaries, ItemsFoundCountsFilesAndFolders)
{
    // The total is the sum of both counts, and the brackets name only the counts that aren't zero.
    // For 4 and 1 that gives 5, with both parts named and "folders" kept plural.
    EXPECT_EQ(ItemsFoundText(3, 0), "Items Found: 3 (3 files)");
    EXPECT_EQ(ItemsFoundText(0, 0), "Items Found: 0");
    EXPECT_EQ(ItemsFoundText(0, 2), "Items Found: 2 (2 folders)");
    EXPECT_EQ(ItemsFoundText(4, 1), "Items Found: 5 (4 files, 1 folders)");
    // The argument is in milliseconds. 1500 prints as 1.50 seconds, while 61000 switches to hours,
    // minutes and seconds: 61 s is 00:01:01.
    EXPECT_EQ(TotalSearchTimeText(1500), "Total Search Time: 1.50 seconds");
    EXPECT_EQ(TotalSearchTimeText(61000), "Total Search Time: 00:01:01");
}

TEST(FindFilesSummaries, FilterAndEncodingSummaries)
{
    EXPECT_EQ(FilterSummaryText(false, true, false), "Filters: Size");
    EXPECT_EQ(FilterSummaryText(true, false, true), "Filters: Date, Attributes");
    EXPECT_EQ(FilterSummaryText(false, false, false), "");
    // Both flags must be set before a summary appears; one alone gives an empty text.
    EXPECT_EQ(EncodingSummaryText(false, true, 65001), "");
    EXPECT_EQ(EncodingSummaryText(true, false, 65001), "");
    EXPECT_TRUE(EncodingSummaryText(true, true, 65001).StartsWith("Encoding: "));
}

TEST(FindFilesPanelStates, StartLabelIsTheSearchState)
{
    // The state is read back from the button's label, so the three labels must stay distinct.
    for (const StartLabelState state : {StartLabelState::Idle, StartLabelState::Searching, StartLabelState::Paused})
        EXPECT_EQ(StartLabelStateOf(StartLabelFor(state)), state);
    EXPECT_EQ(StartLabelFor(StartLabelState::Paused), "C&ontinue");
    EXPECT_EQ(StartLabelStateOf("Start"), StartLabelState::Idle);
}

TEST(FindFilesPanelStates, MatchLineOptionsExcludeEachOther)
{
    struct Case {
        bool nonMatching, notFound, nonMatchingEnabled, notFoundEnabled;
    };
    // One option that is on disables the other. With both on, both stay enabled, so either can
    // still be cleared.
    for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true},
                          Case{false, false, true, true}, Case{true, true, true, true}}) {
        const MatchOptionEnabling enabling = MatchOptionEnablingFor(c.nonMatching, c.notFound);
        EXPECT_EQ(enabling.nonMatchingLines, c.nonMatchingEnabled);
        EXPECT_EQ(enabling.matchIfNotFound, c.notFoundEnabled);
    }
    EXPECT_TRUE(IsFindWhatHint(FindWhatHint(true)));
    EXPECT_TRUE(IsFindWhatHint(FindWhatHint(false)));
    EXPECT_FALSE(IsFindWhatHint("Enter"));
}

TEST(FindFilesMenus, MenusStayInsideTheirHandledBlocks)
{
    // A hand-edited history of 60 entries never reaches "<clear history>".
    EXPECT_EQ(HistoryMenuEntries(60), 50u);
    EXPECT_EQ(HistoryMenuEntries(3), 3u);
    EXPECT_EQ(kFavoritesFirstId + static_cast<int>(FavoritesMenuEntries(80)) - 1, kFavoritesLastId);
    // 10019 is entry 19 of the history block. 10030 would be entry 30, past the 25 entries shown,
    // so nothing is picked.
    EXPECT_EQ(PickedIndex(10019, kHistoryFirstId, 25), std::optional<size_t>(19));
    EXPECT_EQ(PickedIndex(10030, kHistoryFirstId, 25), std::nullopt);
    EXPECT_EQ(PickedIndex(kHistoryClearId, kHistoryFirstId, HistoryMenuEntries(60)), std::nullopt);
    for (const int id : {kPathListRemoveSelectedId, kPathListRemoveAllId}) {
        EXPECT_FALSE(id >= kHistoryFirstId && id <= kHistoryClearId);
        EXPECT_FALSE(id >= kFavoritesAddId && id <= kFavoritesLastId);
    }
}

TEST(FindFilesMenus, FavoriteTitlesFollowTheirContents)
{
    wxArrayString contents;
    wxArrayString titles;
    EXPECT_FALSE(AddFavorite("", "(no title)", contents, titles));
    EXPECT_TRUE(contents.empty());
    EXPECT_TRUE(titles.empty());

    contents = StringList({"a", "b"});
    titles = StringList({"A", "B"});
    // "b" is already listed, so it moves to the front and its old title "B" goes with it. Both
    // arrays must change at the same index, or titles would name the wrong contents.
    EXPECT_TRUE(AddFavorite("b", "(no title)", contents, titles));
    EXPECT_EQ(contents, StringList({"b", "a"}));
    EXPECT_EQ(titles, StringList({"(no title)", "A"}));

    // Newest entries go in front and the oldest drop off, so 60 additions leave f59 down to f10.
    for (int i = 0; i < 60; ++i)
        AddFavorite(wxString::Format("f%d", i), "(no title)", contents, titles);
    EXPECT_EQ(contents.size(), 50u);
    EXPECT_EQ(titles.size(), 50u);
    EXPECT_EQ(contents[0], "f59");
}

}  // namespace

#include <wx/dir.h>

#include "dialogs/findfiles/ovDirTraverser.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ovDirTraverser, CollectsTheFirstLevelOfFoldersOnly)
{
    olvex::test::TempDir tree;
    tree.WriteFile("a/deep/x.txt", "x");
    tree.WriteFile("b/y.txt", "x");
    tree.WriteFile("top.txt", "x");
    wxArrayString folders;
    ovDirTraverser traverser(folders);
    wxDir(tree.WxPath()).Traverse(traverser);
    // Directory enumeration has no fixed order, so the result is sorted before the comparison.
    folders.Sort();
    EXPECT_EQ(folders, StringList({(tree / "a").c_str(), (tree / "b").c_str()}));
}

}  // namespace
