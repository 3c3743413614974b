// The remote browser against the loopback FTP and SFTP servers with an
// account from the real account store: a file and a folder downloaded into
// the local folder, a file uploaded into the remote one, and its picture.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>

#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetBrowserDialog.h"
#include "netui/RemoteListHelpers.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::LoopbackServer;
using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;

constexpr int kWait = 60000;

void Click(wxWindow& window, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window.FindWindow(id));
    window.GetEventHandler()->ProcessEvent(event);
}

void Select(wxListCtrl& list, std::initializer_list<const char*> names)
{
    DeselectAllListItems(list);
    for (const char* name : names) {
        const long row = FindListItemByText(list, name);
        ASSERT_NE(row, -1) << name;
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

bool Shows(wxListCtrl& list, const char* name)
{
    return PumpWindowsUntil([&] { return FindListItemByText(list, name) != -1; }, kWait);
}

// The browser is idle, showing `folder` (SFTP reports folders with a trailing "/").
bool Listed(const NetBrowserDialog& browser, const wxString& folder)
{
    return PumpWindowsUntil(
        [&] {
            const wxString shown = browser.GetCurrentFolder();
            return (shown == folder || shown == folder + "/") && browser.GetCloseButton()->GetLabel() == "Close";
        },
        kWait);
}

// A loopback account starting in a folder of its own that holds a subfolder
// and a file, with a local folder of its own as its local root, in the real
// account store; the browser shown.
class Rig {
public:
    explicit Rig(const LoopbackServer& server)
        : remote(server), files({Account()}), manager(olvex::test::ManagerConfig(files))
    {
        EXPECT_TRUE(manager.EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        windows = host.get();
        manager.SetWindowHost(std::move(host));
        EXPECT_TRUE(manager.ShowBrowser(nullptr));
    }
    ~Rig()
    {
        manager.SaveStateAndCloseWindows();
        EXPECT_TRUE(manager.WaitForThreads(30s));
    }
    AccountProperties Account()
    {
        remote.MakeFolder("sub");
        remote.Write("sub/inner.txt", "inner");
        remote.Write("notes.txt", "notes");
        local.WriteFile("up.txt", "upload me");
        AccountProperties account = remote.Account();
        accountId = account["Account Id"];
        account["Account Name"] = "loopback";
        account["Initial Directory"] = remote.Remote("");
        account["Local Root"] = local.WxPath();
        account["Connection Limit"] = "2";
        return account;
    }
    NetBrowserDialog& Browser() { return *windows->GetBrowser(); }
    // Connects and lists the account's folder.
    NetBrowserDialog& Connected()
    {
        NetBrowserDialog& browser = Browser();
        Click(browser, 10078);
        EXPECT_TRUE(Listed(browser, remote.Remote(""))) << browser.GetStatusBar()->GetStatusText();
        return browser;
    }

    olvex::test::RemoteFixture remote;
    olvex::test::TempDir local;
    wxString accountId;
    olvex::test::AccountFiles files;
    qor::NetworkManager manager;
    NetWindows* windows = nullptr;
};

class BrowserLoopback : public ::testing::TestWithParam<LoopbackServer> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    }
};

TEST_P(BrowserLoopback, DownloadsAFileAndAFolderAndUploadsAFile)
{
    Rig rig(GetParam());
    NetBrowserDialog& browser = rig.Browser();
    EXPECT_EQ(browser.GetLocalFolder(), rig.local.WxPath()) << "the account's local root";
    rig.Connected();
    EXPECT_TRUE(browser.IsConnected());
    wxListCtrl& remoteList = *browser.GetRemoteList();
    wxListCtrl& localList = *browser.GetLocalList();

    Select(remoteList, {"notes.txt", "sub"});
    Click(browser, 10088);
    ASSERT_TRUE(Shows(localList, "sub")) << browser.GetStatusBar()->GetStatusText();
    ASSERT_TRUE(Shows(localList, "notes.txt"));
    EXPECT_EQ(olvex::test::ReadFile(rig.local / "notes.txt"), "notes");
    EXPECT_EQ(olvex::test::ReadFile(rig.local / "sub/inner.txt"), "inner") << "a folder comes with its contents";
    EXPECT_FALSE(std::filesystem::exists(rig.local / "folderIndex.txt")) << "no file of the index among the user's";

    Select(localList, {"up.txt"});
    Click(browser, 10089);
    ASSERT_TRUE(Shows(remoteList, "up.txt")) << browser.GetStatusBar()->GetStatusText();
    EXPECT_EQ(olvex::test::ReadFile(rig.remote.Local("up.txt")), "upload me");
    ASSERT_TRUE(Listed(browser, rig.remote.Remote("")));
    // Asked for again while shown, it keeps its lists.
    ASSERT_TRUE(rig.manager.ShowBrowser(nullptr));
    EXPECT_NE(FindListItemByText(remoteList, "up.txt"), -1);
}

INSTANTIATE_TEST_SUITE_P(Servers, BrowserLoopback,
                         ::testing::Values(olvex::test::kLoopbackServers[0], olvex::test::kLoopbackServers[4]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenshotNetBrowserLoopback, NetBrowserConnectedToTheLoopbackFtpServer)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Rig rig(olvex::test::kLoopbackServers[0]);
    NetBrowserDialog& browser = rig.Connected();
    Select(*browser.GetRemoteList(), {"notes.txt"});
    browser.SetSize(wxSize(900, 420));
    olvex::test::SaveScreenshot(&browser, "NetBrowser");
}

}  // namespace
