// A save of the results that runs out of memory part-way: one allocation of
// the result store's thread fails, as when the machine has no memory left.
// The save ends as any failed save does, told in the box every failed save
// shows; the older file stays as it was, with nothing beside it; and Start
// and Exit work at once after it.

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/main.h"
#include "QORThemes/wx/qortextctrl.h"
#include "dialogs/FWSetup.h"
#include "search/SearchResultDataStore.h"
#include "tests/app/FindFilesByHand.h"
#include "tests/support/AllocationFault.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistheaderwindow.h"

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
using olvex::test::Spot;

const std::string kOlder = "the person's older results\n";
// The allocation of the store's thread that fails: well inside the save,
// which makes some for each of its thousands of lines.
constexpr std::uint64_t kFailing = 3000;

// Where the result list's "Name" title (its column 1) is on the screen.
Spot NameTitle()
{
    return {OnMain<wxRect>([] {
                qorTreeListHeaderWindow* header = FindFilesOutput()->GetResultList(0)->GetHeaderWindow();
                const qorTreeListColumnModel& columns = header->GetModel();
                int position = 0;
                while (position < columns.GetColumnCount() && columns.GetPhysical(position) != 1)
                    ++position;
                return wxRect(header->ClientToScreen(wxPoint(columns.GetColumnStart(position), 0)),
                              wxSize(columns.GetColumnWidth(position), header->GetClientSize().y));
            }),
            "the \"Name\" title"};
}

OLVEX_BEFORE_START(SaveFailureByHand, ASaveThatRunsOutOfMemoryIsToldAndStartAndExitWorkAfterIt)
{
    olvex::test::WriteNeedleTree(home, 60, 200, "");
    olvex::test::WriteTextFile(home + "/saves/results.txt", kOlder);
}

TEST(SaveFailureByHand, ASaveThatRunsOutOfMemoryIsToldAndStartAndExitWorkAfterIt)
{
    Person person;
    const std::string shots = "SaveFailure";
    ASSERT_NO_FATAL_FAILURE(olvex::test::ShowTheNeedles(person, shots));

    // The store's thread, known by the sort that a click on a title runs
    // there.
    std::atomic<std::thread::id> storeThread;
    OnMain([&] {
        MainFrame()->GetResultStore(0)->SetSortHold([&storeThread] { storeThread = std::this_thread::get_id(); });
    });
    person.Click(NameTitle());
    ASSERT_TRUE(EventuallyHere([&] { return storeThread.load() != std::thread::id(); }))
        << person.Screenshot(shots + "-not-sorted");
    OnMain([] { MainFrame()->GetResultStore(0)->SetSortHold(nullptr); });
    ASSERT_TRUE(Eventually([] { return !MainFrame()->GetResultStore(0)->IsOperationRunning(); }));

    olvex::test::FailAllocation(storeThread, kFailing);
    const std::string path = Home() + "/saves/results.txt";
    ASSERT_NO_FATAL_FAILURE(olvex::test::SaveResultAs(person, path, shots));
    ASSERT_TRUE(Eventually(olvex::test::QuestionShown)) << person.Screenshot(shots + "-no-replace-question");
    person.Key("Return");
    const wxString told = olvex::test::ShownMessage();
    person.Screenshot(shots + "-told");
    ASSERT_GE(olvex::test::AllocationsCounted(), kFailing) << "the save ended before its allocation failed";
    olvex::test::Disarm();
    EXPECT_EQ(told, "Not able to create file\n" + wxString::FromUTF8(path) + "\n" + std::strerror(ENOMEM));
    person.Key("Return");
    EXPECT_TRUE(Eventually([] { return olvex::test::MessageOnScreen().empty(); }))
        << person.Screenshot(shots + "-box-stays");
    EXPECT_EQ(olvex::test::ReadFile(path), kOlder);
    EXPECT_EQ(olvex::test::NamesIn(Home() + "/saves"), std::vector<std::string>{"results.txt"});
    EXPECT_FALSE(OnMain<bool>(olvex::test::ResultsSaving));

    // Start searches at once, for a word one file holds, and Exit ends the
    // program.
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "needle 7:1");
    person.Click("Olvex", "Start");
    EXPECT_TRUE(Eventually([] {
        return FindFilesPanel()->IsIdle() && FindFilesPanel()->IsSearchDone() && !MainFrame()->IsSearchRunning() &&
               FindFilesOutput()->GetResultList(0)->GetItemCount() == 2;
    }, 120s)) << person.Screenshot(shots + "-no-search");
    person.ChooseMenu({"File", "Exit"});
    EXPECT_TRUE(olvex::test::WaitUntilProgramHasEnded(60s)) << person.Screenshot(shots + "-not-ended");
}

}  // namespace
