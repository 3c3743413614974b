// The account manager opened from the main frame: an FTP account added there
// shows at once on the "Remote" page, logs in with the password typed at the
// prompt, and is listed again by the next frame; the remote browser of the
// frame browses it, downloads and uploads there and is the same after a restart.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "accounts/PasswordPrompt.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "config/ovConfig.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "netui/NetBrowserDialog.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeControl.h"
#include "netui/RemoteListHelpers.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/netui/CloseConnectedFrame.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;

// Drives the real main frame against the loopback FTP server, first through the account manager
// and the remote tree, then through the remote browser. AddLoopbackAccount fills in the account
// manager's dialog and hands back the new account's id, by which the tests look the account up in
// the tree, the network manager and the browser. Button and menu events are processed directly,
// while results that come later are awaited by pumping window events. Each test opens a second
// frame on the same settings after closing the first, so what it finds there must have been saved.
wxString Server(const char* key) { return wxString::FromUTF8(LoopbackServers::Get()[key]); }

ovMain* OpenFrame()
{
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    frame->Show();
    return frame;
}

void CloseFrame(ovMain* frame)
{
    olvex::test::CloseConnectedFrame(frame);
}

// Picks the first open top-level window whose dynamic type is Window, or null if there is none, so
// callers test the result before using it.
template <class Window>
Window* FindTopLevel()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<Window*>(window))
            return found;
    return nullptr;
}

// The event goes to the button's own handler and, being a command event, climbs from there to the
// dialog. The id must name a child of the dialog, as the found window is used without a test.
void Click(wxWindow& dialog, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

// Adds the loopback FTP server as a new account through the frame's account
// manager, with its password left to the prompt; the account's id.
wxString AddLoopbackAccount(ovMain& frame)
{
    wxCommandEvent command(wxEVT_MENU, ID_NET_ACCOUNT_MANAGER);
    // The window is looked for as soon as this returns, so the command has to leave the dialog
    // open instead of running it to its end.
    frame.GetEventHandler()->ProcessEvent(command);
    auto* dialog = FindTopLevel<NetAccountManager>();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr)
        return wxString();
    Click(*dialog, 10005);
    const wxString accountId = dialog->GetCurrentAccountId();
    dynamic_cast<wxTextCtrl&>(*dialog->FindWindow(10014)).SetValue("127.0.0.1");
    dynamic_cast<wxTextCtrl&>(*dialog->FindWindow(10074)).SetValue(Server("PORT_FTP"));
    AccountControls controls = dialog->ReadControls();
    controls.server = "127.0.0.1";
    controls.port = Server("PORT_FTP");
    controls.user = Server("FTP_USER");
    // With nothing saved or cached, the login can get its password only from the prompt.
    controls.password.clear();
    controls.savePassword = false;
    controls.cachePassword = false;
    dialog->WriteControls(controls);
    Click(*dialog, wxID_OK);
    return accountId;
}

// Expanding the account's node leads to the login and the listing, and the fixture's folder among
// its children proves that both worked. The settings object outlives both frames, so the second
// one can find the account.
TEST(RemotePage, AnAccountAddedInTheAccountManagerShowsLogsInAndStays)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running";
    olvex::test::RemoteFixture remote(olvex::test::kLoopbackServers[0]);
    const olvex::test::TestSettings settings;
    settings->SetFramesPerspective(wxString());

    ovMain* frame = OpenFrame();
    int asked = 0;
    SetPasswordPrompt([&](wxWindow*, bool, const wxString&) {
        ++asked;
        return Server("FTP_PASSWORD");
    });
    const wxString accountId = AddLoopbackAccount(*frame);
    ASSERT_FALSE(accountId.empty());

    NetTreeControl* tree = frame->GetRemoteTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpWindowsUntil([&] { return tree->FindAccountItem(accountId).IsOk(); }, 10000));
    const wxTreeItemId node = tree->FindAccountItem(accountId);
    EXPECT_EQ(tree->GetItemText(node), "New Account 1");
    tree->Expand(node);
    // The account starts in the server's home folder, which holds the fixture's folder.
    wxString fixtureFolder = remote.Remote("");
    // AfterLast would give an empty name for a path that ends with a separator: "/a/b/" is first
    // cut to "/a/b", which then yields "b".
    while (fixtureFolder.EndsWith("/"))
        fixtureFolder.RemoveLast();
    fixtureFolder = fixtureFolder.AfterLast('/');
    ASSERT_TRUE(PumpWindowsUntil([&] { return FindTreeChildByText(*tree, node, fixtureFolder).IsOk(); }, 60000))
        << fixtureFolder;
    // Checked only after the folder has appeared, when the login is over: connecting and listing
    // together asked once.
    EXPECT_EQ(asked, 1);
    CloseFrame(frame);

    frame = OpenFrame();
    EXPECT_TRUE(frame->GetRemoteTree()->FindAccountItem(accountId).IsOk());
    CloseFrame(frame);
    SetPasswordPrompt(nullptr);
}

// The browser as the frame's command shows it.
NetBrowserDialog* OpenBrowser(ovMain& frame)
{
    wxCommandEvent command(wxEVT_MENU, ID_NET_BROWSE);
    frame.GetEventHandler()->ProcessEvent(command);
    return FindTopLevel<NetBrowserDialog>();
}

// Unlike Click, this gives the event to the window itself. The text travels only in the event and
// changes no control, so a path box is filled separately beforehand.
void Send(wxWindow& window, wxEventType type, wxWindowID id, const wxString& text = wxString())
{
    wxCommandEvent event(type, id);
    event.SetEventObject(window.FindWindow(id));
    event.SetString(text);
    window.GetEventHandler()->ProcessEvent(event);
}

void SelectRow(wxListCtrl& list, const wxString& name)
{
    DeselectAllListItems(list);
    const long row = FindListItemByText(list, name);
    ASSERT_NE(row, -1) << name;
    list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Waits for a row to appear, which lets the test use a list's refresh as the sign that a listing
// or transfer has ended.
bool Shows(wxListCtrl& list, const wxString& name)
{
    return PumpWindowsUntil([&] { return FindListItemByText(list, name) != -1; }, 60000);
}

// One file goes each way between the fixture's folder and a temporary one. The contents are
// compared on disk as well, since a row shows only that the name is there.
TEST(RemoteBrowser, AnAccountAddedInTheAccountManagerIsBrowsedDownloadedFromAndUploadedTo)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running";
    olvex::test::RemoteFixture remote(olvex::test::kLoopbackServers[0]);
    remote.Write("notes.txt", "notes");
    olvex::test::TempDir local;
    local.WriteFile("up.txt", "upload me");
    const olvex::test::TestSettings settings;
    settings->SetFramesPerspective(wxString());
    ovMain* frame = OpenFrame();
    // The frame installs its own prompts: this one goes in after it.
    SetPasswordPrompt([](wxWindow*, bool, const wxString&) { return Server("FTP_PASSWORD"); });
    const wxString accountId = AddLoopbackAccount(*frame);
    ASSERT_FALSE(accountId.empty());
    auto* manager = dynamic_cast<qor::NetworkManager*>(frame->GetNetManager());
    ASSERT_NE(manager, nullptr);
    // The browser is expected to open on this account, so the manager must hold it first.
    ASSERT_TRUE(PumpWindowsUntil([&] { return manager->CopyAccounts().Contains(accountId); }, 10000));

    NetBrowserDialog* browser = OpenBrowser(*frame);
    ASSERT_NE(browser, nullptr);
    // What a first start shows.
    EXPECT_TRUE(browser->IsLocalTreeHidden());
    EXPECT_FALSE(browser->IsHideDirectories());
    EXPECT_EQ(browser->GetSortColumn(), 0);
    EXPECT_EQ(browser->GetCurrentAccountId(), accountId);
    EXPECT_EQ(browser->GetLocalFolder(), wxGetHomeDir());

    browser->GetLocalPathBox()->SetValue(local.WxPath());
    Send(*browser, wxEVT_TEXT_ENTER, 10081, local.WxPath());
    // The button event carries no text, so the folder to go to has to be in the path box.
    browser->GetPathBox()->SetValue(remote.Remote(""));
    Send(*browser, wxEVT_BUTTON, 10095);
    wxListCtrl& remoteList = *browser->GetRemoteList();
    wxListCtrl& localList = *browser->GetLocalList();
    ASSERT_TRUE(Shows(remoteList, "notes.txt")) << browser->GetCurrentFolder();
    EXPECT_TRUE(browser->IsConnected());

    SelectRow(remoteList, "notes.txt");
    Send(*browser, wxEVT_BUTTON, 10088);
    ASSERT_TRUE(Shows(localList, "notes.txt"));
    EXPECT_EQ(olvex::test::ReadFile(local / "notes.txt"), "notes");
    SelectRow(localList, "up.txt");
    Send(*browser, wxEVT_BUTTON, 10089);
    ASSERT_TRUE(Shows(remoteList, "up.txt"));
    EXPECT_EQ(olvex::test::ReadFile(remote.Local("up.txt")), "upload me");

    // The tree shown and directories hidden: so the next start finds them.
    Send(*browser, wxEVT_BUTTON, 10100);
    EXPECT_FALSE(browser->IsLocalTreeHidden());
    browser->SetHideDirectories(true);
    CloseFrame(frame);
    EXPECT_EQ(settings->GetBrowserLastAccount(), accountId);
    EXPECT_FALSE(settings->GetCollapseRemoteTree());
    EXPECT_TRUE(settings->GetBrowserHideRemoteDirectories());

    frame = OpenFrame();
    SetPasswordPrompt([](wxWindow*, bool, const wxString&) { return Server("FTP_PASSWORD"); });
    browser = OpenBrowser(*frame);
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->IsLocalTreeHidden());
    EXPECT_TRUE(browser->IsHideDirectories());
    EXPECT_EQ(browser->GetCurrentAccountId(), accountId);
    CloseFrame(frame);
    SetPasswordPrompt(nullptr);
}

}  // namespace
