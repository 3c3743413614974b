/*
 * Checks the rules behind the remote file listing and the remote file dialog without opening a
 * window or a connection: items are built in memory and passed straight to the functions under
 * test. The listing tests cover widths, sort keys, name filters, proposed names and progress
 * texts; the dialog tests cover which buttons a request shows and which items may be chosen. Where
 * many inputs matter, a test walks a table of cases and prints the input of a failing row. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "netui/FileDialogRules.h"
#include "netui/RemoteListModel.h"

namespace {

qor::NetFileItem Item(const wxString& name, int kind = qor::FileItemTypeFile, int64_t size = 0)
{
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = kind;
    item.Size = size;
    return item;
}

// Reduces the listing to names, so that one comparison checks both which items are shown and in
// what order. The pointers are followed here, so the items behind them must still be alive.
std::vector<wxString> Names(const std::vector<qor::NetFileItem*>& items)
{
    std::vector<wxString> names;
    for (const qor::NetFileItem* item : items)
        names.push_back(item->Name);
    return names;
}

TEST(RemoteListModel, ColumnWidthsSortKeysAndSizeTexts)
{
    // The four widths add up to 894, so 6 of the 900 are left over.
    EXPECT_EQ(RemoteColumnWidths(900), (std::array<int, 4>{300, 132, 264, 198}));
    int key = 0;
    std::vector<int> keys;
    // Each result is fed into the next call, as repeated clicks on one column would do: 0 gives 1,
    // 1 gives 5, and 5 gives 1 again. Moving to column 2 while the key is 5 starts at that
    // column's first key, 2.
    for (int click = 0; click < 3; ++click)
        keys.push_back(key = NextRemoteSortKey(key, 1));
    EXPECT_EQ(keys, (std::vector<int>{1, 5, 1}));
    EXPECT_EQ(NextRemoteSortKey(5, 2), 2);

    // 1023 is the last size written in bytes; from 1024 on the text changes to KB with one
    // decimal.
    EXPECT_EQ(RemoteSizeText(1023), "1023 bytes");
    EXPECT_EQ(RemoteSizeText(1024), "1.0 KB");
    EXPECT_EQ(RemoteSizeText(0), "0 bytes");
}

// What a filter shows of a folder with a subfolder and four files, sorted by name.
TEST(RemoteListModel, TheLocalFilterSearchesNamesAndNeverHidesFolders)
{
    struct Case {
        const char* filter;
        bool hideFolders;
        std::vector<wxString> shown;
    };
    const std::vector<wxString> all{"docs", "a.txt", "b.TXT", "notes.txt.bak", "x.log"};
    // Matching respects case, so "*.txt" drops "b.TXT". It is a search and not a whole-name match,
    // which is why "txt$" needs its anchor to drop "notes.txt.bak". "docs" matches neither pattern
    // and stays, because only hideFolders removes a folder.
    const Case cases[] = {
        {"", false, all},
        {"*.txt", false, {"docs", "a.txt", "notes.txt.bak"}},  // a search: ".*.txt" occurs in "notes.txt.bak"
        {"txt$", false, {"docs", "a.txt"}},
        {".*", false, all},
        {".*.*", false, all},
        {"(", false, all},  // does not compile: no filter
        {"", true, {"a.txt", "b.TXT", "notes.txt.bak", "x.log"}},
        {"log", true, {"x.log"}},
    };
    for (const Case& c : cases) {
        // The items go in out of order, so the comparison also proves the sorting: the folder
        // comes first, then the files by name.
        std::deque<qor::NetFileItem> items{Item("x.log"), Item("notes.txt.bak"), Item("docs", qor::FileItemTypeDirectory),
                                           Item("b.TXT"), Item("a.txt")};
        const RemoteNameFilter filter(c.filter);
        EXPECT_EQ(Names(VisibleRemoteItems(items, 0, c.hideFolders, filter)), c.shown) << c.filter;
    }
}

TEST(RemoteListModel, AFilterThatThrowsOnALongNameShowsTheListingUnfiltered)
{
    // The pattern compiles, so the filter counts as active. The trouble comes only while matching:
    // the nested repetition meets 5000 letters "a" with no "b" to end on.
    const RemoteNameFilter filter("(a*)*b");
    ASSERT_TRUE(filter.IsActive());
    std::deque<qor::NetFileItem> items{Item(wxString('a', 5000)), Item("ab"), Item("c")};
    bool failed = false;
    const auto shown = VisibleRemoteItems(items, 0, false, filter, &failed);
    EXPECT_TRUE(failed);
    // A working filter would show "ab" and drop "c". Three items mean that one failure switches
    // the filter off for the whole listing, not just for the long name.
    EXPECT_EQ(shown.size(), 3u);
}

TEST(RemoteListModel, StoredFiltersAreCheckedAsUtf8WithTheAsteriskRead)
{
    EXPECT_TRUE(IsUsableLocalFilter(""));
    EXPECT_TRUE(IsUsableLocalFilter("*.txt"));
    EXPECT_TRUE(IsUsableLocalFilter(wxString::FromUTF8("^Übersicht.*")));
    EXPECT_TRUE(IsUsableLocalFilter(wxString::FromUTF8("日本.txt")));
    EXPECT_FALSE(IsUsableLocalFilter("("));
    // Reading the asterisk as ".*" rescues "*.txt", but here it still leaves an open bracket, so
    // the filter is refused.
    EXPECT_FALSE(IsUsableLocalFilter("*("));
    // Non-ASCII names match as UTF-8, beyond any single-byte code page.
    const RemoteNameFilter filter(wxString::FromUTF8("日本"));
    EXPECT_TRUE(filter.Matches(wxString::FromUTF8("x日本y.txt")));
    EXPECT_FALSE(filter.Matches("plain.txt"));
}

TEST(RemoteListModel, NewNamesDeleteQuestionsAndProgress)
{
    const std::vector<wxString> rows{"newfile", "newfile1"};
    const auto taken = [&](const wxString& name) { return std::find(rows.begin(), rows.end(), name) != rows.end(); };
    // The plain name is tried before the numbered pattern. "newfile" and "newfile1" are taken, so
    // the result is "newfile2"; "New Folder" is free and comes back without a number.
    EXPECT_EQ(ProposeNewName("newfile", "newfile%d", taken), "newfile2");
    EXPECT_EQ(ProposeNewName("New Folder", "New Folder %d", taken), "New Folder");

    EXPECT_EQ(DeleteQuestion({Item("a")}), "Are you sure you want to delete this item:\n\n    a\n");
    EXPECT_EQ(DeleteQuestion({Item("a"), Item("b"), Item("c")}),
              "Are you sure you want to delete these items:\n\n    a\n    b\n    c\n");

    int percent = -1;
    // The total comes first here, while TransferProgressText takes the amount done first: 512 of
    // 2048 is 25 percent.
    ASSERT_TRUE(TransferPercent(2048, 512, percent));
    EXPECT_EQ(percent, 25);
    EXPECT_EQ(TransferProgressText("Downloading %d%%  -  ", percent, 512, 2048),
              "Downloading 25%  -  512 B / 2.0 KB");
    // With a total of zero or a negative amount done there is no percentage to show, and the call
    // says so by returning false.
    EXPECT_FALSE(TransferPercent(0, 0, percent));
    EXPECT_FALSE(TransferPercent(100, -1, percent));
}

// What each request shows and enables: open button, three extra buttons, gauge.
TEST(FileDialogRules, SetupFlags)
{
    struct Case {
        int buttons, options;
        std::array<bool, 4> shown, enabled;
        bool gauge;
    };
    // Button flags 0x54 and 0xFC show the three extra buttons in place of the open button. The two
    // 0xFC rows differ only in option 0x04, which is what enables the extra buttons there.
    const Case cases[] = {
        {0, 0x20, {true, false, false, false}, {true, false, false, false}, true},
        {0x54, 0, {false, true, true, true}, {false, false, false, false}, true},
        {0xFC, 0x02, {false, true, true, true}, {false, false, false, false}, true},
        {0xFC, 0x06, {false, true, true, true}, {false, true, true, true}, true},
        {3, 0x1E, {true, false, false, false}, {true, false, false, false}, true},
        {1, 0x3C, {true, false, false, false}, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        qor::NetCommandInfo info;
        info.ButtonFlags = c.buttons;
        info.OptionFlags = c.options;
        info.OpenLabel = "Add";
        info.FirstLabel = "1st";
        info.SecondLabel = "2nd";
        info.ThirdLabel = "3rd";
        const FileDialogButtons buttons = SetupFileDialogButtons(info);
        EXPECT_EQ(buttons.shown, c.shown) << c.buttons << " " << c.options;
        EXPECT_EQ(buttons.enabled, c.enabled) << c.buttons << " " << c.options;
        EXPECT_EQ(buttons.gaugeShown, c.gauge) << c.buttons << " " << c.options;
    }
    qor::NetCommandInfo plain;
    // A request without labels of its own still gets "Open" at index 0. Labels use the same index
    // order as the shown and enabled arrays, so index 2 is the second extra button.
    EXPECT_EQ(SetupFileDialogButtons(plain).labels[0], "Open");
    plain.ButtonFlags = 0x54;
    plain.SecondLabel = "Two";
    EXPECT_EQ(SetupFileDialogButtons(plain).labels[2], "Two");
}

TEST(FileDialogRules, AcceptableItemsAndArchiveExtensions)
{
    struct Case {
        const char* name;
        int kind;
        int options;
        bool acceptable;
    };
    // With option 0x04 alone, folders and archive files pass. The extension is compared without
    // regard to case, and a name with no dot, such as "zip", is compared whole. Adding 0x02 lets
    // ordinary files through too, but links stay refused even when named like an archive.
    const Case cases[] = {
        {"backup.ZIP", qor::FileItemTypeFile, 0x04, true},
        {"notes.txt", qor::FileItemTypeFile, 0x04, false},
        {"zip", qor::FileItemTypeFile, 0x04, true},
        {"a.tar.gz", qor::FileItemTypeFile, 0x04, true},
        {"a.tb2", qor::FileItemTypeFile, 0x04, true},
        {"trailing.", qor::FileItemTypeFile, 0x04, false},
        {"", qor::FileItemTypeFile, 0x04, false},
        {"docs", qor::FileItemTypeDirectory, 0x04, true},
        {"notes.txt", qor::FileItemTypeFile, 0x06, true},
        {"docs", qor::FileItemTypeDirectory, 0x06, true},
        {"docs", qor::FileItemTypeDirectory, 0x02, false},
        {"link.zip", qor::FileItemTypeLink, 0x06, false},
        {"link", qor::FileItemTypeLinkDirectory, 0x06, false},
        {"notes.txt", qor::FileItemTypeFile, 0x00, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableItem(Item(c.name, c.kind), c.options), c.acceptable) << c.name << " " << c.options;
}

TEST(FileDialogRules, SelectedNamesAreQuoted)
{
    const std::vector<qor::NetFileItem> two{Item("a b.txt"), Item("c.txt")};
    EXPECT_EQ(SelectionNameText(two, false, false), "\"a b.txt\" \"c.txt\"");
    const std::vector<qor::NetFileItem> mixed{Item("docs", qor::FileItemTypeDirectory), Item("c.txt")};
    // The folder is left out of the text unless the second argument asks for folders.
    EXPECT_EQ(SelectionNameText(mixed, false, false), "\"c.txt\"");
    EXPECT_EQ(SelectionNameText(mixed, true, false), "\"docs\" \"c.txt\"");
    // With the third argument set, the single name comes back without quotes.
    EXPECT_EQ(SelectionNameText({Item("c.txt")}, false, true), "c.txt");
}

}  // namespace
