/*
 * Checks that the map of id names, the lookup that reads it and the table of commands agree with
 * each other. The table is walked up to the first row with an empty id name, which ends it.
 * Translation changes its rows in place for the whole process, so the test of it has to put the
 * English texts back.
 */
#include <climits>
#include <set>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "commands/CommandIdNames.h"
#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "tests/commands/TestCatalog.h"

namespace {

// Walks the table to the row with this id. A missing id fails the test without stopping it: the
// caller gets an empty row and its other checks go on. A found row is the table's own, so a later
// translation shows through the reference.
const CommandDescriptor& Row(int id)
{
    for (const CommandDescriptor* row = GetCommandTable(); !row->idName.empty(); ++row)
        if (row->id == id)
            return *row;
    ADD_FAILURE() << "no row for " << id;
    static const CommandDescriptor none;
    return none;
}

TEST(LookupCommandIdTest, NamesThenLeadingDecimalNumber)
{
    // A name from the map must match exactly: other letter case or a trailing blank finds nothing.
    // Other text is read as a leading decimal number, so " 42abc" gives 42, text without one gives
    // 0, and a number beyond the range of int stops at its end.
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"ID_APP_EXIT", 30015},
        {"wxID_ABOUT", 5014},
        {"wxID_ANY", -1},
        {"ID_ANY", 30013},
        {"wxID_SEPARATOR", -2},
        {"ID_SEPARATOR", 30847},
        {"WXK_F1", 340},
        {"WXK_PAGEUP", 366},
        {"WXK_PRIOR", 366},
        {"WXK_SPECIAL1", 193},  // the map's own number, not the toolkit's key code
        {"ID_VIEW_THEMES_LAYOUT_THEME_LAST", 32024},
        {"30015", 30015},
        {"-7", -7},
        {" 42abc", 42},
        {"id_app_exit", 0},
        {"ID_APP_EXIT ", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"999999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupCommandId(c.name), c.expected) << '"' << c.name << '"';
}

TEST(LookupCommandIdTest, EveryMapNameIsUniqueAndFindsItsNumber)
{
    ASSERT_EQ(CommandIdNameCount, 320);
    std::set<wxString> names;
    for (int row = 0; row < CommandIdNameCount; ++row) {
        EXPECT_TRUE(names.insert(CommandIdNames[row].name).second) << CommandIdNames[row].name;
        EXPECT_EQ(LookupCommandId(CommandIdNames[row].name), CommandIdNames[row].number) << CommandIdNames[row].name;
    }
}

TEST(CommandTableTest, WalkVisitsTheCommandsOfTheMapInOrder)
{
    // The map ends with the program's commands, in the table's order.
    const int firstCommandName = CommandIdNameCount - CommandRowCount;
    // Of the 320 names, 227 stand before the commands, which leaves 320 - 227 = 93 rows.
    ASSERT_EQ(firstCommandName, 102 + 125);
    int count = 0;
    for (const CommandDescriptor* row = GetCommandTable(); !row->idName.empty(); ++row, ++count) {
        // Stops the walk when the ending row is missing, before the index below runs past the map.
        ASSERT_LT(count, CommandRowCount);
        const CommandIdName& name = CommandIdNames[firstCommandName + count];
        EXPECT_EQ(row->idName, name.name);
        EXPECT_EQ(row->id, name.number);
        EXPECT_GE(row->id, ID_FIRST_COMMAND);
        EXPECT_LE(row->id, ID_LAST_COMMAND);
        EXPECT_FALSE(row->iconIndex.empty()) << row->idName;
        EXPECT_FALSE(row->keyGnome.empty()) << row->idName;
    }
    EXPECT_EQ(count, CommandRowCount);
    EXPECT_EQ(GetCommandTable()[0].idName, "ID_FIRST_COMMAND");
    EXPECT_EQ(GetCommandTable()[CommandRowCount - 1].idName, "ID_LAST_COMMAND");
    // The rows after the counted ones must be blank, since a walk knows the end only by an empty
    // id name.
    for (int end = CommandRowCount; end < CommandRowCount + 3; ++end) {
        EXPECT_TRUE(CommandTable[end].idName.empty());
        EXPECT_EQ(CommandTable[end].id, 0);
    }
}

TEST(CommandTableTest, RowsHoldTheirDeclaredTexts)
{
    const CommandDescriptor& exit = Row(ID_APP_EXIT);
    EXPECT_EQ(exit.description, "Exit");
    EXPECT_EQ(exit.menuName, "File");
    EXPECT_EQ(exit.kind, "Button");
    EXPECT_EQ(exit.keyEmacs, "Ctrl+X,Ctrl+C");
    EXPECT_EQ(exit.keyMac, "Cmd+Q");
    EXPECT_EQ(exit.styleFlags, "M");
    EXPECT_EQ(exit.iconIndex, "24");
    EXPECT_EQ(exit.toolTip, "Exit");
    EXPECT_EQ(exit.menuLabel, "E&xit");

    const CommandDescriptor& print = Row(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(print.keyGnome, " ");
    EXPECT_EQ(print.menuLabel, "Print Prev&iew");
    EXPECT_EQ(Row(ID_EDIT_PATH).styleFlags, "WE");
    EXPECT_EQ(Row(ID_SEPARATOR).kind, "Sep");
    EXPECT_EQ(Row(ID_VIEW_THEMES_LAYOUT_THEME_2).id, 32001);
    EXPECT_EQ(Row(ID_VIEW_THEMES_LAYOUT_THEME_2).menuName, "View");
}

TEST(CommandTableTest, TranslationChangesOnlyDescriptionAndMenuName)
{
    TranslateCommandTable();
    EXPECT_EQ(Row(ID_APP_EXIT).description, "Exit");
    EXPECT_EQ(Row(ID_APP_EXIT).menuName, "File");
    {
        olvex::test::ScopedTestCatalog catalog;
        ASSERT_TRUE(catalog.Loaded());
        TranslateCommandTable();
        const CommandDescriptor& exit = Row(ID_APP_EXIT);
        EXPECT_EQ(exit.description, "Beenden");
        EXPECT_EQ(exit.menuName, "Datei");
        EXPECT_EQ(exit.toolTip, "Exit");
        EXPECT_EQ(exit.menuLabel, "E&xit");  // the catalog translates it, but labels stay English
        EXPECT_EQ(Row(ID_FILE_DELETE).description, "Delete File");  // no translation in the catalog
        EXPECT_EQ(Row(ID_FIRST_COMMAND).description, "");
    }
    // With the catalog gone, "Beenden" has to become "Exit" again, so translation must start from
    // the English text, not from what the row holds now. This also leaves the table in English for
    // later tests.
    TranslateCommandTable();
    EXPECT_EQ(Row(ID_APP_EXIT).description, "Exit");
    EXPECT_EQ(Row(ID_APP_EXIT).menuName, "File");
}

}  // namespace
