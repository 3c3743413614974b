// The main frame's remote page against the loopback FTP server: its tree
// lists the stored account, and a folder dragged from it onto the find-files
// path list becomes a "QORNET::" path that a find in files searches.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/AppIds.h"
#include "app/frame/main.h"
#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/explorer/ovDropTarget.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeControl.h"
#include "netui/RemotePathsDataObject.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "search/SearchResultDataStore.h"
#include "tests/netui/CloseConnectedFrame.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::PumpWindowsUntil;

// The steps run in the order a user would meet them. An account and settings are stored, the frame
// is opened on them, the account is expanded, one folder is passed through drag data and a drop
// target, and a search is started from the panel. Listing and search finish on other threads, so
// the test pumps events between the steps. What one step yields is what the next one takes, so a
// broken link shows where it breaks.
TEST(RemotePage, AFolderDraggedFromTheRemotePageIsSearchedInFiles)
{
    ASSERT_TRUE(olvex::test::LoopbackServers::Get().Running()) << "the loopback servers are not running";
    olvex::test::RemoteFixture remote(olvex::test::kLoopbackServers[0]);
    remote.MakeFolder("sub");
    // Only hit.txt holds the word searched for. miss.txt lies in the same folder and matches the
    // file type as well, so only a look into the text can tell the two apart.
    remote.Write("sub/hit.txt", "a needle here\n");
    remote.Write("sub/miss.txt", "only hay\n");
    AccountProperties account = remote.Account();
    account["Account Id"] = "{ftp}";
    account["Account Name"] = "loopback";
    // The account starts in the fixture's own folder, which makes "sub" a direct child of the
    // account node below.
    account["Initial Directory"] = remote.Remote("");
    account["Connection Limit"] = "2";
    qor::AccountList accounts;
    accounts.Insert(account);
    const olvex::test::TestSettings settings;
    // The factory returns a raw pointer. The temporary unique_ptr owns the store for this one
    // statement and frees it after the save.
    ASSERT_TRUE(std::unique_ptr<qor::AccountStore>(CreateAccountStore(BuildDefaultAccountLocator()))->Save(accounts));

    ovConfig* config = ovConfig::Get();
    config->SetFramesPerspective(wxString());
    config->Setmode(0);
    // An empty path list at the start is what lets the test expect exactly one path after the
    // drop.
    config->SetSearchFWPaths(wxArrayString());
    config->SetFWFileType("*.*");
    config->SetFWUseRegex(false);
    config->SetSearchSubdirectories(true);
    config->SetFWSendResults(0);
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    frame->Show();
    FWSetup* panel = frame->GetFinderSetup()->GetFWSetup();
    NetTreeControl* tree = frame->GetRemoteTree();
    ASSERT_NE(tree, nullptr);
    const int page = frame->GetFileViewNotebook()->GetPageIndex(tree);
    ASSERT_NE(page, wxNOT_FOUND);
    EXPECT_EQ(frame->GetFileViewNotebook()->GetPageText(page), "Remote");

    const wxTreeItemId node = tree->FindAccountItem("{ftp}");
    ASSERT_TRUE(node.IsOk());
    EXPECT_EQ(tree->GetItemText(node), "loopback");
    tree->Expand(node);
    ASSERT_TRUE(PumpWindowsUntil([&] { return FindTreeChildByText(*tree, node, "sub").IsOk(); }, 60000));
    // SelectItem adds to a multiple selection, so the old one is cleared first and the drag holds
    // this folder alone.
    tree->UnselectAll();
    tree->SelectItem(FindTreeChildByText(*tree, node, "sub"));

    // The drag carries the folder in the program's own format, as GTK hands it over.
    RemotePathsDataObject dragged;
    for (const wxString& path : tree->GetDragPaths())
        dragged.AddPath(path);
    ASSERT_FALSE(dragged.IsEmpty());
    const wxDataFormat format(RemotePathsDataObject::kFormatName);
    // The size is asked for first, because GetDataHere writes into a buffer that the caller has to
    // provide.
    std::vector<char> bytes(dragged.GetDataSize(format));
    ASSERT_TRUE(dragged.GetDataHere(format, bytes.data()));
    RemotePathsDataObject dropped;
    ASSERT_TRUE(dropped.SetData(format, bytes.size(), bytes.data()));
    ASSERT_EQ(dropped.GetPaths(), dragged.GetPaths());
    ovDropTarget target(panel->GetPathList());
    ASSERT_TRUE(target.OnDropFiles(0, 0, dropped.GetPaths()));
    const wxArrayString where = panel->GetSearchLocationList().GetPaths();
    ASSERT_EQ(where.size(), 1u);
    // The trailing "/" stays: it says that a folder is to be searched.
    EXPECT_EQ(where[0], dragged.GetPaths()[0]);
    EXPECT_TRUE(where[0].StartsWith("QORNET::{ftp}::ftp://")) << where[0];
    EXPECT_TRUE(where[0].EndsWith("/sub/")) << where[0];

    // Find in files, in the text of the files.
    auto* contents = dynamic_cast<wxRadioButton*>(panel->FindWindow(10970));
    ASSERT_NE(contents, nullptr);
    contents->SetValue(true);
    // SetValue changes a radio button without sending an event, so the event of a click is built
    // and sent by hand.
    wxCommandEvent mode(wxEVT_RADIOBUTTON, 10970);
    mode.SetEventObject(contents);
    mode.SetInt(1);
    contents->GetEventHandler()->ProcessEvent(mode);
    panel->GetFindWhatCtrl()->ChangeValue("needle");
    wxCommandEvent start(wxEVT_BUTTON, panel->GetStartButton()->GetId());
    start.SetEventObject(panel->GetStartButton());
    panel->GetStartButton()->GetEventHandler()->ProcessEvent(start);
    // Both the panel and the frame have to report the end before the result store is read.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning(); }, 120000));
    std::vector<wxString> names;
    qor::SearchResultDataStore* store = frame->GetResultStore(0);
    for (std::uint64_t row = 0; row < store->GetCount(); ++row) {
        SearchResultItem item;
        if (store->GetItem(row, item))
            names.push_back(item.GetName());
    }
    wxString shown;
    for (const wxString& name : names)
        shown << "[" << name << "] ";
    EXPECT_NE(std::find(names.begin(), names.end(), "hit.txt"), names.end()) << shown;
    // A hit on miss.txt would mean that files are listed without their text being searched.
    EXPECT_EQ(std::find(names.begin(), names.end(), "miss.txt"), names.end());

    olvex::test::CloseConnectedFrame(frame);
}

}  // namespace
