// The remote tree over the real network manager and account store, against
// the loopback FTP and SFTP servers: listing in both layouts, failures,
// creating, renaming and deleting on the server, activation, disconnect,
// the display switch, account-list replacement and the dragged paths.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetTrustPrompt.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/AccountEventData.h"
#include "accounts/AccountStore.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeControl.h"
#include "netui/NetTreeEventData.h"
#include "netui/NetTreeItemData.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/OwnNetFolder.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::LoopbackServer;
using olvex::test::PumpUntil;
using olvex::test::RemoteFixture;

const LoopbackServer& kFtp = olvex::test::kLoopbackServers[0];
const LoopbackServer& kSftp = olvex::test::kLoopbackServers[4];
// Barrier takes a listing as finished once no child has this label. It must match the tree's own
// text exactly, or that check would pass while the listing is still under way.
const char* const kPlaceholder = "Retrieving directory listing...";

// The fixture's folder holds sub/ and three files; `changes` adjust the account.
AccountProperties TreeAccount(const RemoteFixture& remote, const wxString& id, const wxString& name,
                              std::initializer_list<std::pair<const wxString, wxString>> changes = {})
{
    // The defaults are set first and `changes` last, so a change wins: {"Display Type", "1"}
    // replaces the "0" below, and {"Password", "wrong"} replaces the password from the fixture.
    AccountProperties account = remote.Account();
    account["Account Id"] = id;
    account["Account Name"] = name;
    account["Initial Directory"] = remote.Remote("");
    account["Display Type"] = "0";
    account["Connection Limit"] = "2";
    for (const auto& [key, value] : changes)
        account[key] = value;
    return account;
}

// Runs the tree, the manager and a stored account list against one server, which is the test's
// parameter. SetUp fills the server's folder, and each test then calls Start with its accounts
// before it touches the tree. Commands go in as menu or tree events. Their effects are checked on
// three sides: the labels in the tree, the files on the server's disk and the notices in the
// recorder. Since the work is done on network threads, tests wait with PumpUntil, WaitFor or
// Barrier before they look.
class NetTreeLoopback : public ::testing::TestWithParam<LoopbackServer> {
protected:
    NetTreeLoopback() : remote(GetParam()) {}

    void SetUp() override
    {
        ASSERT_TRUE(olvex::test::LoopbackServers::Get().Running()) << "the loopback servers are not running";
        ASSERT_TRUE(netFolder.Started());
        // Answers each trust question with yes, so that no dialog waits for a user. The prompt is
        // set for the whole program and not for one manager, which is why TearDown takes it back.
        qor::SetTrustPrompt([](wxWindow*, const wxString&, const wxString&, bool) { return true; });
        remote.MakeFolder("sub");
        remote.Write("b.txt", "b");
        // The mixed case matters for the sort order. By character code "README" would come before
        // "a.TXT", while the tree is expected to list it after "b.txt".
        remote.Write("a.TXT", "a");
        remote.Write("README", "r");
    }
    void Start(const std::vector<AccountProperties>& list)
    {
        // The files come first because the manager's configuration is made from them, and the
        // accounts are loaded before the tree is created to show them. The recorder is registered
        // for the kinds of notices that the tests count or wait for.
        files = std::make_unique<olvex::test::AccountFiles>(list);
        manager = std::make_unique<qor::NetworkManager>(olvex::test::ManagerConfig(
            *files, &recorder,
            {qor::NET_EVENT_RENAMED, qor::NET_EVENT_DOWNLOAD_PASSED_ON, qor::NET_EVENT_LISTING, qor::AllAccountEvents}));
        ASSERT_TRUE(manager->EnsureAccountsLoaded());
        manager->SetWindowHost(std::make_unique<NetWindows>());
        frame = new wxFrame(nullptr, wxID_ANY, "remote");
        tree = manager->CreateTreeControl(frame, 0, nullptr, nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(manager->CreateTreeControl(frame, 0, nullptr, nullptr), tree) << "one tree only";
        frame->Show();
        // Stands in for the message box. It keeps the text and agrees at once, so a test can check
        // both the wording and how many times the user was asked.
        tree->SetQuestion([this](const wxString& text, const wxString&) {
            questions.push_back(text);
            return wxYES;
        });
    }
    void TearDown() override
    {
        // The frame is still null when SetUp failed or Start was not reached, and TearDown runs
        // even then.
        if (frame != nullptr)
            frame->Destroy();
        if (manager) {
            EXPECT_TRUE(manager->SaveStateAndCloseWindows());
            // The threads post their notices to the manager, so they have to end before it is
            // destroyed.
            EXPECT_TRUE(manager->WaitForThreads(30s));
        }
        manager.reset();
        qor::SetTrustPrompt(nullptr);
    }

    wxTreeItemId Account(const wxString& id) const { return tree->FindAccountItem(id); }
    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& label) const
    {
        return FindTreeChildByText(*tree, parent, label);
    }
    // The labels below `parent` after the up entry's, which ends in " -> ..".
    std::string Entries(const wxTreeItemId& parent) const
    {
        // A folder that is listed but empty gives "", while one without an up entry gives a text
        // of its own, so the two cannot be confused. Labels "/x -> ..", "sub" and "README" become
        // "sub,README": the loop starts at 1 to pass over the up entry, and the comma is put in
        // from index 2 on.
        std::vector<wxString> labels = Labels(parent);
        if (labels.empty() || !labels.front().EndsWith(" -> .."))
            return "no up entry";
        std::string text;
        for (size_t i = 1; i < labels.size(); ++i)
            text += (i > 1 ? "," : "") + labels[i].utf8_string();
        return text;
    }
    wxTreeItemId UpEntry(const wxTreeItemId& parent) const
    {
        // Takes the first child without looking at its label. This is the up entry only in the
        // layout that shows one folder at a time, and only once that folder is listed.
        wxTreeItemIdValue cookie;
        return tree->GetFirstChild(parent, cookie);
    }
    std::vector<wxString> Labels(const wxTreeItemId& parent) const
    {
        // Direct children only, in the order shown. The entries of an expanded subfolder are not
        // among them.
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            labels.push_back(tree->GetItemText(child));
        return labels;
    }
    // Until `parent` holds `label`.
    ::testing::AssertionResult WaitFor(const wxTreeItemId& parent, const wxString& label)
    {
        if (PumpUntil([&] { return Child(parent, label).IsOk(); }, 30s))
            return ::testing::AssertionSuccess();
        // On a timeout the message shows what the node holds instead, which may be a status text
        // that tells why the listing failed.
        wxString shown;
        for (const wxString& each : Labels(parent))
            shown << "[" << each << "] ";
        return ::testing::AssertionFailure() << "no " << label << " among " << shown;
    }
    // Until the placeholder below `parent` gave way.
    bool Listed(const wxTreeItemId& parent)
    {
        return PumpUntil([&] { return !Child(parent, kPlaceholder).IsOk(); }, 60s);
    }
    void Select(std::initializer_list<wxTreeItemId> nodes)
    {
        // Each SelectItem adds to the selection, so the old one has to go first or the next
        // command would act on its entries too.
        tree->UnselectAll();
        for (const wxTreeItemId& node : nodes)
            tree->SelectItem(node);
    }
    void Command(int id)
    {
        // ProcessEvent runs the handler before it returns. A test can therefore look for a new
        // entry right after the call, although the work on the server comes later.
        wxCommandEvent event(wxEVT_MENU, id);
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // Ends the label edit the tree has open, as the user would with `text`.
    void TypeLabel(const wxTreeItemId& node, const wxString& text)
    {
        ASSERT_TRUE(node.IsOk()) << text;
        // The tree opens the edit field after the command has returned, so the field is waited for
        // before text is put into it.
        ASSERT_TRUE(PumpUntil([&] { return tree->GetEditControl() != nullptr; }, 10s))
            << tree->GetItemText(node) << " to " << text;
        tree->GetEditControl()->SetValue(text);
        // The false means that the edit is not discarded: the tree gets the new text just as after
        // Enter.
        tree->EndEditLabel(node, false);
    }
    // Refreshes the account and returns once everything the tree queued
    // before has run and its results are shown: its thread idle, nothing
    // left to deliver and no placeholder.
    void Barrier(const wxString& accountId)
    {
        // The refresh acts on the selected account. The caller's selection is lost by this, and
        // since the entries are listed anew, tests look them up again afterwards.
        Select({Account(accountId)});
        Command(10009);
        ASSERT_TRUE(PumpUntil(
            [&] {
                // Follows a command through its stages: it is pending or running on one of the
                // account's threads, then its result is an undelivered event, then the placeholder
                // gives way to the entries. A check of one stage alone could pass while the work
                // is in the next one.
                for (const qor::NetThreadFileBased* thread : manager->GetAccountThreads(accountId))
                    if (thread->IsBusy() || thread->GetPendingCommandCount() != 0)
                        return false;
                return !wxTheApp->HasPendingEvents() && !Child(Account(accountId), kPlaceholder).IsOk();
            },
            60s));
    }
    // Looks at the server's folder on the local disk, past the tree and the protocol, so a wrong
    // display cannot hide what really happened.
    bool OnServer(const std::string& relative) const { return std::filesystem::exists(remote.Local(relative)); }

    RemoteFixture remote;
    // A file opened from the tree is copied there.
    olvex::test::OwnNetFolder netFolder;
    // Declared before the manager, which holds a pointer to it, so that it is destroyed after the
    // manager.
    olvex::test::NetEventRecorder recorder;
    std::unique_ptr<olvex::test::AccountFiles> files;
    std::unique_ptr<qor::NetworkManager> manager;
    // Both windows are plain pointers because wxWidgets owns them: Destroy takes the frame down,
    // and the tree goes with it as its child.
    wxFrame* frame = nullptr;
    NetTreeControl* tree = nullptr;
    std::vector<wxString> questions;
};

// Each change goes through the same cycle: select, send the command, type a label where one is
// asked for, wait for the server's disk, then Barrier. Without the last step the next lookup could
// meet the old listing or the placeholder.
TEST_P(NetTreeLoopback, ExpandingListsTheFolderAndEntriesChangeOnTheServer)
{
    Start({TreeAccount(remote, "{tree}", "loopback")});
    const wxTreeItemId account = Account("{tree}");
    ASSERT_TRUE(account.IsOk());
    EXPECT_TRUE(tree->ItemHasChildren(account)) << "an expand button before any listing";
    tree->Expand(account);
    ASSERT_TRUE(WaitFor(account, "sub"));
    // Folders come first, then files by name without regard to case.
    EXPECT_EQ(Entries(account), "sub,a.TXT,b.txt,README");
    EXPECT_TRUE(tree->GetItemText(UpEntry(account)).StartsWith(remote.Remote("")));
    EXPECT_EQ(tree->GetItemImage(Child(account, "README")), 7);
    // The icon is looked up by the extension without its dot, here "TXT" for a.TXT. README has no
    // extension and gets a fixed index.
    EXPECT_EQ(tree->GetItemImage(Child(account, "a.TXT")), manager->GetFileIconIndex("TXT"));
    EXPECT_EQ(tree->GetItemImage(Child(account, "sub")), 0);

    // Make a folder; the proposed name unchanged, or one already there, makes nothing.
    Select({account});
    // The command only adds an entry to the tree and opens its label for editing. The folder is
    // made on the server once the edit ends with a usable name.
    Command(10002);
    wxTreeItemId pending = Child(account, "New Folder");
    ASSERT_TRUE(pending.IsOk());
    TypeLabel(pending, "made");
    ASSERT_TRUE(PumpUntil([&] { return OnServer("made"); }, 60s));
    Barrier("{tree}");
    // In both rounds the pending entry has to vanish: "newfile" is the proposal left as it was,
    // and "sub" is taken, even though by a folder and not a file.
    for (const wxString& name : {wxString("newfile"), wxString("sub")}) {
        Select({account});
        Command(10003);
        pending = Child(account, "newfile");
        ASSERT_TRUE(pending.IsOk());
        TypeLabel(pending, name);
        // The next round looks for an entry of the same name, so this one must be gone first.
        ASSERT_TRUE(PumpUntil([&] { return !Child(account, "newfile").IsOk(); }, 10s)) << name;
    }
    Select({account});
    Command(10003);
    TypeLabel(Child(account, "newfile"), "new.txt");
    ASSERT_TRUE(PumpUntil([&] { return OnServer("new.txt"); }, 60s));
    Barrier("{tree}");
    // Checked after Barrier, when a creation queued by mistake in the loop above would have
    // reached the disk.
    EXPECT_FALSE(OnServer("newfile"));
    EXPECT_EQ(Entries(account), "made,sub,a.TXT,b.txt,new.txt,README");

    // Rename; its own name again queues nothing, and neither do account,
    // status or up-entry labels.
    tree->EditLabel(Child(account, "b.txt"));
    TypeLabel(Child(account, "b.txt"), "c.txt");
    // Both halves are needed: with c.txt alone, a copy would pass for a rename.
    ASSERT_TRUE(PumpUntil([&] { return OnServer("c.txt") && !OnServer("b.txt"); }, 60s));
    Barrier("{tree}");
    const size_t renames = recorder.Events(qor::NET_EVENT_RENAMED).size();
    tree->EditLabel(Child(account, "c.txt"));
    TypeLabel(Child(account, "c.txt"), "c.txt");
    // These labels cannot be typed into here, so the event that ends an edit is sent directly. The
    // tree has to veto it, which IsAllowed reports.
    for (const wxTreeItemId& node : {account, UpEntry(account)}) {
        wxTreeEvent edit(wxEVT_TREE_END_LABEL_EDIT, tree, node);
        edit.SetLabel("renamed");
        tree->GetEventHandler()->ProcessEvent(edit);
        EXPECT_FALSE(edit.IsAllowed());
    }
    // That nothing was queued can only be seen after the queue has run empty. Compared at once,
    // the count would be the same even if a rename were on its way.
    Barrier("{tree}");
    EXPECT_EQ(recorder.Events(qor::NET_EVENT_RENAMED).size(), renames);

    // Delete one entry, then several; the question names them.
    Select({Child(account, "c.txt")});
    Command(10004);
    ASSERT_TRUE(PumpUntil([&] { return !OnServer("c.txt"); }, 60s));
    Barrier("{tree}");
    // The selection mixes two files with a folder, so one command has to delete both kinds.
    Select({Child(account, "a.TXT"), Child(account, "README"), Child(account, "made")});
    Command(10004);
    ASSERT_TRUE(PumpUntil([&] { return !OnServer("a.TXT") && !OnServer("README") && !OnServer("made"); }, 60s));
    // One question for each delete command, not for each entry: four entries went, but only two
    // questions were asked.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Are you sure you want to delete this item:\n\n    c.txt\n");
    EXPECT_TRUE(OnServer("sub"));
    Barrier("{tree}");
    EXPECT_EQ(Entries(account), "sub,new.txt");
}

// Covers the layout that shows one folder at a time, where moving to another folder replaces the
// account's children. Node ids from before a listing are therefore not used after it; the up entry
// and the files are looked up again each time.
TEST_P(NetTreeLoopback, ActivationDisconnectAndTheDisplaySwitch)
{
    Start({TreeAccount(remote, "{tree}", "loopback")});
    const wxTreeItemId account = Account("{tree}");
    tree->Expand(account);
    ASSERT_TRUE(WaitFor(account, "sub"));

    // A file downloads and goes on to the manager as 13014; a folder lists.
    wxTreeEvent open(wxEVT_TREE_ITEM_ACTIVATED, tree, Child(account, "README"));
    tree->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(PumpUntil([&] { return !recorder.Events(qor::NET_EVENT_DOWNLOAD_PASSED_ON).empty(); }, 60s));
    // The notice names the tree as its sender, which ties the download to this activation.
    EXPECT_EQ(recorder.Events(qor::NET_EVENT_DOWNLOAD_PASSED_ON).front()->RegistrantId, tree->GetRegistrantId());
    wxTreeEvent enter(wxEVT_TREE_ITEM_ACTIVATED, tree, Child(account, "sub"));
    tree->GetEventHandler()->ProcessEvent(enter);
    // The up entry's label holds the path of the folder shown, so "sub" in it tells that the new
    // listing has arrived. An empty folder has no other entry to wait for.
    ASSERT_TRUE(PumpUntil([&] { return tree->GetItemText(UpEntry(account)).Contains("sub"); }, 60s));
    EXPECT_EQ(Entries(account), "") << "sub is empty";
    wxTreeEvent up(wxEVT_TREE_ITEM_ACTIVATED, tree, UpEntry(account));
    tree->GetEventHandler()->ProcessEvent(up);
    ASSERT_TRUE(WaitFor(account, "README"));

    // Expanding a folder in this layout lists it in place of the current one.
    tree->Expand(Child(account, "sub"));
    ASSERT_TRUE(PumpUntil([&] { return tree->GetItemText(UpEntry(account)).Contains("sub"); }, 60s));
    wxTreeEvent upAgain(wxEVT_TREE_ITEM_ACTIVATED, tree, UpEntry(account));
    tree->GetEventHandler()->ProcessEvent(upAgain);
    ASSERT_TRUE(WaitFor(account, "README"));

    // Disconnected, the account is collapsed and empty but expands again.
    Select({Child(account, "README")});
    // The command is given on a file, yet it disconnects the whole account. The checks follow
    // without pumping, so the tree must be cleared before the command returns.
    Command(10010);
    EXPECT_FALSE(tree->IsExpanded(account));
    EXPECT_TRUE(Labels(account).empty());
    // The expand button stays although there are no children. Without it the user could not
    // connect again from the tree.
    EXPECT_TRUE(tree->ItemHasChildren(account));
    tree->Expand(account);
    ASSERT_TRUE(WaitFor(account, "README"));

    // The folder-tree layout: the switch posts 11001 and the next menu shows it unchecked.
    Select({account});
    Command(10019);
    ASSERT_TRUE(PumpUntil([&] { return !recorder.accountEvents.empty(); }, 10s));
    EXPECT_EQ(recorder.accountEvents.front(), qor::AccountEventSetValue);
    // The choice is kept in the manager's account and not only in the tree: "0" from TreeAccount
    // has become "1".
    EXPECT_EQ(manager->CopyAccounts().GetProperties("{tree}")["Display Type"], "1");
    ASSERT_TRUE(PumpUntil([&] { return Child(account, "README").IsOk() || !Labels(account).empty(); }, 60s));
    // The menu is not attached to a window, so the test has to free it.
    const std::unique_ptr<wxMenu> menu(tree->MakeNodeMenu(account));
    EXPECT_FALSE(menu->IsChecked(10019));
    EXPECT_NE(menu->FindItem(10002), nullptr) << "new folders go into the folder tree too";
}

// The folder-tree layout walks down to the listed folder without listing
// the folders on the way; a delete of entries of two folders deletes each
// in its own folder.
TEST_P(NetTreeLoopback, TheFolderTreeListsEachFolderInPlaceAndDeletesInEachFolder)
{
    remote.MakeFolder("one");
    remote.MakeFolder("two");
    remote.Write("one/x.txt", "x");
    remote.Write("one/keep.txt", "k");
    remote.Write("two/y.txt", "y");
    // The folders above are made before the start, so that the first listing already holds them.
    Start({TreeAccount(remote, "{tree}", "loopback", {{"Display Type", "1"}})});
    const wxTreeItemId account = Account("{tree}");
    tree->Expand(account);
    wxTreeItemId folder = account;
    // Splits the start folder into its steps. For "/a/b", Mid(1) drops the leading slash and the
    // loop looks for "a" below the account and then for "b" below "a".
    for (const wxString& name : wxSplit(remote.Remote("").Mid(1), '/')) {
        ASSERT_TRUE(WaitFor(folder, name));
        folder = Child(folder, name);
        EXPECT_TRUE(tree->IsExpanded(folder)) << name;
    }
    ASSERT_TRUE(WaitFor(folder, "one"));
    // There is no up entry in this layout, because the parent folder is itself a node of the tree.
    EXPECT_EQ(Labels(folder), (std::vector<wxString>{"one", "sub", "two", "a.TXT", "b.txt", "README"}));
    // The account's node stands for the root of the server and not for the initial directory,
    // which lies further down.
    EXPECT_EQ(tree->GetNodeData(account)->GetItem().Folder, "/");
    EXPECT_EQ(recorder.Events(qor::NET_EVENT_LISTING).size(), 1u) << "the folders on the way were not listed";

    for (const char* name : {"one", "two"})
        tree->Expand(Child(folder, name));
    ASSERT_TRUE(WaitFor(Child(folder, "one"), "x.txt"));
    ASSERT_TRUE(WaitFor(Child(folder, "two"), "y.txt"));
    // The selected files have different parents, so a delete that used a single current folder
    // would miss one of them.
    Select({Child(Child(folder, "one"), "x.txt"), Child(Child(folder, "two"), "y.txt")});
    Command(10004);
    ASSERT_TRUE(PumpUntil([&] { return !OnServer("one/x.txt") && !OnServer("two/y.txt"); }, 60s));
    EXPECT_TRUE(OnServer("one/keep.txt"));
    // Entries of two folders are still one command, and so one question.
    EXPECT_EQ(questions.size(), 1u);
}

// A refused login and a cancel show their status; a new account list
// leaves only collapsed accounts and is saved; a deferred action on a node
// that went meanwhile does nothing.
TEST_P(NetTreeLoopback, FailuresNewAccountListsAndDeferredActions)
{
    // Both accounts lead to the same server and differ in the password, so the refusal can only
    // come from the login.
    Start({TreeAccount(remote, "{tree}", "loopback"), TreeAccount(remote, "{bad}", "refused", {{"Password", "wrong"}})});
    tree->Expand(Account("{bad}"));
    // The status says why: the refused login.
    ASSERT_TRUE(PumpUntil([&] { return !Child(Account("{bad}"), kPlaceholder).IsOk(); }, 30s));
    const std::vector<wxString> status = Labels(Account("{bad}"));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].StartsWith("Error connecting: Login failed. Please check login credentials.")) << status[0];

    const wxTreeItemId account = Account("{tree}");
    tree->Expand(account);
    ASSERT_TRUE(WaitFor(account, "sub"));
    // A cancel is hard to time against a real listing, so its notice is made by hand. The
    // registrant id directs it to the tree, and the account id tells the tree which node gets the
    // status.
    qor::NetEventData cancelled;
    cancelled.RegistrantId = tree->GetRegistrantId();
    cancelled.AccountId = "{tree}";
    cancelled.Aborted = true;
    olvex::test::PostAsThread(*manager, qor::NET_EVENT_LISTING, cancelled);
    ASSERT_TRUE(WaitFor(account, "Canceled"));
    // Lists the account again, since the status has taken the place of the entries that the drag
    // needs.
    Barrier("{tree}");

    // What a drag carries: the entry's qualified address; nothing with the up entry.
    Select({Child(account, "sub"), Child(account, "README")});
    const wxArrayString paths = tree->GetDragPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0].StartsWith("QORNET::{tree}::")) << paths[0];
    // A folder's address ends in "/" and a file's does not, which is how the receiver can tell
    // them apart.
    EXPECT_TRUE(paths[0].EndsWith(remote.Remote("sub") + "/")) << paths[0];
    EXPECT_TRUE(paths[1].EndsWith(remote.Remote("README"))) << paths[1];
    // The up entry empties the whole drag; "sub" is not carried alone.
    Select({Child(account, "sub"), UpEntry(account)});
    EXPECT_TRUE(tree->GetDragPaths().empty());

    // The deferred edit of a new entry that a listing removed meanwhile.
    Select({account});
    Command(10002);
    ASSERT_TRUE(Child(account, "New Folder").IsOk());
    // Two deferred actions now wait for the same node, the edit from the command and this delete.
    // The node is removed before either runs, so both have to notice that it is gone.
    tree->PostDeleteItem(Child(account, "New Folder"));
    tree->DeleteChildren(account);
    ASSERT_TRUE(PumpUntil([] { return !wxTheApp->HasPendingEvents(); }, 10s));
    EXPECT_EQ(tree->GetEditControl(), nullptr);

    // A new account list: saved, and shown as collapsed accounts again.
    qor::AccountList list = manager->CopyAccounts();
    AccountProperties renamed = list.GetProperties("{tree}");
    renamed["Account Name"] = "renamed";
    // The id is unchanged, so the renamed account takes the place of the old one and is not added
    // as a third.
    list.Insert(renamed);
    auto* replace = new qor::AccountEventData(qor::AccountEventReplaceList);
    replace->SetAccountList(list);
    // The list travels with the event, which is handled later from the queue. The data is handed
    // over here and not deleted by the test.
    qor::PostPayloadEvent(manager.get(), qorEVT_NET_ACCOUNT, qor::AccountEventReplaceList, replace);
    // The account is looked up anew in each pass, because the new list may replace the nodes.
    ASSERT_TRUE(PumpUntil([&] { return tree->GetItemText(Account("{tree}")) == "renamed"; }, 10s));
    for (const char* id : {"{tree}", "{bad}"}) {
        EXPECT_FALSE(tree->IsExpanded(Account(id))) << id;
        EXPECT_TRUE(Labels(Account(id)).empty()) << id;
    }
    qor::AccountList saved;
    // A second store reads the file back, which proves that the list reached the disk and not only
    // the manager's memory.
    ASSERT_TRUE(std::unique_ptr<qor::AccountStore>(CreateAccountStore(files->Locator()))->Load(saved));
    EXPECT_EQ(saved.GetProperties("{tree}")["Account Name"], "renamed");
}

// Runs each test once for FTP and once for SFTP. The server's name becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, NetTreeLoopback, ::testing::Values(kFtp, kSftp),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
