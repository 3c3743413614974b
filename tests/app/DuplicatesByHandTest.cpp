// The duplicates window as a person uses it: a duplicates search started
// from the panel, the preview beside the list showing the row selected, and
// an entry of a tar archive opened from the list in the desktop's program
// for its type, whose saved changes go back into the archive.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/OneColour.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/PreviewSetup.h"
#include "views/fdListCtrlVirtual.h"
#include "views/ovFDOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::Home;
using olvex::test::InstallDesktopProgram;
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::WriteTextFile;

// The desktop's program for plain text, in this home only: it appends a
// line to the file it is given and ends at once, as a program does that
// hands the file to an instance of itself already running.
void InstallDefaultTextProgram(const std::string& home)
{
    InstallDesktopProgram(home, "olvex-stand-in-editor", "printf 'edited\\n' >> \"$1\"\n", "text/plain");
}

// The program starts where the person left it: in duplicates mode.
void StartInDuplicatesMode(const std::string& home)
{
    WriteTextFile(home + "/.config/Qorsoft/Olvex/ov.conf_vol", "[Settings]\nConfig Version=5\nmode=1\n");
}

FDSetup* DuplicatesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFDSetup();
}

// The one opened copy of an entry, below the run's private temporary folder.
std::string OpenedCopy(const std::string& name)
{
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(Home() + "/t", error))
        if (entry.path().filename() == name && entry.path().parent_path().filename().string().rfind("open-", 0) == 0)
            return entry.path().string();
    return std::string();
}

// The folder "dups" of the home typed into the path entry and searched for
// duplicates, the panel's choices of what to compare first clicked as
// `choices` name them; its two files are one group.
void FindTwoDuplicates(Person& person, std::initializer_list<wxString> choices)
{
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); }));
    person.Type(Home() + "/dups");
    person.Key("Return");
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->GetSearchLocationList().GetPaths().size() == 1; }))
        << person.Screenshot("DuplicatesByHand-no-path");
    for (const wxString& choice : choices)
        person.Click("Olvex", choice);
    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually([] {
        return DuplicatesPanel()->IsShownOnScreen() && !MainFrame()->IsSearchRunning() &&
               MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
    }, 60s)) << person.Screenshot("DuplicatesByHand-no-rows");
}

// Equal contents, whatever the names.
void FindTheTwoDuplicates(Person& person)
{
    FindTwoDuplicates(person, {"Name", "Content"});
}

// A file and an archive of the system tar ("./" names, folders, long
// names, members of their own modes, owners and times) holding a copy of it;
// the archive as it was is kept beside.
void WriteArchiveWithADuplicate(const std::string& home)
{
    WriteTextFile(home + "/dups/a.txt", "alpha alpha\n");
    ASSERT_TRUE(olvex::test::MakeSystemTarFixture(home + "/dups/pack.tar", home + "/tree", "gnu", "e.txt",
                                                  "alpha alpha\n"));
    fs::copy_file(home + "/dups/pack.tar", home + "/pack-before.tar");
    StartInDuplicatesMode(home);
}

// Opens the archive's row "e.txt" through the item `item` of its menu, whose
// program appends "edited": the edit reaches the archive, which differs from
// the one written before the start only in that entry.
void EditTheArchivesEntryThrough(Person& person, const char* item)
{
    const std::string archive = Home() + "/dups/pack.tar";
    // The results get the whole frame.
    person.Click(person.Tool(ID_MAXIMIZE_OUTPUT_WINDOW));
    person.RightClick(person.Find("Olvex", "e.txt"));
    ASSERT_NE(person.WaitForPopup().Find(item), wxNOT_FOUND);
    person.ChoosePopup({item});
    EXPECT_TRUE(Eventually([&] { return olvex::test::SystemTarRead(archive, "./e.txt") == "alpha alpha\nedited\n"; },
                           20s))
        << "the archive holds: " << olvex::test::SystemTarRead(archive, "./e.txt");
    EXPECT_EQ(olvex::test::ChangesBesides(Home() + "/pack-before.tar", archive, "./e.txt", Home() + "/compared"),
              std::vector<std::string>{});
}

OLVEX_BEFORE_START(DuplicatesByHand, AnArchiveEntryEditedInTheDefaultProgramGoesBackIntoItsArchive)
{
    WriteArchiveWithADuplicate(home);
    InstallDefaultTextProgram(home);
}

// An entry of a tar archive, opened from its row's menu in the desktop's
// program for its type, goes back into the archive when that program saves
// it, the archive's other entries as they were; with the archive gone, the
// failure is shown and the copy keeps the edit, also after the program ends.
TEST(DuplicatesByHand, AnArchiveEntryEditedInTheDefaultProgramGoesBackIntoItsArchive)
{
    Person person;
    const std::string archive = Home() + "/dups/pack.tar";

    ASSERT_NO_FATAL_FAILURE(FindTheTwoDuplicates(person));
    person.Screenshot("DuplicatesByHand-found");
    EXPECT_TRUE(Eventually([] { return MainFrame()->GetStatusBar()->GetStatusText(0) == "Ready"; }));

    ASSERT_NO_FATAL_FAILURE(EditTheArchivesEntryThrough(person, "Open selected in default application"));

    // Saved again once the archive is gone: the failure is shown and the
    // edit stays in the copy.
    const std::string copy = OpenedCopy("e.txt");
    ASSERT_FALSE(copy.empty());
    fs::remove(archive);
    std::ofstream(copy, std::ios::app) << "again\n";
    ASSERT_TRUE(person.WaitForWindow("Olvex: Error")) << person.Screenshot("DuplicatesByHand-no-error");
    EXPECT_NE(person.TextOf("Olvex: Error").Find("could not be put back"), wxNOT_FOUND)
        << person.TextOf("Olvex: Error");
    person.Screenshot("DuplicatesByHand-put-back-failed");
    person.Click("Olvex: Error", "OK");
    EXPECT_TRUE(person.WaitUntilGone("Olvex: Error"));
    EXPECT_EQ(olvex::test::ReadFile(copy), "alpha alpha\nedited\nagain\n");
}

OLVEX_BEFORE_START(DuplicatesByHand, AnArchiveEntryEditedInTheEditorGoesBackIntoItsArchive)
{
    WriteArchiveWithADuplicate(home);
    // The editor appends a line to the file it is given ("path/1/1") and
    // ends.
    const std::string editor = home + "/bin/brindle64.exe";
    WriteTextFile(editor, "#!/bin/sh\nf=${1%/*}; f=${f%/*}; printf 'edited\\n' >> \"$f\"\n");
    fs::permissions(editor, fs::perms::owner_all);
    WriteTextFile(home + "/.config/Qorsoft/registry.ini",
                  "[software\\microsoft\\windows\\currentversion\\app paths\\brindle64.exe]\n@=" + editor + "\n");
}

// The same entry opened from its row's menu in the editor goes back when the
// editor ends, the archive's other entries as they were, and its copy goes.
TEST(DuplicatesByHand, AnArchiveEntryEditedInTheEditorGoesBackIntoItsArchive)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(FindTheTwoDuplicates(person));
    ASSERT_NO_FATAL_FAILURE(EditTheArchivesEntryThrough(person, "Open in Brindle"));
    EXPECT_TRUE(Eventually([] { return OpenedCopy("e.txt").empty(); })) << OpenedCopy("e.txt");
}

OLVEX_BEFORE_START(DuplicatesByHand, AnArchiveEntryRenamedAndDeletedFromItsRowChangesThatEntryOnly)
{
    WriteArchiveWithADuplicate(home);
}

// The entry renamed from its row's menu, then deleted: each time the archive
// changes in that entry only.
TEST(DuplicatesByHand, AnArchiveEntryRenamedAndDeletedFromItsRowChangesThatEntryOnly)
{
    Person person;
    const std::string archive = Home() + "/dups/pack.tar";
    const std::string renamed = Home() + "/pack-renamed.tar";
    ASSERT_NO_FATAL_FAILURE(FindTheTwoDuplicates(person));
    person.Click(person.Tool(ID_MAXIMIZE_OUTPUT_WINDOW));

    person.RightClick(person.Find("Olvex", "e.txt"));
    ASSERT_NE(person.WaitForPopup().Find("Rename"), wxNOT_FOUND);
    person.ChoosePopup({"Rename"});
    person.Key("ctrl+a");
    person.Type("f.txt");
    person.Key("Return");
    ASSERT_TRUE(Eventually([&] { return olvex::test::SystemTarRead(archive, "./f.txt") == "alpha alpha\n"; }))
        << person.Screenshot("DuplicatesByHand-archive-rename");
    EXPECT_EQ(olvex::test::ChangesBesides(Home() + "/pack-before.tar", archive, "./e.txt", Home() + "/renaming",
                                          olvex::test::MemberChange::Renamed, "./f.txt"),
              std::vector<std::string>{});
    fs::copy_file(archive, renamed);

    person.RightClick(person.Find("Olvex", "f.txt"));
    ASSERT_NE(person.WaitForPopup().Find("Quick delete (selected item only)"), wxNOT_FOUND);
    person.ChoosePopup({"Quick delete (selected item only)"});
    ASSERT_TRUE(Eventually([&] { return olvex::test::SystemTarList(archive).size() == 5; }))
        << person.Screenshot("DuplicatesByHand-archive-delete");
    EXPECT_EQ(olvex::test::ChangesBesides(renamed, archive, "./f.txt", Home() + "/deleting",
                                          olvex::test::MemberChange::Removed),
              std::vector<std::string>{});

    // Its row is marked removed, as a deleted file's row is, and "Refresh"
    // takes it out of the list.
    const auto duplicates = [] { return MainFrame()->GetOutputSetup()->GetDuplicatesOutput(); };
    EXPECT_TRUE(Eventually([&] { return duplicates()->GetList()->GetModel().GetRemovedCount() == 1; }))
        << person.Screenshot("DuplicatesByHand-archive-row-unmarked");
    person.Screenshot("DuplicatesByHand-archive-row-removed");
    person.RightClick(person.Find("Olvex", "a.txt"));
    ASSERT_NE(person.WaitForPopup().Find("Refresh"), wxNOT_FOUND);
    person.ChoosePopup({"Refresh"});
    EXPECT_TRUE(Eventually([&] { return duplicates()->GetRowCount() == 1; }))
        << person.Screenshot("DuplicatesByHand-archive-row-stays");
    EXPECT_FALSE(person.Find("Olvex", "f.txt", 1s).Found());
}

OLVEX_BEFORE_START(DuplicatesByHand, ARowsFolderOpensInTheDesktopsFileManager)
{
    WriteTextFile(home + "/dups/a.txt", "alpha alpha\n");
    WriteTextFile(home + "/dups/same.txt", "alpha alpha\n");
    // The desktop's file manager writes down each folder it is asked to show.
    InstallDesktopProgram(home, "olvex-stand-in-files", "printf '%s\\n' \"$1\" >> '" + home + "/shown-folders'\n",
                          "inode/directory");
    StartInDuplicatesMode(home);
}

TEST(DuplicatesByHand, ARowsFolderOpensInTheDesktopsFileManager)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(FindTheTwoDuplicates(person));
    person.RightClick(person.Find("Olvex", "same.txt"));
    person.ChoosePopup({"Open containing folder"});
    EXPECT_TRUE(Eventually([] { return olvex::test::ReadFile(Home() + "/shown-folders") == Home() + "/dups\n"; }))
        << "the file manager showed: " << olvex::test::ReadFile(Home() + "/shown-folders");
}

// A size typed in kilobytes and then given the unit of bytes keeps only its
// whole bytes: the field shows what a search would use.
OLVEX_BEFORE_START(DuplicatesByHand, ASizeGivenTheUnitOfBytesKeepsItsWholeBytes)
{
    StartInDuplicatesMode(home);
}

TEST(DuplicatesByHand, ASizeGivenTheUnitOfBytesKeepsItsWholeBytes)
{
    Person person;
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    person.Click("Olvex", "Size");
    person.Click("Olvex", "Min file size");
    // The unit list's button, at its right end, opens its list; the arrow
    // keys move from the unit shown to its neighbour.
    const auto chooseUnit = [&](const char* key) {
        const olvex::test::Spot list =
            person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_MIN_UNIT); });
        ASSERT_TRUE(list.Found());
        person.Click(olvex::test::Spot{wxRect(list.rect.GetRight() - 14, list.rect.y, 10, list.rect.height),
                                       "the unit list's button"});
        ASSERT_NE(person.WaitForPopup(), "") << person.Screenshot("DuplicatesByHand-no-unit-list");
        person.Key(key);
        person.Key("Return");
    };
    // Read on the main thread.
    const auto value = [] {
        return dynamic_cast<wxTextCtrl*>(DuplicatesPanel()->FindWindow(FDSetup::ID_MIN_VALUE))->GetValue();
    };
    const auto unit = [] {
        return dynamic_cast<wxComboBox*>(DuplicatesPanel()->FindWindow(FDSetup::ID_MIN_UNIT))->GetValue();
    };
    chooseUnit("Down");
    ASSERT_TRUE(Eventually([&] { return unit() == "KB"; })) << person.Screenshot("DuplicatesByHand-no-unit");
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_MIN_VALUE); }));
    person.Key("ctrl+a");
    person.Type("1.5");
    ASSERT_TRUE(Eventually([&] { return value() == "1.5"; }))
        << OnMain<wxString>(value) << person.Screenshot("DuplicatesByHand-no-size");
    chooseUnit("Up");
    ASSERT_TRUE(Eventually([&] { return unit() == "B"; }));
    EXPECT_TRUE(Eventually([&] { return value() == "1"; })) << OnMain<wxString>(value);
    person.Screenshot("DuplicatesByHand-size-in-bytes");
}

// Whether the keyboard's focus is in the panel's control `id` or a part of
// it; main thread only.
bool FocusIsIn(int id)
{
    const wxWindow* control = DuplicatesPanel()->FindWindow(id);
    for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
        if (focus == control)
            return true;
    return false;
}

OLVEX_BEFORE_START(DuplicatesByHand, TabLeavesThePathEntryAndALeftSizeFieldShowsItsEnd)
{
    StartInDuplicatesMode(home);
}

// Tab moves on from the path entry to the path list in one press and
// Shift+Tab back to the browse buttons, and a size
// field left with its caret at the start of its number shows its end again.
TEST(DuplicatesByHand, TabLeavesThePathEntryAndALeftSizeFieldShowsItsEnd)
{
    Person person;
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); }));
    ASSERT_TRUE(Eventually([] { return FocusIsIn(FDSetup::ID_PATH_ENTRY); }));
    person.Key("Tab");
    EXPECT_TRUE(Eventually([] { return FocusIsIn(FDSetup::ID_PATH_PANEL); }))
        << person.Screenshot("DuplicatesByHand-tab-stays");
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); }));
    ASSERT_TRUE(Eventually([] { return FocusIsIn(FDSetup::ID_PATH_ENTRY); }));
    person.Key("shift+Tab");
    EXPECT_TRUE(Eventually([] { return FocusIsIn(FDSetup::ID_ADD_REMOTE); }))
        << person.Screenshot("DuplicatesByHand-shift-tab-stays");

    person.Click("Olvex", "Size");
    person.Click("Olvex", "Min file size");
    const auto field = [] { return dynamic_cast<wxTextCtrl*>(DuplicatesPanel()->FindWindow(FDSetup::ID_MIN_VALUE)); };
    person.TypeInto(person.Where(field), "123456");
    person.Key("Home");
    ASSERT_TRUE(Eventually([&] { return field()->GetValue() == "123456" && field()->GetInsertionPoint() == 0; }))
        << person.Screenshot("DuplicatesByHand-size-not-typed");
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_INCLUDE_TYPES); }));
    EXPECT_TRUE(Eventually([&] { return !FocusIsIn(FDSetup::ID_MIN_VALUE) && field()->GetInsertionPoint() == 6; }))
        << "caret at " << OnMain<long>([&] { return field()->GetInsertionPoint(); });
    person.Screenshot("DuplicatesByHand-size-field-left");
}

OLVEX_BEFORE_START(DuplicatesByHand, AddFolderOpensAtTheFolderTheExplorerShowsSelected)
{
    for (const char* folder : {"/opened", "/selected"})
        WriteTextFile(home + folder + "/file.txt", "x\n");
    StartInDuplicatesMode(home);
}

// The folder picker of "Add folder" opens at the folder selected in the
// explorer, not at the one opened there last: taken as it opens, that folder
// is the one added.
TEST(DuplicatesByHand, AddFolderOpensAtTheFolderTheExplorerShowsSelected)
{
    Person person;
    person.Click(person.Find("Olvex", "opened"));
    person.Key("Right");
    ASSERT_TRUE(person.Find("Olvex", "file.txt").Found()) << person.Screenshot("DuplicatesByHand-explorer-not-opened");
    person.Click(person.Find("Olvex", "selected"));
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_ADD_FOLDER); }));
    ASSERT_TRUE(person.WaitForWindow("Select a folder")) << person.Screenshot("DuplicatesByHand-no-picker");
    person.Screenshot("DuplicatesByHand-picker");
    person.Key("Return");
    ASSERT_TRUE(person.WaitUntilGone("Select a folder"));
    EXPECT_TRUE(Eventually([] { return DuplicatesPanel()->GetSearchLocationList().GetPaths().size() == 1; }))
        << person.Screenshot("DuplicatesByHand-picker-added-nothing");
    EXPECT_EQ(OnMain<wxString>([] { return DuplicatesPanel()->GetSearchLocationList().GetPath(0); }).utf8_string(),
              Home() + "/selected");
}

OLVEX_BEFORE_START(DuplicatesByHand, ARightClickAfterAnAddLeavesOneRowSelected)
{
    for (const char* folder : {"/p1", "/p2", "/p3"})
        WriteTextFile(home + folder + "/file.txt", "x\n");
    StartInDuplicatesMode(home);
}

// The path list's row `row` on the screen.
olvex::test::Spot PathRow(long row)
{
    return olvex::test::Spot{OnMain<wxRect>([row] {
                                 auto* list = dynamic_cast<wxListCtrl*>(DuplicatesPanel()->GetPathList());
                                 wxRect rect;
                                 list->GetItemRect(row, rect);
                                 return wxRect(list->ClientToScreen(rect.GetTopLeft()), rect.GetSize());
                             }),
                             wxString::Format("row %ld of the path list", row)};
}

// The path list's selected rows; main thread only.
std::vector<long> SelectedPathRows()
{
    auto* list = dynamic_cast<wxListCtrl*>(DuplicatesPanel()->GetPathList());
    std::vector<long> rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
            rows.push_back(row);
    return rows;
}

// A path added while the person had picked another row: the new row alone is
// selected, and a right-click on a row then selects that row alone.
TEST(DuplicatesByHand, ARightClickAfterAnAddLeavesOneRowSelected)
{
    Person person;
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    const olvex::test::Spot entry =
        person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); });
    const auto add = [&](const std::string& folder, size_t count) {
        person.Click(entry);
        person.Type(Home() + folder);
        person.Key("Return");
        ASSERT_TRUE(Eventually([count] { return DuplicatesPanel()->GetSearchLocationList().GetPaths().size() == count; }))
            << person.Screenshot("DuplicatesByHand-not-added");
    };
    ASSERT_NO_FATAL_FAILURE(add("/p1", 1));
    ASSERT_NO_FATAL_FAILURE(add("/p2", 2));
    person.Click(PathRow(1));
    ASSERT_TRUE(Eventually([] { return SelectedPathRows() == std::vector<long>{1}; }));
    ASSERT_NO_FATAL_FAILURE(add("/p3", 3));
    EXPECT_TRUE(Eventually([] { return SelectedPathRows() == std::vector<long>{0}; }));
    person.RightClick(PathRow(1));
    EXPECT_NE(person.WaitForPopup().Find("Remove selected"), wxNOT_FOUND) << person.Screenshot("DuplicatesByHand-no-menu");
    person.Key("Escape");
    EXPECT_TRUE(Eventually([] { return SelectedPathRows() == std::vector<long>{1}; }))
        << OnMain<size_t>([] { return SelectedPathRows().size(); }) << " rows selected"
        << person.Screenshot("DuplicatesByHand-right-click-selection");
}

// The preview beside the list, where the screen shows its parts; empty
// rectangles when it is not shown.
struct PreviewOnScreen {
    wxRect output;
    wxRect list;
    wxRect header;
};

PreviewOnScreen LookAtPreview()
{
    return OnMain<PreviewOnScreen>([] {
        ovFDOutput* output = MainFrame()->GetOutputSetup()->GetDuplicatesOutput();
        wxWindow* header = output->GetPreview()->FindWindow("Header Control");
        PreviewOnScreen seen;
        seen.output = output->GetScreenRect();
        seen.list = output->GetList()->GetScreenRect();
        if (header != nullptr && header->IsShownOnScreen())
            seen.header = header->GetScreenRect();
        return seen;
    });
}

// The preview's header drawn, its title on its gradient, once the program
// has drawn what it had to: a header left undrawn stays one colour.
void ExpectPreviewHeaderDrawn(const Person& person, const std::string& after)
{
    const wxRect header = LookAtPreview().header;
    ASSERT_FALSE(header.IsEmpty()) << "no preview " << after << person.Screenshot("DuplicatesByHand-no-preview");
    EXPECT_FALSE(olvex::test::HasOneColour(person.StillPixels(header)))
        << "the preview's header is left undrawn " << after
        << person.Screenshot("DuplicatesByHand-preview-undrawn");
}

// With the preview off the list takes the output's whole width: nothing
// blank stands where the preview was.
void ExpectNoPreview()
{
    const PreviewOnScreen seen = LookAtPreview();
    EXPECT_TRUE(seen.header.IsEmpty());
    EXPECT_GE(seen.list.width, seen.output.width - 2) << "the list leaves room for no preview";
}

// The frame shows `text` within a few seconds.
bool ShowsSoon(const Person& person, const wxString& text)
{
    for (int look = 0; look < 50; ++look) {
        if (person.TextOf("Olvex").Contains(text))
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Two files of one size, each with a text of its own.
void WriteTwoOfOneSize(const std::string& home)
{
    WriteTextFile(home + "/dups/a.txt", "alpha from a\n");
    WriteTextFile(home + "/dups/b.txt", "bravo from b\n");
}

void FindTheTwoOfOneSize(Person& person)
{
    FindTwoDuplicates(person, {"Name", "Size"});
}

OLVEX_BEFORE_START(DuplicatesByHand, ThePreviewShowsTheSelectedRowsFileAndFollowsItsSwitch)
{
    WriteTwoOfOneSize(home);
}

// The mode chosen in the panel: the output shows the duplicates list and
// its preview in place of the results of find files.
TEST(DuplicatesByHand, ThePreviewShowsTheSelectedRowsFileAndFollowsItsSwitch)
{
    Person person;
    person.Click("Olvex", "Find duplicates");
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    ExpectPreviewHeaderDrawn(person, "in the mode chosen");
    ASSERT_NO_FATAL_FAILURE(FindTheTwoOfOneSize(person));
    ExpectPreviewHeaderDrawn(person, "after the search");

    // Each row's own file, in the text it holds.
    person.Click("Olvex", "a.txt");
    EXPECT_TRUE(ShowsSoon(person, "alpha from a"))
        << person.Screenshot("DuplicatesByHand-no-preview-of-a");
    person.Click("Olvex", "b.txt");
    EXPECT_TRUE(ShowsSoon(person, "bravo from b"));
    EXPECT_FALSE(person.TextOf("Olvex").Contains("alpha from a"));
    person.Screenshot("DuplicatesByHand-preview-of-b");

    person.ChooseMenu({"View", "Preview Pane"});
    ASSERT_TRUE(Eventually([] { return !ovConfig::Get()->GetFDOutputShowPreviewPane(); }));
    ExpectNoPreview();
    EXPECT_FALSE(person.TextOf("Olvex").Contains("bravo from b"));
    person.Screenshot("DuplicatesByHand-preview-off");

    person.ChooseMenu({"View", "Preview Pane"});
    ASSERT_TRUE(Eventually([] { return ovConfig::Get()->GetFDOutputShowPreviewPane(); }));
    ExpectPreviewHeaderDrawn(person, "once switched on again");
    person.Click("Olvex", "a.txt");
    EXPECT_TRUE(ShowsSoon(person, "alpha from a"));
}

// The choice of an earlier session holds at start.
OLVEX_BEFORE_START(DuplicatesByHand, APreviewSwitchedOffStaysOffAtTheNextStart)
{
    WriteTwoOfOneSize(home);
    WriteTextFile(home + "/.config/Qorsoft/Olvex/ov.conf_vol",
                  "[Settings]\nConfig Version=5\nmode=1\n[Find Duplicates]\nFDOutputShowPreviewPane=false\n");
}

TEST(DuplicatesByHand, APreviewSwitchedOffStaysOffAtTheNextStart)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(FindTheTwoOfOneSize(person));
    ExpectNoPreview();
    person.Click("Olvex", "a.txt");
    person.Screenshot("DuplicatesByHand-started-without-preview");
    EXPECT_FALSE(person.TextOf("Olvex").Contains("alpha from a"));
    person.ChooseMenu({"View", "Preview Pane"});
    ASSERT_TRUE(Eventually([] { return ovConfig::Get()->GetFDOutputShowPreviewPane(); }));
    ExpectPreviewHeaderDrawn(person, "once switched on");
}

}  // namespace
