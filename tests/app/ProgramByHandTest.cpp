// The program as a person meets it at its first start: menus opened and
// windows closed with the pointer and the keyboard.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>

#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "tests/support/Person.h"

namespace {

using olvex::test::Person;
using olvex::test::Spot;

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

// The editor is not installed here: its toolbar button explains so in a page
// shipped beside the program, which a button or Esc closes.
TEST(ProgramByHand, AMissingEditorIsExplainedInAPageThatClosesWithItsButtonOrEscape)
{
    Person person;
    const wxRect button = olvex::test::OnMain<wxRect>([] {
        for (wxWindow* child : olvex::test::MainFrame()->GetChildren())
            if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(child); toolbar != nullptr &&
                                                                    toolbar->FindTool(ID_OPEN_IN_BN) != nullptr) {
                const wxRect rect = toolbar->GetToolRect(ID_OPEN_IN_BN);
                return wxRect(toolbar->ClientToScreen(rect.GetPosition()), rect.GetSize());
            }
        return wxRect();
    });
    ASSERT_FALSE(button.IsEmpty()) << "no toolbar holds the editor's button";
    const wxString title = "Brindle is not installed!";
    for (const bool byEscape : {true, false}) {
        person.Click(Spot{button, "the editor's toolbar button"});
        ASSERT_TRUE(person.WaitForWindow(title)) << person.Screenshot("ProgramByHand-no-editor-page");
        const Spot close = person.Find(title, "Close");
        ASSERT_TRUE(close.Found()) << person.TextOf(title);
        person.Screenshot("ProgramByHand-editor-not-installed");
        if (byEscape)
            person.Key("Escape");
        else
            person.Click(close);
        EXPECT_TRUE(person.WaitUntilGone(title)) << (byEscape ? "Esc" : "Close");
    }
}

}  // namespace
