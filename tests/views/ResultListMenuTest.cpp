// The context menus of the find-files output as data.

#include <gtest/gtest.h>

#include "views/ResultListMenu.h"

namespace olvex::test {
namespace {

// A missing entry is a test failure of its own, so EXPECT_FALSE(Enabled(...)) cannot pass just
// because the id is not in the menu. EXPECT_NE does not stop the test, hence the second null check
// before the entry is read.
bool Enabled(const std::vector<MenuEntry>& menu, int id)
{
    const MenuEntry* entry = FindMenuEntry(menu, id);
    EXPECT_NE(entry, nullptr) << id;
    return entry != nullptr && entry->enabled;
}

TEST(ResultListMenu, FileRowStatesFollowTheRowTheSearchAndTheTools)
{
    ResultMenuState state;
    state.contentsWithText = true;
    auto menu = BuildResultListMenu(state);
    for (int id : {10030, 10008, 31574, 31575, 10022, 10023, 10024, 10025, 10026, 10027, 31576, 10020, 10021})
        EXPECT_TRUE(Enabled(menu, id)) << id;
    for (int id : {10028, 31581, 31583, 31589})
        EXPECT_FALSE(Enabled(menu, id)) << "no sibling tool detected: " << id;
    EXPECT_EQ(FindMenuEntry(menu, 10114), nullptr) << "Open Folder only for folders";
    EXPECT_EQ(FindMenuEntry(menu, 10048), nullptr) << "no locker entry in a contents search";
    EXPECT_EQ(FindMenuEntry(menu, 10028)->label, "Open results in Brindle");
    EXPECT_TRUE(FindMenuEntry(menu, 10021)->checked);

    // Only the summary flag changes, so every difference from the first menu comes from it.
    state.summary = true;
    menu = BuildResultListMenu(state);
    for (int id : {10030, 10008, 10023, 10026, 10027})
        EXPECT_FALSE(Enabled(menu, id)) << "summary row: " << id;
    EXPECT_TRUE(Enabled(menu, 10022));

    // Starts again from the defaults so that the contents and summary flags set above do not carry
    // over.
    state = ResultMenuState();
    state.kind = 3;
    state.nameSearch = true;
    state.searching = true;
    state.clearLocked = true;
    state.scrollOutput = false;
    state.tools.editorStudio = true;
    state.tools.shredder = true;
    menu = BuildResultListMenu(state);
    // The first menu had no such entry at all; here it is present and enabled.
    EXPECT_TRUE(Enabled(menu, 10114));
    EXPECT_FALSE(Enabled(menu, 11050)) << "no copy submenu while searching";
    EXPECT_EQ(FindMenuEntry(menu, 10022), nullptr);
    EXPECT_FALSE(Enabled(menu, 31576));
    EXPECT_TRUE(Enabled(menu, 10048));
    EXPECT_TRUE(Enabled(menu, 31589));
    // The same id now carries another label and is enabled, where the first menu, built with no
    // tool set, had it disabled.
    EXPECT_EQ(FindMenuEntry(menu, 10028)->label, "Open results in Cavendra");
    EXPECT_TRUE(Enabled(menu, 10028));
    EXPECT_FALSE(FindMenuEntry(menu, 10021)->checked);
}

TEST(ResultListMenu, LineRowAndMessageMenus)
{
    ResultMenuState state;
    state.lineRow = true;
    state.searching = true;
    state.tools.editor = true;
    auto menu = BuildResultListMenu(state);
    // These two are present but disabled in this state, while 10033 stays usable during the
    // search. 10030, an entry of the file row menu, is absent altogether.
    EXPECT_FALSE(Enabled(menu, 10031));
    EXPECT_FALSE(Enabled(menu, 10032));
    EXPECT_TRUE(Enabled(menu, 10033));
    EXPECT_EQ(FindMenuEntry(menu, 10033)->label, "Open in Brindle");
    EXPECT_EQ(FindMenuEntry(menu, 10030), nullptr);
    // The line row, search and tool flags are unchanged, so the summary flag alone turns 10033
    // off.
    state.summary = true;
    EXPECT_FALSE(Enabled(BuildResultListMenu(state), 10033));

    const auto messages = BuildMessageListMenu();
    // Has to be an ASSERT: the lines below index the vector, and reading past the end of a shorter
    // one is undefined.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].id, 31578);
    EXPECT_EQ(messages[1].type, MenuEntry::Separator);
    EXPECT_EQ(messages[2].id, 10113);
    EXPECT_EQ(messages[2].label, "Copy to clipboard");
}

}  // namespace
}  // namespace olvex::test
