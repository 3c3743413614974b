#include "FindWhat/FTPSearchPathDownloader.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "tests/FindWhat/FakeNetManager.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/EventPump.h"

namespace {

using olvex::test::FakeNetManager;
using olvex::test::PumpUntil;

class RemotePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_settings->Setmode(0);
        m_settings->SetFWSearchCriteria(1);
        m_settings->SetSearchSubdirectories(false);
    }
    void TearDown() override { m_downloader.Shutdown(); }

    void Expand(wxArrayString& paths)
    {
        m_roots.clear();
        m_hadRemote = false;
        m_downloader.ExpandSearchPaths(paths, m_roots, m_hadRemote);
    }
    // Reports the build of `requestId` and waits until the downloader saw it.
    void Report(int eventId, const wxString& requestId, bool result = true, const wxString& registrant = "{manager}")
    {
        const size_t before = m_downloader.GetPendingCount();
        m_net.Report(eventId, requestId, result, registrant);
        PumpUntil([&] { return m_downloader.GetPendingCount() < before; }, std::chrono::milliseconds(200));
    }

    olvex::test::TestSettings m_settings;
    FakeNetManager m_net;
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
    const wxArrayString before = paths;
    Expand(paths);

    EXPECT_EQ(paths, before);
    ASSERT_EQ(m_roots.size(), 3u);
    for (const wxString& root : m_roots)
        EXPECT_TRUE(root.empty());
    EXPECT_FALSE(m_hadRemote);
    EXPECT_TRUE(m_downloader.IsReady());
    EXPECT_TRUE(m_net.Builds.empty());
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
    ASSERT_EQ(m_net.Builds.size(), 2u);
    const FakeNetManager::Build& folder = m_net.Builds[0];
    const FakeNetManager::Build& file = m_net.Builds[1];
    const wxString cache = ovConfig::GetSessionTempDir(true) + "FTP";
    EXPECT_TRUE(wxDirExists(cache));
    EXPECT_EQ(folder.DestFolder, cache);
    EXPECT_EQ(paths[0], cache + "/" + folder.RequestId);
    EXPECT_EQ(paths[1], "/local");
    EXPECT_EQ(paths[2], cache + "/" + file.RequestId);
    EXPECT_NE(folder.RequestId, file.RequestId);

    // A folder URL asks recursively as the setting says, without its last "/".
    EXPECT_EQ(folder.AccountId, "7");
    EXPECT_EQ(folder.RemotePath, "/pub/data");
    EXPECT_FALSE(folder.DefaultForm);
    EXPECT_TRUE(folder.Recursive);
    EXPECT_EQ(folder.ContextValue, 1);
    EXPECT_EQ(file.RemotePath, "/home/report.txt");
    EXPECT_TRUE(file.DefaultForm);

    ASSERT_EQ(m_roots.size(), 3u);
    EXPECT_EQ(m_roots[0], "ftp://anna@example.org:2121");
    EXPECT_EQ(m_roots[1], "");
    EXPECT_EQ(m_roots[2], "sftp://example.net");

    EXPECT_FALSE(m_downloader.IsReady());
    // Results of other registrants and unknown requests change nothing.
    m_net.Report(qor::NET_EVENT_INDEX_BUILT, folder.RequestId, true, "{browser window}");
    m_net.Report(qor::NET_EVENT_INDEX_BUILT, "{unknown}");
    olvex::test::PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(m_downloader.GetPendingCount(), 2u);

    // A failed build counts as finished.
    Report(qor::NET_EVENT_INDEX_BUILT, folder.RequestId, false);
    EXPECT_FALSE(m_downloader.IsReady());
    Report(qor::NET_EVENT_INDEX_BUILT, file.RequestId);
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
    EXPECT_TRUE(m_roots[0].empty());
    EXPECT_FALSE(m_net.Builds[0].Recursive);
}

TEST_F(RemotePaths, ABuildThatCannotBeQueuedIsDropped)
{
    m_net.AcceptBuilds = false;
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/pub/");
    Expand(paths);
    EXPECT_TRUE(m_hadRemote);
    EXPECT_EQ(m_net.Builds.size(), 1u);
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

    m_downloader.CancelDownloads();
    EXPECT_TRUE(m_downloader.IsReady());
    EXPECT_EQ(m_downloader.GetPendingCount(), 0u);
    ASSERT_EQ(m_net.Cancelled.size(), 2u);
    for (const FakeNetManager::Build& build : m_net.Builds)
        EXPECT_NE(std::find(m_net.Cancelled.begin(), m_net.Cancelled.end(), build.RequestId), m_net.Cancelled.end());
}

TEST_F(RemotePaths, ARequestTheNetworkLayerCancelledIsNoLongerAwaited)
{
    wxArrayString paths;
    paths.Add("QORNET::7::ftp://example.org/a/");
    paths.Add("QORNET::7::ftp://example.org/b/");
    Expand(paths);
    const wxString first = m_net.Builds[0].RequestId;
    const wxString second = m_net.Builds[1].RequestId;

    // Progress of a running build keeps it pending; an upload result drops
    // its request, and the search waits for the other one.
    m_net.Report(qor::NET_EVENT_PROGRESS, first, true);
    olvex::test::PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(m_downloader.GetPendingCount(), 2u);
    Report(qor::NET_EVENT_FOLDER_UPLOADED, first);
    EXPECT_EQ(m_downloader.GetPendingCount(), 1u);
    EXPECT_FALSE(m_downloader.IsReady());

    Report(qor::NET_EVENT_PROGRESS, second, false);
    EXPECT_EQ(m_downloader.GetPendingCount(), 0u);
    EXPECT_TRUE(m_downloader.IsReady());

    // The last pending request answered by an upload result releases the
    // search as well: nothing else would.
    paths.clear();
    paths.Add("QORNET::7::ftp://example.org/c/");
    Expand(paths);
    ASSERT_FALSE(m_downloader.IsReady());
    Report(qor::NET_EVENT_FOLDER_UPLOADED, m_net.Builds.back().RequestId);
    EXPECT_TRUE(m_downloader.IsReady());
}

TEST_F(RemotePaths, ShutdownStopsListening)
{
    EXPECT_EQ(m_net.Listeners.size(), 1u);
    m_downloader.Shutdown();
    EXPECT_TRUE(m_net.Listeners.empty());
}

}  // namespace
