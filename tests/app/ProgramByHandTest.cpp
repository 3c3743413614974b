// The program as a person meets it at its first start: menus opened and
// windows closed with the pointer and the keyboard.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Person.h"

namespace {

using olvex::test::Person;

TEST(ProgramByHand, TheAboutBoxOpensFromTheHelpMenuAndClosesWithEscape)
{
    Person person;
    person.Screenshot("ProgramByHand-start");
    person.ChooseMenu({"Help", "About..."});
    ASSERT_TRUE(person.WaitForWindow("About...")) << person.Screenshot("ProgramByHand-no-about");
    EXPECT_NE(person.TextOf("About...").Find("Olvex"), wxNOT_FOUND) << person.TextOf("About...");
    person.Screenshot("ProgramByHand-about");
    person.Key("Escape");
    EXPECT_TRUE(person.WaitUntilGone("About..."));
}

TEST(ProgramByHand, ARightClickOnTheExplorerTreeShowsItsMenu)
{
    Person person;
    person.RightClick(person.Find("Olvex", "Home directory"));
    const wxString labels = person.WaitForPopup();
    person.Screenshot("ProgramByHand-explorer-menu");
    EXPECT_NE(labels.Find("Add directory to Find Locations"), wxNOT_FOUND) << labels;
    person.Key("Escape");
}

// A question of the desktop's own message dialog, answered with the pointer:
// the folder stays.
TEST(ProgramByHand, ANoToTheExplorersDeleteQuestionKeepsTheFolder)
{
    Person person;
    const std::string folder = olvex::test::Home() + "/kept";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    person.RightClick(person.Find("Olvex", "Home directory"));
    person.ChoosePopup({"Refresh"});
    person.RightClick(person.Find("Olvex", "kept"));
    person.ChoosePopup({"Delete directory"});
    ASSERT_TRUE(person.WaitForWindow("Delete")) << person.Screenshot("ProgramByHand-no-question");
    EXPECT_NE(person.TextOf("Delete").Find("kept"), wxNOT_FOUND) << person.TextOf("Delete");
    person.Screenshot("ProgramByHand-delete-question");
    person.Click("Delete", "No");
    EXPECT_TRUE(person.WaitUntilGone("Delete"));
    struct stat status{};
    EXPECT_EQ(stat(folder.c_str(), &status), 0) << "the folder was deleted";
}

// A settings file that cannot be read is kept aside at start; the person is
// told so in a warning once the frame is up, rather than in a log file.
OLVEX_BEFORE_START(ProgramByHand, AnUnreadableSettingsFileIsReportedInAWarning)
{
    const std::string folder = home + "/.config/Qorsoft/Olvex";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/ov.conf") << "; " << std::string(5 << 20, 'x') << "\n";
}

TEST(ProgramByHand, AnUnreadableSettingsFileIsReportedInAWarning)
{
    Person person;
    ASSERT_TRUE(person.WaitForWindow("Olvex: Warning")) << person.Screenshot("ProgramByHand-no-warning");
    const wxString text = person.TextOf("Olvex: Warning");
    EXPECT_NE(text.Find("cannot be read"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("ov.conf.bak"), wxNOT_FOUND) << "where the file was kept: " << text;
    person.Screenshot("ProgramByHand-settings-warning");
    person.Click("Olvex: Warning", "OK");
    EXPECT_TRUE(person.WaitUntilGone("Olvex: Warning"));
}

}  // namespace
