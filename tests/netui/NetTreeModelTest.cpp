/*
 * Checks the rules behind the remote tree and browser by calling the functions directly with
 * literal input, so no window or connection is needed. Menus are flattened by Ids into lists of
 * command numbers and compared whole, which makes order and separators count as much as content.
 * The delete, picture and label rules are fed entries built by Entry7, and callbacks given as
 * lambdas supply the answers about icons and taken names. The cases share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "netui/NetBrowserRules.h"
#include "netui/NetTreeDeleteGroups.h"
#include "netui/NetTreeMenu.h"
#include "netui/NetTreeRules.h"

namespace {

using Entry = qor::NetTreeMenuEntry;

// Writes 0 for a separator, so {10004, 0, 10002, 10003} reads as one command, a line, then two
// commands. Labels and check marks are dropped and need checks of their own.
std::vector<int> Ids(const std::vector<Entry>& menu)
{
    std::vector<int> ids;
    for (const Entry& entry : menu)
        ids.push_back(entry.kind == Entry::Separator ? 0 : entry.id);
    return ids;
}

TEST(NetTreeMenu, ItemsFollowKindDisplayTypeAndSelection)
{
    const struct {
        int32_t kind;
        int32_t displayType;
        size_t selected;
        std::vector<int> ids;
    } cases[] = {
        {qor::FileItemTypeAccount, 0, 1, {10009, 10020, 0, 10008, 10010, 0, 10002, 10003, 0, 10019}},
        {qor::FileItemTypeAccount, 1, 1, {10009, 10020, 0, 10008, 10010, 0, 10002, 10003, 0, 10019}},
        {qor::FileItemTypeStatus, 0, 1, {10009, 0, 10010}},
        {qor::FileItemTypeDirectory, 0, 1, {10004, 10005, 0, 10002, 10003}},
        {qor::FileItemTypeFile, 0, 2, {10004, 0, 10002, 10003}},
        {qor::FileItemTypeLink, 1, 1, {10004, 10005, 0, 10002, 10003}},
        {qor::FileItemTypeLinkFile, 1, 3, {10004, 0, 10002, 10003}},
        {qor::FileItemTypeUpDir, 0, 1, {10002, 10003}},
        {qor::FileItemTypeUpDir, 1, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(qor::NetTreeNodeMenu(c.kind, c.displayType, c.selected)), c.ids)
            << "kind " << c.kind << ", display " << c.displayType << ", selected " << c.selected;
    // The display switch is checked exactly while only the current folder shows.
    EXPECT_TRUE(qor::NetTreeNodeMenu(qor::FileItemTypeAccount, 0, 1).back().checked);
    // back() finds the switch because 10019 ends both account lists above; an entry added after it
    // would make these checks read another item.
    EXPECT_FALSE(qor::NetTreeNodeMenu(qor::FileItemTypeAccount, 1, 1).back().checked);
    EXPECT_EQ(Ids(qor::NetTreeEmptyAreaMenu()), std::vector<int>{10008});
}

// The combined value 0x0004 | 0x0008 shows that one empty-area bit decides, even though 0x0008
// alone counts as a node.
TEST(NetTreeMenu, OnlyHitsBesideEveryNodeAreTheEmptyArea)
{
    // above, below, nowhere, left, right; on the item's label, icon, button, indent
    for (int flags : {0x0001, 0x0002, 0x0004, 0x0200, 0x0400, 0x0004 | 0x0008})
        EXPECT_TRUE(qor::IsNetTreeEmptyArea(flags)) << flags;
    for (int flags : {0x0080, 0x0020, 0x0010, 0x0008, 0x0040})
        EXPECT_FALSE(qor::IsNetTreeEmptyArea(flags)) << flags;
}

qor::NetFileItem Entry7(const wxString& account, const wxString& folder, const wxString& name,
                        int32_t kind = qor::FileItemTypeFile)
{
    qor::NetFileItem item;
    item.AccountId = account;
    item.Folder = folder;
    item.Name = name;
    item.Kind = kind;
    return item;
}

TEST(NetTreeDeleteGroups, EachAccountAndFolderIsAGroupOfItsOwn)
{
    // Entries "1" and "4" share account and folder and so join across the two between them: four
    // entries give three groups, in order of first appearance.
    const auto groups = qor::GroupForDelete({Entry7("{a}", "/x", "1"), Entry7("{a}", "/y", "2"),
                                             Entry7("{b}", "/x", "3"), Entry7("{a}", "/x", "4")});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].accountId, "{a}");
    EXPECT_EQ(groups[0].folder, "/x");
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[1].Name, "4");
    EXPECT_EQ(groups[1].folder, "/y");
    EXPECT_EQ(groups[2].accountId, "{b}");
    EXPECT_TRUE(qor::GroupForDelete({}).empty());

    EXPECT_EQ(qor::NetDeleteQuestion({Entry7("{a}", "/x", "a b")}),
              "Are you sure you want to delete this item:\n\n    a b\n");
    EXPECT_EQ(qor::NetDeleteQuestion({Entry7("{a}", "/x", "1"), Entry7("{a}", "/x", "2")}),
              "Are you sure you want to delete these items:\n\n    1\n    2\n");
}

TEST(NetTreeRules, PicturesNamesAndEditableKinds)
{
    std::vector<wxString> asked;
    // Answers 42, which no row expects except the file with an extension, so that picture can come
    // only from this lookup.
    const auto icon = [&](const wxString& extension) {
        asked.push_back(extension);
        return 42;
    };
    // A directory named "d.txt" and the unknown kind 99 ignore their extension, and the leading
    // dot of ".profile" does not start one.
    const struct {
        int32_t kind;
        const char* name;
        int image;
    } cases[] = {
        {qor::FileItemTypeAccount, "", 13}, {qor::FileItemTypeUpDir, "..", 14},   {qor::FileItemTypeStatus, "", 15},
        {qor::FileItemTypeDirectory, "d.txt", 0}, {qor::FileItemTypeLink, "l", 10}, {qor::FileItemTypeLinkFile, "l", 12},
        {qor::FileItemTypeLinkDirectory, "l", 11}, {qor::FileItemTypeFile, "a.TXT", 42},
        {qor::FileItemTypeFile, "README", 7}, {qor::FileItemTypeFile, ".profile", 7}, {99, "x.txt", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::NetTreeItemImage(Entry7("{a}", "/", c.name, c.kind), icon), c.image) << c.kind << c.name;
    // Holds for the whole table: one lookup in eleven rows, with the extension's case kept and its
    // dot removed.
    EXPECT_EQ(asked, std::vector<wxString>{"TXT"});

    for (int32_t kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(qor::IsNetTreeLabelEditable(Entry7("{a}", "/", "x", kind)), kind >= 3) << kind;

    // With the plain name and number 1 both taken, the result is number 2; a free plain name is
    // returned without a number.
    const std::set<wxString> taken{"New Folder", "New Folder 1"};
    const auto isTaken = [&](const wxString& name) { return taken.count(name) != 0; };
    EXPECT_EQ(qor::NetTreeNewEntryName("New Folder", "New Folder %d", isTaken), "New Folder 2");
    EXPECT_EQ(qor::NetTreeNewEntryName("newfile", "newfile%d", isTaken), "newfile");
}

// The remote browser's list menus, of the same entries.
TEST(NetBrowserMenu, ItemsFollowTheSideAndTheSelection)
{
    // The last command, 10017 or 10005, needs exactly one selected row: three local rows end the
    // menu at 10016.
    const struct {
        bool local;
        size_t selected;
        std::vector<int> ids;
    } cases[] = {
        {true, 0, {10014, 10015}},
        {false, 0, {10002, 10003}},
        {true, 1, {10011, 0, 10014, 10015, 0, 10016, 10017}},
        {false, 1, {10000, 0, 10002, 10003, 0, 10004, 10005}},
        {true, 3, {10011, 0, 10014, 10015, 0, 10016}},
        {false, 2, {10000, 0, 10002, 10003, 0, 10004}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(qor::NetBrowserListMenu(c.local, c.selected)), c.ids) << c.local << " " << c.selected;
    // Positions count separators too, so index 5 on the remote side is 10004, after two lines and
    // three commands.
    EXPECT_STREQ(qor::NetBrowserListMenu(true, 1)[0].label, "&Upload");
    EXPECT_STREQ(qor::NetBrowserListMenu(false, 1)[5].label, "D&elete");
}

}  // namespace
