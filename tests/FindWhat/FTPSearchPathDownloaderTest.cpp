/*
 * Checks how search paths of the form "QORNET::account::url" are replaced by local cache folders,
 * and how a search learns that those folders are ready. Expanding the paths queues one index build
 * per remote path with the network manager, whose fake account threads stop at a gate, so no build
 * finishes by itself. The tests then post the results as events and pump the event loop, which
 * lowers the downloader's pending count until it reports ready. Cancelling, dropped builds,
 * shutdown and the messages for incomplete searches are covered as well.
 */
#include "FindWhat/FTPSearchPathDownloader.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "FindWhat/OutputWindowMessage.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"

namespace {

using olvex::test::FakeAccount;
using olvex::test::FakeIndexBuild;
using olvex::test::PumpUntil;

// Members are destroyed in reverse order, so the downloader goes before the manager it points to,
// and the manager before the script, gate and accounts it was built with. Keep that order when
// adding members.
class RemotePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mode 0 with criteria 1 is the combination for which roots are filled in. Tests that need
        // another one change it before they expand.
        m_settings->Setmode(0);
        m_settings->SetFWSearchCriteria(1);
        m_settings->SetSearchSubdirectories(false);
        // The hook is set before any build is queued, so even the first one is held at the gate.
        m_script->hook = m_gate.Hook();
        ASSERT_TRUE(m_net.EnsureAccountsLoaded());
    }
    void TearDown() override
    {
        // The downloader stops listening first, so results of builds released by the gate no
        // longer reach it. The gate must open before the manager is destroyed, or its threads
        // would still be held there.
        m_downloader.Shutdown();
        m_gate.Open();
    }

    void Expand(wxArrayString& paths)
    {
        m_roots.clear();
        m_hadRemote = false;
        m_downloader.ExpandSearchPaths(paths, m_roots, m_hadRemote);
    }
    // Reports the build of `requestId` and waits until the downloader saw it.
    void Report(int eventId, const wxString& requestId, bool result = true, const wxString& registrant = wxString())
    {
        // A lower count is the sign that the result was handled. If it does not drop, the wait
        // ends after 200 ms without failing, so callers check the count or IsReady themselves.
        const size_t before = m_downloader.GetPendingCount();
        olvex::test::PostResult(m_net, eventId, requestId, result, registrant);
        PumpUntil([&] { return m_downloader.GetPendingCount() < before; }, std::chrono::milliseconds(200));
    }
    // The builds that reached the accounts' threads, where the gate holds them.
    std::vector<FakeIndexBuild> Builds(int count)
    {
        // Account threads write the list, so it is copied under the lock. Its order depends on
        // which thread came first.
        EXPECT_TRUE(m_gate.WaitForHeld(count));
        std::lock_guard lock(m_script->mutex);
        return m_script->indexBuilds;
    }
    // The build that `path` waits for: its folder is named by the request.
    static wxString RequestOf(const wxString& path) { return path.AfterLast('/'); }

    olvex::test::TestSettings m_settings;
    std::shared_ptr<olvex::test::FakeScript> m_script = std::make_shared<olvex::test::FakeScript>();
    // Only calls of this name are held. Held builds keep the pending count under the test's
    // control.
    olvex::test::Gate m_gate{{"BuildFolderIndex"}};
    olvex::test::AccountFiles m_accounts{{FakeAccount("7"), FakeAccount("8")}};
    qor::NetworkManager m_net{olvex::test::ManagerConfig(m_accounts), olvex::test::FakeThreads(m_script)};
    qor::FTPSearchPathDownloader m_downloader{&m_net};
    wxArrayString m_roots;
    bool m_hadRemote = false;
};

TEST_F(RemotePaths, LocalPathsAndMalformedRemoteOnesStayAsTheyAre)
{
    wxArrayString paths;
    paths.Add("/home/user/docs");
    paths.Add("/srv/QORNET::x");  // remote only at the start
    paths.Add("QORNET::no-separator");
    // Expand changes the array in place, so the comparison needs a copy.
    const wxArrayString before = paths;
    Expand(paths);

    EXPECT_EQ(paths, before);
    // There is one root for each path, empty for local ones, so both arrays can be read with the
    // same index.
    ASSERT_EQ(m_roots.size(), 3u);
    for (const wxString& root : m_roots)
        EXPECT_TRUE(root.empty());
    EXPECT_FALSE(m_hadRemote);
    EXPECT_TRUE(m_downloader.IsReady());
    EXPECT_TRUE(m_net.HasNoThreads());
}

TEST_F(RemotePaths, EachRemotePathBecomesAFolderReadyWhenEveryBuildIsReported)
{
    m_settings->SetSearchSubdirectories(true);
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://anna@example.org:2121/pub/data/");
    paths.Add("/local");
    paths.Add("QORNET::8::sftp://example.net/home/report.txt");
    Expand(paths);

    EXPECT_TRUE(m_hadRemote);
    // The two accounts build on separate threads and may arrive in either order; sorting by
    // account puts the folder request of "7" first and the file request of "8" second.
    std::vector<FakeIndexBuild> builds = Builds(2);
    ASSERT_EQ(builds.size(), 2u);
    std::sort(builds.begin(), builds.end(), [](const auto& a, const auto& b) { return a.accountId < b.accountId; });
    const FakeIndexBuild& folder = builds[0];
    const FakeIndexBuild& file = builds[1];
    ASSERT_EQ(folder.items.size(), 1u);
    ASSERT_EQ(file.items.size(), 1u);
    const wxString cache = ovConfig::GetSessionTempDir(true) + "FTP";
    EXPECT_TRUE(wxDirExists(cache));
    EXPECT_EQ(folder.localRoot, cache);
    EXPECT_EQ(folder.items[0].LocalPath, cache);
    // Both builds share the cache as local root, and the request id names the subfolder. This
    // keeps their results apart and lets RequestOf recover the id from the path.
    EXPECT_EQ(paths[0], cache + "/" + folder.requestId);
    EXPECT_EQ(paths[1], "/local");
    EXPECT_EQ(paths[2], cache + "/" + file.requestId);
    EXPECT_NE(folder.requestId, file.requestId);

    // A folder URL asks recursively as the setting says, without its last "/".
    EXPECT_EQ(folder.accountId, "7");
    EXPECT_EQ(folder.items[0].FullPath, "/pub/data");
    EXPECT_TRUE(folder.items[0].IsFolderRequest);
    EXPECT_TRUE(folder.recursive);
    EXPECT_EQ(folder.options, 1);
    EXPECT_EQ(file.accountId, "8");
    EXPECT_EQ(file.items[0].FullPath, "/home/report.txt");
    EXPECT_EQ(file.items[0].Kind, qor::FileItemTypeFile);
    // Subfolders are switched on for this test, yet a single file is never asked for recursively.
    EXPECT_FALSE(file.recursive);

    ASSERT_EQ(m_roots.size(), 3u);
    // The root keeps scheme, user and port and drops the path, so a result can be shown under its
    // remote address.
    EXPECT_EQ(m_roots[0], "ftp://anna@example.org:2121");
    EXPECT_EQ(m_roots[1], "");
    EXPECT_EQ(m_roots[2], "sftp://example.net");

    EXPECT_FALSE(m_downloader.IsReady());
    // Results of other registrants and unknown requests change nothing.
    olvex::test::PostResult(m_net, qor::NET_EVENT_INDEX_BUILT, folder.requestId, true, "{browser window}");
    olvex::test::PostResult(m_net, qor::NET_EVENT_INDEX_BUILT, "{unknown}");
    // Nothing observable should happen here, so the test pumps for a fixed time instead of waiting
    // for a condition.
    olvex::test::PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(m_downloader.GetPendingCount(), 2u);

    // A failed build counts as finished.
    Report(qor::NET_EVENT_INDEX_BUILT, folder.requestId, false);
    // One of the two builds is still open, so the search has to go on waiting.
    EXPECT_FALSE(m_downloader.IsReady());
    Report(qor::NET_EVENT_INDEX_BUILT, file.requestId);
    EXPECT_TRUE(m_downloader.IsReady());
    EXPECT_EQ(m_downloader.GetPendingCount(), 0u);
}

TEST_F(RemotePaths, RootsOnlyForAnEntryListSearchOfFindInFiles)
{
    m_settings->SetFWSearchCriteria(0);
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/pub/");
    Expand(paths);
    ASSERT_EQ(m_roots.size(), 1u);
    // With criteria 0 the path is still replaced and built; only its root stays empty.
    EXPECT_TRUE(m_roots[0].empty());
    const std::vector<FakeIndexBuild> builds = Builds(1);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_FALSE(builds[0].recursive);
}

TEST_F(RemotePaths, ABuildThatCannotBeQueuedIsDropped)
{
    // No account 9: the manager cannot queue its build.
    wxArrayString paths;
    paths.Add("QORNET::9::ftp://example.org/pub/");
    Expand(paths);
    // The path counts as remote although its build was refused. It must not stay pending, because
    // no result would ever come to release the search.
    EXPECT_TRUE(m_hadRemote);
    EXPECT_TRUE(m_net.HasNoThreads());
    EXPECT_EQ(m_downloader.GetPendingCount(), 0u);
    EXPECT_TRUE(m_downloader.IsReady());
}

TEST_F(RemotePaths, CancellingReleasesTheWaitingSearch)
{
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/a/");
    paths.Add("QORNET::7::ftp://example.org/b/");
    Expand(paths);
    ASSERT_FALSE(m_downloader.IsReady());

    // Both builds must be running before the cancel, since the check below looks for the abort
    // request on their threads.
    ASSERT_EQ(Builds(2).size(), 2u);

    m_downloader.CancelDownloads();
    // Ready at once, without pumping: cancelling clears the pending requests itself and does not
    // wait for results.
    EXPECT_TRUE(m_downloader.IsReady());
    EXPECT_EQ(m_downloader.GetPendingCount(), 0u);
    // Both running builds were told to stop.
    const std::vector<qor::NetThreadFileBased*> threads = m_net.GetAccountThreads("7");
    ASSERT_EQ(threads.size(), 2u);
    for (qor::NetThreadFileBased* thread : threads)
        EXPECT_TRUE(thread->GetProtocol()->IsAbortRequested());
}

// The message lines the downloader posts for the find-files output.
class MessageLines : public wxEvtHandler {
public:
    MessageLines()
    {
        // The handler owns the message and frees it. Lines of all messages go into one list, so
        // tests can compare text and order together.
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            const std::unique_ptr<OutputWindowMessage> message(
                static_cast<OutputWindowMessage*>(event.GetClientObject()));
            for (const OUTWINSTRUCT& line : message->Lines)
                lines.push_back(line.text);
        });
    }
    std::vector<wxString> lines;
};

// A build ends only with its own result, or with the notice that it was
// dropped from its queue before it ran; either way a build that did not see
// all it was given is told, and the search is incomplete. The aborted
// downloads of a walk's extra connections (a full disk stops them) send
// progress with a false result before the walk's own result: that is no end.
TEST_F(RemotePaths, ABuildEndsWithItsResultOrItsDropAndWhatItMissedIsTold)
{
    MessageLines messages;
    // A second downloader is needed because the fixture's one was given no receiver for messages.
    // Both listen to the same manager, but the fixture's has nothing pending here.
    qor::FTPSearchPathDownloader downloader(&m_net, &messages);
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/a/");
    paths.Add("QORNET::7::ftp://example.org/b/");
    wxArrayString roots;
    bool hadRemote = false;
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    const wxString first = RequestOf(paths[0]);
    const wxString second = RequestOf(paths[1]);
    const auto post = [&](int id, const wxString& request, bool result, bool aborted, const wxString& message) {
        qor::NetEventData data;
        // Results count only under the manager's own id; those of other registrants are ignored.
        data.RegistrantId = m_net.GetManagerId();
        data.RequestId = request;
        data.CommandCode = qor::NET_CMD_BUILD_FOLDER_INDEX;
        data.Result = result;
        data.Aborted = aborted;
        data.Message = message;
        const size_t before = downloader.GetPendingCount();
        olvex::test::PostAsThread(m_net, id, data);
        // For progress events that must not end a build, this waits the full 200 ms, which gives a
        // wrong drop of the count time to show.
        PumpUntil([&] { return downloader.GetPendingCount() < before; }, std::chrono::milliseconds(200));
    };

    const wxString full = "The local disk is full: /tmp/x could not be written (No space left on device).";
    post(qor::NET_EVENT_PROGRESS, first, true, false, wxString());
    post(qor::NET_EVENT_PROGRESS, first, false, false, wxString());
    EXPECT_EQ(downloader.GetPendingCount(), 2u);
    EXPECT_TRUE(messages.lines.empty());
    post(qor::NET_EVENT_INDEX_BUILT, first, false, false, full);
    EXPECT_EQ(downloader.GetPendingCount(), 1u);
    EXPECT_FALSE(downloader.IsReady());

    // The same event with a false result left the first build pending; the aborted flag is what
    // makes this one an end.
    post(qor::NET_EVENT_PROGRESS, second, false, true, "The request was cancelled before it ran.");
    EXPECT_TRUE(downloader.IsReady());
    // Each incomplete build is told when it ends, and the summary follows once, after the last
    // one.
    EXPECT_EQ(messages.lines,
              (std::vector<wxString>{
                  "The remote path ftp://example.org/a/ was not searched whole:\n" + full,
                  "The remote path ftp://example.org/b/ was not searched whole:\nThe request was cancelled before it "
                  "ran.",
                  "The search is incomplete: not every remote file could be searched.\nThe messages above say which "
                  "and why."}));

    // The last pending request answered by an upload result releases the
    // search as well: nothing else would.
    paths.clear();
    paths.Add("QORNET::7::ftp://example.org/c/");
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    ASSERT_FALSE(downloader.IsReady());
    post(qor::NET_EVENT_FOLDER_UPLOADED, RequestOf(paths[0]), true, false, wxString());
    EXPECT_TRUE(downloader.IsReady());
    // TearDown shuts down only the fixture's downloader, so this one is stopped here, before the
    // gate opens.
    downloader.Shutdown();
}

TEST_F(RemotePaths, ShutdownStopsListening)
{
    // TearDown calls Shutdown again, so a second call has to be harmless.
    m_downloader.Shutdown();
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/a/");
    Expand(paths);
    olvex::test::PostResult(m_net, qor::NET_EVENT_INDEX_BUILT, RequestOf(paths[0]));
    olvex::test::PumpFor(std::chrono::milliseconds(50));
    // Expanding still queues and counts the build after Shutdown, but its result is no longer
    // heard, so the count stays at one.
    EXPECT_EQ(m_downloader.GetPendingCount(), 1u);
}

}  // namespace
