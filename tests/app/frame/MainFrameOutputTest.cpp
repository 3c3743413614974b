#include "app/frame/main.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include "app/AppIds.h"
#include "FindWhat/FindBroker.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "app/frame/WxFrameDialogs.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchRequest.h"
#include "search/SearchResultDataStore.h"
#include "tests/app/frame/FirstRowSelected.h"
#include "tests/app/frame/PreviewFrames.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SharedClipboard.h"
#include "tests/support/SlowPipeReader.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/PrintPreviewFrame.h"
#include "views/Printout.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

using olvex::test::ClipboardText;
using olvex::test::ClosePreviewFrames;
using olvex::test::CountPreviewFrames;
using olvex::test::PumpWindowsUntil;

// What the frame asked the user; every question is answered No.
struct DialogLog {
    // Message boxes and write failures land in this one list in the order they came, so a test can
    // check both the count and the text.
    std::vector<wxString> messages;
    // Handed back whenever the frame asks for a save path; it stays empty unless a test fills it.
    wxString savePath;
    // Looks at the frame while a message box would be open.
    std::function<void()> whileShown;
};

// Takes the place of the modal dialogs, which would otherwise hold up a test with nobody there to
// answer. The frame owns this object, the test keeps its own reference to the log, so the log can
// still be read once the frame is gone.
class RecordingDialogs : public FrameDialogs {
public:
    explicit RecordingDialogs(std::shared_ptr<DialogLog> log) : m_log(std::move(log)) {}
    int MessageBox(const wxString& text, const wxString&, long) override
    {
        // The text is noted before the callback runs, so the callback already finds its own
        // message in the log.
        m_log->messages.push_back(text);
        if (m_log->whileShown)
            m_log->whileShown();
        // A close that asks about a busy remote connection is refused by this answer; the test of
        // the closing frame counts on it.
        return wxNO;
    }
    wxString AskSavePath(const wxString&) override { return m_log->savePath; }
    void TellWriteFailure(const wxString& text, const wxString&) override { m_log->messages.push_back(text); }

private:
    std::shared_ptr<DialogLog> m_log;
};

// A frame that notes, when it hands itself to be destroyed, whether every
// worker thread has ended. It counts its close passes, and may have a remote
// connection busy, as the close asks.
class ClosingFrame : public ovMain {
public:
    ClosingFrame()
        : ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1000, 700),
                 wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU)
    {
    }
    // Both pointers lead to flags in the fixture, because the frame can be gone by the time a test
    // reads them. They must be set before the frame can close, as CloseWindow writes through them
    // unchecked.
    bool* closed = nullptr;
    bool* workersEnded = nullptr;
    // Goes up by one each time the close asks the stores to give up their work, so a test can tell
    // that a waiting close really came round again.
    int closePasses = 0;
    bool remoteBusy = false;

protected:
    bool AbortStoreOperations() override
    {
        ++closePasses;
        return ovMain::AbortStoreOperations();
    }
    bool IsRemoteBusy() override { return remoteBusy || ovMain::IsRemoteBusy(); }
    // The broker and both stores are asked before the base class closes the window, while they can
    // still be reached through the frame. The closed flag is set just before that call too, so a
    // wait on it can end a moment before the window itself is deleted.
    void CloseWindow() override
    {
        *workersEnded = GetFindBroker()->IsThreadEnded() && GetResultStore(0)->IsShutdownComplete() &&
                        GetResultStore(1)->IsShutdownComplete();
        *closed = true;
        ovMain::CloseWindow();
    }
};

// Each test gets a fresh frame, log and folder. The frame pointer is good only while the closed
// flag is false.
class FrameOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetupConfigPaths(wxString(), wxString()); }
    // The settings outlive a single test, so those that matter here are put back before the frame
    // is built. With an empty perspective the frame opens in its built-in layout, whatever an
    // earlier test stored.
    void SetUp() override
    {
        ovConfig* config = ovConfig::Get();
        config->SetFramesPerspective(wxString());
        config->Setmode(0);
        config->SetFWSearchCriteria(0);
        config->SetFWFileType("*.*");
        config->SetSearchSubdirectories(true);
        config->SetFindWhat("needle");
        config->SetFWSendResults(0);
        // A plain pointer, because a top-level window deletes itself after its close; a smart
        // pointer would delete it a second time.
        frame = new ClosingFrame;
        frame->closed = &closed;
        frame->workersEnded = &workersEnded;
        frame->SetDialogs(std::make_unique<RecordingDialogs>(log));
        frame->Show();
    }
    // Previews go first, then the frame unless the test has closed it already. The wait matters:
    // the frame writes to the closed flag and to workersEnded, so it must not outlive the fixture
    // that holds them.
    void TearDown() override
    {
        ClosePreviewFrames();
        if (!closed) {
            frame->Close(true);
            EXPECT_TRUE(PumpWindowsUntil([&] { return closed; }, 60000));
        }
        // The condition is never true, so this simply lets the event loop run for its 50
        // milliseconds and finish what is still queued.
        PumpWindowsUntil([] { return false; }, 50);
    }
    // Runs a find-in-files search for "needle" over `folder` to its end.
    void Search(const wxString& folder)
    {
        // Only starts the search; callers wait for IsSearchRunning to turn false. The running flag
        // is set before BeginSearch, so such a wait cannot pass before the search has begun. The
        // request carries just the kind and the folder; the text comes from the settings made in
        // SetUp.
        frame->GetResultStore(0)->EnableContentMode();
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(folder);
        frame->SetSearchRunning(true);
        frame->BeginSearch(request);
    }
    ovFWOutput* Output() { return frame->GetOutputSetup()->GetFindFilesOutput(); }

    std::shared_ptr<DialogLog> log = std::make_shared<DialogLog>();
    ClosingFrame* frame = nullptr;
    bool closed = false;
    bool workersEnded = false;
    olvex::test::TempDir tree;
};

// One file with a match and one that cannot be read give a single run both results and an error
// notice, so the way to the list and the way to the Messages page are checked together.
TEST_F(FrameOutput, ARealSearchReachesTheMessagesPage)
{
    tree.WriteFile("plain.txt", "hay\na needle here\n");
    // A link to a target that does not exist fails to open for every user, whereas taking away the
    // read permission would not stop a test run as root.
    std::filesystem::create_symlink(tree / "missing-target", tree / "broken.txt");
    Search(tree.WxPath());
    // The end of the search and the filling of the store are waited for together, as the one does
    // not promise the other.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return !frame->IsSearchRunning() && frame->GetResultStore(0)->GetCount() >= 2; }, 60000));
    const wxString error = "Error reading file '" + wxString::FromUTF8(tree / "broken.txt") + "'!!!";
    EXPECT_TRUE(PumpWindowsUntil([&] { return Output()->GetMessagesText().Contains(error); }, 10000))
        << Output()->GetMessagesText();
    // Events still in the queue may change the page, so they are handled before the selection is
    // read.
    ASSERT_TRUE(PumpWindowsUntil([] { return !wxTheApp->HasPendingEvents(); }, 10000));
    EXPECT_EQ(Output()->GetSelection(), ovFWOutput::kMessagesPage) << "a notice shows the Messages page";
    EXPECT_GE(frame->GetResultStore(0)->GetCount(), 2u) << "the found file and the summary";
    EXPECT_TRUE(frame->GetPaneManager().GetPane("Find_What").IsShown());

    // The results go to the clipboard through the copy commands; without a
    // current row the copy of one file's results leaves the clipboard alone.
    olvex::test::ClipboardLock clipboardLock;
    WxTextClipboard clipboard;
    // A marker text: as long as it can be read back, no copy has touched the clipboard.
    ASSERT_TRUE(clipboard.SetText("kept"));
    Output()->GetNotebook()->SetSelection(0);
    EXPECT_FALSE(frame->CopyFileResults());
    EXPECT_EQ(ClipboardText(), "kept");
    wxCommandEvent copyAll(wxEVT_MENU, 10022);
    frame->ProcessWindowEvent(copyAll);
    const wxString copied = ClipboardText();
    // The copied text may hold more than this file's two lines, so the parts are searched for
    // instead of comparing the whole.
    EXPECT_NE(copied.find("Find needle in '" + wxString::FromUTF8(tree / "plain.txt") + "':\r\n"), wxString::npos)
        << copied;
    EXPECT_NE(copied.find("(2): a needle here\r\n"), wxString::npos) << copied;

    // Selected lines: those of the current row's file, never the summary's.
    ovListCtrlVirtual* list = Output()->GetResultList(0);
    ASSERT_TRUE(olvex::test::SelectFirstRow(*list));
    list->SelectRow(2, true, false);
    wxCommandEvent copyLines(wxEVT_MENU, 10031);
    frame->ProcessWindowEvent(copyLines);
    const wxString plain = wxString::FromUTF8(tree / "plain.txt");
    // Compared whole this time: a contribution from the row added to the selection would make the
    // text longer than these two lines.
    EXPECT_EQ(ClipboardText().ToStdString(),
              ("Find needle in '" + plain + "':\r\n    " + plain + "(2): a needle here\r\n").ToStdString());

    // The frame's own request for "Ready" travels the same road.
    frame->GetStatusBar()->SetStatusText("busy", 0);
    // The field was set to "busy" first, so the "Ready" waited for can only come after this
    // request.
    frame->PostOutputRequest(OUTPUT_READY, "not shown");
    EXPECT_TRUE(PumpWindowsUntil([&] { return frame->GetStatusBar()->GetStatusText(0) == "Ready"; }, 5000));
}

// Closes the frame while a search is held in the middle. Close returns false as long as the close
// is put off, and the frame goes by itself once its threads have ended.
TEST_F(FrameOutput, ClosingDuringARunningSearchEndsWithEveryThreadJoined)
{
    for (int i = 0; i < 200; ++i)
        tree.WriteFile("f" + std::to_string(i) + ".txt", "needle\n");
    // A paused search stays running whatever the machine's speed.
    frame->GetFindBroker()->Pause();
    Search(tree.WxPath());
    ASSERT_TRUE(PumpWindowsUntil([&] { return frame->GetFindBroker()->IsSearching(); }, 10000));
    EXPECT_FALSE(frame->Close(false)) << "the first pass waits for the workers";
    EXPECT_FALSE(closed);
    frame->Close(false);  // a second click while the threads stop
    ASSERT_TRUE(PumpWindowsUntil([&] { return closed; }, 60000));
    EXPECT_TRUE(workersEnded);
    EXPECT_TRUE(log->messages.empty()) << "no remote connection: no question";
    // SetUp emptied this setting, so any text in it was written during the close.
    EXPECT_FALSE(ovConfig::Get()->GetFramesPerspective().empty()) << "the layout was stored on the way";
}

// The answer to a save that ended (here the box that tells of its failure)
// is given before the frame goes: a close that comes while that answer is
// still due waits for it, though every worker has ended.
TEST_F(FrameOutput, ACloseWaitsForTheAnswerToASaveThatEnded)
{
    qor::SearchManager* manager = static_cast<FindFilesHost*>(frame)->GetSearchManager();
    // Every worker is stopped and waited for first. After that the save's answer is the one thing
    // left that the close can be waiting for.
    frame->GetFindBroker()->Shutdown();
    manager->Shutdown();
    for (int page : {0, 1})
        frame->GetResultStore(page)->Shutdown();
    ASSERT_TRUE(PumpWindowsUntil(
        [&] {
            return frame->GetFindBroker()->IsThreadEnded() && manager->IsThreadEnded() &&
                   frame->GetResultStore(0)->IsShutdownComplete() && frame->GetResultStore(1)->IsShutdownComplete();
        },
        60000));

    // The save's end, as its store hands it to the find-files panel.
    const wxString path = wxString::FromUTF8(tree / "saved.txt");
    // The event is built by hand, since the stores are shut down by now: the store as its object,
    // the path as its string, and a failed outcome with the "no space left" error.
    qor::PayloadEvent saved(qorEVT_SEARCH, qor::SEARCH_EVENT_SAVE_DONE);
    saved.SetEventObject(frame->GetResultStore(0));
    saved.SetString(path);
    qor::SetSaveOutcome(saved, platform::WriteOutcome{false, ENOSPC, true});
    // Handled on the spot, so the panel knows of the failed save before the next line tries to
    // close. The message itself is still to come, as the refused close shows.
    frame->GetFinderSetup()->GetFWSetup()->ProcessWindowEvent(saved);
    EXPECT_FALSE(frame->Close(false)) << "the frame went with the answer still due";
    EXPECT_FALSE(closed);

    ASSERT_TRUE(PumpWindowsUntil([&] { return closed; }, 60000));
    ASSERT_EQ(log->messages.size(), 1u);
    // Only the start is compared; what follows the path's line is left open.
    EXPECT_TRUE(log->messages[0].StartsWith("Not able to create file\n" + path + "\n")) << log->messages[0];
}

// Copies from an empty pane first, then with two messages. CopyMessages reports true even with
// nothing to copy, the two others report false, and in all three cases the marker text stays.
TEST_F(FrameOutput, CopiesLeaveTheClipboardAloneWhenNothingWasRead)
{
    olvex::test::ClipboardLock clipboardLock;
    WxTextClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("kept"));
    EXPECT_EQ(ClipboardText(), "kept");
    EXPECT_TRUE(frame->CopyMessages());
    EXPECT_FALSE(frame->CopySelectedMessageLines());
    EXPECT_FALSE(frame->CopyFileResults());
    EXPECT_EQ(ClipboardText(), "kept");

    Output()->AddMessage("first message");
    Output()->AddMessage("second message");
    wxCommandEvent copy(wxEVT_MENU, 10001);
    frame->ProcessWindowEvent(copy);
    // Each message ends in a carriage return and line feed, the last one too.
    EXPECT_EQ(ClipboardText(), "first message\r\nsecond message\r\n");
    EXPECT_TRUE(frame->CopyResultsToClipboard(6)) << "an unknown variant does nothing";
}

// Counts on a machine without a printer. The messages are written to the print file and printed
// within the call, with no store involved, so there is nothing to pump for before the checks.
TEST_F(FrameOutput, PrintingTheMessagesWithoutAPrinterReportsTheProblem)
{
    Output()->AddMessage("a line to print");
    Output()->GetNotebook()->SetSelection(ovFWOutput::kMessagesPage);
    frame->PrintResults(false);
    // The name is appended directly, so the folder returned here has to end in a separator.
    const wxString file = ovConfig::GetSessionTempDir(true) + "PrintPreview.txt";
    EXPECT_EQ(olvex::test::ReadFile(file.utf8_string()), "a line to print\r\n");
    EXPECT_EQ(frame->GetPendingPrintAction(), ovMain::PRINT_NONE) << "the message page prints at once";
    ASSERT_EQ(log->messages.size(), 1u);
    EXPECT_EQ(log->messages[0], "There was a problem printing.\nPerhaps your current printer is not set correctly?");
}

// A result page is written by its store in the background, so the preview command only leaves a
// pending action behind, and the store's completion carries it out once.
TEST_F(FrameOutput, AResultPagePrintsOnceItsStoreHasWrittenTheFile)
{
    tree.WriteFile("plain.txt", "a needle here\n");
    Search(tree.WxPath());
    ASSERT_TRUE(PumpWindowsUntil([&] { return !frame->IsSearchRunning(); }, 60000));
    Output()->GetNotebook()->SetSelection(0);
    wxCommandEvent preview(wxEVT_MENU, ID_FILE_PRINT_PREVIEW);
    frame->ProcessWindowEvent(preview);
    EXPECT_EQ(frame->GetPendingPrintAction(), ovMain::PRINT_PREVIEW) << "waits for the store";
    // With a print backend a preview window opens, without one a message is logged. The sum is 1
    // either way, so the test holds on both kinds of machine.
    auto previews = [&] { return CountPreviewFrames() + static_cast<int>(log->messages.size()); };
    ASSERT_TRUE(PumpWindowsUntil([&] { return previews() == 1; }, 30000));
    EXPECT_EQ(frame->GetPendingPrintAction(), ovMain::PRINT_NONE) << "the completion used the action up";

    // A later write of the store prints nothing again.
    const wxString saved = wxString::FromUTF8(tree / "saved.txt");
    // The file is in place before the store's answer comes; a print would
    // follow that answer.
    frame->GetStatusBar()->SetStatusText("before", 0);
    // An ordinary save, with no print pending. Its completion arrives like the one before, and the
    // count must stay at 1.
    frame->GetResultStore(0)->SaveResults(saved, wxString(), "needle", false, false, false);
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return wxFileExists(saved) && frame->GetStatusBar()->GetStatusText(0) == "Ready"; }, 60000));
    ASSERT_TRUE(PumpWindowsUntil([] { return !wxTheApp->HasPendingEvents(); }, 10000));
    EXPECT_EQ(previews(), 1);
}

// A print that waited for its results opens its dialog (here the message
// that there is no printer, modal as the dialog is) only once the save is
// done: the status bar and the list no longer tell of the save.
TEST_F(FrameOutput, APrintThatWaitedForTheSaveOpensWithTheSaveOver)
{
    tree.WriteFile("plain.txt", "a needle here\n");
    Search(tree.WxPath());
    ASSERT_TRUE(PumpWindowsUntil([&] { return !frame->IsSearchRunning(); }, 60000));
    Output()->GetNotebook()->SetSelection(0);
    wxString statusWhileShown;
    // Starts as true, so the false expected at the end can only come from the callback having
    // looked.
    bool savingWhileShown = true;
    log->whileShown = [&] {
        statusWhileShown = frame->GetStatusBar()->GetStatusText(0);
        savingWhileShown = static_cast<FindFilesHost*>(frame)->GetTargetResultList()->IsSaving();
    };
    frame->PrintResults(false);
    ASSERT_EQ(frame->GetPendingPrintAction(), ovMain::PRINT_PRINT);
    ASSERT_TRUE(PumpWindowsUntil([&] { return !log->messages.empty(); }, 30000));
    EXPECT_EQ(log->messages[0], "There was a problem printing.\nPerhaps your current printer is not set correctly?");
    EXPECT_EQ(statusWhileShown, "Ready");
    EXPECT_FALSE(savingWhileShown);
}

// Closed while its results are saved into a pipe that takes them slowly
// (a save that, changed already, cannot be given up), the frame waits for
// the save: its status bar reads what the close waits for, and only that,
// through the close's passes and the commands' updates, until it goes. A
// close the person keeps from going gives the save its own text back.
TEST_F(FrameOutput, AClosingFrameThatWaitsForASaveTellsOnlyThat)
{
    std::string lines;
    // 100 lines in 50 files give 5000 matches. One file's lines hold 10 x 18 + 90 x 19 = 1890
    // characters, so all of them hold 94,500, more than the 65,536 bytes a Linux pipe takes by
    // default. The save therefore cannot finish until the reader takes its share.
    for (int line = 0; line < 100; ++line)
        lines += "a needle on line " + std::to_string(line) + "\n";
    for (int file = 0; file < 50; ++file)
        tree.WriteFile("f" + std::to_string(file) + ".txt", lines);
    Search(tree.WxPath());
    ASSERT_TRUE(PumpWindowsUntil([&] { return !frame->IsSearchRunning(); }, 60000));
    Output()->GetNotebook()->SetSelection(0);
    const std::string pipe = tree / "results.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader comes before the save, because opening a named pipe for writing needs a reader at
    // the other end.
    olvex::test::SlowPipeReader reader(pipe);
    ASSERT_TRUE(reader.IsOpen());
    qor::SearchResultDataStore* store = frame->GetResultStore(0);
    store->SaveResults(wxString::FromUTF8(pipe), wxString(), "needle", false, false, false);
    // Once the first bytes have arrived the target has been changed, and from there on the close
    // has to wait for the save.
    ASSERT_TRUE(PumpWindowsUntil([&] { return !reader.Bytes().empty(); }, 60000));
    // Sends by hand the kind of update that wxWidgets sends in idle time, so each look at the
    // status bar comes after one.
    const auto updateCommands = [&] {
        wxUpdateUIEvent update(ID_CLEAR_OUTPUT);
        frame->ProcessWindowEvent(update);
    };
    const auto status = [&] { return frame->GetStatusBar()->GetStatusText(0); };
    const auto saveRuns = [&] { return store->IsSaving() && !reader.Ended(); };
    updateCommands();
    EXPECT_EQ(status(), "Saving result...");

    // A busy connection makes the close ask its question, and the recorded No keeps the frame
    // open.
    frame->remoteBusy = true;
    EXPECT_FALSE(frame->Close(false)) << "kept: the question is answered No";
    ASSERT_EQ(log->messages.size(), 1u);
    updateCommands();
    EXPECT_EQ(status(), "Saving result...");
    ASSERT_TRUE(saveRuns());
    frame->remoteBusy = false;

    const wxString closing = "Closing once the results are saved in " + wxString::FromUTF8(pipe);
    // The refused close may have counted passes of its own, so the six waited for below are
    // counted from here.
    const int passesBefore = frame->closePasses;
    EXPECT_FALSE(frame->Close(false)) << "the close waits for the save";
    int looks = 0;
    ASSERT_TRUE(PumpWindowsUntil(
        [&] {
            // The checks sit inside the condition, so they run at every turn of the loop and not
            // just at the end. They are EXPECTs because an ASSERT cannot return from a function
            // that yields a bool.
            updateCommands();
            EXPECT_TRUE(saveRuns()) << "look " << looks;
            EXPECT_EQ(status(), closing) << "look " << looks;
            ++looks;
            return frame->closePasses - passesBefore >= 6;
        },
        60000));
    EXPECT_FALSE(closed);
    reader.TakeTheRest();
    ASSERT_TRUE(PumpWindowsUntil([&] { return closed; }, 60000));
    ASSERT_TRUE(PumpWindowsUntil([&] { return reader.Ended(); }, 60000)) << "the pipe's writer has closed it";
    const std::string saved = reader.Bytes();
    int lastLines = 0;
    // This text ends each source file and occurs nowhere else in it, so 50 finds mean that the
    // last line of all 50 files came through.
    for (size_t at = saved.find("a needle on line 99"); at != std::string::npos;
         at = saved.find("a needle on line 99", at + 1))
        ++lastLines;
    EXPECT_EQ(lastLines, 50) << "the save ended whole";
}

// Returns the first preview window still in use, or null when there is none, as without a print
// backend. A closed preview can stay in the window list until it is deleted, so windows on their
// way out are passed over.
PrintPreviewFrame* OpenPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<PrintPreviewFrame*>(window); preview != nullptr && !window->IsBeingDeleted())
            return preview;
    return nullptr;
}

TEST_F(FrameOutput, APreviewShowsPageOneBeforeItCountsTheRestAndStaysAnswering)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "    /data/folder/file" + std::to_string(i) + ".txt(12): a needle in a line of text\r\n";
    const wxString path = wxString::FromUTF8(tree.WriteFile("PrintPreview.txt", text));
    frame->PrintPreview(path);
    PrintPreviewFrame* preview = OpenPreview();
    // Without a backend there is no preview to test, so the case is skipped and not failed.
    if (preview == nullptr)
        GTEST_SKIP() << "no print backend: " << (log->messages.empty() ? wxString() : log->messages[0]);
    Printout* printout = preview->PreviewPrintout();
    ASSERT_NE(printout, nullptr);
    // At the first idle time after page 1 is drawn: how far the layout is,
    // and a termination request, which must be answered while the rest of
    // the pages are counted.
    int pagesAtFirstIdle = -1;
    int pages = 0;
    bool countingWhenAsked = false;
    // Skip lets the preview's other idle handlers run as well. The handler is called again and
    // again; the -1 in pagesAtFirstIdle lets the part below run just once.
    preview->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        event.Skip();
        if (pagesAtFirstIdle >= 0 || !printout->IsPrepared())
            return;
        // Read before page 3 is asked for, as that request lays out further pages and would raise
        // the count.
        pagesAtFirstIdle = printout->GetPageCount();
        // Rounds up. With 60 lines a page, for example, (100000 + 59) / 60 gives 1667: 1666 full
        // pages and one with the last 40 lines.
        pages = (100000 + printout->GetLinesPerPage() - 1) / printout->GetLinesPerPage();
        EXPECT_TRUE(printout->HasPage(3)) << "a page asked for is laid out at once";
        countingWhenAsked = !printout->IsLaidOut();
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        // Queued, not handled here, so the idle handler is finished before the program starts to
        // close the windows around it.
        frame->GetEventHandler()->AddPendingEvent(exit);
    });
    EXPECT_TRUE(PumpWindowsUntil([&] { return closed; }, 60000)) << "the termination request was answered";
    EXPECT_GE(pagesAtFirstIdle, 1);
    EXPECT_LT(pagesAtFirstIdle, pages / 2) << "page 1 came before the rest were counted";
    EXPECT_TRUE(countingWhenAsked);
}

TEST_F(FrameOutput, APreviewCountsEveryPageInTheEnd)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "    /data/file" + std::to_string(i) + ".txt(3): a needle\r\n";
    frame->PrintPreview(wxString::FromUTF8(tree.WriteFile("PrintPreview.txt", text)));
    PrintPreviewFrame* preview = OpenPreview();
    if (preview == nullptr)
        GTEST_SKIP() << "no print backend";
    auto* printout = preview->PreviewPrintout();
    ASSERT_TRUE(PumpWindowsUntil([&] { return printout->IsPrepared() && printout->IsLaidOut(); }, 60000));
    // With 64 lines a page, for example, (3000 + 63) / 64 gives 47: 46 full pages hold 2944 lines
    // and the last holds 56.
    const int pages = (3000 + printout->GetLinesPerPage() - 1) / printout->GetLinesPerPage();
    EXPECT_EQ(printout->GetPageCount(), pages);
    EXPECT_EQ(preview->GetPreview()->GetMaxPage(), pages) << "the last page offered is the real last";
    EXPECT_TRUE(printout->HasPage(pages));
    EXPECT_FALSE(printout->HasPage(pages + 1));
    const wxString counted = wxString::Format("Page 1 of %d", pages);
    EXPECT_TRUE(PumpWindowsUntil([&] { return preview->GetStatusBar()->GetStatusText() == counted; }, 10000))
        << preview->GetStatusBar()->GetStatusText();

    // Drawn after the count, a page tells the count, not the one known when
    // the preview opened; so does page 1 again.
    for (const int page : {pages, 1}) {
        // The preview opens on page 1, so the last page is visited first; that makes the return to
        // page 1 a real change of page.
        wxCommandEvent go(wxEVT_BUTTON, page == 1 ? wxID_PREVIEW_FIRST : wxID_PREVIEW_LAST);
        preview->GetControlBar()->ProcessWindowEvent(go);
        const wxString line = wxString::Format("Page %d of %d", page, pages);
        EXPECT_TRUE(PumpWindowsUntil([&] { return preview->GetStatusBar()->GetStatusText() == line; }, 5000))
            << preview->GetStatusBar()->GetStatusText();
    }
}

// A printout on a memory device: an A4 page at 75 dots per inch.
class PrintoutOnMemory : public ::testing::Test {
protected:
    // Goes through the steps of a print run by hand. The file and the page's measures have to be
    // set before OnPreparePrinting, which needs them for the layout. 210 by 297 mm at 75 dots per
    // inch come to 210 / 25.4 x 75 = 620 and 297 / 25.4 x 75 = 877 pixels.
    void Prepare(Printout& printout, const wxString& file)
    {
        printout.fileToPrint = file;
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(75, 75);
        printout.SetPageSizePixels(620, 877);
        printout.SetPageSizeMM(210, 297);
        printout.SetPaperRectPixels(wxRect(0, 0, 620, 877));
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        int minPage = 0;
        int maxPage = 0;
        int from = 0;
        int to = 0;
        // The four numbers are dropped; the call is made because a print run makes it, and the
        // tests read the page count afterwards.
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    }

    // Declared before the device context, which selects it on construction and, being destroyed
    // first, lets go of it in time.
    wxBitmap bitmap{620, 877};
    wxMemoryDC dc{bitmap};
    olvex::test::TempDir dir;
};

TEST_F(PrintoutOnMemory, PaginatesTheOutputAndDrawsItsPages)
{
    ovConfig::Get()->Setmode(0);
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "    /data/file" + std::to_string(i) + ".txt(3): a needle in a line of text\r\n";
    Printout printout("Printing");
    Prepare(printout, wxString::FromUTF8(dir.WriteFile("PrintPreview.txt", text)));
    ASSERT_GT(printout.GetLinesPerPage(), 1);
    EXPECT_TRUE(printout.IsLaidOut()) << "a printer is told the page count before page 1";
    const int pages = (300 + printout.GetLinesPerPage() - 1) / printout.GetLinesPerPage();
    EXPECT_EQ(printout.GetPageCount(), pages);
    EXPECT_TRUE(printout.HasPage(pages));
    EXPECT_FALSE(printout.HasPage(pages + 1));
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    EXPECT_TRUE(printout.OnPrintPage(1));
    // A page past the last is refused, which is how a print run learns that it has to stop.
    EXPECT_FALSE(printout.OnPrintPage(pages + 1));
    // The bitmap is released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 128;
    EXPECT_GT(dark, 1000) << "header, lines and footer were drawn";
}

// A file that cannot be read still makes a printout with one page, and that page prints without an
// error.
TEST_F(PrintoutOnMemory, AMissingFileIsOnePageWithoutLines)
{
    Printout printout("Printing");
    Prepare(printout, dir.WxPath() + "/none.txt");
    EXPECT_EQ(printout.GetPageCount(), 1);
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.OnPrintPage(1));
}

TEST(ScreenshotMainFrameOutput, PrintPreview)
{
    SetupConfigPaths(wxString(), wxString());
    ovConfig::Get()->Setmode(0);
    olvex::test::TempDir dir;
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += "/data/report" + std::to_string(i) + ".txt\r\n    /data/report" + std::to_string(i) +
                ".txt(12): the needle of the line\r\n";
    // A plain frame without the closing flags, so the end of this test waits for the list of
    // top-level windows to run empty instead.
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1000, 700),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    auto log = std::make_shared<DialogLog>();
    frame->SetDialogs(std::make_unique<RecordingDialogs>(log));
    frame->Show();
    frame->PrintPreview(wxString::FromUTF8(dir.WriteFile("PrintPreview.txt", text)));
    wxWindow* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window) != nullptr)
            preview = window;
    // Both outcomes count as a pass: a screenshot where a preview opened, or else exactly the one
    // message that says why it did not.
    if (preview == nullptr) {
        // Without any print backend the preview cannot be built.
        ASSERT_EQ(log->messages.size(), 1u);
        EXPECT_EQ(log->messages[0], "There was a problem previewing.\nPerhaps your current printer is not set correctly?");
    } else {
        olvex::test::SaveScreenshot(preview, "PrintPreview");
    }
    ClosePreviewFrames();
    frame->Close(true);
    PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
}

}  // namespace
