// The program as a person meets it at its first start: menus opened and
// windows closed with the pointer and the keyboard.

#include <sys/stat.h>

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

}  // namespace
