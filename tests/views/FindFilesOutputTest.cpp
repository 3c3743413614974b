// End to end under Xvfb: a real find-in-files search fills the main frame's
// kind of result store, the find-files output shows its rows and messages,
// a header click sorts them both ways and the results text is copied.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "FindWhat/OutputWindowMessage.h"
#include "search/SearchEvent.h"
#include "Net/manager/NetworkManager.h"
#include "tests/FindWhat/FindInFilesRig.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"
#include "tests/views/OutputWindow.h"
#include "util/ClipboardText.h"
#include "views/ovMessageCtrlVirtual.h"

namespace olvex::test {

namespace {

// Stands in for the main frame: counts finished searches and hands message
// lines and notices to the output's message list, as the frame does.
class Frame : public wxEvtHandler {
public:
    // Both handlers run on the thread that pumps window events, so the count and the output
    // pointer are read and changed without a lock.
    Frame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent&) { ++finished; });
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            // The event carries a bare pointer that this handler takes over, so the message is
            // freed on both ways out, including the early return while no output is attached.
            std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
            if (output == nullptr)
                return;
            // A read error arrives as a notice with the path in Text and becomes one message. The
            // message's own Lines are passed on as well, along with their records, since the
            // notebook decides by the record whether a line belongs in the list.
            if (message->Flags == OUTPUT_NOTICE && message->Value == NOTICE_READ_ERROR)
                output->AddMessage("Unable to read " + message->Text);
            for (const OUTWINSTRUCT& line : message->Lines)
                output->GetNotebook()->AddMessage(line.text, &line);
        });
    }
    // Grows by one for each finished search and is not reset, so a waiter compares it with a value
    // read beforehand.
    int finished = 0;
    ovFWOutput* output = nullptr;
};

class ScreenshotFindFilesOutput : public ::testing::Test {
protected:
    ScreenshotFindFilesOutput()
    {
        m_settings->SetFWSearchCriteria(0);
        m_settings->SetFWFileType("*.*");
        m_settings->SetSearchSubdirectories(true);
        m_settings->SetFWScrollOutput(false);
    }

    // Runs one search over the temporary tree and returns once the frame has counted its end. The
    // fatal assertion leaves this function alone, so the test itself carries on after a timeout.
    void Find(const wxString& text)
    {
        m_settings->SetFindWhat(text);
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(m_tree.WxPath());
        // Read before the search starts, otherwise a quick finish could already be in the count
        // and the wait would never end.
        const int before = m_frame.finished;
        m_rig.broker->StartSearch(request);
        ASSERT_TRUE(PumpWindowsUntil([&] { return m_frame.finished > before; }, 30000));
    }
    // Names in the store's present order, which a sort changes. The summary is an item of the
    // store too and is left out.
    std::vector<wxString> FileNames()
    {
        std::vector<wxString> names;
        for (std::uint64_t p = 0; p < m_first.GetCount(); ++p) {
            SearchResultItem item;
            if (m_first.GetItem(p, item) && !item.Summary)
                names.push_back(item.GetName());
        }
        return names;
    }

    TestSettings m_settings;
    qor::NetworkManager m_net{qor::NetManagerConfig()};
    TempDir m_tree;
    Frame m_frame;
    FindInFilesRig m_rig{&m_frame, &m_net};
    qor::SearchResultDataStore& m_first = m_rig.first;
};

TEST_F(ScreenshotFindFilesOutput, FindFilesOutputOfAFindInFilesSearch)
{
    m_tree.WriteFile("beta.txt", "hay\na needle here\nhay\nneedle again\n");
    m_tree.WriteFile("alpha.txt", "needle first\n");
    m_tree.WriteFile("sub/gamma.txt", "no match\nthird needle\n");
    m_tree.WriteFile("none.txt", "nothing here\n");
    // A link to a target that does not exist cannot be opened, so the search reports a read error
    // for it, checked on the Messages page below.
    std::filesystem::create_symlink(m_tree / "missing-target", m_tree / "broken.txt");

    OutputWindow window(&m_first);
    ovFWOutput* output = window.output;
    output->SetDataStore(1, &m_rig.second);
    m_frame.output = output;
    ovListCtrlVirtual* list = window.list;

    // The timer carries rows from the store to the list while the search runs. It is stopped
    // before the map is rebuilt by hand, so that no tick changes the rows between the checks.
    list->StartRefreshTimer();
    Find("needle");
    ASSERT_TRUE(PumpWindowsUntil([&] { return list->GetRowCount() >= 4; }, 5000)) << "the timer brings the rows";
    list->StopRefreshTimer();
    ASSERT_TRUE(list->RebuildRowMap());
    list->ShowFinishedResults();
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 0) << "without \"FWScrollOutput\" the first row";
    // Header clicks are ignored until results are marked present, so this has to come before the
    // sorting below.
    list->SetResultsPresent(true);
    list->ExpandAll();
    m_settings->SetFWScrollOutput(true);
    list->ShowFinishedResults();
    const int current = list->GetMainWindow()->GetCurrentRow();
    OutputRow row;
    EXPECT_GT(current, 0) << "with it a file row further down";
    ASSERT_TRUE(list->GetRow(current, row));
    EXPECT_TRUE(row.IsItemRow());

    // Three files and the summary, with their lines.
    const auto firstName = [&] {
        list->PrepareRows(0, list->GetRowCount() - 1);
        return list->GetCellText(0, RC_NAME);
    };
    // The order in which the search finds files is not fixed, so the first row is compared with
    // the store's first name and not with a literal one.
    const std::vector<wxString> found = FileNames();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(list->GetItemCount(), 4u);
    EXPECT_EQ(list->GetRowCount(), 4 + 4 + 2) << "4 match lines and 2 summary lines";
    EXPECT_EQ(firstName(), found[0]);
    ASSERT_TRUE(PumpWindowsUntil([&] { return output->GetPageItemCount(2) > 0; }, 5000));
    EXPECT_TRUE(output->GetNotebook()->GetMessageList()->GetLine(0).EndsWith("broken.txt"));

    // A header click sorts by name, the next one the other way.
    const auto clickName = [&] {
        // The argument is a horizontal position: 100 lies past the first column, 20 wide, and
        // inside the name column, 240 wide. The sort goes on after the click returns, hence the
        // wait for the busy state to end.
        window.ClickHeader(100);
        return PumpWindowsUntil([&] { return !list->IsBusy(); }, 20000);
    };
    ASSERT_TRUE(clickName());
    EXPECT_EQ(FileNames(), (std::vector<wxString>{"alpha.txt", "beta.txt", "gamma.txt"}));
    EXPECT_EQ(firstName(), "alpha.txt");
    ASSERT_TRUE(clickName());
    EXPECT_EQ(FileNames(), (std::vector<wxString>{"gamma.txt", "beta.txt", "alpha.txt"}));
    EXPECT_EQ(firstName(), "gamma.txt");

    // The results text, as the copy command takes it, on the clipboard.
    wxString text;
    ASSERT_TRUE(list->GetAllText(text));
    const wxString gamma = wxString::FromUTF8((m_tree / "sub/gamma.txt").c_str());
    EXPECT_TRUE(text.StartsWith("Find needle in '" + gamma + "':\r\n    " + gamma + "(2): third needle\r\n")) << text;
    EXPECT_NE(text.Find("Summary: Found 'needle' 4 time(s) in 3 file(s).\r\n"), wxNOT_FOUND) << text;
    // The clipboard is shared by the whole display, so the lock is taken before the copy and held
    // past the read back.
    ClipboardLock clipboardLock;
    ASSERT_TRUE(CopyTextToClipboard(text));
    EXPECT_EQ(ClipboardText(), text);

    // Gives the layout time to show more than three rows. The result is not checked, so a timeout
    // affects just the pictures.
    PumpWindowsUntil([&] { return list->GetMainWindow()->GetRowsPerPage() > 3; }, 5000);
    SaveScreenshot(window.frame, "FindFilesOutput");
    SaveThemedScreenshots(window.frame, "FindFilesOutput");
    output->SetSelection(2);
    SaveScreenshot(window.frame, "FindFilesOutputMessages");
    // The window is a local and dies before the fixture's frame, which must not keep a pointer to
    // its output.
    m_frame.output = nullptr;
}

}  // namespace
}  // namespace olvex::test
