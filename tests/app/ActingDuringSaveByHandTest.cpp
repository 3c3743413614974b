// A person who acts while the results are being saved: closes the program
// by its menu or its close box, or presses Return in "Find what". The
// program never crashes, and the file saved ends whole or keeps its older
// text under every name it has.

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QORThemes/wx/qortextctrl.h"
#include "dialogs/FWSetup.h"
#include "tests/app/FindFilesByHand.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "views/ovFWOutput.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::EventuallyHere;
using olvex::test::FindFilesOutput;
using olvex::test::FindFilesPanel;
using olvex::test::Home;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::QuestionShown;
using olvex::test::ReadFile;
using olvex::test::SaveResultAs;
using olvex::test::ShowTheNeedles;
using olvex::test::WriteTextFile;

constexpr int kFiles = 300;
constexpr int kLinesPerFile = 400;
const std::string kOlder = "the person's older results\n";

// Every line of every file holds "needle": the results take some seconds
// to save.
void WriteNeedles(const std::string& home)
{
    for (int file = 0; file < kFiles; ++file) {
        std::string content;
        for (int line = 0; line < kLinesPerFile; ++line)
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

// The whole save: a block for each file and the summary, last.
bool IsWholeSave(const std::string& text)
{
    int blocks = 0;
    for (std::size_t at = text.find("Find needle in '"); at != std::string::npos;
         at = text.find("Find needle in '", at + 1))
        ++blocks;
    const std::string summary = "Summary: Found 'needle' " + std::to_string(kFiles * kLinesPerFile) +
                                " time(s) in " + std::to_string(kFiles) + " file(s).\r\n";
    return blocks == kFiles && text.find(summary) != std::string::npos && text.ends_with(" seconds\r\n");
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
    ASSERT_TRUE(Ended(300s)) << person.Screenshot(shots + "-not-ended");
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

// A save that replaces its file whole is given up: the older file stays as
// it was, with nothing beside it, and the program ends at once.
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
    ASSERT_TRUE(Ended(20s)) << person.Screenshot("ExitDuringSave-replaced-not-ended");
    ExpectWholeOrOlder({"results.txt"});
}

// Return in "Find what" while the results are saved starts no search, as
// the greyed Start starts none: the list keeps its rows and the save ends
// whole under both names.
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
    person.Click(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }));
    person.Key("Return");
    person.Screenshot("SearchDuringSave-return");
    EXPECT_TRUE(EventuallyHere([] { return IsWholeSave(ReadFile(Home() + "/saves/results.txt")); }, 300s))
        << person.Screenshot("SearchDuringSave-not-whole");
    ExpectWholeOrOlder({"kept.txt", "results.txt"});
    EXPECT_TRUE(OnMain<bool>([] { return FindFilesPanel()->IsIdle(); }));
    EXPECT_EQ(OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); }), messages)
        << "no search was started";
}

}  // namespace
