/*
 * Checks how menus and toolbars are built, first from single lines, then from whole texts, then
 * from files in the config folder. Parsed lines and menu trees are compared as short strings. The
 * file tests load into a new config object each time, but their steps build on the files and
 * settings that earlier steps left, so their order matters.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "commands/CfgText.h"
#include "commands/DefaultTexts.h"
#include "commands/MenuBarConfig.h"
#include "commands/ToolbarConfig.h"
#include "platform/StartupNotices.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/commands/MenuTreeText.h"
#include "tests/commands/TestCatalog.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::MenuTreeText;
using platform::TakeStartupNotices;

// Writes an L for the last entry of a popup, then kind, label and id name, as in
// LR|Find|ID_FIND_WHAT.
std::string LineText(const std::optional<MenuLine>& line)
{
    if (!line)
        return "none";
    return (wxString(line->last ? "L" : "") + line->kind + "|" + line->label + "|" + line->idName).utf8_string();
}

// The parts are written one after the other because a line can hold more than one: "} Next {" ends
// a block and opens another, which comes out as "header Nextend".
std::string LineText(const std::optional<ToolbarLine>& line)
{
    if (!line)
        return "none";
    wxString text = line->header ? "header " + line->name : wxString();
    if (line->end)
        text << "end";
    if (line->kind != 0)
        text << line->kind << "|" << line->idName;
    return text.utf8_string();
}

TEST(MenuBarConfigTest, BuiltInMenu)
{
    MenuBarConfig config;
    ASSERT_TRUE(config.ParseMenuText(DefaultMenuText()));
    const MenuStructList& menus = config.GetMenus();
    ASSERT_EQ(menus.size(), 5u);
    const size_t entries[] = {10, 2, 11, 1, 3};
    for (size_t popup = 0; popup < 5; ++popup)
        EXPECT_EQ(menus[popup]->children->size(), entries[popup]) << menus[popup]->label;
    EXPECT_EQ(MenuTreeText(*menus[1]->children),
              "Item:Find &Files=ID_FIND_WHAT/R@0; Item:Find &Duplicates=ID_FIND_DUPLICATE/R@1");
    const std::string view = MenuTreeText(*menus[2]->children);
    // A backward search from position 0 can match only there, so a result of 0 means that the text
    // starts with this. Later entries are not compared.
    EXPECT_EQ(view.rfind("Menu:The&mes=/P@0{Item:&Manage Themes...=ID_VIEW_THEMES_MANAGE_THEMES/M@0; "
                         "Sep:Separator=ID_SEPARATOR/S@1}; Menu:&Toolbars=/P@1{Item:Toolbar&1=ID_VIEW_TOOLBAR1/C@0}; "
                         "Item:&Status Bar=ID_VIEW_STATUS_BAR/C@2",
                         0),
              0u)
        << view;
    EXPECT_EQ(menus[4]->children->back()->idName, "wxID_ABOUT");

    // The ID names stand at character 49, or 45 on the lines indented by a tab.
    size_t cursor = 0;
    wxString line;
    int items = 0;
    while (ReadTextLine(DefaultMenuText(), cursor, line)) {
        if (!line.Contains(","))
            continue;
        ++items;
        // Positions count from 0, so character 49 is 48 and character 45 is 44.
        const size_t column = line.StartsWith("\t") ? 44 : 48;
        EXPECT_EQ(line.find_first_not_of(' ', line.find(',') + 1), column) << line;
    }
    EXPECT_EQ(items, 20);
}

TEST(MenuBarConfigTest, BuiltInLines)
{
    // The letters before the label give the kind, after an L for the last entry; an L alone gives
    // no line. A label without quotes ends at the comma, while one in quotes may hold a comma. An
    // open quote takes the rest and leaves no id name. A backslash and t stay two characters at
    // this stage.
    const struct {
        const char* line;
        const char* parsed;
    } cases[] = {
        {"  M \"&Save\",     ID_FILE_SAVE_RESULT", "M|&Save|ID_FILE_SAVE_RESULT"},
        {"\tLR 'Find', ID_FIND_WHAT rest", "LR|Find|ID_FIND_WHAT"},
        {"C plain label, ID_X", "C|plain label|ID_X"},
        {"M \"a, b\", ID_Y", "M|a, b|ID_Y"},
        {"M \"open", "M|open|"},
        {"M \"tab\\tCtrl+T\", ID_T", "M|tab\\tCtrl+T|ID_T"},
        {"  LS", "LS||ID_SEPARATOR"},
        {"P \"&File\"", "P|&File|"},
        {"X 'odd', ID_Z", "X|odd|ID_Z"},
        {"  L", "none"},
        {"   ", "none"},
        {"", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineText(MenuBarConfig::ParseMenuLine(wxString::FromUTF8(c.line))), c.parsed) << c.line;
}

TEST(MenuBarConfigTest, BuiltInSyntaxRules)
{
    MenuBarConfig config;
    // The item before the first popup is dropped. In A the popup with an empty label opens nothing
    // but takes position 1, so x stands at 2; its L closes A, and the item after it is dropped. B
    // has no L and ends with the text, and its unknown kind Q still makes an item. The backslash
    // and t have become a real tab.
    ASSERT_TRUE(config.ParseMenuText("M \"before\", ID_A\nP \"A\"\n  M \"tab\\tCtrl+T\", ID_T\n  P \"\"\n"
                                     "  LM \"x\", ID_X\n  M \"after\", ID_B\nP 'B'\n  Q 'q', ID_Q\n  S"));
    EXPECT_EQ(MenuTreeText(config.GetMenus()),
              "Menu:A=A/P@0{Item:tab\tCtrl+T=ID_T/M@0; :=/_@1; Item:x=ID_X/M@2}; "
              "Menu:B=B/P@1{Item:q=ID_Q/Q@0; Sep:Separator=ID_SEPARATOR/S@1}");

    std::string deep = "P \"A\"\n";
    // No line has an L, so each popup opens inside the one before, 10001 deep. The whole text is
    // refused, and the two menus parsed above stay.
    for (int i = 0; i < 10000; ++i)
        deep += "P \"s\"\n";
    EXPECT_FALSE(config.ParseMenuText(deep));
    EXPECT_FALSE(config.ParseMenuText(""));
    EXPECT_EQ(config.GetMenus().size(), 2u);  // unchanged

    // Labels are translated during parsing, so the catalog has to be there before the text is
    // parsed again.
    olvex::test::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    ASSERT_TRUE(config.ParseMenuText(DefaultMenuText()));
    EXPECT_EQ(config.GetMenus()[0]->children->back()->label, "B&eenden");
}

TEST(ToolbarConfigTest, BuiltInToolbar)
{
    ToolbarConfig config;
    config.ParseToolbarText(DefaultToolbarText());
    ASSERT_EQ(config.GetToolbarDefs().size(), 1u);
    const ToolbarStruct& main = *config.GetToolbarDefs().at("Main");
    EXPECT_EQ(main.name, "Main");
    EXPECT_FALSE(main.user);
    ASSERT_EQ(main.items.size(), 28u);
    int separators = 0;
    for (const auto& [position, item] : main.items)
        separators += item->kind == "Sep";
    EXPECT_EQ(separators, 6);
    EXPECT_EQ(main.items.rbegin()->first, 27);
    const ToolbarItemStruct& first = *main.items.at(0);
    EXPECT_EQ(first.kind + " " + first.idName + " " + first.description, "Radio ID_FIND_WHAT Find files");
    const ToolbarItemStruct& separator = *main.items.at(2);
    EXPECT_EQ(separator.kind + " " + separator.idName + " " + separator.description, "Sep ID_SEPARATOR Separator");
    EXPECT_EQ(main.items.at(10)->kind, "Check");
    EXPECT_EQ(main.items.at(27)->idName, "ID_APP_ABOUT");
}

TEST(ToolbarConfigTest, BuiltInLinesAndBlocks)
{
    // A header keeps the first word as its name. A W before the kind is skipped, and E takes the
    // second name, ID_B. A separator drops the name after it, and an unknown letter is kept.
    const struct {
        const char* line;
        const char* parsed;
    } cases[] = {
        {"Main ToolBar {", "header Main"},
        {"  }", "end"},
        {"} Next {", "header Nextend"},
        {"  B ID_APP_EXIT more", "B|ID_APP_EXIT"},
        {"WC ID_A", "C|ID_A"},
        {"WE ID_A ID_B", "E|ID_B"},
        {"S ID_X", "S|"},
        {"Z", "Z|"},
        {"", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineText(ToolbarConfig::ParseToolbarLine(c.line)), c.parsed) << c.line;

    ToolbarConfig config;
    // The item before the first block is dropped, and so is Open, which no brace closes. The
    // unknown kind X in A gives an item with an empty kind, which still takes position 2 and a
    // description. The text holds no descriptions; they are found by id name.
    config.ParseToolbarText("B ID_LOST\nA {\n  L ID_APP_EXIT\n  WC ID_NET_BROWSE\n  X ID_APP_ABOUT\n}\nOpen {\n  B ID_X\n");
    ASSERT_EQ(config.GetToolbarDefs().size(), 1u);
    const ToolbarStruct& a = *config.GetToolbarDefs().at("A");
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_EQ(a.items.at(0)->kind + "=" + a.items.at(0)->description, "Static=Exit");
    EXPECT_EQ(a.items.at(1)->kind + "=" + a.items.at(1)->idName, "Combo=ID_NET_BROWSE");
    EXPECT_EQ(a.items.at(2)->kind + "=" + a.items.at(2)->description, "=About");
}

class ConfigFileChoiceTest : public testing::Test {
protected:
    wxString Folder() const { return ovConfig::GetConfigDir(true); }
    // Replaces an existing file, so one test can go through several contents under the same name.
    void Write(const wxString& name, const std::string& content) const
    {
        std::ofstream((Folder() + name).utf8_string(), std::ios::binary) << content;
    }

    olvex::test::TestSettings settings;
};

TEST_F(ConfigFileChoiceTest, MenuFiles)
{
    MenuBarConfig builtIn;
    builtIn.LoadMenuBar();
    EXPECT_EQ(builtIn.GetMenus().size(), 5u);
    EXPECT_EQ(builtIn.GetConfigPath(), Folder() + "Ov.mb0");

    // There is no file for "mine" yet, so the default file is read and the config name goes back
    // to empty.
    settings->SetLastMenuConfig("mine");
    Write("Ov.mb0", "P \"Default\" X\n}\n");
    MenuBarConfig fallback;
    fallback.LoadMenuBar();
    EXPECT_EQ(fallback.GetConfigName(), "");
    EXPECT_EQ(MenuTreeText(fallback.GetMenus()), ":Default=Default/_@0");

    Write("mine.mb1", "<MENUBARS>\n  <Menu Name=\"Mine\" User=\"true\"/>\n</MENUBARS>\n");
    MenuBarConfig user;
    user.LoadMenuBar();
    EXPECT_EQ(user.GetConfigName(), "mine");
    EXPECT_EQ(user.GetConfigPath(), Folder() + "mine.mb1");
    EXPECT_EQ(MenuTreeText(user.GetMenus()), "Menu:Mine=Mine/_@0!");

    // Ov.mb0 still holds its single menu, so 5 menus show that a chosen file that cannot be read
    // gives way to the built-in text, not to the default file.
    Write("mine.mb1", "not a menu file");
    MenuBarConfig refused;
    refused.LoadMenuBar();
    EXPECT_EQ(refused.GetMenus().size(), 5u);
}

TEST_F(ConfigFileChoiceTest, ToolbarFiles)
{
    ToolbarConfig builtIn;
    builtIn.LoadToolbars();
    ASSERT_EQ(builtIn.GetToolbarDefs().size(), 1u);
    EXPECT_EQ(builtIn.GetToolbarDefs().begin()->first, "Main");

    settings->SetLastToolbarConfig("mine");
    Write("Ov.tb0", "Default {\nB ID_APP_EXIT\n}\n");
    ToolbarConfig fallback;
    fallback.LoadToolbars();
    EXPECT_EQ(fallback.GetConfigName(), "");
    ASSERT_EQ(fallback.GetToolbarDefs().count("Default"), 1u);
    EXPECT_EQ(fallback.GetToolbarDefs().at("Default")->items.at(0)->description, "Exit");

    Write("mine.tb1", "<TOOLBARS/>\n");  // loads, but holds no toolbar
    ToolbarConfig empty;
    empty.LoadToolbars();
    EXPECT_EQ(empty.GetConfigName(), "mine");
    // Main can only be the built-in toolbar: the chosen file is empty, and Ov.tb0 holds just
    // Default.
    EXPECT_EQ(empty.GetToolbarDefs().count("Main"), 1u);
}

// Counts the entries at every depth; an entry may have no list of children. 500 popups of one item
// each give 500 * 2 = 1000.
std::size_t CountNodes(const MenuStructList& list)
{
    std::size_t count = 0;
    for (const auto& node : list)
        count += 1 + (node->children ? CountNodes(*node->children) : 0);
    return count;
}

// What no menu or toolbar file may be: not a regular file (not waited for),
// larger than a megabyte (not read), or of more menus or toolbars than are
// built (cut short). The user is told of each; the built-in menus and
// toolbars take the place of a file that was not read.
TEST_F(ConfigFileChoiceTest, FilesAreReadWithinBoundsAndNamedWhenNot)
{
    // Drops notices left by earlier loads. Taking them empties the list, so each count of 1 below
    // belongs to one load.
    TakeStartupNotices();
    const std::string menus = (Folder() + "Ov.mb0").utf8_string();
    // Opening a pipe for reading waits for a writer, and there is none here, so a load that simply
    // opened it would hang.
    ASSERT_EQ(::mkfifo(menus.c_str(), 0600), 0);
    MenuBarConfig fifo;
    fifo.LoadMenuBar();
    EXPECT_EQ(fifo.GetMenus().size(), 5u);
    std::vector<wxString> notices = TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains(wxString::FromUTF8(menus) + "\" was not read: it is not a regular file"))
        << notices[0];
    // Must come before the next Write, which would otherwise open the pipe and wait for a reader.
    std::filesystem::remove(menus);

    std::string popups;
    // Each round adds 32 bytes, so the text ends at most 32 bytes above the limit.
    while (popups.size() <= kMaxConfigFileBytes)
        popups += "P \"M\" x\r\nM \"I\", ID_APP_EXIT\r\n}\r\n";
    Write("Ov.mb0", popups);
    MenuBarConfig large;
    large.LoadMenuBar();
    EXPECT_EQ(large.GetMenus().size(), 5u);
    notices = TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains("it is larger than 1.0 MB")) << notices[0];

    // Half the text is within the size limit but still holds far more than 1000 entries. The cut
    // may split an entry, but only one well past those that are kept.
    Write("Ov.mb0", popups.substr(0, popups.size() / 2));
    MenuBarConfig many;
    many.LoadMenuBar();
    EXPECT_EQ(many.GetMenus().size(), 500u);
    EXPECT_EQ(CountNodes(many.GetMenus()), 1000u);
    notices = TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains("only the first 1000 are shown")) << notices[0];

    std::string toolbars;
    // 60 toolbars of 250 items exceed both limits, 46 toolbars and 200 items in each, while the
    // text, at about 210 kB, stays under the size limit.
    for (int toolbar = 0; toolbar < 60; ++toolbar) {
        toolbars += "T" + std::to_string(toolbar) + " {\n";
        for (int item = 0; item < 250; ++item)
            toolbars += "B ID_APP_EXIT\n";
        toolbars += "}\n";
    }
    Write("Ov.tb0", toolbars);
    ToolbarConfig manyBars;
    manyBars.LoadToolbars();
    ASSERT_EQ(manyBars.GetToolbarDefs().size(), 46u);
    for (const auto& [name, toolbar] : manyBars.GetToolbarDefs())
        EXPECT_EQ(toolbar->items.size(), 200u) << name;
    notices = TakeStartupNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains("holds more than 46 toolbars")) << notices[0];
}

}  // namespace
