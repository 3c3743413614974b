// The account manager opened from the main frame: an FTP account added there
// shows at once on the "Remote" page, logs in with the password typed at the
// prompt, and is listed again by the next frame.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "accounts/PasswordPrompt.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "config/ovConfig.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeControl.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;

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
    frame->Close(true);
    PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
}

NetAccountManager* FindAccountManager()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<NetAccountManager*>(window))
            return dialog;
    return nullptr;
}

void Click(wxWindow& dialog, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

TEST(RemotePage, AnAccountAddedInTheAccountManagerShowsLogsInAndStays)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running";
    olvex::test::RemoteFixture remote(olvex::test::kLoopbackServers[0]);
    SetupConfigPaths(wxString(), wxString());
    ovConfig::Get()->SetFramesPerspective(wxString());

    ovMain* frame = OpenFrame();
    int asked = 0;
    SetPasswordPrompt([&](wxWindow*, bool) {
        ++asked;
        return Server("FTP_PASSWORD");
    });
    wxCommandEvent command(wxEVT_MENU, ID_NET_ACCOUNT_MANAGER);
    frame->GetEventHandler()->ProcessEvent(command);
    NetAccountManager* dialog = FindAccountManager();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, 10005);
    const wxString accountId = dialog->GetCurrentAccountId();
    dynamic_cast<wxTextCtrl&>(*dialog->FindWindow(10014)).SetValue("127.0.0.1");
    dynamic_cast<wxTextCtrl&>(*dialog->FindWindow(10074)).SetValue(Server("PORT_FTP"));
    AccountControls controls = dialog->ReadControls();
    controls.server = "127.0.0.1";
    controls.port = Server("PORT_FTP");
    controls.user = Server("FTP_USER");
    controls.password.clear();
    controls.savePassword = false;
    controls.cachePassword = false;
    dialog->WriteControls(controls);
    Click(*dialog, wxID_OK);

    NetTreeControl* tree = frame->GetRemoteTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpWindowsUntil([&] { return tree->FindAccountItem(accountId).IsOk(); }, 10000));
    const wxTreeItemId node = tree->FindAccountItem(accountId);
    EXPECT_EQ(tree->GetItemText(node), "New Account 1");
    tree->Expand(node);
    // The account starts in the server's home folder, which holds the fixture's folder.
    wxString fixtureFolder = remote.Remote("");
    while (fixtureFolder.EndsWith("/"))
        fixtureFolder.RemoveLast();
    fixtureFolder = fixtureFolder.AfterLast('/');
    ASSERT_TRUE(PumpWindowsUntil([&] { return FindTreeChildByText(*tree, node, fixtureFolder).IsOk(); }, 60000))
        << fixtureFolder;
    EXPECT_EQ(asked, 1);
    CloseFrame(frame);

    frame = OpenFrame();
    EXPECT_TRUE(frame->GetRemoteTree()->FindAccountItem(accountId).IsOk());
    CloseFrame(frame);
    SetPasswordPrompt(nullptr);
}

}  // namespace
