// The remote tree as the main frame's remote page shows it: accounts, and a
// listing that arrives as a result event through the network manager.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeControl.h"
#include "netui/NetTreeItemData.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"

namespace {

// Leaves account and folder unset, since the listing event carries both once for all its entries.
qor::NetFileItem Entry(const wxString& name, int32_t kind)
{
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = kind;
    return item;
}

TEST(ScreenshotNetTree, RemoteTreeWithAListing)
{
    // Without a connection limit the accounts get no network thread: the
    // listing below is all the tree sees.
    olvex::test::AccountFiles files({olvex::test::FakeAccount("{a}", nullptr, {{"Account Name", "loopback"}}),
                                     olvex::test::FakeAccount("{b}", nullptr, {{"Account Name", "archive"}})});
    qor::NetworkManager manager(olvex::test::ManagerConfig(files));
    ASSERT_TRUE(manager.EnsureAccountsLoaded());
    manager.SetWindowHost(std::make_unique<NetWindows>());
    // Held by a plain pointer because wxWidgets deletes a top-level window itself after Destroy.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Remote", wxDefaultPosition, wxSize(360, 300));
    NetTreeControl* tree = manager.CreateTreeControl(frame, 0, nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    frame->Show();
    EXPECT_EQ(tree->GetItemText(tree->FindAccountItem("{b}")), "archive");

    qor::NetEventData listing;
    // The id comes from the tree itself, so the event can be filled in only after the tree has
    // been created.
    listing.RegistrantId = tree->GetRegistrantId();
    listing.AccountId = "{a}";
    listing.Result = true;
    listing.CurrentFolder = "/pub";
    listing.Items = {Entry("notes.txt", qor::FileItemTypeFile), Entry("docs", qor::FileItemTypeDirectory),
                     Entry("latest", qor::FileItemTypeLinkDirectory), Entry("README", qor::FileItemTypeFile),
                     Entry("Archive.ZIP", qor::FileItemTypeFile)};
    olvex::test::PostAsThread(manager, qor::NET_EVENT_LISTING, listing);
    // Looked up before the listing arrives and used after it, so the listing must add children to
    // this item and not replace it.
    const wxTreeItemId account = tree->FindAccountItem("{a}");
    // The posted event reaches the tree only while events are pumped. The wait ends when "docs"
    // appears, and a timeout stops the test before that item is selected.
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return FindTreeChildByText(*tree, account, "docs").IsOk(); }));
    EXPECT_TRUE(tree->IsExpanded(account));
    // The account's node takes over the folder named by the event, not one from the entries.
    EXPECT_EQ(tree->GetNodeData(account)->GetItem().Folder, "/pub");
    tree->SelectItem(FindTreeChildByText(*tree, account, "docs"));
    olvex::test::SaveScreenshot(frame, "RemoteTree");
    // The tree is a child of the frame and goes with it, so neither may be used from here on.
    frame->Destroy();
    EXPECT_TRUE(manager.SaveStateAndCloseWindows());
}

}  // namespace
