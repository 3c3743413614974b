// The menus of the find-files results as a person uses them: a right click
// on a result row offers the row's menu, one menu and the program's own,
// whose entries act on the files; a right click beside the rows offers the
// output's short menu.

#include <string>

#include <gtest/gtest.h>

#include "QORThemes/wx/qorcombobox.h"
#include "app/frame/main.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistmainwindow.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::Home;
using olvex::test::InstallDesktopProgram;
using olvex::test::MainFrame;
using olvex::test::Person;
using olvex::test::Spot;
using olvex::test::WriteTextFile;

// The desktop's file manager, in this home only: it writes down each folder
// it is asked to show.
void InstallFileManager(const std::string& home)
{
    InstallDesktopProgram(home, "olvex-stand-in-files", "printf '%s\\n' \"$1\" >> '" + home + "/shown-folders'\n",
                          "inode/directory");
}

ovListCtrlVirtual* FirstResults()
{
    return MainFrame()->GetOutputSetup()->GetFindFilesOutput()->GetResultList(0);
}

FWSetup* FindFilesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFWSetup();
}

// How often `entry` stands among the labels of the menus shown: an entry of
// both the row's and the output's menu shows twice while both are up.
size_t Occurrences(const wxString& labels, const wxString& entry)
{
    size_t count = 0;
    for (size_t at = labels.find(entry); at != wxString::npos; at = labels.find(entry, at + 1))
        ++count;
    return count;
}

OLVEX_BEFORE_START(OutputMenuByHand, ARowsMenuActsOnItsFileAndTheOutputsMenuOnTheResults)
{
    WriteTextFile(home + "/found/needle-alpha.txt", "one\n");
    WriteTextFile(home + "/found/needle-beta.txt", "two\n");
    InstallFileManager(home);
}

TEST(OutputMenuByHand, ARowsMenuActsOnItsFileAndTheOutputsMenuOnTheResults)
{
    Person person;
    const std::string folder = Home() + "/found";
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->IsShownOnScreen(); }));
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "needle");
    person.Click(person.Where([] { return FindFilesPanel()->GetFindWhereBox(); }));
    person.Type(folder);
    person.Key("Return");
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->GetSearchLocationList().GetPaths().size() == 1; }))
        << person.Screenshot("OutputMenuByHand-no-path");
    person.Click("Olvex", "Start");
    // Both files, found by their names, and the search's summary.
    ASSERT_TRUE(person.Find("Olvex", "needle-beta.txt", 60s).Found()) << person.Screenshot("OutputMenuByHand-no-rows");
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->IsSearchDone(); }))
        << person.Screenshot("OutputMenuByHand-search-not-done");
    person.Screenshot("OutputMenuByHand-found");

    // The row's menu, one of them, offers what the row's file allows.
    person.RightClick(person.Find("Olvex", "needle-alpha.txt"));
    const wxString labels = person.WaitForPopup();
    person.Screenshot("OutputMenuByHand-row-menu");
    EXPECT_NE(labels.Find("Open containing folder"), wxNOT_FOUND) << labels;
    EXPECT_EQ(Occurrences(labels, "Clear output"), 1u) << labels;
    person.ChoosePopup({"Open containing folder"});
    EXPECT_TRUE(Eventually([&] { return olvex::test::ReadFile(Home() + "/shown-folders") == folder + "\n"; }))
        << "the file manager showed: " << olvex::test::ReadFile(Home() + "/shown-folders");
    EXPECT_TRUE(person.WaitForPopup(1s).empty()) << "a second menu came up after the row's";

    person.RightClick(person.Find("Olvex", "needle-alpha.txt"));
    person.ChoosePopup({"Copy to clipboard", "File paths/names only"});
    // Read as another program pastes, off the program's main thread, which
    // answers the request.
    wxString copied;
    olvex::test::EventuallyHere([&] {
        copied = person.ClipboardText();
        return copied.Contains(folder + "/needle-beta.txt");
    });
    EXPECT_TRUE(copied.Contains(folder + "/needle-alpha.txt") && copied.Contains(folder + "/needle-beta.txt"))
        << copied;

    // Beside the rows, the output's own menu: its "Clear output" empties the list.
    const Spot rows = person.Where([] { return FirstResults()->GetMainWindow(); });
    ASSERT_TRUE(rows.Found());
    person.RightClick(Spot{wxRect(rows.rect.x + 20, rows.rect.GetBottom() - 20, 4, 4), "below the rows"});
    const wxString output = person.WaitForPopup();
    person.Screenshot("OutputMenuByHand-output-menu");
    EXPECT_EQ(output.Find("Open containing folder"), wxNOT_FOUND) << output;
    ASSERT_NE(output.Find("Clear output"), wxNOT_FOUND) << output;
    person.ChoosePopup({"Clear output"});
    EXPECT_TRUE(Eventually([] { return FirstResults()->GetItemCount() == 0; }))
        << person.Screenshot("OutputMenuByHand-not-cleared");
}

}  // namespace
