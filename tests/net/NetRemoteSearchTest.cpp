// The network manager against the loopback servers: accounts from the real
// store log in on its threads, its prompts answer the threads' questions,
// and remote search paths wait for their folder-index builds.
#include <gtest/gtest.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "Net/manager/NetTrustPrompt.h"
#include "accounts/CredentialCache.h"
#include "accounts/PasswordPrompt.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/NetTrust.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"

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
    return {account("{ftp}", "PORT_FTP", "FTP"), account("{sftp}", "PORT_SFTP", "SFTP"), asking};
}

class NetManagerLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
        qor::SetNetTrustFiles({wxString::FromUTF8(trust / "certificates.pem"),
                               wxString::FromUTF8(trust / "known_hosts")});
        qor::SetTrustPrompt([this](wxWindow*, const wxString& server, const wxString&) {
            trusted.push_back(server);
            return true;
        });
        SetPasswordPrompt([this](wxWindow*, bool) {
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
        qor::SetTrustPrompt(nullptr);
        SetPasswordPrompt(nullptr);
    }

    olvex::test::TestSettings settings;
    olvex::test::TempDir trust;
    std::vector<wxString> trusted;
    int passwordsAsked = 0;
    olvex::test::AccountFiles accounts{LoopbackAccounts()};
    qor::NetworkManager manager{olvex::test::ManagerConfig(accounts)};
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
    qor::FTPSearchPathDownloader downloader(&manager);
    const wxString host = wxString::FromUTF8("127.0.0.1:");
    wxArrayString paths, roots;
    paths.Add("QORNET::{ftp}::ftp://" + host + wxString::FromUTF8(LoopbackServers::Get()["PORT_FTP"]) + "/");
    paths.Add("QORNET::{sftp}::sftp://" + host + wxString::FromUTF8(LoopbackServers::Get()["PORT_SFTP"]) + "/hello.txt");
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
    paths.Add("QORNET::{ftp}::ftp://" + host + wxString::FromUTF8(LoopbackServers::Get()["PORT_FTP"]) + "/");
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    ASSERT_FALSE(downloader.IsReady());
    downloader.CancelDownloads();
    EXPECT_TRUE(downloader.IsReady());
    EXPECT_EQ(downloader.GetPendingCount(), 0u);
    downloader.Shutdown();
}

}  // namespace
