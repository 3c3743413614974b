// The network manager against the loopback servers: accounts from the real
// store log in on its threads, its prompts answer the threads' questions,
// and remote search paths wait for their folder-index builds, then are
// searched as the frame searches them, through the real find broker.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/OutputWindowMessage.h"
#include "Net/manager/NetTrustPrompt.h"
#include "platform/PrivateTempFolder.h"
#include "accounts/CredentialCache.h"
#include "accounts/PasswordPrompt.h"
#include "protocols/NetLimits.h"
#include "protocols/NetStartup.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/NetTrust.h"
#include "tests/FindWhat/FindInFilesRig.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/FileSizeLimit.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/protocols/ScriptedSftpServer.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using olvex::test::LoopbackServers;
using namespace std::chrono_literals;

namespace {

// The proftpd virtual user over FTP, over SFTP, and over FTP with its
// password asked for at login.
std::vector<AccountProperties> LoopbackAccounts()
{
    const LoopbackServers& servers = LoopbackServers::Get();
    const auto account = [&](const wxString& id, const std::string& portKey, const wxString& protocol) {
        return olvex::test::TestAccount(
            id, servers["FTP_USER"], servers["FTP_PASSWORD"],
            {{"Account Type", protocol == "SFTP" ? "AccountTypeSFTP" : "AccountTypeFTP"},
             {"Protocol", protocol},
             {"Port", servers[portKey]},
             {"Connection Limit", "2"}});
    };
    AccountProperties asking = account("{ftp-asking}", "PORT_FTP", "FTP");
    asking["Password"] = "";
    asking["Save Password"] = "false";
    asking["Cache Password"] = "true";
    AccountProperties sshd = olvex::test::SshdAccount();
    sshd["Account Id"] = "{sshd}";
    sshd["Connection Limit"] = "2";
    return {account("{ftp}", "PORT_FTP", "FTP"), account("{sftp}", "PORT_SFTP", "SFTP"), asking, sshd};
}

// The URL of the loopback server on the port of `portKey`, without a path.
wxString ServerURL(const char* scheme, const std::string& portKey)
{
    return wxString(scheme) + "://127.0.0.1:" + wxString::FromUTF8(LoopbackServers::Get()[portKey]);
}

// The loopback folder of `remote` as a remote search path of `account`.
wxString RemoteSearchPath(const wxString& account, const olvex::test::RemoteFixture& remote, const char* scheme,
                          const std::string& portKey)
{
    return "QORNET::" + account + "::" + ServerURL(scheme, portKey) + remote.Remote("") + "/";
}

// The network manager over `accounts`, as the program sets it up.
class NetManagerWith : public ::testing::Test {
protected:
    explicit NetManagerWith(const std::vector<AccountProperties>& stored) : accounts(stored) {}

    void SetUp() override
    {
        ASSERT_TRUE(qor::NetInitialize(netFolder.WxPath()));
        qor::SetNetTrustFiles({wxString::FromUTF8(trust / "certificates.pem"),
                               wxString::FromUTF8(trust / "known_hosts")});
        qor::SetTrustPrompt([this](wxWindow*, const wxString& server, const wxString&, bool) {
            trusted.push_back(server);
            return true;
        });
        SetPasswordPrompt([this](wxWindow*, bool, const wxString&) {
            ++passwordsAsked;
            return wxString::FromUTF8(LoopbackServers::Get()["FTP_PASSWORD"]);
        });
        ForgetCachedPassword("{ftp-asking}");
        ASSERT_TRUE(manager.EnsureAccountsLoaded());
    }
    void TearDown() override
    {
        EXPECT_TRUE(manager.SaveStateAndCloseWindows());
        EXPECT_TRUE(manager.WaitForThreads(30s));
        // The network layer is closed only once every thread has ended. A
        // search's find thread runs detached: it leaves the system's list of
        // threads a moment after it said it ended, later on a busy machine.
        EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(10s));
        EXPECT_TRUE(qor::NetCleanup());
        qor::SetTrustPrompt(nullptr);
        SetPasswordPrompt(nullptr);
    }

    olvex::test::TestSettings settings;
    olvex::test::TempDir netFolder;
    olvex::test::TempDir trust;
    std::vector<wxString> trusted;
    int passwordsAsked = 0;
    olvex::test::AccountFiles accounts;
    qor::NetworkManager manager{olvex::test::ManagerConfig(accounts)};
};

class NetManagerLoopback : public NetManagerWith {
protected:
    NetManagerLoopback() : NetManagerWith(LoopbackAccounts()) {}

    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
        NetManagerWith::SetUp();
    }
};

TEST_F(NetManagerLoopback, AccountsFromTheStoreLogInOnTheManagersThreads)
{
    olvex::test::NetEventRecorder browser;
    manager.RegisterWindow("{browser}", &browser, {qor::AllCommandEvents});
    size_t expected = 0;
    for (const char* account : {"{ftp}", "{sftp}", "{ftp-asking}"}) {
        wxString threadId;
        qor::NetThreadFileBased* thread = manager.GetRegisteredThread(account, "{browser}", threadId, true);
        ASSERT_NE(thread, nullptr) << account;
        ASSERT_TRUE(thread->QueueConnect("{browser}", account));
        expected += 2;  // the connection notice and the command's result
        ASSERT_TRUE(PumpUntil([&] { return browser.Events(qor::NET_EVENT_CONNECT_ONLY).size() == expected / 2; }, 60s))
            << account;
        const qor::NetEventData& result = *browser.Events(qor::NET_EVENT_CONNECT_ONLY).back();
        EXPECT_TRUE(result.Result) << account << ": " << result.Message;
        EXPECT_EQ(result.RequestId, account);
    }
    // The SFTP server's new host key was put to the user once; the password
    // of the account that saves none was asked for once and kept.
    EXPECT_EQ(trusted.size(), 1u);
    EXPECT_EQ(passwordsAsked, 1);
    EXPECT_EQ(GetCachedPassword("{ftp-asking}"), wxString::FromUTF8(LoopbackServers::Get()["FTP_PASSWORD"]));
}

TEST_F(NetManagerLoopback, RemoteSearchPathsWaitForTheirBuildsAndAStopReleasesThem)
{
    // Folders of this test's own: the servers' root holds the folders of
    // every test that runs beside it.
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    const olvex::test::RemoteFixture sftp(olvex::test::kLoopbackServers[4]);
    ftp.Write("a.txt", "a\n");
    sftp.Write("hello.txt", "hello\n");
    qor::FTPSearchPathDownloader downloader(&manager);
    wxArrayString paths, roots;
    paths.Add(RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP"));
    paths.Add("QORNET::{sftp}::" + ServerURL("sftp", "PORT_SFTP") + sftp.Remote("hello.txt"));
    bool hadRemote = false;
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    ASSERT_TRUE(hadRemote);
    EXPECT_FALSE(downloader.IsReady());
    // Each build's result comes back from its account's thread through the
    // manager, which then lets the thread go.
    ASSERT_TRUE(PumpUntil([&] { return downloader.IsReady(); }, 60s));
    EXPECT_TRUE(PumpUntil([&] { return manager.HasNoThreads(); }, 30s));

    // A stop while the builds are pending releases the search at once.
    paths.clear();
    paths.Add(RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP"));
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    ASSERT_FALSE(downloader.IsReady());
    downloader.CancelDownloads();
    EXPECT_TRUE(downloader.IsReady());
    EXPECT_EQ(downloader.GetPendingCount(), 0u);
    // The cancel reaches the build on its thread, which the manager then lets go.
    EXPECT_TRUE(PumpUntil([&] { return manager.HasNoThreads(); }, 30s));
    downloader.Shutdown();
}

// Stands in for the main frame and the duplicates window.
class SearchFrame : public wxEvtHandler {
public:
    SearchFrame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent&) { ++finished; });
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            const std::unique_ptr<OutputWindowMessage> message(
                static_cast<OutputWindowMessage*>(event.GetClientObject()));
            for (const OUTWINSTRUCT& line : message->Lines)
                if ((line.flags & OUTPUT_MESSAGE_LINE) != 0)
                    messages.push_back(line.text);
        });
        Bind(EVT_DUPLICATE_RESULT, [this](qor::PayloadEvent& event) {
            const std::unique_ptr<DuplicateResultPayload> payload(
                static_cast<DuplicateResultPayload*>(event.GetClientObject()));
            duplicates.push_back(payload->Pair);
        });
    }
    // The message lines, one under the other, for a failure to show.
    wxString Shown() const { return wxJoin(wxArrayString(messages.size(), messages.data()), '\n'); }

    int finished = 0;
    std::vector<DuplicateFilePair> duplicates;
    std::vector<wxString> messages;  // the message lines of the find-files output
};

// A search over remote paths as the frame runs it: the downloader turns the
// paths into local folders, then the broker's search waits for their builds.
class RemoteSearch {
public:
    explicit RemoteSearch(qor::NetManager& manager)
        : m_downloader(&manager, &frame), m_rig(&frame, &manager, &m_downloader, &frame)
    {
    }
    ~RemoteSearch() { m_downloader.Shutdown(); }

    // Starts `request` after expanding `paths` (its remote search paths).
    void Start(SearchRequest& request, wxArrayString& paths)
    {
        wxArrayString roots;
        bool hadRemote = false;
        m_downloader.ExpandSearchPaths(paths, roots, hadRemote);
        EXPECT_TRUE(hadRemote);
        m_rig.broker->StartSearch(request);
    }
    // Starts `request` and waits until it has ended.
    bool Run(SearchRequest& request, wxArrayString& paths)
    {
        Start(request, paths);
        return PumpUntil([&] { return frame.finished == 1; }, 120s) && m_downloader.IsReady();
    }
    // Finds in files below `paths` and waits until the search has ended and
    // its last messages have come.
    bool FindInFiles(std::initializer_list<wxString> paths)
    {
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        for (const wxString& path : paths)
            request.FindInFilesPaths.Add(path);
        const bool ended = Run(request, request.FindInFilesPaths);
        PumpFor(50ms);
        return ended;
    }
    // What the frame's stop does.
    void Stop()
    {
        m_rig.broker->Cancel();
        m_downloader.CancelDownloads();
    }
    qor::SearchResultDataStore& Results() { return m_rig.first; }
    // The folder of the result stores' files.
    const std::string& StoreFolder() const { return m_rig.storeDir.Path(); }
    // The names of the files found.
    std::set<wxString> FoundNames()
    {
        const std::multiset<wxString> rows = FoundRows();
        return {rows.begin(), rows.end()};
    }
    // The names of the files found, each as often as the results list it.
    std::multiset<wxString> FoundRows()
    {
        std::multiset<wxString> names;
        for (std::uint64_t row = 0; row < Results().GetCount(); ++row) {
            SearchResultItem item;
            EXPECT_TRUE(Results().GetItem(row, item));
            if (!item.Summary)
                names.insert(item.GetName());
        }
        return names;
    }
    // The message lines that begin with `start`.
    std::vector<wxString> MessagesStartingWith(const wxString& start) const
    {
        std::vector<wxString> found;
        std::copy_if(frame.messages.begin(), frame.messages.end(), std::back_inserter(found),
                     [&](const wxString& text) { return text.StartsWith(start); });
        return found;
    }

    SearchFrame frame;

private:
    qor::FTPSearchPathDownloader m_downloader;
    olvex::test::FindInFilesRig m_rig;
};

TEST_F(NetManagerLoopback, FindInFilesOverFtpAndSftpListsEachFoundFileUnderItsRemoteURL)
{
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    const olvex::test::RemoteFixture sftp(olvex::test::kLoopbackServers[4]);
    ftp.Write("notes.txt", "hay\nremote needle here\n");
    ftp.Write("plain.txt", "hay only\n");
    ftp.MakeFolder("sub");
    ftp.Write("sub/deep.txt", "needle below\n");
    ftp.Write("a -> b.txt", "an arrow's needle\n");  // copied as "a -_ b.txt"
    sftp.Write("secure.txt", "an sftp needle\n");
    settings->SetFWSearchCriteria(0);
    settings->SetFWFileType("*.*");
    settings->SetSearchSubdirectories(true);
    settings->SetFindWhat("needle");

    RemoteSearch search(manager);
    ASSERT_TRUE(search.FindInFiles({RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP"),
                                    RemoteSearchPath("{sftp}", sftp, "sftp", "PORT_SFTP")}));

    // Each found file by its remote folder's URL and name, with its account
    // and matching lines.
    std::map<std::pair<wxString, wxString>, std::pair<wxString, std::vector<wxString>>> found;
    qor::SearchResultDataStore& results = search.Results();
    for (std::uint64_t row = 0; row < results.GetCount(); ++row) {
        SearchResultItem item;
        ASSERT_TRUE(results.GetItem(row, item));
        if (item.Summary)
            continue;
        EXPECT_EQ(item.Kind, IK_REMOTE_FILE) << item.GetFullPath();
        auto& [account, lines] = found[{item.GetRemotePath(), item.GetName()}];
        account = item.GetLocalCopyName();
        for (std::uint64_t n = 0; n < results.GetMatchCount(row); ++n) {
            wxString text;
            std::vector<int> positions;
            EXPECT_TRUE(results.GetMatch(row, n, text, positions));
            lines.push_back(text.Trim(false));
        }
    }
    // Both URLs name the path from the server's root after one slash.
    const wxString ftpFolder = ServerURL("ftp", "PORT_FTP") + ftp.Remote("") + "/";
    const wxString sftpFolder = ServerURL("sftp", "PORT_SFTP") + sftp.Remote("") + "/";
    using Found = decltype(found);
    EXPECT_EQ(found, (Found{{{ftpFolder, "notes.txt"}, {"{ftp}", {"2: remote needle here"}}},
                            {{ftpFolder, "a -> b.txt"}, {"{ftp}", {"1: an arrow's needle"}}},
                            {{ftpFolder + "sub/", "deep.txt"}, {"{ftp}", {"1: needle below"}}},
                            {{sftpFolder, "secure.txt"}, {"{sftp}", {"1: an sftp needle"}}}}));
    // Sound folders end whole.
    EXPECT_TRUE(search.frame.messages.empty()) << search.frame.Shown();
}

// A copy that cannot be written (here: a disk that takes no file past 16 KB)
// is a failure the user reads in the messages, with the file and the cause,
// and the search says it is incomplete.
TEST_F(NetManagerLoopback, ACopyThatCannotBeWrittenIsReportedAndTheSearchIsIncomplete)
{
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    ftp.Write("big.txt", "needle\n" + std::string(64 * 1024, 'x') + "\n");
    ftp.Write("small.txt", "needle\n");
    settings->SetFindWhat("needle");

    RemoteSearch search(manager);
    {
        const olvex::test::FileSizeLimit small(16 * 1024);
        ASSERT_TRUE(small.IsSet());
        ASSERT_TRUE(search.FindInFiles({RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP")}));
    }

    EXPECT_EQ(search.FoundNames(), std::set<wxString>{"small.txt"});
    const std::vector<wxString>& messages = search.frame.messages;
    const wxString copyFailed = "Could not copy the remote file " + ServerURL("ftp", "PORT_FTP") +
                                ftp.Remote("big.txt") + ": Unable to write local file: ";
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [&](const wxString& text) {
                                return text.StartsWith(copyFailed) && text.EndsWith(std::strerror(EFBIG) + wxString(")"));
                            }),
              1)
        << search.frame.Shown();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().StartsWith("The search is incomplete")) << messages.back();
}

// A remote folder that cannot be listed is a search path not searched:
// told once, with the server's reason, and the search is incomplete.
TEST_F(NetManagerLoopback, AFolderThatCannotBeListedIsToldOnce)
{
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    settings->SetFindWhat("needle");
    RemoteSearch search(manager);
    const wxString missing = ServerURL("ftp", "PORT_FTP") + ftp.Remote("missing") + "/";
    ASSERT_TRUE(search.FindInFiles({"QORNET::{ftp}::" + missing}));

    const std::vector<wxString>& messages = search.frame.messages;
    ASSERT_EQ(messages.size(), 2u) << search.frame.Shown();
    EXPECT_TRUE(messages[0].StartsWith("The remote path " + missing + " was not searched whole:\n") &&
                messages[0].length() > missing.length() + 40)
        << messages[0];
    EXPECT_TRUE(messages[1].StartsWith("The search is incomplete")) << messages[1];
}

// `accounts` once for each connection limit a search is tried at (1, 2 and
// 4), their ids followed by it ("{ftp}4").
std::vector<AccountProperties> AtConnectionLimits(const std::vector<AccountProperties>& accounts)
{
    std::vector<AccountProperties> limited;
    for (const AccountProperties& account : accounts) {
        for (const int limit : {1, 2, 4}) {
            AccountProperties copy = account;
            copy["Account Id"] = wxString::Format("%s%d", account.at("Account Id"), limit);
            copy["Connection Limit"] = wxString::Format("%d", limit);
            limited.push_back(copy);
        }
    }
    return limited;
}

// The loopback accounts over FTP, proftpd's SFTP and sshd.
std::vector<AccountProperties> FtpSftpAndSshd()
{
    std::vector<AccountProperties> accounts = LoopbackAccounts();
    std::erase_if(accounts, [](const AccountProperties& account) {
        const wxString id = account.at("Account Id");
        return id != "{ftp}" && id != "{sftp}" && id != "{sshd}";
    });
    return accounts;
}

class FullDiskSearch : public NetManagerWith {
protected:
    FullDiskSearch() : NetManagerWith(AtConnectionLimits(FtpSftpAndSshd())) {}

    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
        NetManagerWith::SetUp();
    }
};

// A full disk refuses every copy after the first, on the walk's own
// connection and on each extra one that downloads beside it: the search
// stops copying, says so once with the place and the cause, searches what
// it copied, and is incomplete. The extra connections' downloads, stopped
// at once, race with the walk's own end: the search is run again and again.
TEST_F(FullDiskSearch, AFullDiskStopsTheCopiesOnEveryConnectionAndIsToldOnce)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    constexpr size_t kFiles = 300;
    for (size_t file = 0; file < kFiles; ++file)
        folder.Write("file" + std::to_string(file) + ".txt", "needle\n" + std::string(100, 'x') + "\n");
    settings->SetFindWhat("needle");
    // The copies of a remote search land in the run's "FTP" folder.
    const wxString copies = ovConfig::GetSessionTempDir(true) + "FTP";
    ASSERT_TRUE(wxFileName::Mkdir(copies, 0700, wxPATH_MKDIR_FULL));
    // sshd serves the whole file system, proftpd its home folder.
    const struct {
        const char* account;
        wxString url;
    } routes[] = {
        {"{ftp}", ServerURL("ftp", "PORT_FTP") + folder.Remote("") + "/"},
        {"{sftp}", ServerURL("sftp", "PORT_SFTP") + folder.Remote("") + "/"},
        {"{sshd}", ServerURL("sftp", "PORT_SSHD") + wxString::FromUTF8(folder.Local("")) + "/"},
    };
    for (const auto& route : routes) {
        for (const int connections : {1, 2, 4}) {
            for (int run = 1; run <= (connections == 4 ? 20 : 5); ++run) {
                SCOPED_TRACE(wxString::Format("%s at %d connections, run %d", route.account, connections, run));
                const olvex::test::SmallDisk disk(copies.utf8_string(), 256 * 1024);
                if (!disk.IsMounted())
                    GTEST_SKIP() << disk.Reason();
                RemoteSearch search(manager);
                ASSERT_TRUE(search.FindInFiles({wxString::Format("QORNET::%s%d::%s", route.account, connections,
                                                              route.url)}));

                const size_t found = search.FoundNames().size();
                EXPECT_TRUE(found > 0 && found < kFiles) << found;
                const std::vector<wxString>& messages = search.frame.messages;
                const wxString shown = search.frame.Shown();
                // The temporary folder, whose disk is full, not the program's
                // folder or file in it that failed.
                const std::vector<wxString> full = search.MessagesStartingWith(
                    "The remote path " + route.url + " was not searched whole:\nThe disk of the temporary folder ");
                ASSERT_EQ(full.size(), 1u) << shown;
                EXPECT_EQ(full[0], "The remote path " + route.url +
                                       " was not searched whole:\nThe disk of the temporary folder is full (" +
                                       wxString(std::strerror(ENOSPC)) + ").\nTemporary folder: " +
                                       platform::GetTempFolder() +
                                       "\nCopying stopped; what was copied before is kept.\nFree room on that disk "
                                       "and try again.");
                EXPECT_EQ(messages.size(), 2u) << shown;
                ASSERT_FALSE(messages.empty());
                ASSERT_TRUE(messages.back().StartsWith("The search is incomplete")) << shown;
            }
        }
    }
}

// A server whose /data holds a file that comes at once and one that
// trickles in, a byte every 0.4 s: above the low-speed limit.
struct TricklingServer {
    static olvex::test::HostileFtpServer::Script Script()
    {
        olvex::test::HostileFtpServer::Script script;
        script.listing = [](const std::string& folder) -> std::optional<std::string> {
            if (folder != "/data")
                return std::string();
            return "-rw-r--r--   1 u  g     7 Mar  5  2021 fast.txt\r\n"
                   "-rw-r--r--   1 u  g  1000 Mar  5  2021 slow.txt\r\n";
        };
        script.files["/data/fast.txt"] = {"needle\n"};
        script.files["/data/slow.txt"].content = "needle\n" + std::string(993, 's');
        script.files["/data/slow.txt"].trickle = 400ms;
        return script;
    }
    olvex::test::HostileFtpServer server{Script()};
};

class TricklingSearch : public TricklingServer, public NetManagerWith {
protected:
    TricklingSearch()
        : NetManagerWith({olvex::test::TestAccount("{trickling}", "user", "password",
                                                   {{"Port", wxString::Format("%d", server.Port())},
                                                    {"Connection Limit", "1"}})})
    {
    }
    void TearDown() override
    {
        NetManagerWith::TearDown();
        qor::SetNetLimits(qor::NetLimits());
    }
};

// The search's own time bound covers the downloads it makes: it ends there,
// keeps what was copied, names the bound and the setting that raises it,
// and is incomplete.
TEST_F(TricklingSearch, ATricklingDownloadEndsTheSearchAtItsWalkBound)
{
    qor::NetLimits limits;
    limits.folderWalkSeconds = 3;
    qor::SetNetLimits(limits);
    settings->SetFindWhat("needle");
    RemoteSearch search(manager);
    const wxString folder = wxString::Format("ftp://127.0.0.1:%d/data/", server.Port());
    ASSERT_TRUE(search.FindInFiles({"QORNET::{trickling}::" + folder}));

    EXPECT_EQ(search.FoundNames(), std::set<wxString>{"fast.txt"});
    const wxString bound = "The remote path " + folder +
                           " was not searched whole:\nThe folder walk stopped at its time limit of 3 seconds; what "
                           "it found before is kept. A larger limit in seconds can be set as \"Folder Walk Time "
                           "Limit\" under [Software\\Qorsoft\\Olvex\\Network] in the registry file.";
    EXPECT_EQ(search.MessagesStartingWith(bound).size(), 1u)
        << search.frame.Shown();
    EXPECT_EQ(search.MessagesStartingWith("Could not").size(), 0u);
    ASSERT_FALSE(search.frame.messages.empty());
    EXPECT_TRUE(search.frame.messages.back().StartsWith("The search is incomplete")) << search.frame.messages.back();
}

// A server that ends its listing's lines with LF alone, and a folder of
// six files and one whose name ends in CR, as a script with Windows line
// ends makes them. It serves several connections of one account at once.
struct LfListingServer {
    static olvex::test::HostileFtpServer::Script Script()
    {
        olvex::test::HostileFtpServer::Script script;
        script.concurrent = true;
        std::string listing;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "notes.txt\r", "d.txt", "e.txt", "f.txt"}) {
            listing += std::string("-rw-r--r--   1 u  g     7 Mar  5  2021 ") + name + "\n";
            script.files[std::string("/data/") + name] = {"needle\n"};
        }
        script.listing = [listing](const std::string& folder) -> std::optional<std::string> {
            return folder == "/data" ? listing : std::string();
        };
        return script;
    }
    olvex::test::HostileFtpServer server{Script()};
};

class LfListingSearch : public LfListingServer, public NetManagerWith {
protected:
    LfListingSearch()
        : NetManagerWith(AtConnectionLimits({olvex::test::TestAccount(
              "{lf}", "user", "password", {{"Port", wxString::Format("%d", server.Port())}})}))
    {
    }
};

// The name that ends in CR costs its own row only: every other file is
// searched, and the search says what it left out and that it is incomplete.
TEST_F(LfListingSearch, ANameEndingInCrAmongLinesEndedByLfCostsOnlyItsOwnRow)
{
    settings->SetFindWhat("needle");
    const wxString folder = wxString::Format("ftp://127.0.0.1:%d/data/", server.Port());
    for (const char* connections : {"1", "2", "4"}) {
        for (int run = 1; run <= 5; ++run) {
            SCOPED_TRACE(wxString::Format("%s connections, run %d", connections, run));
            RemoteSearch search(manager);
            ASSERT_TRUE(search.FindInFiles({"QORNET::{lf}" + wxString(connections) + "::" + folder}));
            EXPECT_EQ(search.FoundNames(), (std::set<wxString>{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"}));
            const std::vector<wxString>& messages = search.frame.messages;
            const wxString shown = search.frame.Shown();
            ASSERT_EQ(messages.size(), 2u) << shown;
            EXPECT_EQ(messages[0], "The remote path " + folder +
                                       " was not searched whole:\n1 entry of the folders listed has a line break "
                                       "in its name, which FTP cannot carry, and was left out.");
            EXPECT_TRUE(messages[1].StartsWith("The search is incomplete")) << shown;
        }
    }
}

// proftpd ends the lines of its listings with CR LF and sends names as they
// are: names that hold an LF, and after it the row of a real file or of one
// of another size, or that end in one.
class LineBreakNamesSearch : public NetManagerWith {
protected:
    LineBreakNamesSearch()
        : NetManagerWith(AtConnectionLimits(
              {LoopbackAccounts().front(), MlsdAccount(), EveryNameAccount(), OtherUserAccount()}))
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
        NetManagerWith::SetUp();
    }

    // The loopback FTP account, its folders listed by MLSD.
    static AccountProperties MlsdAccount()
    {
        AccountProperties account = LoopbackAccounts().front();
        account["Account Id"] = "{ftp-mlsd}";
        account["Server Type"] = "MLSD";
        return account;
    }

    // The loopback FTP account, listing with "-a": the names that begin
    // with "." and the folder's own "." and ".." lines too.
    static AccountProperties EveryNameAccount()
    {
        AccountProperties account = LoopbackAccounts().front();
        account["Account Id"] = "{ftp-all}";
        account["FTP LIST Filter"] = "-a";
        return account;
    }

    // The loopback FTP account of the second user, who owns none of the
    // files and may be refused what the first may read.
    static AccountProperties OtherUserAccount()
    {
        AccountProperties account = LoopbackAccounts().front();
        account["Account Id"] = "{ftp-other}";
        account["User Name"] = wxString::FromUTF8(LoopbackServers::Get()["FTP_OTHER_USER"]);
        return account;
    }

    // The sentence that tells `count` entries left out for their line breaks.
    static wxString Breaks(int count)
    {
        return count == 1 ? wxString("1 entry of the folders listed has a line break in its name, which FTP cannot "
                                     "carry, and was left out.")
                          : wxString::Format("%d entries of the folders listed have a line break in their names, "
                                             "which FTP cannot carry, and were left out.",
                                             count);
    }

    // The sentence that tells `count` more rows read inside lines of names holding a line break.
    static wxString RowsInBroken(int count)
    {
        return count == 1 ? wxString("1 more row of the folders listed was read inside the lines of such entries and "
                                     "was left out.")
                          : wxString::Format("%d more rows of the folders listed were read inside the lines of such "
                                             "entries and were left out.",
                                             count);
    }

    // Finds in files below `folder` of `fixture`, at 1, 2 and 4 connections
    // of `account`: each time the files `found` are found, and `check` looks
    // at the search's messages, given the folder's URL.
    template <typename Check>
    void SearchAtEachLimit(const olvex::test::RemoteFixture& fixture, const char* folder,
                           const std::multiset<wxString>& found, const wxString& account, Check check)
    {
        const wxString url = ServerURL("ftp", "PORT_FTP") + fixture.Remote(folder) + "/";
        for (const int connections : {1, 2, 4}) {
            SCOPED_TRACE(wxString::Format("%s at %d connections of %s", folder, connections, account));
            RemoteSearch search(manager);
            ASSERT_TRUE(search.FindInFiles({wxString::Format("QORNET::%s%d::%s", account, connections, url)}));
            EXPECT_EQ(search.FoundRows(), found);
            check(search, url);
        }
    }

    // The search ends whole when `leftOut` is empty, else tells it and that
    // it is incomplete, and nothing else (no copy failed).
    void ExpectSearch(const olvex::test::RemoteFixture& fixture, const char* folder,
                      const std::multiset<wxString>& found, const wxString& leftOut)
    {
        SearchAtEachLimit(fixture, folder, found, "{ftp}", [&](const RemoteSearch& search, const wxString& url) {
            const std::vector<wxString>& messages = search.frame.messages;
            if (leftOut.empty()) {
                EXPECT_TRUE(messages.empty()) << search.frame.Shown();
                return;
            }
            ASSERT_EQ(messages.size(), 2u) << search.frame.Shown();
            EXPECT_EQ(messages[0], "The remote path " + url + " was not searched whole:\n" + leftOut);
            EXPECT_TRUE(messages[1].StartsWith("The search is incomplete")) << search.frame.Shown();
        });
    }

    // The messages tell each of `told`, and the search ends incomplete.
    void ExpectIncompleteSearch(const olvex::test::RemoteFixture& fixture, const char* folder,
                                const std::multiset<wxString>& found, const std::vector<wxString>& told,
                                const wxString& account = "{ftp}")
    {
        SearchAtEachLimit(fixture, folder, found, account, [&](const RemoteSearch& search, const wxString&) {
            const wxString shown = search.frame.Shown();
            for (const wxString& text : told)
                EXPECT_TRUE(shown.Contains(text)) << text << "\n" << shown;
            ASSERT_FALSE(search.frame.messages.empty());
            EXPECT_TRUE(search.frame.messages.back().StartsWith("The search is incomplete")) << shown;
        });
    }

    // Dates `relative` of `fixture` as an entry older than half a year, which
    // `ls` dates by its year alone.
    static void MakeOld(const olvex::test::RemoteFixture& fixture, const std::string& relative)
    {
        std::filesystem::last_write_time(fixture.Local(relative),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 800));
    }
};

// However many such names lie side by side, each costs its own row only and
// is counted: no row is made up, forged or listed twice, so every real file
// is found once and nothing is copied that the server does not hold.
TEST_F(LineBreakNamesSearch, NamesHoldingRowsOfTheirOwnMakeUpNoRowAndAreCounted)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("made-up");
    folder.Write("made-up/a.txt", "needle\n");
    folder.MakeFolder("forged");
    folder.MakeFolder("ending-lf");
    for (int n = 0; n < 4; ++n) {
        const std::string number = std::to_string(n);
        folder.Write("made-up/q-" + number + "\n-rw-r--r--   1 u g   11 Jan 01 00:00 a.txt", "needle\n");
        folder.Write("forged/real-" + number + ".txt\n-rw-r--r--   1 u g   36 Jan 01 00:00 ghost-" + number + ".txt",
                     "needle\n");
        if (n < 3)
            folder.Write("ending-lf/r" + number + ".txt\n", "needle\n");
    }
    settings->SetFindWhat("needle");
    // Each name holds a row besides its own: both are counted, each as what it is.
    ExpectSearch(folder, "made-up", {"a.txt"}, Breaks(4) + " " + RowsInBroken(4));
    ExpectSearch(folder, "forged", {}, Breaks(4) + " " + RowsInBroken(4));
    ExpectSearch(folder, "ending-lf", {}, Breaks(3));
}

// Names that hold more line ends than their folder has rows, or end in CR
// beside a few files, or hold a run of LFs and rows of files that are not
// there: proftpd ends its lines with CR LF, the one end no name can put
// after the last line, so each such name costs its own row only. Every real
// file is found once; a name that ends in CR, or whose first piece does,
// loses that CR, and its copy fails; the search says what it left out and
// what failed, and that it is incomplete; a sound folder ends whole.
TEST_F(LineBreakNamesSearch, NamesOfAnyNumberOfLineEndsCostOnlyTheirOwnRows)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    const auto files = [&](const std::string& sub, int count) {
        folder.MakeFolder(sub);
        std::multiset<wxString> names;
        for (int n = 0; n < count; ++n) {
            const std::string name = "f" + std::to_string(n) + ".txt";
            folder.Write(sub + "/" + name, "needle\n");
            names.insert(name);
        }
        return names;
    };
    const std::multiset<wxString> sound = files("sound", 3);
    const std::multiset<wxString> ten = files("swallowing", 10);
    std::string swallowing = "!";
    for (int n = 0; n < 12; ++n)
        swallowing += "\r\r\n";
    folder.Write("swallowing/" + swallowing + "total", "needle\n");
    folder.MakeFolder("ending-cr");
    for (const char* name : {"a.txt", "z.txt"})
        folder.Write(std::string("ending-cr/") + name, "needle\n");
    const std::multiset<wxString> five = files("ending-cr-beside-five", 5);
    for (int n = 0; n < 7; ++n) {
        const std::string name = "r" + std::to_string(n) + ".txt\r";
        if (n < 3)
            folder.Write("ending-cr/" + name, "needle\n");
        folder.Write("ending-cr-beside-five/" + name, "needle\n");
    }
    const std::multiset<wxString> sixty = files("long-lf", 60);
    std::string longLf = "z\n";
    for (const char* ghost : {"ghost-1.txt", "ghost-2.txt"})
        longLf += std::string("-rw-r--r--   1 u  g     7 Mar  5  2021 ") + ghost + "\n";
    longLf.append(250 - longLf.size(), '\n');
    folder.Write("long-lf/" + longLf, "needle\n");
    settings->SetFindWhat("needle");
    ExpectSearch(folder, "sound", sound, wxString());
    // The name's first piece and those ending in CR lose their CRs: their
    // copies fail, and are told.
    ExpectIncompleteSearch(folder, "swallowing", ten, {"1 line of the folders listed could not be read"});
    ExpectIncompleteSearch(folder, "ending-cr", {"a.txt", "z.txt"}, {});
    ExpectIncompleteSearch(folder, "ending-cr-beside-five", five, {});
    // The name holds two rows besides its own.
    ExpectSearch(folder, "long-lf", sixty, Breaks(1) + " " + RowsInBroken(2));
}

// proftpd dates an old entry by its year alone, as `ls` does: an old file
// or folder whose name begins with a time of day is listed under its whole
// name, searched, and walked, beside recent files, and the search ends
// whole. Names holding CR LF whose pieces read as "10:00 ." or a total
// (proftpd lists no name that begins with "."), or forge a
// real entry's row as a file or folder, cost no real entry: the real ones
// are found once, the forged ones fail, and the search tells it.
TEST_F(LineBreakNamesSearch, OldNamesFromATimeOfDayAndRowsForgedAsAnotherKindCostNoRealEntry)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("time-led");
    for (const char* name : {"a.txt", "b.txt", "10:00 .", "10:00 notes.txt"})
        folder.Write(std::string("time-led/") + name, "needle\n");
    folder.MakeFolder("time-led/10:00 ..");
    folder.Write("time-led/10:00 ../d.txt", "needle\n");
    for (const char* old : {"time-led/10:00 .", "time-led/10:00 notes.txt", "time-led/10:00 ..", "time-led/10:00 ../d.txt"})
        MakeOld(folder, old);
    folder.MakeFolder("dot-folder");
    folder.Write("dot-folder/z.txt", "needle\n");
    folder.MakeFolder("dot-folder/10:00 .");
    for (const char* name : {"f0.txt", "f1.txt", "f2.txt"})
        folder.Write(std::string("dot-folder/10:00 ./") + name, "needle\n");
    MakeOld(folder, "dot-folder/10:00 .");
    folder.MakeFolder("pieces");
    folder.Write("pieces/a.txt", "needle\n");
    folder.Write("pieces/10:00 .\r\ntotal 5", "needle\n");
    MakeOld(folder, "pieces/10:00 .\r\ntotal 5");
    folder.MakeFolder("forged");
    folder.Write("forged/a.txt", "needle\n");
    folder.MakeFolder("forged/sub");
    folder.Write("forged/sub/s.txt", "needle\n");
    folder.Write("forged/q\r\ndrwxr-xr-x   2 u  g  4096 Mar  5  2021 a.txt", "needle\n");
    folder.Write("forged/o\r\nlrwxrwxrwx   1 u  g     7 Mar  5  2021 a.txt -> x", "needle\n");
    folder.Write("forged/p\r\n-rw-r--r--   1 u  g     7 Mar  5  2021 sub", "needle\n");
    settings->SetFindWhat("needle");
    ExpectSearch(folder, "time-led", {"a.txt", "b.txt", "10:00 .", "10:00 notes.txt", "d.txt"}, wxString());
    ExpectSearch(folder, "dot-folder", {"z.txt", "f0.txt", "f1.txt", "f2.txt"}, wxString());
    // Its first piece names a file that is not there, whose copy fails; its
    // second is a total where none is written.
    ExpectIncompleteSearch(folder, "pieces", {"a.txt"},
                           {"1 line of the folders listed could not be read and was left out.",
                            "Could not copy the remote file " + ServerURL("ftp", "PORT_FTP") +
                                folder.Remote("pieces/10:00 .") + ": RETR response: 550"});
    // A row forged as a link of a real file's name makes that name a link
    // alone: the file is passed over, and told with the forged folder row.
    ExpectIncompleteSearch(folder, "forged", {"s.txt"},
                           {"1 file of the folders listed is listed also as a link and was left out.",
                            "1 folder of the folders listed is listed also as a link and was left out."});
}

// A link beside a name holding CR LF whose second piece forges a folder's
// row of the link's name, before it or after it, and a link to a file
// beside a forged file row of its name: the link is passed over as a link
// and the forged row counted, so no file outside the folder is searched
// and none twice. A folder whose every entry is old and named from a time
// of day, a folder "10:00 ." and one "10:00 .." among them: each is found
// and walked, the server settling which reading each row is.
TEST_F(LineBreakNamesSearch, LinksAreNeverEnteredThroughForgedRowsAndOldTimeLedFoldersAreWalked)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("sound");
    for (const char* name : {"s1.txt", "s2.txt"})
        folder.Write(std::string("sound/") + name, "needle\n");
    for (const char* sub : {"link", "link-first"}) {
        folder.MakeFolder(sub);
        folder.Write(std::string(sub) + "/a.txt", "needle\n");
        std::filesystem::create_symlink("../sound", folder.Local(std::string(sub) + "/zlink"));
        folder.Write(std::string(sub) + (std::string(sub) == "link" ? "/zz" : "/00") +
                         "\r\ndrwxr-xr-x   2 u  g  4096 Mar  5  2021 zlink",
                     "needle\n");
    }
    folder.MakeFolder("link-to-file");
    folder.Write("link-to-file/a.txt", "needle\n");
    std::filesystem::create_symlink("a.txt", folder.Local("link-to-file/la"));
    folder.Write("link-to-file/q\r\n-rw-r--r--   1 u  g     7 Mar  5  2021 la", "needle\n");
    // The second such folder holds a file that proftpd's LIST hides.
    for (const std::string allOld : {"all-old/", "all-old-hidden/"}) {
        folder.MakeFolder(allOld);
        for (const char* name : {"10:00 .", "10:00 .."}) {
            folder.MakeFolder(allOld + name);
            folder.Write(allOld + name + "/in" + (name[7] == '.' ? "2" : "1") + ".txt", "needle\n");
        }
        folder.Write(allOld + "10:00 notes.txt", "needle\n");
        for (const char* old : {"10:00 ./in1.txt", "10:00 ../in2.txt", "10:00 .", "10:00 ..", "10:00 notes.txt"})
            MakeOld(folder, allOld + old);
    }
    folder.Write("all-old-hidden/.hidden.txt", "needle\n");
    // A real link beside a real old file whose time-led name ends with the link's.
    folder.MakeFolder("link-beside-old");
    std::filesystem::create_symlink("../sound", folder.Local("link-beside-old/zlink"));
    folder.Write("link-beside-old/10:00 zlink", "needle\n");
    MakeOld(folder, "link-beside-old/10:00 zlink");
    settings->SetFindWhat("needle");
    const wxString linkPassed = "The folder walk passed over 1 link: links are not followed.";
    const wxString folderLinked = "1 folder of the folders listed is listed also as a link and was left out.";
    const wxString fileLinked = "1 file of the folders listed is listed also as a link and was left out.";
    for (const char* sub : {"link", "link-first"})
        ExpectIncompleteSearch(folder, sub, {"a.txt"}, {linkPassed, folderLinked});
    ExpectIncompleteSearch(folder, "link-to-file", {"a.txt"}, {linkPassed, fileLinked});
    // Nothing was left out there but the link: no entry is counted beside it.
    SearchAtEachLimit(folder, "link-beside-old", {"10:00 zlink"}, "{ftp}", [&](const RemoteSearch& search, const wxString&) {
        ASSERT_EQ(search.frame.messages.size(), 2u) << search.frame.Shown();
        EXPECT_TRUE(search.frame.messages[0].EndsWith(linkPassed)) << search.frame.Shown();
    });
    for (const char* allOld : {"all-old", "all-old-hidden"})
        ExpectSearch(folder, allOld, {"in1.txt", "in2.txt", "10:00 notes.txt"}, wxString());
}

// What proftpd refuses the account (a file or folder of mode 000, read by a
// user who is not its owner) is told by the name it refused, however the
// listing's rows favour reading the old entry's time-led name, and no other
// entry is searched in its place: a file the listing names besides is
// searched once.
TEST_F(LineBreakNamesSearch, ARefusedEntryIsToldByTheNameRefusedAndNothingTakesItsPlace)
{
    if (LoopbackServers::Get()["FTP_OTHER_USER"].empty())
        GTEST_SKIP() << "only a server run by root serves a second user";
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    for (const char* sub : {"beside", "folder-beside", "folder-beside/sub", "folder-beside/10:00 sub", "alone", "all-old"})
        folder.MakeFolder(sub);
    for (const char* name : {"beside/a.txt", "beside/b.txt", "beside/10:00 a.txt", "folder-beside/sub/s.txt",
                             "folder-beside/10:00 sub/x.txt", "alone/a.txt", "alone/10:00 c.txt",
                             "all-old/10:00 c.txt", "all-old/10:00 d.txt"})
        folder.Write(name, "needle\n");
    for (const char* old : {"beside/10:00 a.txt", "folder-beside/10:00 sub", "alone/10:00 c.txt",
                            "all-old/10:00 c.txt", "all-old/10:00 d.txt"})
        MakeOld(folder, old);
    for (const char* refused : {"beside/10:00 a.txt", "folder-beside/10:00 sub", "alone/10:00 c.txt",
                                "all-old/10:00 c.txt"})
        std::filesystem::permissions(folder.Local(refused), std::filesystem::perms::none);
    settings->SetFindWhat("needle");
    const wxString server = ServerURL("ftp", "PORT_FTP");
    const auto copyFailed = [&](const char* path) {
        return "Could not copy the remote file " + server + folder.Remote(path) + ": ";
    };
    ExpectIncompleteSearch(folder, "beside", {"a.txt", "b.txt"}, {copyFailed("beside/10:00 a.txt")}, "{ftp-other}");
    ExpectIncompleteSearch(folder, "folder-beside", {"s.txt"},
                           {"Could not list the remote folder " + server + folder.Remote("folder-beside/10:00 sub")},
                           "{ftp-other}");
    ExpectIncompleteSearch(folder, "alone", {"a.txt"}, {copyFailed("alone/10:00 c.txt")}, "{ftp-other}");
    ExpectIncompleteSearch(folder, "all-old", {"10:00 d.txt"}, {copyFailed("all-old/10:00 c.txt")}, "{ftp-other}");
}

// Over MLSD, which proftpd answers with every name, those that begin with
// "." too: a name whose pieces read as a file named "." and as the line of
// the folder itself costs no real entry and goes untold nowhere. The
// folder's own "." and ".." lines pass in silence.
TEST_F(LineBreakNamesSearch, OverMlsdANameWhosePiecesReadAsTheFolderItselfIsTold)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("mlsd");
    folder.Write("mlsd/a.txt", "needle\n");
    folder.Write("mlsd/.\r\ntype=cdir; x", "needle\n");
    folder.MakeFolder("mlsd/sub");
    folder.Write("mlsd/sub/s.txt", "needle\n");
    settings->SetFindWhat("needle");
    ExpectIncompleteSearch(folder, "mlsd", {"a.txt", "s.txt"},
                           {"1 entry of the folders listed has a path for its name and was left out.",
                            "1 line of the folders listed could not be read and was left out."},
                           "{ftp-mlsd}");
}

// Folders named "." and ".." followed by a CR: on a server that ends its
// lines with CR LF, each line loses that CR and reads as the folder itself
// or its parent. Neither is walked, and both are told, over LIST with "-a"
// beside the folder's own "." and ".." lines, and over MLSD.
TEST_F(LineBreakNamesSearch, FoldersThatReadAsTheFolderItselfOnlyByLosingACrAreTold)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    folder.MakeFolder("cut-dots");
    folder.Write("cut-dots/a.txt", "needle\n");
    for (const char* name : {".\r", "..\r"}) {
        folder.MakeFolder(std::string("cut-dots/") + name);
        folder.Write(std::string("cut-dots/") + name + "/inside.txt", "needle\n");
    }
    settings->SetFindWhat("needle");
    for (const char* account : {"{ftp-all}", "{ftp-mlsd}"})
        ExpectIncompleteSearch(folder, "cut-dots", {"a.txt"}, {Breaks(2)}, account);
}

// An AS/400 library whose source file lists its members by their file's
// name and their own, an OpenVMS top folder with its heading, an entry whose
// name fills its line, a subfolder and its total, as those servers send
// them, and a Unix server's root.
struct HostLayoutServer {
    static olvex::test::HostileFtpServer::Script Script()
    {
        olvex::test::HostileFtpServer::Script script;
        script.concurrent = true;
        const std::map<std::string, std::string> listings{
            {"/QSYS.LIB/MYLIB.LIB",
             "QPGMR          77824 02/23/00 15:09:55 *FILE      QCLSRC.FILE\r\n"
             "QPGMR          *MEM       QCLSRC.FILE/PGM1.MBR\r\n"
             "QPGMR          *MEM       QCLSRC.FILE/PGM2.MBR\r\n"},
            {"/", "-rw-r--r--   1 u  g     7 Mar  5  2021 top.txt\r\n"},
            {"/QSYS.LIB", ""},
            {"/QSYS.LIB/MYLIB.LIB/QCLSRC.FILE", ""},
            {"/DISK$USER:[ME]",
             "Directory DISK$USER:[ME]\r\n\r\n"
             "A_VERY_LONG_FILE_NAME.TXT;1\r\n        1  1-JAN-2020 10:00:00 [OWNER] (RWED,RWED,,)\r\n"
             "REPORT.TXT;3          1  5-MAR-2010 14:30:00 [GROUP,OWNER] (RWED,RWED,RE,)\r\n"
             "SUBDIR.DIR;1          1  1-JAN-2009 09:00:00 [GROUP,OWNER] (RWE,RWE,RE,E)\r\n\r\n"
             "Total of 3 files, 3/9 blocks.\r\n"},
            {"/DISK$USER:[ME.SUBDIR]",
             "Directory DISK$USER:[ME.SUBDIR]\r\n\r\n"
             "INNER.TXT;1           1  1-JAN-2020 10:00:00 [OWNER] (RWED,RWED,,)\r\n\r\n"
             "Total of 1 file, 1/3 blocks.\r\n"},
        };
        script.listing = [listings](const std::string& folder) -> std::optional<std::string> {
            const auto listing = listings.find(folder);
            return listing == listings.end() ? std::nullopt : std::optional<std::string>(listing->second);
        };
        for (const char* file :
             {"/QSYS.LIB/MYLIB.LIB/QCLSRC.FILE", "/QSYS.LIB/MYLIB.LIB/QCLSRC.FILE/PGM1.MBR",
              "/QSYS.LIB/MYLIB.LIB/QCLSRC.FILE/PGM2.MBR", "/DISK$USER:[ME]A_VERY_LONG_FILE_NAME.TXT;1",
              "/DISK$USER:[ME]REPORT.TXT;3", "/DISK$USER:[ME.SUBDIR]INNER.TXT;1", "/top.txt"})
            script.files[file] = {"needle\n"};
        return script;
    }
    olvex::test::HostileFtpServer server{Script()};
};

class HostLayoutSearch : public HostLayoutServer, public NetManagerWith {
protected:
    HostLayoutSearch()
        : NetManagerWith(AtConnectionLimits(
              {Account("{as400}", "AS400"), Account("{vms}", "OpenVMS"), Account("{unix}", "Auto")}))
    {
    }
    AccountProperties Account(const wxString& id, const wxString& serverType) const
    {
        return olvex::test::TestAccount(id, "user", "password",
                                        {{"Port", wxString::Format("%d", server.Port())}, {"Server Type", serverType}});
    }
};

// A search of a sound listing of these layouts finds every file it lists,
// the AS/400 members among them, and ends whole; a folder searched that has
// no parent to be listed from (a top folder, the root) is listed itself.
TEST_F(HostLayoutSearch, EveryEntryIsSearchedAndTheSearchEndsWhole)
{
    settings->SetFindWhat("needle");
    settings->SetSearchSubdirectories(true);
    const struct {
        const char* account;
        const char* folder;
        std::multiset<wxString> found;
    } cases[] = {
        {"{as400}", "/QSYS.LIB/MYLIB.LIB/", {"QCLSRC.FILE", "PGM1.MBR", "PGM2.MBR"}},
        {"{vms}",
         "/DISK$USER:[ME]/",
         {"DISK$USER:[ME]A_VERY_LONG_FILE_NAME.TXT;1", "DISK$USER:[ME]REPORT.TXT;3",
          "DISK$USER:[ME.SUBDIR]INNER.TXT;1"}},
        {"{unix}", "/", {"top.txt"}},
    };
    for (const auto& c : cases) {
        for (const int connections : {1, 4}) {
            SCOPED_TRACE(wxString::Format("%s at %d connections", c.account, connections));
            RemoteSearch search(manager);
            ASSERT_TRUE(search.FindInFiles({wxString::Format("QORNET::%s%d::ftp://127.0.0.1:%d%s", c.account,
                                                             connections, server.Port(), c.folder)}));
            EXPECT_EQ(search.FoundRows(), c.found);
            EXPECT_TRUE(search.frame.messages.empty()) << search.frame.Shown();
        }
    }
}

// Folders whose rows a listing's text alone cannot settle, as servers of
// several kinds send them, on one server that lists with LIST and one that
// lists with MLSD: links beside rows forged by names holding CR LF, folders
// named "." or ".." and a CR, names alone with the folder's own dots,
// servers that date every entry by year and time (an empty folder, a name
// forging a row dated as `ls` dates it, at every line end, both date forms
// side by side), old entries all named from a time of day, entries the
// server refuses, and names that hold rows of their own. Each file the
// listings name holds "needle"; a folder reached through a link lists the
// files of the folder it names.
struct ReaderCasesServers {
    static std::string Row(const std::string& name)
    {
        return "-rw-r--r--   1 u  g     7 Mar  5  2021 " + name;
    }
    // A file changed this year, which `ls` dates by its time alone.
    static std::string Recent(const std::string& name)
    {
        return "-rw-r--r--   1 u  g     7 Mar  5 12:30 " + name;
    }
    static std::string YearAndTime(const std::string& mode, const std::string& name, const std::string& time = "08:05")
    {
        return mode + "   2 u  g     7 Jan 15 2010 " + time + " " + name;
    }
    // The folder's own rows, as a server dating by year and time lists them.
    static std::string Dots(const std::string& time = "08:05")
    {
        return YearAndTime("drwxr-xr-x", ".", time) + "\r\n" + YearAndTime("drwxr-xr-x", "..", time) + "\r\n";
    }
    static olvex::test::HostileFtpServer::Script Script(const std::map<std::string, std::string>& listings,
                                                        const std::vector<std::string>& files, bool mlsd)
    {
        olvex::test::HostileFtpServer::Script script;
        script.concurrent = true;
        script.mlsd = mlsd;
        script.listing = [listings](const std::string& folder) -> std::optional<std::string> {
            const auto listing = listings.find(folder);
            return listing == listings.end() ? std::nullopt : std::optional<std::string>(listing->second);
        };
        for (const std::string& file : files)
            script.files[file] = {"needle\n"};
        return script;
    }
    static olvex::test::HostileFtpServer::Script ListScript()
    {
        const std::string sound = Row("s1.txt") + "\r\n" + Row("s2.txt") + "\r\n";
        const std::string zlink = "lrwxrwxrwx   1 u  g     8 Mar  5  2021 zlink -> ../sound\r\n";
        const std::string forgedFolder = Row("zz\r\ndrwxr-xr-x   2 u  g  4096 Mar  5  2021 zlink") + "\r\n";
        const std::string dots = Dots();
        const std::string yearAndTimeFiles =
            YearAndTime("-rw-r--r--", "a.txt") + "\r\n" + YearAndTime("drwxr-xr-x", "empty") + "\r\n";
        std::map<std::string, std::string> listings{
            {"/", ""},
            {"/sound", sound},
            {"/link", Row("a.txt") + "\r\n" + zlink + forgedFolder},
            {"/link/zlink", sound},
            {"/link-forged-first", forgedFolder + zlink + Row("a.txt") + "\r\n"},
            {"/link-forged-first/zlink", sound},
            {"/link-to-file", Row("a.txt") + "\r\nlrwxrwxrwx   1 u  g     5 Mar  5  2021 la -> a.txt\r\n" +
                                  Row("q\r\n" + Row("la")) + "\r\n"},
            {"/link-beside-old", zlink + Row("10:00 zlink") + "\r\n"},
            {"/link-named", Row("a.txt") + "\r\ndrwxr-xr-x   2 u  g  4096 Mar  5  2021 sub\r\n" +
                                "lrwxrwxrwx   1 u  g     8 Mar  5  2021 a.txt -> ../elsewhere\r\n"
                                "lrwxrwxrwx   1 u  g     8 Mar  5  2021 sub -> ../elsewhere\r\n" +
                                Row("b.txt") + "\r\n"},
            {"/link-named/sub", sound + Row("s3.txt") + "\r\n"},
            {"/dot-cr", "drwxr-xr-x   2 u  g  4096 Mar  5  2021 .\r\r\n" + Row("a.txt") + "\r\n" +
                            "drwxr-xr-x   2 u  g  4096 Mar  5  2021 ..\r\r\n" + Row("b.txt") + "\r\n"},
            {"/dot-cr/.", sound},
            {"/names", ".\r\n..\r\na.txt\r\n"},
            {"/year-and-time", dots + yearAndTimeFiles},
            {"/year-and-time/empty", dots},
            {"/year-and-time-mixed", Row("a.txt") + "\r\n" + Recent("b.txt") + "\r\n" +
                                         YearAndTime("-rw-r--r--", "c.txt") + "\r\n" +
                                         YearAndTime("-rw-r--r--", "d.txt") + "\r\n"},
            {"/old-time-led", "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 .\r\n"
                              "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 ..\r\n" +
                                  Row("10:00 notes.txt") + "\r\n" + Row("10:00 e.txt") + "\r\n"},
            {"/old-time-led/10:00 .", sound},
            {"/old-time-led/10:00 ..", Row("d.txt") + "\r\n"},
            {"/counts", Row("q-0\n" + Row("a.txt")) + "\r\n" + Row("q-1\n" + Row("a.txt")) + "\r\n" +
                            Row("q-2\n" + Row("a.txt")) + "\r\n" + Row("q-3\n" + Row("a.txt")) + "\r\n" +
                            Row("a.txt") + "\r\n"},
            // Refusals, by the names the server refuses.
            {"/refused-old-beside", Recent("a.txt") + "\r\n" + Recent("b.txt") + "\r\n" + Row("10:00 a.txt") + "\r\n"},
            {"/refused-old-folder-beside", "drwxr-xr-x   2 u  g  4096 Mar  5 12:30 sub\r\n"
                                           "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 sub\r\n" +
                                               Recent("a.txt") + "\r\n"},
            {"/refused-old-folder-beside/sub", sound},
            {"/refused-old-alone", Recent("a.txt") + "\r\n" + Row("10:00 c.txt") + "\r\n"},
            {"/refused-all-old", Row("10:00 c.txt") + "\r\n" + Row("10:00 d.txt") + "\r\n"},
            {"/year-and-time-refused-beside", YearAndTime("-rw-r--r--", "a.txt") + "\r\n" +
                                                  YearAndTime("-rw-r--r--", "b.txt") + "\r\n" +
                                                  YearAndTime("-rw-r--r--", "10:00 b.txt") + "\r\n"},
            {"/year-and-time-refused-folder", YearAndTime("-rw-r--r--", "a.txt") + "\r\n" +
                                                  YearAndTime("drwxr-xr-x", "sub") + "\r\n"},
            // Real folders named from a time of day and the folder's own names.
            {"/year-and-time-dot-folders", dots + YearAndTime("drwxr-xr-x", "10:00 .") + "\r\n" +
                                               YearAndTime("drwxr-xr-x", "10:00 ..") + "\r\n"},
            {"/year-and-time-dot-folders/10:00 .", dots + YearAndTime("-rw-r--r--", "a.txt") + "\r\n"},
            {"/year-and-time-dot-folders/10:00 ..", dots + YearAndTime("-rw-r--r--", "b.txt") + "\r\n"},
            {"/year-and-time-dot-folders-alike", Dots("10:00") + YearAndTime("drwxr-xr-x", "10:00 .", "10:00") +
                                                     "\r\n" + YearAndTime("drwxr-xr-x", "10:00 ..", "10:00") + "\r\n"},
            {"/year-and-time-dot-folders-alike/10:00 .", Dots("10:00") + YearAndTime("-rw-r--r--", "a.txt", "10:00") + "\r\n"},
            {"/year-and-time-dot-folders-alike/10:00 ..", Dots("10:00") + YearAndTime("-rw-r--r--", "b.txt", "10:00") + "\r\n"},
            // The question that settles the reading goes unanswered: each row's is asked.
            {"/year-and-time-unanswered", dots + YearAndTime("-rw-r--r--", "a.txt") + "\r\n"},
        };
        for (const auto& [name, end] : std::map<std::string, std::string>{
                 {"crlf", "\r\n"}, {"lf", "\n"}, {"cr", "\r"}, {"crcrlf", "\r\r\n"}}) {
            std::string listing;
            for (const char* file : {"a.txt", "b.txt", "0\r\n-rw-r--r--   1 u  g     7 Mar  5 12:30 ghost", "c.txt"})
                listing += YearAndTime("-rw-r--r--", file) + end;
            listings["/year-and-time-forged-" + name] = listing;
        }
        // Servers that refuse a folder they lack with another code than 550.
        for (const char* code : {"450", "501", "530", "553"}) {
            listings["/year-and-time-refusing-" + std::string(code)] = dots + yearAndTimeFiles;
            listings["/year-and-time-refusing-" + std::string(code) + "/empty"] = dots;
        }
        // An old folder named from a time of day that the server refuses with
        // another code than 550, and an old file so named whose copy it
        // refuses while SIZE gives its size: it holds the other reading of
        // each too, which it does not list.
        for (const char* code : {"450", "501", "530", "553"}) {
            const std::string folder = "/refused-folder-" + std::string(code);
            listings[folder] = Recent("a.txt") + "\r\n" + Recent("b.txt") + "\r\n" +
                               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 sub\r\n";
            listings[folder + "/sub"] = sound;
        }
        for (const char* code : {"450", "550"})
            listings["/refused-file-held-" + std::string(code)] =
                Recent("a.txt") + "\r\n" + Row("10:00 c.txt") + "\r\n";
        // A file of two readings, the favoured one not there, and a name
        // holding CR LF that forges a folder's row of the other.
        listings["/year-and-time-forged-folder"] =
            Recent("b.txt") + "\r\n" + Recent("c.txt") + "\r\n" + YearAndTime("-rw-r--r--", "a.txt") + "\r\n" +
            Row("q\r\ndrwxr-xr-x   2 u  g  4096 Mar  5  2021 a.txt") + "\r\n";
        // Every folder holds these files, but where a case needs one missing.
        const std::set<std::string> absent{"/refused-old-alone/c.txt", "/refused-all-old/c.txt",
                                           "/refused-all-old/d.txt"};
        std::vector<std::string> files;
        for (const auto& [folder, listing] : listings)
            for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "s1.txt", "s2.txt", "s3.txt", "la",
                                     "10:00 notes.txt", "10:00 e.txt", "10:00 zlink", "10:00 a.txt", "10:00 b.txt",
                                     "10:00 c.txt", "10:00 d.txt"})
                if (!absent.contains(folder + "/" + name))
                    files.push_back(folder + "/" + name);
        olvex::test::HostileFtpServer::Script script = Script(listings, files, false);
        for (const char* file : {"/refused-old-beside/10:00 a.txt", "/refused-old-alone/10:00 c.txt",
                                 "/refused-all-old/10:00 c.txt", "/year-and-time-refused-beside/b.txt"})
            script.files[file].refusal = std::string("550 ") + (std::strrchr(file, '/') + 1) + ": Permission denied";
        // A folder listed but refused; "/year-and-time-refused-folder/sub" too.
        script.refusedFolders = {{"/refused-old-folder-beside/10:00 sub", "550 10:00 sub: Permission denied"},
                                 {"/year-and-time-refused-folder/sub", "550 sub: Permission denied"}};
        for (const std::string code : {"450", "501", "530", "553"})
            script.refusedFolders["/refused-folder-" + code + "/10:00 sub"] = code + " 10:00 sub: refused";
        for (const std::string code : {"450", "550"})
            script.files["/refused-file-held-" + code + "/10:00 c.txt"].refusal =
                code + " 10:00 c.txt: Permission denied";
        script.missingFolderReply = [](const std::string& folder) {
            const std::string refusing = "/year-and-time-refusing-";
            if (folder.starts_with(refusing))
                return folder.substr(refusing.size(), 3) + " " + folder + ": no such folder";
            if (folder.starts_with("/year-and-time-unanswered/"))
                return std::string("450 ") + folder + ": no such folder";
            return std::string("550 no such folder");
        };
        script.hangUpOnEveryOtherCwd = {"/year-and-time-unanswered/08:05 ."};
        return script;
    }
    static olvex::test::HostileFtpServer::Script MlsdScript()
    {
        const std::string file = "type=file;size=7;modify=20210305000000; ";
        return Script({{"/", ""},
                       {"/dot-cr", "type=cdir; .\r\ntype=dir; .\r\r\n" + file + "a.txt\r\n"},
                       {"/dot-cr/.", file + "s1.txt\r\n"},
                       {"/dots", "type=cdir; .\r\ntype=pdir; ..\r\ntype=dir; ..\r\n" + file + "a.txt\r\n"}},
                      {"/dot-cr/a.txt", "/dot-cr/./s1.txt", "/dots/a.txt"}, true);
    }
    olvex::test::HostileFtpServer list{ListScript()};
    olvex::test::HostileFtpServer mlsd{MlsdScript()};
};

class ReaderCasesSearch : public ReaderCasesServers, public NetManagerWith {
protected:
    ReaderCasesSearch()
        : NetManagerWith(AtConnectionLimits({Account("{list}", list, "Auto"), Account("{names}", list, "File Name Only"),
                                             Account("{mlsd}", mlsd, "MLSD")}))
    {
    }
    static AccountProperties Account(const wxString& id, const olvex::test::HostileFtpServer& server,
                                     const wxString& serverType)
    {
        return olvex::test::TestAccount(id, "user", "password",
                                        {{"Port", wxString::Format("%d", server.Port())}, {"Server Type", serverType}});
    }
};

// What the text cannot settle costs no real entry and makes up no
// "incomplete": the server settles it. A name listed as a link is never
// entered or copied through a row forged of its name, whichever comes
// first, and what that costs is told by kind; a folder named "." or ".."
// and a CR is told, never taken for the folder itself; a list of names
// alone passes over its "." and ".."; a server dating by year and time has
// its empty folders whole, a forged row dated as `ls` dates them costs only
// its own rows, both date forms side by side are all searched, and a
// folder it lacks is not there whatever code it refuses it with; old
// entries all named from a time of day are searched and walked, and no
// real entry beside them is counted as a repeat; an entry the server
// refuses is told by the name it refused, and no other is searched in its
// place, though the server holds it: a folder refused with any code but
// 550, a file whose size the server gives; a row forged of another kind
// costs no entry its other reading; and the counts say what they count.
TEST_F(ReaderCasesSearch, WhatTheTextCannotSettleTheServerDoes)
{
    settings->SetFindWhat("needle");
    settings->SetSearchSubdirectories(true);
    const wxString linkPassed = "The folder walk passed over 1 link: links are not followed.";
    const wxString linksPassed = "The folder walk passed over 2 links: links are not followed.";
    const wxString folderLinked = "1 folder of the folders listed is listed also as a link and was left out.";
    const wxString fileLinked = "1 file of the folders listed is listed also as a link and was left out.";
    const wxString lineBreak = "1 entry of the folders listed has a line break in its name, which FTP cannot carry, "
                               "and was left out.";
    const wxString repeats = "repeat";
    // The server's part of an address is the case's own.
    const auto copyFailed = [](const char* path) { return wxString("Could not copy the remote file {server}") + path; };
    const auto listFailed = [](const char* path) {
        return wxString("Could not list the remote folder {server}") + path;
    };
    const struct Case {
        const char* account;
        const char* folder;
        std::multiset<wxString> found;
        std::vector<wxString> told;  // none: the search ends whole
        std::vector<wxString> notTold{};
    } cases[] = {
        {"{list}", "/link", {"a.txt"}, {linkPassed, folderLinked, copyFailed("")}, {repeats}},
        {"{list}", "/link-forged-first", {"a.txt"}, {linkPassed, folderLinked, copyFailed("")}, {repeats}},
        {"{list}", "/link-to-file", {"a.txt"}, {linkPassed, fileLinked, copyFailed("")}, {repeats}},
        {"{list}", "/link-beside-old", {"10:00 zlink"}, {linkPassed}, {repeats, "left out"}},
        {"{list}", "/link-named", {"b.txt"}, {linksPassed, fileLinked, folderLinked}, {repeats}},
        {"{list}", "/dot-cr", {"a.txt", "b.txt"},
         {"2 entries of the folders listed have a line break in their names, which FTP cannot carry, and were left "
          "out."}},
        {"{mlsd}", "/dot-cr", {"a.txt"}, {lineBreak}},
        {"{mlsd}", "/dots", {"a.txt"}, {"1 entry of the folders listed has a path for its name and was left out."}},
        {"{names}", "/names", {"a.txt"}, {}},
        {"{list}", "/year-and-time", {"a.txt"}, {}},
        {"{list}", "/year-and-time-mixed", {"a.txt", "b.txt", "c.txt", "d.txt"}, {}},
        {"{list}", "/year-and-time-forged-crlf", {"a.txt", "b.txt", "c.txt"}, {copyFailed("")}},
        {"{list}", "/year-and-time-forged-lf", {"a.txt", "b.txt", "c.txt"}, {copyFailed("")}},
        {"{list}", "/year-and-time-forged-cr", {"a.txt", "b.txt", "c.txt"}, {copyFailed("")}},
        {"{list}", "/year-and-time-forged-crcrlf", {"a.txt", "b.txt", "c.txt"}, {copyFailed("")}},
        {"{list}", "/year-and-time-refusing-450", {"a.txt"}, {}},
        {"{list}", "/year-and-time-refusing-501", {"a.txt"}, {}},
        {"{list}", "/year-and-time-refusing-530", {"a.txt"}, {}},
        {"{list}", "/year-and-time-refusing-553", {"a.txt"}, {}},
        {"{list}", "/year-and-time-unanswered", {"a.txt"}, {}},
        {"{list}", "/year-and-time-dot-folders", {"a.txt", "b.txt"}, {}},
        {"{list}", "/year-and-time-dot-folders-alike", {"a.txt", "b.txt"}, {}},
        {"{list}", "/old-time-led", {"10:00 notes.txt", "10:00 e.txt", "s1.txt", "s2.txt", "d.txt"}, {}},
        {"{list}", "/refused-old-beside", {"a.txt", "b.txt"}, {copyFailed("/refused-old-beside/10:00 a.txt: ")}},
        {"{list}", "/refused-old-folder-beside", {"a.txt", "s1.txt", "s2.txt"},
         {listFailed("/refused-old-folder-beside/10:00 sub")}},
        {"{list}", "/refused-old-alone", {"a.txt"}, {copyFailed("/refused-old-alone/10:00 c.txt: ")}},
        {"{list}", "/refused-all-old", {"10:00 d.txt"}, {copyFailed("/refused-all-old/10:00 c.txt: ")}},
        {"{list}", "/year-and-time-refused-beside", {"a.txt", "10:00 b.txt"},
         {copyFailed("/year-and-time-refused-beside/b.txt: ")}},
        {"{list}", "/year-and-time-refused-folder", {"a.txt"}, {listFailed("/year-and-time-refused-folder/sub")},
         {"08:05 sub"}},
        {"{list}", "/refused-folder-450", {"a.txt", "b.txt"}, {listFailed("/refused-folder-450/10:00 sub")}},
        {"{list}", "/refused-folder-501", {"a.txt", "b.txt"}, {listFailed("/refused-folder-501/10:00 sub")}},
        {"{list}", "/refused-folder-530", {"a.txt", "b.txt"}, {listFailed("/refused-folder-530/10:00 sub")}},
        {"{list}", "/refused-folder-553", {"a.txt", "b.txt"}, {listFailed("/refused-folder-553/10:00 sub")}},
        {"{list}", "/refused-file-held-450", {"a.txt"}, {copyFailed("/refused-file-held-450/10:00 c.txt: ")}},
        {"{list}", "/refused-file-held-550", {"a.txt"}, {copyFailed("/refused-file-held-550/10:00 c.txt: ")}},
        {"{list}", "/year-and-time-forged-folder", {"a.txt", "b.txt", "c.txt"},
         {copyFailed("/year-and-time-forged-folder/q: "), listFailed("/year-and-time-forged-folder/a.txt")},
         {"08:05 a.txt"}},
        {"{list}", "/counts", {"a.txt"},
         {"4 entries of the folders listed have a line break in their names, which FTP cannot carry, and were left "
          "out. 4 more rows of the folders listed were read inside the lines of such entries and were left out."}},
    };
    for (const Case& c : cases) {
        for (const int connections : {1, 2, 4}) {
            SCOPED_TRACE(wxString::Format("%s%s at %d connections", c.account, c.folder, connections));
            const olvex::test::HostileFtpServer& server = wxString(c.account) == "{mlsd}" ? mlsd : list;
            const wxString root = wxString::Format("ftp://127.0.0.1:%d", server.Port());
            const wxString url = root + c.folder + "/";
            RemoteSearch search(manager);
            ASSERT_TRUE(search.FindInFiles({wxString::Format("QORNET::%s%d::%s", c.account, connections, url)}));
            EXPECT_EQ(search.FoundRows(), c.found);
            const wxString shown = search.frame.Shown();
            for (wxString text : c.notTold) {
                text.Replace("{server}", root);
                EXPECT_FALSE(shown.Contains(text)) << text << "\n" << shown;
            }
            if (c.told.empty()) {
                EXPECT_TRUE(search.frame.messages.empty()) << shown;
                continue;
            }
            for (wxString text : c.told) {
                text.Replace("{server}", root);
                EXPECT_TRUE(shown.Contains(text)) << text << "\n" << shown;
            }
            EXPECT_TRUE(!search.frame.messages.empty() &&
                        search.frame.messages.back().StartsWith("The search is incomplete"))
                << shown;
        }
    }
}

// Names that end in a line break, as a script with Windows line ends makes
// them, or hold one: SSH carries them whole, FTP cannot name them in a
// command, and the search says what it left out and that it is incomplete.
TEST_F(NetManagerLoopback, NamesWithLineBreaksAreSearchedOverSshAndToldOverFtp)
{
    const olvex::test::RemoteFixture folder(olvex::test::kLoopbackServers[0]);
    const std::set<wxString> names{"plain.txt", "notes.txt\r", "tail.txt\n", "mid\ndle.txt"};
    for (const wxString& name : names)
        folder.Write(name.utf8_string(), "a needle\n");
    settings->SetFindWhat("needle");
    settings->SetSearchSubdirectories(true);
    // sshd serves the whole file system, proftpd its home folder.
    const struct {
        const char* account;
        wxString path;
        std::set<wxString> found;
    } routes[] = {
        {"{ftp}", RemoteSearchPath("{ftp}", folder, "ftp", "PORT_FTP"), {"plain.txt"}},
        {"{sftp}", RemoteSearchPath("{sftp}", folder, "sftp", "PORT_SFTP"), names},
        {"{sshd}", "QORNET::{sshd}::" + ServerURL("sftp", "PORT_SSHD") + wxString::FromUTF8(folder.Local("")) + "/",
         names},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.account);
        RemoteSearch search(manager);
        ASSERT_TRUE(search.FindInFiles({route.path}));
        EXPECT_EQ(search.FoundNames(), route.found);
        const std::vector<wxString>& messages = search.frame.messages;
        const wxString shown = search.frame.Shown();
        if (route.found == names) {
            EXPECT_TRUE(messages.empty()) << shown;
            continue;
        }
        // The name that ends in CR loses it: its copy fails.
        ASSERT_EQ(messages.size(), 3u) << shown;
        EXPECT_TRUE(messages[0].EndsWith("2 entries of the folders listed have a line break in their names, which "
                                         "FTP cannot carry, and were left out."))
            << shown;
        EXPECT_TRUE(messages[1].StartsWith("Could not copy the remote file ")) << shown;
        EXPECT_TRUE(messages[2].StartsWith("The search is incomplete")) << shown;
    }
}

// A server whose folders list names that name no entry: /empty an empty
// name among three files, /paths names that are paths among two files. The
// folders those paths lead to hold files of their own, which a walk that
// followed them would find.
struct NamesOfNoEntryServer {
    static olvex::test::ScriptedSftpServer::Script Script()
    {
        using Entry = olvex::test::ScriptedSftpServer::Entry;
        const auto file = [](const char* name) { return Entry{name, false, "a needle\n"}; };
        const auto folder = [](const char* name) { return Entry{name, true, ""}; };
        return {{"/", {folder("empty"), folder("paths"), file("outside.txt")}},
                {"/empty", {file("a.txt"), file(""), file("b.txt"), file("c.txt")}},
                {"/paths",
                 {folder(".."), folder("../.."), file("a.txt"), folder("sub/dir"), folder("."), file("b.txt")}},
                {"/paths/sub/dir", {file("inner.txt")}}};
    }
    olvex::test::ScriptedSftpServer server{Script()};
};

class NamesOfNoEntrySearch : public NamesOfNoEntryServer, public NetManagerWith {
protected:
    NamesOfNoEntrySearch()
        : NetManagerWith(AtConnectionLimits({server.Account("{scripted}")}))
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(server.Failure().empty()) << server.Failure();
        NetManagerWith::SetUp();
    }
};

// The files below `folder`.
std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(entry.path().string());
    return files;
}

// A search of a folder that lists names that name no entry finds every file
// the folder lists, walks no folder but its own, copies nothing but the
// files it found, and tells how many names it left out. The extra
// connections download beside the walk: the search is run again and again.
TEST_F(NamesOfNoEntrySearch, TheyAreLeftOutAndCountedAndNoOtherFolderIsWalked)
{
    settings->SetFindWhat("needle");
    settings->SetSearchSubdirectories(true);
    const std::string home = std::getenv("XDG_CONFIG_HOME");
    const std::string copies = (ovConfig::GetSessionTempDir(true) + "FTP").utf8_string();
    const struct {
        std::string folder;
        std::set<wxString> found;
        wxString leftOut;
    } cases[] = {
        {"/empty", {"a.txt", "b.txt", "c.txt"}, "1 entry of the folders listed has an empty name and was left out."},
        {"/paths", {"a.txt", "b.txt"}, "2 entries of the folders listed have paths for names and were left out."}};
    for (const auto& c : cases) {
        for (const int connections : {1, 2, 4}) {
            for (int run = 1; run <= 5; ++run) {
                SCOPED_TRACE(wxString::Format("%s at %d connections, run %d", c.folder, connections, run));
                const std::set<std::string> before = FilesBelow(home);
                server.TakeRequests();
                RemoteSearch search(manager);
                const wxString url = wxString::Format("sftp://127.0.0.1:%d%s/", server.Port(), c.folder);
                ASSERT_TRUE(search.FindInFiles({wxString::Format("QORNET::{scripted}%d::%s", connections, url)}));

                EXPECT_EQ(search.FoundNames(), c.found);
                const std::vector<wxString>& messages = search.frame.messages;
                const wxString shown = search.frame.Shown();
                ASSERT_EQ(messages.size(), 2u) << shown;
                EXPECT_EQ(messages[0], "The remote path " + url + " was not searched whole:\n" + c.leftOut);
                EXPECT_TRUE(messages[1].StartsWith("The search is incomplete")) << shown;
                // The server was asked for the start folder and the files
                // found in it, for nothing else.
                std::set<std::string> listed, opened, found;
                for (const std::string& asked : server.TakeRequests()) {
                    const size_t space = asked.find(' ');
                    std::string path = asked.substr(space + 1);
                    path.erase(path.find_last_not_of('/') + 1);
                    (asked.compare(0, space, "list") == 0 ? listed : opened).insert(path);
                }
                for (const wxString& name : c.found)
                    found.insert(c.folder + "/" + name.utf8_string());
                EXPECT_EQ(listed, std::set<std::string>{c.folder});
                EXPECT_EQ(opened, found);
                // Besides its copies, the search writes only files of its
                // own: its results, the host key trusted.
                for (const std::string& file : FilesBelow(home))
                    EXPECT_TRUE(before.count(file) == 1 || file.rfind(copies + "/", 0) == 0 ||
                                file.rfind(search.StoreFolder() + "/", 0) == 0 || file.rfind(trust / "", 0) == 0)
                        << file;
            }
        }
    }
}

TEST_F(NetManagerLoopback, AStopWhileTheBuildsArePendingEndsTheSearchAndLetsTheThreadsGo)
{
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    ftp.Write("notes.txt", "needle\n");
    settings->SetFindWhat("needle");

    RemoteSearch search(manager);
    SearchRequest request;
    request.Kind = SRK_FIND_IN_FILES;
    request.FindInFilesPaths.Add(RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP"));
    search.Start(request, request.FindInFilesPaths);
    search.Stop();
    ASSERT_TRUE(PumpUntil([&] { return search.frame.finished == 1; }, 30s));
    EXPECT_EQ(search.Results().GetCount(), 0u);
    EXPECT_TRUE(PumpUntil([&] { return manager.HasNoThreads(); }, 30s));
}

TEST_F(NetManagerLoopback, DuplicatesAmongRemoteFilesShowTheirRemotePaths)
{
    const olvex::test::RemoteFixture ftp(olvex::test::kLoopbackServers[0]);
    ftp.MakeFolder("a");
    ftp.MakeFolder("b");
    ftp.Write("a/twin.txt", "same words\n");
    ftp.Write("b/twin.txt", "same words\n");
    ftp.Write("b/single.txt", "other words\n");
    settings->SetSearchSubdirectories(true);

    RemoteSearch search(manager);
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates.Paths.Add(RemoteSearchPath("{ftp}", ftp, "ftp", "PORT_FTP"));
    request.Duplicates.CompareName = true;
    request.Duplicates.SearchSubfolders = true;
    ASSERT_TRUE(search.Run(request, request.Duplicates.Paths));
    PumpFor(50ms);

    ASSERT_EQ(search.frame.duplicates.size(), 1u);
    const DuplicateFilePair& pair = search.frame.duplicates[0];
    const wxString folder = ServerURL("ftp", "PORT_FTP") + ftp.Remote("");
    EXPECT_EQ((std::set<wxString>{pair.First.RemoteDisplayPath, pair.Second.RemoteDisplayPath}),
              (std::set<wxString>{folder + "/a/twin.txt", folder + "/b/twin.txt"}));
    for (const DuplicateFileEntry* entry : {&pair.First, &pair.Second}) {
        EXPECT_EQ(entry->AccountId, "{ftp}");
        EXPECT_EQ(entry->Remote, 1);
    }
}

}  // namespace
