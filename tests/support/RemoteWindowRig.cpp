#include "tests/support/RemoteWindowRig.h"

#include <chrono>
#include <memory>

#include <wx/button.h>
#include <wx/statusbr.h>

#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetBrowserDialog.h"
#include "netui/NetFileDialog.h"
#include "netui/NetModalSeam.h"
#include "tests/support/Screenshot.h"

namespace olvex::test {

using namespace std::chrono_literals;

RemoteWindowRig::RemoteWindowRig(const LoopbackServer& server,
                                 std::initializer_list<std::pair<const wxString, wxString>> properties)
    : remote(server), files({Account(properties)}), manager(ManagerConfig(files))
{
    EXPECT_TRUE(manager.EnsureAccountsLoaded());
    auto host = std::make_unique<NetWindows>();
    windows = host.get();
    manager.SetWindowHost(std::move(host));
}

RemoteWindowRig::~RemoteWindowRig()
{
    SetNetQuestion(nullptr);
    SetNetModalRunner(nullptr);
    manager.SaveStateAndCloseWindows();
    EXPECT_TRUE(manager.WaitForThreads(30s));
}

AccountProperties RemoteWindowRig::Account(std::initializer_list<std::pair<const wxString, wxString>> properties)
{
    remote.MakeFolder("sub");
    remote.Write("sub/inner.txt", "inner");
    remote.Write("notes.txt", "notes");
    remote.Write("backup.ZIP", "zip");
    AccountProperties account = remote.Account();
    accountId = account["Account Id"];
    account["Account Name"] = "loopback";
    account["Initial Directory"] = remote.Remote("");
    account["Local Root"] = local.WxPath();
    account["Filter Type"] = "FilterTypeLocal";
    account["Connection Limit"] = "2";
    for (const auto& [key, value] : properties)
        account[key] = value;
    return account;
}

NetBrowserDialog& RemoteWindowRig::ShowBrowser()
{
    EXPECT_TRUE(manager.ShowBrowser(nullptr));
    return *windows->GetBrowser();
}

NetFileDialog& RemoteWindowRig::ShowFileDialog(const qor::NetCommandInfo& info)
{
    EXPECT_TRUE(manager.ShowFileDialog(nullptr, info));
    return *windows->GetFileDialog();
}

bool RemoteWindowRig::Connect(NetRemoteWindowBase& window)
{
    ClickButton(window, window.GetConnectButton()->GetId());
    return WaitListed(window, remote.Remote(""));
}

void LoopbackWindowTest::SetUp()
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
}

bool WaitListed(const NetRemoteWindowBase& window, const wxString& folder)
{
    return PumpWindowsUntil(
        [&] {
            const wxString shown = window.GetCurrentFolder();
            return (shown == folder || shown == folder + "/") && window.GetCloseButton()->GetLabel() == "Close";
        },
        kRemoteWait);
}

std::string Describe(const NetRemoteWindowBase& window)
{
    return ("account " + window.GetCurrentAccountId() + ", folder " + window.GetCurrentFolder() + ", status " +
            window.GetStatusBar()->GetStatusText())
        .utf8_string();
}

void ClickButton(wxWindow& window, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window.FindWindow(id));
    window.GetEventHandler()->ProcessEvent(event);
}

}  // namespace olvex::test
