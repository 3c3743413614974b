// End to end on the real main frame against the loopback FTP server: the
// find-files panel's remote-path button opens the remote file dialog, a
// folder picked there with "Add" becomes a "QORNET::" search path, and Start
// finds a file in it by its remote name.
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "netui/NetFileDialog.h"
#include "netui/NetModalSeam.h"
#include "search/SearchResultDataStore.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;

// Sends the click straight to the window's handler, so it is handled before Press returns and
// needs no mouse or focus.
void Press(wxWindow& window, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window.FindWindow(id));
    window.GetEventHandler()->ProcessEvent(event);
}

TEST(RemotePathFrame, AFolderAddedInTheRemoteFileDialogIsSearchedByItsRemoteNames)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    SetupConfigPaths(wxString(), wxString());
    olvex::test::RemoteFixture remote(olvex::test::kLoopbackServers[0], "frame");
    remote.Write("remote-match.txt", "x");
    remote.Write("other.dat", "x");

    // The account in the store the frame reads.
    AccountProperties account = remote.Account();
    const wxString accountId = account["Account Id"];
    account["Account Name"] = "loopback";
    account["Initial Directory"] = remote.Remote("");
    account["Connection Limit"] = "2";
    // Saved before the frame is created, so that the account is there when the frame reads the
    // store.
    qor::AccountList accounts;
    accounts.Insert(account);
    const std::unique_ptr<qor::AccountStore> store(CreateAccountStore(BuildDefaultAccountLocator()));
    ASSERT_TRUE(store && store->Save(accounts));

    // Sets every search option the result depends on, so that settings left in the configuration
    // cannot change which files are found.
    ovConfig* config = ovConfig::Get();
    config->Setmode(0);
    config->SetSearchFWPaths(wxArrayString());
    config->SetFWFileType("*.*");
    config->SetFWUseRegex(false);
    config->SetSearchSubdirectories(true);
    config->SetSearchFileNames(1);
    config->SetSearchFolderNames(0);
    // Not deleted here: wxWidgets destroys a top-level window itself after Close.
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    frame->Show();
    FWSetup* panel = frame->GetFinderSetup()->GetFWSetup();
    PumpWindowsUntil([&] { return panel->IsShownOnScreen(); }, 5000);

    bool shown = false;
    // Takes the place of the dialog's modal loop. It runs inside the Press on the panel below, so
    // the dialog is operated and finished by the time that call returns.
    SetNetModalRunner([&](wxDialog& dialog) {
        auto& files = dynamic_cast<NetFileDialog&>(dialog);
        shown = true;
        files.Show();
        Press(files, 10059);
        // The two entries are the two files written above; waiting for them shows that the
        // server's listing has arrived.
        EXPECT_TRUE(PumpWindowsUntil([&] { return files.GetRemoteList()->GetItemCount() == 2; }, 60000));
        EXPECT_EQ(files.GetActionButton(0)->GetLabel(), "Add");
        olvex::test::SaveScreenshot(&files, "NetFileDialog");
        Press(files, 10071);
        return 0;
    });
    Press(*panel, 10963);
    // The runner refers to local variables of this test, so it must be gone before they are.
    SetNetModalRunner(nullptr);
    ASSERT_TRUE(shown);
    const wxString server = "ftp://" + wxString::FromUTF8(LoopbackServers::Get()["FTP_USER"]) + "@127.0.0.1:" +
                            wxString::FromUTF8(LoopbackServers::Get()["PORT_FTP"]);
    const wxArrayString paths = panel->GetSearchLocationList().GetPaths();
    ASSERT_EQ(paths.size(), 1u);
    // The search path joins the prefix, the account id and the server address with user and port,
    // then the remote folder and a closing slash.
    EXPECT_EQ(paths[0].utf8_string(), ("QORNET::" + accountId + "::" + server + remote.Remote("") + "/").utf8_string());

    auto* names = dynamic_cast<wxRadioButton*>(panel->FindWindow(10971));
    names->SetValue(true);
    // SetValue changes the button without sending an event, so the panel learns of the new mode
    // only through this one.
    wxCommandEvent mode(wxEVT_RADIOBUTTON, 10971);
    mode.SetEventObject(names);
    mode.SetInt(1);
    names->GetEventHandler()->ProcessEvent(mode);
    panel->GetFindWhatCtrl()->ChangeValue("*.txt");
    Press(*panel->GetStartButton()->GetParent(), panel->GetStartButton()->GetId());
    // The search works in the background. The panel has to be idle and done and the frame's search
    // over before the rows are read.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning(); }, 120000));
    std::vector<wxString> rows;
    qor::SearchResultDataStore* results = frame->GetResultStore(0);
    for (std::uint64_t row = 0; row < results->GetCount(); ++row) {
        SearchResultItem item;
        if (results->GetItem(row, item))
            rows.push_back(item.GetName());
    }
    // Puts all the rows into the failure message, so that a missing name can be told from an empty
    // result.
    wxString listed;
    for (const wxString& row : rows)
        listed << row << "\n";
    EXPECT_NE(std::find(rows.begin(), rows.end(), "remote-match.txt"), rows.end()) << listed;
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "other.dat"), rows.end());

    frame->Close(true);
    // The close is finished by the event loop; waiting for the last window keeps this frame out of
    // the tests that follow.
    PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
}

}  // namespace
