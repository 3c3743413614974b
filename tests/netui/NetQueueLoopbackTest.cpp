// The transfer queue over the network manager's own downloads from the
// loopback servers, and from a server that stalls or lists hostile names.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetTrustPrompt.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetQueueControl.h"
#include "netui/NetQueueItem.h"
#include "netui/NetRemoteQueueDialog.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/OwnNetFolder.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"
#include "util/thread.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::HostileFtpServer;
using olvex::test::LoopbackServers;
using olvex::test::PumpUntil;

// Binary mode keeps line ends as they are. A file that cannot be opened reads as empty, so a
// comparison with expected content fails instead of stopping the test.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The network manager with its real windows, its queue window open from the
// start, over the accounts given.
class NetQueueLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_netFolder.Started());
        // The SFTP server's host key is new to the test's trust file.
        qor::SetTrustPrompt([](wxWindow*, const wxString&, const wxString&, bool) { return true; });
    }

    // Kept apart from SetUp because the accounts depend on the test: a server started in the test
    // body has a port only then. A failed ASSERT in here ends Start, not the test that called it.
    void Start(const std::vector<AccountProperties>& accounts)
    {
        m_files = std::make_unique<olvex::test::AccountFiles>(accounts);
        qor::NetManagerConfig config = olvex::test::ManagerConfig(*m_files);
        config.parentWindow = m_frame;
        manager = std::make_unique<qor::NetworkManager>(config);
        ASSERT_TRUE(manager->EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        windows = host.get();
        manager->SetWindowHost(std::move(host));
        // The queue window is opened before any transfer starts, so that its control gets the
        // notices from the first one on.
        ASSERT_TRUE(manager->ShowTransferQueue(nullptr));
        // What a row showed as each of its notices came, before taking it.
        control = windows->GetQueueDialog()->GetQueueControl();
        // wxWidgets calls the handler bound last first, so this one reads the label before the
        // control applies the notice. Skip() then passes the event on; without it the rows would
        // never change. A notice that comes before its row exists is not recorded.
        control->Bind(qorEVT_NET_COMMAND, [this](qor::PayloadEvent& event) {
            if (NetQueueItem* row = control->FindRow(m_watched))
                seen.emplace_back(event.GetId(), row->GetStatusLabel()->GetLabel());
            event.Skip();
        });
    }

    void TearDown() override
    {
        // A test that failed before Start has no manager. Otherwise the windows close first, then
        // the threads end, and only then is the manager destroyed. The frame goes last, being the
        // parent window given to the manager.
        if (manager) {
            EXPECT_TRUE(manager->SaveStateAndCloseWindows());
            EXPECT_TRUE(manager->WaitForThreads(30s));
            manager.reset();
        }
        // No time is allowed here: the manager has waited for its threads, so any still registered
        // is an error.
        EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(0ms));
        qor::SetTrustPrompt(nullptr);
        m_frame->Destroy();
    }

    // A download of the manager's own, as its operations queue them.
    void Download(const wxString& accountId, const wxString& folder, const wxString& name, const std::string& local,
                  const wxString& requestId)
    {
        wxString threadId;
        // The registrant's id and the request's id together name the thread's user here, while the
        // queueing below passes them separately, as the row will carry them.
        qor::NetThreadFileBased* thread =
            manager->GetRegisteredThread(accountId, manager->GetManagerId() + requestId, threadId, true);
        ASSERT_NE(thread, nullptr);
        ASSERT_TRUE(thread->QueueDownload(folder, name, wxString::FromUTF8(local), manager->GetManagerId(),
                                          requestId, qor::NetCommandContext()));
    }

    // Rows are made when the queue notice is handled, so this pumps events until the row is there.
    // The reference is good only as long as the row is, and "Clear List" removes finished rows.
    NetQueueItem& Row(const wxString& requestId)
    {
        EXPECT_TRUE(PumpUntil([&] { return control->FindRow(requestId) != nullptr; }, 30s)) << requestId;
        return *control->FindRow(requestId);
    }
    static void Click(wxButton& button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.ProcessWindowEvent(click);
    }
    // The cast to a reference throws if the control is not a button, so a wrong id cannot pass
    // unnoticed.
    void ClearList() { Click(dynamic_cast<wxButton&>(*windows->GetQueueDialog()->FindWindow(10086))); }
    std::vector<wxString> RequestsTopDown()
    {
        std::vector<wxString> requests;
        for (NetQueueItem* row : control->GetRows())
            requests.push_back(row->Row().RequestId());
        return requests;
    }
    // Whether the notices of `id` found the row showing `status` (a beginning).
    bool SeenBefore(int id, const wxString& status)
    {
        // Looks at all the notices recorded for the watched request: one that found the row with
        // this status is enough.
        for (const auto& [seenId, text] : seen)
            if (seenId == id && text.StartsWith(status))
                return true;
        return false;
    }

    // Lists the recorded notices with the status each one found, for the message of a failed
    // check.
    wxString Seen()
    {
        wxString text;
        for (const auto& [id, status] : seen)
            text << "\n" << id << " " << status;
        return text;
    }

    // Declared first, so it is destroyed after all the other members.
    olvex::test::OwnNetFolder m_netFolder;
    olvex::test::TempDir local;
    std::unique_ptr<olvex::test::AccountFiles> m_files;
    // A plain pointer, because wxWidgets windows are deleted through Destroy(), which TearDown
    // calls.
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Main");
    std::unique_ptr<qor::NetworkManager> manager;
    NetWindows* windows = nullptr;
    NetQueueControl* control = nullptr;
    // Read again at each notice, so a test may name another request after Start.
    wxString m_watched = "download";
    std::vector<std::pair<int, wxString>> seen;
};

class NetQueueServers : public NetQueueLoopback, public ::testing::WithParamInterface<olvex::test::LoopbackServer> {};

TEST_P(NetQueueServers, ADownloadMakesOneRowThatSinksWhenCompleteAndClearListRemoves)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    olvex::test::RemoteFixture remote(GetParam(), "queue");
    // 1 << 20 is 1048576 bytes, which the row must show as "1.0 MB".
    const std::string content(1 << 20, 'q');
    remote.Write("big.bin", content);
    const LoopbackServers& servers = LoopbackServers::Get();
    const bool sftp = remote.IsSftp();
    Start({olvex::test::TestAccount("{server}", servers["FTP_USER"], servers["FTP_PASSWORD"],
                                    {{"Account Type", sftp ? "AccountTypeSFTP" : "AccountTypeFTP"},
                                     {"Protocol", GetParam().protocol},
                                     {"Port", servers[GetParam().portKey]},
                                     {"Connection Limit", "2"}})});
    // A request of another thread that stays queued, above which the download comes.
    qor::NetEventData waiting;
    waiting.RegistrantId = manager->GetManagerId();
    waiting.RequestId = "waiting";
    waiting.ItemName = "waiting.bin";
    // No transfer stands behind this notice, so nothing ever moves the row on from its waiting
    // state. It is a fixed mark against which the download's place is checked.
    olvex::test::PostAsThread(*manager, qor::NET_EVENT_TRANSFER_QUEUED, waiting);
    // Waits for this row before the download is queued, so that it is certain which of the two
    // came first.
    Row("waiting");

    Download("{server}", remote.Remote(""), "big.bin", local / "big.bin", "download");
    NetQueueItem& row = Row("download");
    // The newer request is put on top, above the one already waiting.
    EXPECT_EQ(RequestsTopDown(), (std::vector<wxString>{"download", "waiting"}));
    ASSERT_TRUE(PumpUntil([&] { return row.Row().Finished(); }, 60s)) << row.GetProgressLabel()->GetLabel();
    // Queued first, then a percent of the size the server announced, then
    // complete at the bottom.
    EXPECT_TRUE(SeenBefore(qor::NET_EVENT_TRANSFER_FINISHED, "Downloading ")) << Seen();
    // The first progress notice must find the row still at "Queued". The handler bound in Start
    // reads the label before the notice is applied, which makes that visible.
    EXPECT_TRUE(SeenBefore(qor::NET_EVENT_PROGRESS, "Queued")) << Seen();
    EXPECT_TRUE(row.GetStatusLabel()->GetLabel().StartsWith("Download Complete ")) << row.GetStatusLabel()->GetLabel();
    const wxString progress = row.GetProgressLabel()->GetLabel();
    EXPECT_TRUE(progress.StartsWith(sftp ? "1.0 MB - sftp://" : "1.0 MB - ftp://") && progress.EndsWith("/big.bin"))
        << progress;
    // Finishing moves the row below the one that still waits, so the order is now the reverse of
    // the one checked above.
    EXPECT_EQ(RequestsTopDown(), (std::vector<wxString>{"waiting", "download"}));
    EXPECT_EQ(ReadAll(local / "big.bin"), content);

    ClearList();
    // Only the finished row goes; the waiting one was never finished and stays.
    EXPECT_EQ(RequestsTopDown(), (std::vector<wxString>{"waiting"}));
}

INSTANTIATE_TEST_SUITE_P(Loopback, NetQueueServers,
                         ::testing::Values(olvex::test::kLoopbackServers[0], olvex::test::kLoopbackServers[4]));

// A server that sends half of a file and then waits.
HostileFtpServer::Script StallingServer()
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string&) -> std::optional<std::string> { return std::string(); };
    HostileFtpServer::File stalling;
    stalling.content = std::string(64 << 10, 's');
    // The server announces 131072 bytes but has only 65536 to send, so the client goes on
    // expecting the rest and the download stays running until it is cancelled.
    stalling.announced = 128 << 10;
    stalling.stall = true;
    script.files["/stall.bin"] = stalling;
    script.files["/next.txt"] = {"next", -1, false};
    return script;
}

AccountProperties HostileAccount(const HostileFtpServer& server,
                                 std::initializer_list<std::pair<const wxString, wxString>> changes = {})
{
    // The changes are applied after the defaults and replace them: {"Connection Limit", "1"}
    // overrides the "2" set here.
    AccountProperties account =
        olvex::test::TestAccount("{hostile}", "user", "password",
                                 {{"Port", wxString::Format("%d", server.Port())}, {"Connection Limit", "2"}});
    for (const auto& [key, value] : changes)
        account[key] = value;
    return account;
}

TEST_F(NetQueueLoopback, CancellingAQueuedAndARunningDownload)
{
    HostileFtpServer server(StallingServer());
    // One connection: the second download waits behind the first.
    Start({HostileAccount(server, {{"Connection Limit", "1"}})});
    // The order matters: the stalled download has to take the only connection, or the small file
    // would be fetched at once and there would be nothing waiting to cancel.
    Download("{hostile}", "/", "stall.bin", local / "stall.bin", "running");
    Download("{hostile}", "/", "next.txt", local / "next.txt", "queued");
    NetQueueItem& running = Row("running");
    NetQueueItem& queued = Row("queued");
    // The first has reached the server, which holds it half sent.
    ASSERT_TRUE(PumpUntil([&] {
        // Held in a variable so that begin() and end() belong to the same list.
        const std::vector<std::string> commands = server.Commands();
        return std::find(commands.begin(), commands.end(), "RETR stall.bin") != commands.end();
    }, 30s));
    EXPECT_EQ(queued.GetStatusLabel()->GetLabel(), "Queued");

    // A waiting request is dropped at once, and says so.
    Click(*queued.GetCancelButton());
    ASSERT_TRUE(PumpUntil([&] { return queued.GetProgressLabel()->GetLabel() == "Canceled"; }, 30s));
    EXPECT_EQ(queued.GetStatusLabel()->GetLabel(), "Canceled");
    EXPECT_FALSE(queued.GetCancelButton()->IsEnabled());
    // Cancelled is not the same as finished: the request never ran, so no end was reported for it.
    // This decides what "Clear List" does below.
    EXPECT_FALSE(queued.Row().Finished());

    // A running one stops at its next progress callback and ends as cancelled.
    Click(*running.GetCancelButton());
    ASSERT_TRUE(PumpUntil([&] { return running.Row().Finished(); }, 30s));
    EXPECT_EQ(running.GetStatusLabel()->GetLabel(), "Canceled");
    // The half that had arrived must not be left behind as a file.
    EXPECT_FALSE(std::filesystem::exists(local / "stall.bin"));
    EXPECT_FALSE(std::filesystem::exists(local / "next.txt"));
    // The second name must not appear in any command, so the request was dropped before the server
    // heard of it.
    for (const std::string& command : server.Commands())
        EXPECT_EQ(command.find("next.txt"), std::string::npos) << command;

    // The cancelled request is not finished: "Clear List" keeps it.
    ClearList();
    // The running download did report its end, so it counts as finished and its row goes, although
    // both rows read "Canceled".
    EXPECT_EQ(RequestsTopDown(), (std::vector<wxString>{"queued"}));
}

TEST_F(NetQueueLoopback, ServerNamesNeverLeaveTheLocalFolder)
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string& folder) -> std::optional<std::string> {
        // Any other folder is empty, so the search has nothing further to list.
        if (folder != "/data")
            return std::string();
        return "-rw-r--r--   1 u  g     4 Mar  5  2021 ..\r\n"
               "-rw-r--r--   1 u  g     4 Mar  5  2021 a/b\r\n"
               "-rw-r--r--   1 u  g     4 Mar  5  2021 ../escape.txt\r\n"
               "-rw-r--r--   1 u  g     4 Mar  5  2021 ../../escape2.txt\r\n"
               "-rw-r--r--   1 u  g     4 Mar  5  2021 ok.txt\r\n"
               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 ../up\r\n";
    };
    // The server has a file under each path that the hostile names lead to. A name wrongly
    // followed would therefore bring a real file, which the checks below would find, and not just
    // fail on the server.
    for (const char* path : {"/", "/data/a/b", "/data/../escape.txt", "/data/../../escape2.txt", "/data/ok.txt"})
        script.files[path] = {"data", -1, false};
    HostileFtpServer server(script);
    Start({HostileAccount(server)});
    olvex::test::NetEventRecorder search;
    // Added before the index is started, so its end cannot be missed.
    manager->AddListener(&search, {qor::NET_EVENT_INDEX_BUILT});
    m_watched = "index";

    olvex::test::TempDir outer;
    // The root lies one level down in the test's own folder, so that a file written just above the
    // root still lands where the walk below looks.
    const std::filesystem::path root = outer / "root";
    std::filesystem::create_directory(root);
    ASSERT_TRUE(manager->BuildFolderIndex(wxString::FromUTF8(root.string()), "/data", "{hostile}", true, "index",
                                          qor::NetCommandContext()));
    ASSERT_TRUE(PumpUntil([&] { return !search.Events(qor::NET_EVENT_INDEX_BUILT).empty(); }, 60s));

    // A name that is a path names no entry of the folder, nor does a file
    // named "..": each is left out and counted, and whatever the server
    // named its entries, everything written is inside the folder.
    const qor::NetEventData& built = *search.Events(qor::NET_EVENT_INDEX_BUILT).front();
    EXPECT_FALSE(built.Result);
    // The five are "..", "a/b", "../escape.txt", "../../escape2.txt" and the folder "../up". Only
    // "ok.txt" is left. Entries left out make the result false, even though the rest was fetched.
    EXPECT_EQ(built.Message, "5 entries of the folders listed have paths for names and were left out.");
    size_t inside = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outer.Path())) {
        const std::string path = entry.path().string();
        // rfind with position 0 tests for a beginning: the path has to start with that of the
        // root.
        EXPECT_EQ(path.rfind(root.string(), 0), 0u) << path;
        // Folders are not counted. The total also catches a file that stays under the root but in
        // the wrong place, such as "../escape.txt" resolved from root/data.
        inside += entry.is_regular_file() ? 1 : 0;
    }
    // Two levels above the root is outside the folder walked, so this place is looked at
    // separately.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(outer.Path()).parent_path() / "escape2.txt"));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "ok.txt"));
    EXPECT_EQ(inside, 1u);
    // The request has one row in the queue.
    EXPECT_EQ(RequestsTopDown(), (std::vector<wxString>{"index"}));
}

}  // namespace
