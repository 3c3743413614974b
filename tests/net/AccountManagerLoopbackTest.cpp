/*
 * Takes an FTP account from the account manager's window to a login on a loopback server. A first
 * NetworkManager creates and saves it, and a second one, built from the same configuration, loads
 * it and connects. The first lives in a block of its own and is gone before the files are
 * examined, so the second depends on what was written to disk. The account's identifier is carried
 * from one to the other.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "Net/manager/NetTrustPrompt.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/AccountStore.h"
#include "accounts/PasswordPrompt.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "protocols/NetStartup.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/NetTrust.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"
#include "util/thread.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::LoopbackServers;

wxString Server(const char* key) { return wxString::FromUTF8(LoopbackServers::Get()[key]); }

// An FTP account made in the account manager is saved without its password,
// is there again after a restart and logs in with the password typed at the prompt.
TEST(AccountManagerLoopback, AnFtpAccountAddedInTheWindowIsSavedAndLogsInWithThePromptsAnswer)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    // The folders are declared before the managers and so outlive them.
    olvex::test::TempDir netFolder, trust, accountsFolder;
    ASSERT_TRUE(qor::NetInitialize(netFolder.WxPath()));
    qor::SetNetTrustFiles({wxString::FromUTF8(trust / "certificates.pem"), wxString::FromUTF8(trust / "known_hosts")});
    int asked = 0;
    // The function refers to the local counter, so it must be taken back before the test returns,
    // as the last line does.
    SetPasswordPrompt([&](wxWindow*, bool, const wxString&) {
        ++asked;
        return Server("FTP_PASSWORD");
    });
    qor::NetManagerConfig config;
    config.accountStoreLocator = BuildDefaultAccountLocator(accountsFolder.WxPath());
    wxString accountId;
    {
        qor::NetworkManager manager(config);
        ASSERT_TRUE(manager.EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        // The reference is taken before ownership moves to the manager. The object stays where it
        // is, but the reference is good only as long as the manager keeps it.
        NetWindows& windows = *host;
        manager.SetWindowHost(std::move(host));
        ASSERT_TRUE(manager.ShowAccountManager(nullptr, wxString(), false));
        NetAccountManager& dialog = *windows.GetAccountManager();
        const auto click = [&](wxWindowID id) {
            wxCommandEvent event(wxEVT_BUTTON, id);
            event.SetEventObject(dialog.FindWindow(id));
            // ProcessEvent calls the handlers at once, so what a click does is finished before the
            // next line runs and no event loop is needed.
            dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
        };
        click(10005);
        accountId = dialog.GetCurrentAccountId();
        const auto type = [&](wxWindowID id, const wxString& text) {
            dynamic_cast<wxTextCtrl&>(*dialog.FindWindow(id)).SetValue(text);
        };
        type(10014, "127.0.0.1");  // the server name; the user name shares its id
        type(10074, Server("PORT_FTP"));
        type(10015, Server("FTP_PASSWORD"));
        // Looking up the shared id would not tell the user name from the server name, so the user
        // name is set through the controls. Reading them first keeps the values typed above when
        // the whole set is written back.
        AccountControls controls = dialog.ReadControls();
        controls.user = Server("FTP_USER");
        controls.savePassword = false;
        controls.cachePassword = false;
        dialog.WriteControls(controls);
        click(wxID_OK);
        EXPECT_TRUE(manager.SaveAccountsLocked());
        manager.SaveStateAndCloseWindows();
    }

    // Only the user may read the account files, and the password is in none of them.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(accountsFolder.Path())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        // The mask leaves the nine read, write and execute bits; 0600 lets the owner read and
        // write.
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all, std::filesystem::perms(0600))
            << entry.path();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(LoopbackServers::Get()["FTP_PASSWORD"]), std::string::npos) << entry.path();
    }
    // With no file at all the loop would have checked nothing and still passed.
    EXPECT_GT(files, 0);

    qor::NetworkManager restarted(config);
    ASSERT_TRUE(restarted.EnsureAccountsLoaded());
    AccountProperties saved = restarted.CopyAccounts().GetProperties(accountId);
    EXPECT_EQ(saved["Account Name"], "New Account 1");
    EXPECT_EQ(saved["User Name"], Server("FTP_USER"));
    // No password came back from the disk, so the login below has to ask for it.
    EXPECT_TRUE(saved["Password"].empty());

    olvex::test::NetEventRecorder browser;
    restarted.RegisterWindow("{browser}", &browser, {qor::AllCommandEvents});
    wxString threadId;
    qor::NetThreadFileBased* thread = restarted.GetRegisteredThread(accountId, "{browser}", threadId, true);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(thread->QueueConnect("{browser}", "login"));
    // QueueConnect only queues the work. The outcome arrives as an event for the browser window,
    // so events have to be handled while waiting, for up to 60 seconds.
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return !browser.Events(qor::NET_EVENT_CONNECT_ONLY).empty(); }, 60s));
    const qor::NetEventData& result = *browser.Events(qor::NET_EVENT_CONNECT_ONLY).back();
    EXPECT_TRUE(result.Result) << result.Message;
    // One question means that the prompt's answer was used and that the login did not ask again.
    EXPECT_EQ(asked, 1);

    // The windows close first, then the threads end, and the network is cleaned up last. The
    // recorder is destroyed before the manager, so no thread may still be reporting to it when the
    // test returns.
    EXPECT_TRUE(restarted.SaveStateAndCloseWindows());
    EXPECT_TRUE(restarted.WaitForThreads(30s));
    // A wait of 0 ms merely checks that no thread is left.
    EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(0ms));
    EXPECT_TRUE(qor::NetCleanup());
    SetPasswordPrompt(nullptr);
}

}  // namespace
