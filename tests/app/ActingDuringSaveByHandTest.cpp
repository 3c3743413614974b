// A person who acts while the results are being saved: closes the program
// by its menu or its close box, or presses Return in "Find what". The
// program never crashes, and the file saved ends whole or keeps its older
// text under every name it has.

#include <filesystem>
#include <functional>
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
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::QuestionShown;
using olvex::test::ReadFile;
using olvex::test::SaveResultAs;
using olvex::test::ShowTheNeedles;
using olvex::test::SlowPipeReader;
using olvex::test::WriteTextFile;

constexpr int kFiles = 300;
constexpr int kLinesPerFile = 400;
const std::string kOlder = "the person's older results\n";

// Every line of every file holds "needle": the results take some seconds
// to save.
void WriteNeedles(const std::string& home, int files = kFiles, int lines = kLinesPerFile)
{
    for (int file = 0; file < files; ++file) {
        std::string content;
        for (int line = 0; line < lines; ++line)
            content += "needle " + std::to_string(file) + ":" + std::to_string(line) + " " + std::string(60, 'x') +
                       "\n";
        WriteTextFile(home + "/tree/file" + std::to_string(file) + ".txt", content);
    }
}

// The person's older results, under a second name too when `secondName`:
// such a file is written where it is.
void WriteOlderResults(const std::string& home, bool secondName)
{
    WriteTextFile(home + "/saves/results.txt", kOlder);
    if (secondName)
        std::filesystem::create_hard_link(home + "/saves/results.txt", home + "/saves/kept.txt");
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

// Searches, then Save Result onto the older results, answering Replace.
void SaveOverTheOlderResults(Person& person, const std::string& shots)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheNeedles(person, shots));
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, Home() + "/saves/results.txt", shots));
    ASSERT_TRUE(Eventually(QuestionShown)) << person.Screenshot(shots + "-no-replace-question");
    person.Key("Return");
    ASSERT_TRUE(person.WaitUntilGone("Save As")) << person.Screenshot(shots + "-save-box-stays");
}

// Waits until the program has ended; false when it still runs after `timeout`.
bool Ended(std::chrono::seconds timeout)
{
    for (auto waited = 0ms; waited < timeout; waited += 100ms) {
        if (olvex::test::ProgramHasEnded())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return olvex::test::ProgramHasEnded();
}

// Every name of the saved file holds the whole save, or all hold the older
// text; nothing else lies beside them.
void ExpectWholeOrOlder(const std::vector<std::string>& names)
{
    const std::string first = ReadFile(Home() + "/saves/" + names.front());
    EXPECT_TRUE(first == kOlder || IsWholeSave(first)) << first.size() << " bytes, neither whole nor the older text";
    for (const std::string& name : names)
        EXPECT_TRUE(ReadFile(Home() + "/saves/" + name) == first) << name << " differs from " << names.front();
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/saves"), names);
}

// File, Exit: the menu's road out.
void ChooseExit(Person& person)
{
    person.ChooseMenu({"File", "Exit"});
}

// A termination request, as the desktop sends at a log-out.
void RequestTermination(Person& /*person*/)
{
    ::kill(::getpid(), SIGTERM);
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

// The save onto a file with a second name goes on where it is once it has
// changed the file; the program ends once it is whole, saying meanwhile
// what it waits for. Ended before that, the save is given up and the file
// keeps its older text. `changed`: the person ends the program only once
// the file has changed (its size in the file manager), else at once.
void EndDuringASaveWrittenWhereItIs(Person& person, void (*end)(Person&), bool changed, const std::string& shots)
{
    ASSERT_NO_FATAL_FAILURE(SaveOverTheOlderResults(person, shots));
    if (changed) {
        ASSERT_TRUE(EventuallyHere([] { return ReadFile(Home() + "/saves/kept.txt") != kOlder; }))
            << person.Screenshot(shots + "-not-changed");
    }
    end(person);
    person.Screenshot(shots + "-closing");
    ASSERT_TRUE(Ended(200s)) << person.Screenshot(shots + "-not-ended");
    ExpectWholeOrOlder({"kept.txt", "results.txt"});
    if (changed) {
        EXPECT_TRUE(IsWholeSave(ReadFile(Home() + "/saves/kept.txt"))) << "a changed file is written to its end";
    }
}

OLVEX_BEFORE_START(ExitDuringSaveByHand, TheMenusExitLeavesASecondHardLinkWhole)
{
    WriteNeedles(home);
    WriteOlderResults(home, true);
}

TEST(ExitDuringSaveByHand, TheMenusExitLeavesASecondHardLinkWhole)
{
    Person person;
    EndDuringASaveWrittenWhereItIs(person, ChooseExit, true, "ExitDuringSave-menu");
}

OLVEX_BEFORE_START(ExitDuringSaveByHand, TheCloseBoxLeavesASecondHardLinkWhole)
{
    WriteNeedles(home);
    WriteOlderResults(home, true);
}

TEST(ExitDuringSaveByHand, TheCloseBoxLeavesASecondHardLinkWhole)
{
    Person person;
    EndDuringASaveWrittenWhereItIs(person, ClickCloseBox, false, "ExitDuringSave-close-box");
}

// A termination request ends the program once the file is whole, however
// long that takes past the request's grace; what the file holds is looked
// at from the next start, as the program ends the process itself.
OLVEX_BEFORE_START(ExitDuringSaveByHand, ATerminationRequestLeavesASecondHardLinkWhole)
{
    WriteNeedles(home);
    WriteOlderResults(home, true);
}
OLVEX_STARTS(ExitDuringSaveByHand, ATerminationRequestLeavesASecondHardLinkWhole, 2);

TEST(ExitDuringSaveByHand, ATerminationRequestLeavesASecondHardLinkWhole)
{
    Person person;
    if (olvex::test::StartNumber() == 1) {
        EndDuringASaveWrittenWhereItIs(person, RequestTermination, true, "ExitDuringSave-termination");
        return;
    }
    ExpectWholeOrOlder({"kept.txt", "results.txt"});
    EXPECT_TRUE(IsWholeSave(ReadFile(Home() + "/saves/kept.txt"))) << "a changed file is written to its end";
}

// A save that replaces its file whole is given up: the older file stays as
// it was, with nothing beside it, and the program ends without waiting for
// the save (how soon is the machine's: the bound is the other cases').
OLVEX_BEFORE_START(ExitDuringSaveByHand, AReplacedFileKeepsItsOlderText)
{
    WriteNeedles(home);
    WriteOlderResults(home, false);
}

TEST(ExitDuringSaveByHand, AReplacedFileKeepsItsOlderText)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(SaveOverTheOlderResults(person, "ExitDuringSave-replaced"));
    ChooseExit(person);
    ASSERT_TRUE(Ended(200s)) << person.Screenshot("ExitDuringSave-replaced-not-ended");
    ExpectWholeOrOlder({"results.txt"});
}

// Return in "Find what", over a word that nothing holds, while the results
// are saved starts no search, as the greyed Start starts none: the list
// keeps its rows and the save ends whole under both names.
OLVEX_BEFORE_START(SearchDuringSaveByHand, ReturnInFindWhatStartsNoSearch)
{
    WriteNeedles(home);
    WriteOlderResults(home, true);
}

TEST(SearchDuringSaveByHand, ReturnInFindWhatStartsNoSearch)
{
    Person person;
    ASSERT_NO_FATAL_FAILURE(SaveOverTheOlderResults(person, "SearchDuringSave"));
    const wxString messages = OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); });
    const auto rows = [] { return FindFilesOutput()->GetResultList(0)->GetItemCount(); };
    const std::uint64_t found = OnMain<std::uint64_t>(rows);
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "nothing holds this");
    person.Key("Return");
    person.Screenshot("SearchDuringSave-return");
    EXPECT_TRUE(EventuallyHere([] { return IsWholeSave(ReadFile(Home() + "/saves/results.txt")); }, 200s))
        << person.Screenshot("SearchDuringSave-not-whole");
    ExpectWholeOrOlder({"kept.txt", "results.txt"});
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
    ASSERT_TRUE(Eventually([] { return !MainFrame()->GetResultStore(0)->IsSaving(); }));

    SlowPipeReader reader(saves + "results.fifo");
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_NO_FATAL_FAILURE(SaveResultAs(person, saves + "results.fifo", "CommandsDuringSave"));
    if (OnMain<bool>(QuestionShown))
        person.Key("Return");  // the pipe is there: it is replaced, as the box says
    ASSERT_TRUE(person.WaitUntilGone("Save As"));
    ASSERT_TRUE(Eventually([] { return MainFrame()->GetResultStore(0)->IsSaving(); }));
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
        EXPECT_TRUE(OnMain<bool>([] { return MainFrame()->GetResultStore(0)->IsSaving(); }))
            << "the save ended before this was tried: the pipe took it too fast";
        person.Screenshot(std::string("CommandsDuringSave-") + row.name);
    }

    // Closed while the save still runs, the program waits for it.
    ChooseExit(person);
    reader.TakeTheRest();
    ASSERT_TRUE(Ended(200s)) << person.Screenshot("CommandsDuringSave-not-ended");
    EXPECT_TRUE(EventuallyHere([&] { return reader.Ended(); }));
    EXPECT_TRUE(reader.Bytes() == ReadFile(saves + "reference.txt"))
        << reader.Bytes().size() << " bytes through the pipe, " << ReadFile(saves + "reference.txt").size()
        << " saved before";
}

}  // namespace
