// A person who acts while the results are being saved: closes the program
// by its menu or its close box, asks it to end as a log-out does, presses
// Return in "Find what" or opens a dialog meanwhile. The program never
// crashes, and the file saved ends whole or keeps its older text under
// every name it has.
//
// The saves go onto a slow disk that holds them: each case first sees the
// program say that it saves, acts while the save still runs (the disk
// holds it, whatever the machine's speed), and only then lets the disk go
// on.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "QORThemes/wx/qorcombobox.h"
#include "QORThemes/wx/qortextctrl.h"
#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/app/FindFilesByHand.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/SlowPipeReader.h"
#include "tests/support/TempDir.h"
#include "search/SearchResultDataStore.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::EventuallyHere;
using olvex::test::FindFilesOutput;
using olvex::test::FindFilesPanel;
using olvex::test::Home;
using olvex::test::LogSays;
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::QuestionShown;
using olvex::test::ReadFile;
using olvex::test::ResultsSaving;
using olvex::test::SaveResultAs;
using olvex::test::ShowTheNeedles;
using olvex::test::SlowDisk;
using olvex::test::SlowPipeReader;
using olvex::test::StatusText;
using olvex::test::WriteTextFile;

constexpr int kFiles = 300;
constexpr int kLinesPerFile = 400;
const std::string kOlder = "the person's older results\n";

// Every line of every file holds "needle".
void WriteNeedles(const std::string& home, int files = kFiles, int lines = kLinesPerFile)
{
    olvex::test::WriteNeedleTree(home, files, lines, " " + std::string(60, 'x'));
}

// The disk the person saves onto, mounted over the home's "saves" folder
// before the program starts; its files lie in "saves.disk".
std::unique_ptr<SlowDisk>& TheDisk()
{
    static std::unique_ptr<SlowDisk> disk;
    return disk;
}

// What the disk holds as `name`, read past the disk.
std::string Kept(const std::string& name)
{
    return ReadFile(Home() + "/saves.disk/" + name);
}

// The person's older results on the slow disk, under a second name too when
// `secondName`: such a file is written where it is.
void PrepareTheDisk(const std::string& home, bool secondName)
{
    WriteTextFile(home + "/saves.disk/results.txt", kOlder);
    if (secondName)
        std::filesystem::create_hard_link(home + "/saves.disk/results.txt", home + "/saves.disk/kept.txt");
    TheDisk() = std::make_unique<SlowDisk>(home + "/saves", home + "/saves.disk");
}

// The whole save of `files` files of `lines` lines each: a block for each
// file and the summary, last.
bool IsWholeSave(const std::string& text, int files = kFiles, int lines = kLinesPerFile)
{
    int blocks = 0;
    for (std::size_t at = text.find("Find needle in '"); at != std::string::npos;
         at = text.find("Find needle in '", at + 1))
        ++blocks;
    const std::string summary = "Summary: Found 'needle' " + std::to_string(files * lines) + " time(s) in " +
                                std::to_string(files) + " file(s).\r\n";
    return blocks == files && text.find(summary) != std::string::npos && text.ends_with(" seconds\r\n");
}

// What the status bar says while a close waits for the save.
wxString ClosingText()
{
    return "Closing once the results are saved in " + wxString::FromUTF8(Home() + "/saves/results.txt");
}

// Searches, then Save Result onto the older results, answering Replace,
// with the disk's `gate` holding after it let `passed` by. Returns once the
// disk holds the save and the program says that it saves.
void SaveHeldByTheDisk(Person& person, SlowDisk::Gate gate, int passed, const std::string& shots)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, shots));
    TheDisk()->HoldAfter(gate, passed);
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, Home() + "/saves/results.txt", shots));
    ASSERT_TRUE(Eventually(QuestionShown)) << person.Screenshot(shots + "-no-replace-question");
    person.Key("Return");
    ASSERT_TRUE(person.WaitUntilGone("Save As")) << person.Screenshot(shots + "-save-box-stays");
    ASSERT_TRUE(TheDisk()->WaitUntilHeld()) << "the save never reached the disk";
    ASSERT_TRUE(EventuallyHere([] {
        return OnMain<bool>(ResultsSaving) && StatusText() == "Saving result...";
    })) << person.Screenshot(shots + "-not-saving");
}

// After the person acted: the save was still running then, as the disk
// still holds it.
void ExpectTheSaveStillHeld(const Person& person, const std::string& shots)
{
    EXPECT_TRUE(TheDisk()->IsHolding() && OnMain<bool>(ResultsSaving))
        << "the save ended before the person acted " << person.Screenshot(shots + "-save-over");
}

// Every name of the saved file holds `text`, and nothing else lies beside
// them on the disk.
void ExpectEveryNameHolds(const std::vector<std::string>& names, const std::function<bool(const std::string&)>& text,
                          const char* what)
{
    for (const std::string& name : names) {
        const std::string held = Kept(name);
        EXPECT_TRUE(text(held)) << name << ": " << held.size() << " bytes, not " << what;
    }
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/saves.disk"), names);
}

void ExpectWhole(const std::vector<std::string>& names)
{
    ExpectEveryNameHolds(names, [](const std::string& text) { return IsWholeSave(text); }, "the whole save");
}

void ExpectOlder(const std::vector<std::string>& names)
{
    ExpectEveryNameHolds(names, [](const std::string& text) { return text == kOlder; }, "the older text");
}

// File, Exit: the menu's road out.
void ChooseExit(Person& person)
{
    person.ChooseMenu({"File", "Exit"});
}

// The close box the window manager draws at the right of the frame's title.
void ClickCloseBox(Person& person)
{
    const wxRect framed = person.Framed("Olvex").rect;
    ASSERT_FALSE(framed.IsEmpty());
    person.Input().MoveTo(framed.GetRight() - 10, framed.y + 8);
    person.Input().Press(1);
    person.Input().Release(1);
}

// The person ends the program while the save runs; the status bar says the
// program waits for it, and it still runs once the person has acted.
void EndWhileHeld(Person& person, void (*end)(Person&), const std::string& shots)
{
    end(person);
    EXPECT_TRUE(EventuallyHere([] { return StatusText() == ClosingText(); }))
        << StatusText() << " " << person.Screenshot(shots + "-closing");
    ExpectTheSaveStillHeld(person, shots);
    EXPECT_FALSE(olvex::test::ProgramHasEnded()) << "the program went with its save running";
}

// The disk lets the save go on, and the program ends.
void LetTheDiskGoUntilTheEnd(const Person& person, const std::string& shots)
{
    TheDisk()->Release();
    ASSERT_TRUE(olvex::test::WaitUntilProgramHasEnded(200s)) << person.Screenshot(shots + "-not-ended");
}

// The save held by the disk's `gate` once it let `passed` by; the program
// ended by `end` meanwhile; then the disk lets the save go on.
void EndDuringAHeldSave(Person& person, SlowDisk::Gate gate, int passed, void (*end)(Person&),
                        const std::string& shots)
{
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, gate, passed, shots));
    EndWhileHeld(person, end, shots);
    ASSERT_NO_FATAL_FAILURE(LetTheDiskGoUntilTheEnd(person, shots));
}

// The tree of needles, and the person's older results on the slow disk.
void PrepareHeldSave(const std::string& home, bool secondName)
{
    WriteNeedles(home);
    PrepareTheDisk(home, secondName);
}

// A case whose save the slow disk holds: it cannot be tried without the
// disk, which its first start mounts.
class HeldSaveCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (olvex::test::StartNumber() == 1 && !TheDisk()->IsMounted())
            GTEST_SKIP() << TheDisk()->Reason();
    }
    Person person;
};
class ExitDuringSaveByHand : public HeldSaveCase {};
class SearchDuringSaveByHand : public HeldSaveCase {};

// A save onto a file with a second name that has changed it is written to
// its end: the program, closed by its menu meanwhile, ends once the file is
// whole under both names.
OLVEX_BEFORE_START(ExitDuringSaveByHand, TheMenusExitWaitsForASecondHardLinkChangedAndLeavesItWhole)
{
    PrepareHeldSave(home, true);
}

TEST_F(ExitDuringSaveByHand, TheMenusExitWaitsForASecondHardLinkChangedAndLeavesItWhole)
{
    const std::string shots = "ExitDuringSave-menu";
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, SlowDisk::Gate::Writes, 1, shots));
    ASSERT_NE(Kept("kept.txt"), kOlder) << "the disk took the first part: the file has changed";
    EndWhileHeld(person, ChooseExit, shots);
    ASSERT_NO_FATAL_FAILURE(LetTheDiskGoUntilTheEnd(person, shots));
    ExpectWhole({"kept.txt", "results.txt"});
}

// Closed by its close box before the save changed the file with a second
// name, the program gives the save up: the file keeps its older text under
// both names, and the program ends.
OLVEX_BEFORE_START(ExitDuringSaveByHand, TheCloseBoxBeforeASecondHardLinkChangesLeavesItsOlderText)
{
    PrepareHeldSave(home, true);
}

TEST_F(ExitDuringSaveByHand, TheCloseBoxBeforeASecondHardLinkChangesLeavesItsOlderText)
{
    // The disk holds the file's opening: nothing of it has changed.
    ASSERT_NO_FATAL_FAILURE(
        EndDuringAHeldSave(person, SlowDisk::Gate::Opens, 0, ClickCloseBox, "ExitDuringSave-close-box"));
    ExpectOlder({"kept.txt", "results.txt"});
}

// A save that replaces its file whole is given up when the program is
// closed meanwhile: the older file stays as it was, with nothing beside it.
OLVEX_BEFORE_START(ExitDuringSaveByHand, AReplacedFileKeepsItsOlderText)
{
    PrepareHeldSave(home, false);
}

TEST_F(ExitDuringSaveByHand, AReplacedFileKeepsItsOlderText)
{
    ASSERT_NO_FATAL_FAILURE(
        EndDuringAHeldSave(person, SlowDisk::Gate::Writes, 1, ChooseExit, "ExitDuringSave-replaced"));
    ExpectOlder({"results.txt"});
}

// A termination request, as the desktop sends at a log-out, while a save
// changes a file with a second name: past the request's grace the program
// says it waits for the file, and ends, without its main thread, once the
// file is whole. What the file holds is looked at from the next start, as
// the program ends the process itself.
const char kWaitedMark[] = "/termination-waited";

OLVEX_BEFORE_START(ExitDuringSaveByHand, ATerminationRequestWaitsForASecondHardLinkChangedAndLeavesItWhole)
{
    PrepareHeldSave(home, true);
}
OLVEX_STARTS(ExitDuringSaveByHand, ATerminationRequestWaitsForASecondHardLinkChangedAndLeavesItWhole, 2);

TEST_F(ExitDuringSaveByHand, ATerminationRequestWaitsForASecondHardLinkChangedAndLeavesItWhole)
{
    if (olvex::test::StartNumber() == 2) {
        EXPECT_TRUE(std::filesystem::exists(Home() + kWaitedMark)) << "the first start did not see the wait";
        ExpectWhole({"kept.txt", "results.txt"});
        return;
    }
    const std::string shots = "ExitDuringSave-termination";
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, SlowDisk::Gate::Writes, 1, shots));
    ASSERT_NE(Kept("kept.txt"), kOlder) << "the disk took the first part: the file has changed";
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(EventuallyHere([] { return LogSays("A termination request waits for a file being written where it is."); },
                               120s))
        << person.Screenshot(shots + "-no-wait");
    ASSERT_TRUE(TheDisk()->IsHolding()) << "the save ended before the grace did";
    person.Screenshot(shots + "-waiting");
    WriteTextFile(Home() + kWaitedMark, "");
    // From here the program may end the process at any moment.
    ASSERT_NO_FATAL_FAILURE(LetTheDiskGoUntilTheEnd(person, shots));
}

// A dialog the person opens while the close waits for the save (the
// Messages page's Save As) holds the program's end: once the save is over
// the program says it ends once the dialog is closed, and does so then.
OLVEX_BEFORE_START(ExitDuringSaveByHand, ADialogOpenedWhileTheCloseWaitsHoldsTheEndUntilItIsClosed)
{
    PrepareHeldSave(home, false);
}

TEST_F(ExitDuringSaveByHand, ADialogOpenedWhileTheCloseWaitsHoldsTheEndUntilItIsClosed)
{
    const std::string shots = "ExitDuringSave-dialog";
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, SlowDisk::Gate::Writes, 1, shots));
    EndWhileHeld(person, ChooseExit, shots);
    person.Click("Olvex", "Messages");
    person.ChooseMenu({"File", "Save Result"});
    ASSERT_TRUE(person.WaitForWindow("Save As")) << person.Screenshot(shots + "-no-save-dialog");
    ExpectTheSaveStillHeld(person, shots);

    TheDisk()->Release();
    EXPECT_TRUE(EventuallyHere([] { return LogSays("The program ends once its open dialog is closed."); }, 120s))
        << person.Screenshot(shots + "-not-told");
    ASSERT_TRUE(person.SeesWindow("Save As") && person.SeesWindow("Olvex") && !olvex::test::ProgramHasEnded())
        << person.Screenshot(shots + "-gone-under-the-dialog");
    EXPECT_FALSE(OnMain<bool>(ResultsSaving)) << "the save is over";
    person.Screenshot(shots + "-held");
    person.Key("Escape");
    ASSERT_TRUE(olvex::test::WaitUntilProgramHasEnded(200s)) << person.Screenshot(shots + "-not-ended");
    ExpectOlder({"results.txt"});
}

// The disk fills while the close waits for a save that has changed a file
// with a second name: the person is told that the file may now hold only
// part of the text, in the box every failed save shows, and the program
// ends once the box is answered.
OLVEX_BEFORE_START(ExitDuringSaveByHand, ASaveThatFailsWhileTheCloseWaitsIsToldBeforeTheEnd)
{
    PrepareHeldSave(home, true);
}

TEST_F(ExitDuringSaveByHand, ASaveThatFailsWhileTheCloseWaitsIsToldBeforeTheEnd)
{
    const std::string shots = "ExitDuringSave-failed";
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, SlowDisk::Gate::Writes, 1, shots));
    EndWhileHeld(person, ChooseExit, shots);
    TheDisk()->Fail(SlowDisk::Gate::Writes, ENOSPC);
    const wxString told = olvex::test::ShownMessage();
    person.Screenshot(shots + "-told");
    EXPECT_EQ(told, "Not able to create file\n" + wxString::FromUTF8(Home() + "/saves/results.txt") + "\n" +
                        std::strerror(ENOSPC) + "\nThe file may now hold only part of the text.");
    EXPECT_TRUE(person.SeesWindow("Olvex") && !olvex::test::ProgramHasEnded()) << "the program went before telling";
    person.Key("Return");
    ASSERT_TRUE(olvex::test::WaitUntilProgramHasEnded(200s)) << person.Screenshot(shots + "-not-ended");
}

// Return in "Find what", over a word that nothing holds, while the results
// are saved starts no search, as the greyed Start starts none: the list
// keeps its rows and the save ends whole under both names.
OLVEX_BEFORE_START(SearchDuringSaveByHand, ReturnInFindWhatStartsNoSearch)
{
    PrepareHeldSave(home, true);
}

TEST_F(SearchDuringSaveByHand, ReturnInFindWhatStartsNoSearch)
{
    const std::string shots = "SearchDuringSave";
    ASSERT_NO_FATAL_FAILURE(SaveHeldByTheDisk(person, SlowDisk::Gate::Writes, 1, shots));
    const wxString messages = OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); });
    const auto rows = [] { return FindFilesOutput()->GetResultList(0)->GetItemCount(); };
    const std::uint64_t found = OnMain<std::uint64_t>(rows);
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "nothing holds this");
    person.Key("Return");
    person.Screenshot(shots + "-return");
    ExpectTheSaveStillHeld(person, shots);
    TheDisk()->Release();
    EXPECT_TRUE(Eventually([] { return !ResultsSaving(); }, 120s))
        << person.Screenshot(shots + "-not-saved");
    ExpectWhole({"kept.txt", "results.txt"});
    EXPECT_TRUE(OnMain<bool>([] { return FindFilesPanel()->IsIdle(); }));
    EXPECT_EQ(OnMain<std::uint64_t>(rows), found) << "the list keeps its rows";
    EXPECT_EQ(OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); }), messages)
        << "no search was started";
}

constexpr int kTableFiles = 200;
constexpr int kTableLines = 100;

// The results are saved into a named pipe that takes them slowly: the save
// runs while the person tries, once each, what the program offers them
// meanwhile. None starts a search, empties the list or mixes into the
// save; the save ends whole, and File, Exit during it ends the program once
// it has.
OLVEX_BEFORE_START(CommandsDuringSaveByHand, NothingThePersonDoesCutsTheSave)
{
    WriteNeedles(home, kTableFiles, kTableLines);
    WriteTextFile(home + "/dups/one/twin.txt", "twin\n");
    WriteTextFile(home + "/dups/two/twin.txt", "twin\n");
    std::filesystem::create_directories(home + "/saves");
    ASSERT_EQ(::mkfifo((home + "/saves/results.fifo").c_str(), 0600), 0);
}

TEST(CommandsDuringSaveByHand, NothingThePersonDoesCutsTheSave)
{
    Person person;
    const std::string saves = Home() + "/saves/";
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, "CommandsDuringSave"));
    // What the whole save holds, saved first where nothing is done meanwhile.
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, saves + "reference.txt", "CommandsDuringSave-reference"));
    ASSERT_TRUE(EventuallyHere([&] { return IsWholeSave(ReadFile(saves + "reference.txt"), kTableFiles, kTableLines); },
                               120s));
    ASSERT_TRUE(Eventually([] { return !ResultsSaving(); }));

    SlowPipeReader reader(saves + "results.fifo");
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, saves + "results.fifo", "CommandsDuringSave"));
    if (OnMain<bool>(QuestionShown))
        person.Key("Return");  // the pipe is there: it is replaced, as the box says
    ASSERT_TRUE(person.WaitUntilGone("Save As"));
    ASSERT_TRUE(Eventually(ResultsSaving));
    const wxString messages = OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); });
    const auto noSearch = [&] {
        EXPECT_TRUE(OnMain<bool>([] { return FindFilesPanel()->IsIdle(); }));
        EXPECT_EQ(OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); }), messages)
            << "no search was started";
    };
    const auto resultRows = [] { return OnMain<std::uint64_t>([] { return FindFilesOutput()->GetResultList(0)->GetItemCount(); }); };
    const std::uint64_t rows = resultRows();

    const struct {
        const char* name;
        std::function<void()> act;
    } table[] = {
        {"Return in Find what, over a word nothing holds",
         [&] {
             person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "nothing holds this");
             person.Key("Return");
             noSearch();
         }},
        {"Return in Ignore subdirectories",
         [&] {
             person.Click(person.FieldAfter("Olvex", "Ignore subdirectories:"));
             person.Key("Return");
             noSearch();
         }},
        {"a folder typed into Find where, and Return",
         [&] {
             person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhereBox(); }), Home() + "/dups");
             person.Key("Return");
             EXPECT_TRUE(Eventually([] { return FindFilesPanel()->GetSearchLocationList().GetPaths().size() == 2; }));
             noSearch();
         }},
        {"the greyed Start",
         [&] {
             person.Click("Olvex", "Start");
             noSearch();
         }},
        {"File: Save Result, Print Result and Print Preview greyed",
         [&] {
             for (const char* entry : {"Save Result", "Print Result", "Print Preview"}) {
                 EXPECT_THROW(person.ChooseMenu({"File", entry}), std::runtime_error) << entry;
                 person.Key("Escape");
                 person.Key("Escape");
             }
         }},
        {"the result list's menu: Clear output greyed",
         [&] {
             person.RightClick(person.Find("Olvex", "Summary"));
             EXPECT_THROW(person.ChoosePopup({"Clear output"}), std::runtime_error);
             person.Key("Escape");
             EXPECT_TRUE(EventuallyHere([&] { return person.ShownPopups().empty(); }));
         }},
        {"the toolbar's Expand all and Collapse all",
         [&] {
             const auto expanded = [] { return FindFilesOutput()->GetResultList(0)->CanCollapseAll(); };
             person.Click(person.Tool(ID_EXPAND_ALL));
             EXPECT_TRUE(Eventually(expanded)) << person.Screenshot("CommandsDuringSave-not-expanded");
             person.Click(person.Tool(ID_COLLAPSE_ALL));
             EXPECT_TRUE(Eventually([&] { return !expanded(); }));
         }},
        {"the Messages page saved onto the file being saved",
         [&] {
             person.Click("Olvex", "Messages");
             ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, saves + "results.fifo", "CommandsDuringSave-messages"));
             if (OnMain<bool>(QuestionShown))
                 person.Key("Return");
             EXPECT_TRUE(person.WaitForWindow("Olvex") && person.Find("Olvex", "Device or resource busy").Found())
                 << person.Screenshot("CommandsDuringSave-messages-not-refused");
             person.Click("Olvex", "OK");
         }},
        {"the Messages page's Print Preview",
         [&] {
             person.ChooseMenu({"File", "Print Preview"});
             ASSERT_TRUE(person.WaitForWindow("Print Preview")) << person.Screenshot("CommandsDuringSave-no-preview");
             person.Click("Print Preview", "Close");
             EXPECT_TRUE(person.WaitUntilGone("Print Preview"));
             person.Click("Olvex", "Results 1");
         }},
        {"Mode: Find Duplicates, a search and its list saved, then Find Files",
         [&] {
             person.ChooseMenu({"Mode", "Find Duplicates"});
             person.Click(person.Where([] {
                 return MainFrame()->GetFinderSetup()->GetFDSetup()->FindWindow(FDSetup::ID_PATH_ENTRY);
             }));
             person.Type(Home() + "/dups");
             person.Key("Return");
             person.Click("Olvex", "Start");
             EXPECT_TRUE(Eventually([] {
                 return !MainFrame()->IsSearchRunning() &&
                        MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
             }, 60s)) << person.Screenshot("CommandsDuringSave-no-duplicates");
             ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, saves + "duplicates.txt", "CommandsDuringSave-duplicates"));
             EXPECT_TRUE(EventuallyHere([&] { return ReadFile(saves + "duplicates.txt").find("twin.txt") != std::string::npos; }));
             person.ChooseMenu({"Mode", "Find Files"});
             noSearch();
         }},
        {"View: Output Window, twice",
         [&] {
             person.ChooseMenu({"View", "Output Window"});
             person.ChooseMenu({"View", "Output Window"});
             EXPECT_TRUE(person.Find("Olvex", "Summary").Found());
         }},
        {"the explorer's Add directory to Find Locations",
         [&] {
             person.RightClick(person.Find("Olvex", "saves"));
             person.ChoosePopup({"Add directory to Find Locations"});
             EXPECT_TRUE(Eventually([] { return FindFilesPanel()->GetSearchLocationList().GetPaths().size() == 3; }));
             noSearch();
         }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(resultRows(), rows) << "the list keeps its rows";
        EXPECT_TRUE(OnMain<bool>(ResultsSaving))
            << "the save ended before this was tried: the pipe took it too fast";
        person.Screenshot(std::string("CommandsDuringSave-") + row.name);
    }

    // Closed while the save still runs, the program waits for it.
    ChooseExit(person);
    reader.TakeTheRest();
    ASSERT_TRUE(olvex::test::WaitUntilProgramHasEnded(200s)) << person.Screenshot("CommandsDuringSave-not-ended");
    EXPECT_TRUE(EventuallyHere([&] { return reader.Ended(); }));
    EXPECT_TRUE(reader.Bytes() == ReadFile(saves + "reference.txt"))
        << reader.Bytes().size() << " bytes through the pipe, " << ReadFile(saves + "reference.txt").size()
        << " saved before";
}

}  // namespace
