// End to end under Xvfb on the real main frame: a folder typed into the
// find-files panel, a text, Start, and the matches in the result list,
// through the frame's own engines; Pause, Continue and Cancel mid-search.

#include <set>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>

#include "QORThemes/wx/qorcombobox.h"
#include "app/AppIds.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

using olvex::test::PumpWindowsUntil;

// Drives a real main frame by sending it the events that typing, choosing a mode and pressing a
// button would send, then reads the outcome from the result store, the result list and the status
// bar. A test calls TypeFolder, ChooseMode and Start in that order and then pumps the event loop,
// since results arrive only while events are being handled.
class FindFilesFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetupConfigPaths(wxString(), wxString()); }
    void SetUp() override
    {
        // The settings go in before the frame is built, so whatever the frame reads while it is
        // constructed has these values and not those an earlier test left in the shared config.
        ovConfig* config = ovConfig::Get();
        config->SetFramesPerspective(wxString());
        config->Setmode(0);
        config->SetSearchFWPaths(wxArrayString());
        config->SetFindWhatLocationHistory(wxArrayString());
        config->SetFWFileType("*.*");
        config->SetFWUseRegex(false);
        config->SetSearchSubdirectories(true);
        config->SetSearchFileNames(1);
        config->SetSearchFolderNames(0);
        config->SetFWSendResults(0);
        // Messages land in a vector so that a test can check that none was shown. The lambda holds
        // this fixture's address, so TearDown has to take the sink away again.
        FWSetup::SetMessageSink([this](const wxString& text, const wxString&) { messages.push_back(text); });
        frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        panel = frame->GetFinderSetup()->GetFWSetup();
        PumpWindowsUntil([&] { return panel->IsShownOnScreen(); }, 5000);
    }
    void TearDown() override
    {
        FWSetup::SetMessageSink({});
        frame->Close(true);
        // Close(true) does not delete a top-level window at once; wxWidgets does that later from
        // the event loop. Waiting for the window list to empty keeps this frame from living on
        // into the next test.
        PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
    }

    // What a user does: a folder typed into "Find where" with Enter, a mode,
    // a text, and Start.
    void TypeFolder(const wxString& folder)
    {
        auto* where = panel->GetFindWhereBox();
        where->SetValue(folder);
        // Setting the value does not press Enter, so the event is built by hand and carries its
        // control, as a real one would.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, where->GetId());
        enter.SetEventObject(where);
        where->GetEventHandler()->ProcessEvent(enter);
    }
    void ChooseMode(int id)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(panel->FindWindow(id));
        // SetValue on a radio button sends no event, so the panel learns of the choice only from
        // the event below; its int of 1 is what IsChecked() reads.
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    void Press(wxButton* button)
    {
        // ProcessEvent runs the handler before it returns, which is why tests can check a button's
        // label right after a press.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void Start(const wxString& text)
    {
        panel->GetFindWhatCtrl()->ChangeValue(text);
        Press(panel->GetStartButton());
    }
    bool WaitForTheEnd()
    {
        // All three conditions must hold in the same poll: the panel idle, its search done and the
        // frame no longer searching. The result is false if that takes more than 60 seconds.
        return PumpWindowsUntil(
            [&] { return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning(); }, 60000);
    }
    std::vector<wxString> RowNames()
    {
        std::vector<wxString> names;
        qor::SearchResultDataStore* store = frame->GetResultStore(0);
        for (std::uint64_t row = 0; row < store->GetCount(); ++row) {
            SearchResultItem item;
            // A row the store cannot deliver is left out, so the result may be shorter than
            // GetCount().
            if (store->GetItem(row, item))
                names.push_back(item.GetName());
        }
        return names;
    }

    ovMain* frame = nullptr;
    FWSetup* panel = nullptr;
    std::vector<wxString> messages;
    olvex::test::TempDir tree;
};

TEST_F(FindFilesFrame, AContentSearchShowsTheMatchingLines)
{
    tree.WriteFile("notes/a.txt", "hay\na needle here\n");
    tree.WriteFile("b.txt", "only hay\n");
    TypeFolder(tree.WxPath());
    ASSERT_EQ(panel->GetSearchLocationList().GetPaths().size(), 1u) << "typed and entered";
    ChooseMode(10970);
    Start("needle");
    EXPECT_EQ(panel->GetStartButton()->GetLabel(), "&Pause");
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_TRUE(messages.empty());
    // A condition that is never true keeps the event loop running for the full 300 ms, so late
    // status updates are in before the text is read.
    PumpWindowsUntil([] { return false; }, 300);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "") << "a content search ends with an empty status";
    const std::vector<wxString> rows = RowNames();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "a.txt");
    ovListCtrlVirtual* list = frame->GetOutputSetup()->GetFindFilesOutput()->GetResultList(0);
    // The store and the list control are separate, so the list gets its own wait before its text
    // is read.
    ASSERT_TRUE(PumpWindowsUntil([&] { return list->GetRowCount() >= 1; }, 5000));
    wxString text;
    ASSERT_TRUE(list->GetAllText(text));
    // The needle stands on the second line of a.txt, hence "(2)" after the path in the expected
    // text.
    const wxString file = wxString::FromUTF8(tree / "notes/a.txt");
    EXPECT_NE(text.Find(file + "(2): a needle here"), wxNOT_FOUND) << "the matching line is in the result list: " << text;
    EXPECT_EQ(text.Find("b.txt"), wxNOT_FOUND);
    olvex::test::SaveScreenshot(frame, "find-files-frame-content-search");
}

TEST_F(FindFilesFrame, ANameSearchListsTheFilesAndItsSummary)
{
    tree.WriteFile("one.txt", "x");
    tree.WriteFile("sub/two.txt", "x");
    tree.WriteFile("three.txt", "x");
    tree.WriteFile("other.dat", "x");
    TypeFolder(tree.WxPath());
    ChooseMode(10971);
    Start("*.txt");
    std::set<wxString> statuses;
    ASSERT_TRUE(PumpWindowsUntil(
        [&] {
            // Each poll adds the current text, so the set ends up with every distinct status that
            // a poll saw, not just the last one.
            statuses.insert(frame->GetStatusBar()->GetStatusText(0));
            return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning();
        },
        60000));
    EXPECT_EQ(statuses.count("Downloading FTP paths..."), 0u) << "a local search downloads nothing";
    const std::vector<wxString> rows = RowNames();
    // Three .txt files, one of them in a subfolder, plus two closing rows make 5; other.dat does
    // not match. The count line is the second row from the end, index 5 - 2 = 3.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], "Items Found: 3 (3 files)");
    ovListCtrlVirtual* list = frame->GetOutputSetup()->GetFindFilesOutput()->GetResultList(0);
    EXPECT_EQ(list->GetRowCount(), 5u) << "the list shows the summary rows too";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
}

TEST_F(FindFilesFrame, PauseContinueAndCancelMidSearch)
{
    for (int i = 0; i < 40; ++i)
        tree.WriteFile(wxString::Format("f%02d.txt", i).ToStdString(), "x");
    TypeFolder(tree.WxPath());
    ChooseMode(10971);
    // One result at a time: the search waits for the timer to take each.
    qor::SearchManager* manager = static_cast<FindFilesHost*>(frame)->GetSearchManager();
    // Set before Start, so that the limit holds from the first match on and the search is still
    // under way when the test pauses it.
    manager->SetPendingLimit(1);
    wxButton* start = panel->GetStartButton();
    Start("*.txt");
    ASSERT_TRUE(PumpWindowsUntil([&] { return frame->GetResultStore(0)->GetCount() >= 1; }, 20000));
    // One button serves as Start, Pause and Continue; what a press does depends on the state its
    // label shows.
    Press(start);
    EXPECT_EQ(start->GetLabel(), "C&ontinue");
    EXPECT_TRUE(manager->IsPaused());
    // Counted after the pause has taken effect, so any growth in the second that follows would be
    // a result let through while paused.
    const std::uint64_t whilePaused = frame->GetResultStore(0)->GetCount();
    PumpWindowsUntil([] { return false; }, 1000);
    EXPECT_EQ(frame->GetResultStore(0)->GetCount(), whilePaused) << "nothing arrives while paused";
    Press(start);
    EXPECT_EQ(start->GetLabel(), "&Pause");
    ASSERT_TRUE(PumpWindowsUntil([&] { return frame->GetResultStore(0)->GetCount() > whilePaused; }, 20000));
    // Paused again first, so that Cancel is tried on a paused search: it must lift the pause as
    // well as end the search.
    Press(start);
    Press(panel->GetCancelButton());
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_EQ(start->GetLabel(), "&Start");
    // The closing rows come some time after Cancel returns. The size check comes first because
    // size() - 2 is unsigned and would wrap round with fewer than two rows.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] {
            const std::vector<wxString> rows = RowNames();
            return rows.size() >= 2 && rows[rows.size() - 2].StartsWith("Items Found: ");
        },
        20000));
    const std::vector<wxString> rows = RowNames();
    // A full run would give 40 files and 2 closing rows, 42 in all, so fewer rows prove the search
    // was cut short.
    EXPECT_LT(rows.size(), 42u) << "the search stopped before its end";
    EXPECT_TRUE(rows[rows.size() - 2].StartsWith("Items Found: "));
}

}  // namespace
