// The remote file dialog against the loopback FTP, FTPS and SFTP servers,
// with accounts from the real account store and the real network manager:
// listing and moving between folders, filters, file operations, downloads
// and the modal picks the search setup makes.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "netui/NetFileDialog.h"
#include "netui/NetModalSeam.h"
#include "netui/RemoteListHelpers.h"
#include "tests/support/RemoteWindowRig.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::ClickButton;
using olvex::test::Describe;
using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;
using olvex::test::RemoteWindowRig;
using olvex::test::WaitListed;

constexpr int kWait = olvex::test::kRemoteWait;

// Hands the dialog an event as if the control `id` had sent it. Handlers run before this returns,
// so effects that need no server can be checked on the next line.
void Send(wxWindow& dialog, wxEventType type, wxWindowID id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(dialog.FindWindow(id));
    // A real checkbox event carries the new state in its int, which is what IsChecked() reads.
    // SetValue on the box sends no event, so tests set the box first and then call this.
    if (type == wxEVT_CHECKBOX)
        event.SetInt(dynamic_cast<wxCheckBox&>(*dialog.FindWindow(id)).GetValue());
    dialog.GetEventHandler()->ProcessEvent(event);
}

// The user types `text` into the file-name box.
void Type(NetFileDialog& dialog, const wxString& text)
{
    // ChangeValue sends no text event, unlike SetValue, so the dialog sees exactly one: the one
    // sent below.
    dialog.GetFileNameBox()->ChangeValue(text);
    Send(dialog, wxEVT_TEXT, 10070);
}

// The command goes directly to the dialog's handler, so no popup menu has to be opened, which
// would wait for a user.
void Menu(wxWindow& dialog, wxWindowID id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Gives the first column from top to bottom, so comparing the result checks the order of the rows
// as well as their names.
std::vector<wxString> Rows(const NetFileDialog& dialog)
{
    std::vector<wxString> rows;
    wxListCtrl& list = *dialog.GetRemoteList();
    for (long row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row));
    return rows;
}

// The match is exact, including letter case: "backup.zip" does not find "backup.ZIP". Gives -1
// when no row has the name.
long RowOf(const NetFileDialog& dialog, const wxString& name)
{
    wxListCtrl& list = *dialog.GetRemoteList();
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row) == name)
            return row;
    return -1;
}

// Adds to the current selection without clearing it; callers that want only these rows call
// DeselectAllListItems first. Each name must already be listed.
void Select(NetFileDialog& dialog, std::initializer_list<const char*> names)
{
    wxListCtrl& list = *dialog.GetRemoteList();
    for (const char* name : names)
        list.SetItemState(RowOf(dialog, name), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Ends the label edit the dialog started with `label`, or cancels it.
void EndEdit(NetFileDialog& dialog, const wxString& label, bool cancel = false)
{
    wxListCtrl& list = *dialog.GetRemoteList();
    // The edit control exists only while a label is being edited, so this stops the helper before
    // a null pointer is used.
    ASSERT_NE(list.GetEditControl(), nullptr);
    list.GetEditControl()->SetValue(label);
    list.EndEditLabel(cancel);
}

// The rig with the dialog shown and listing the account's folder.
NetFileDialog& Connected(RemoteWindowRig& rig, const qor::NetCommandInfo& info = {})
{
    // A function that returns a reference cannot use ASSERT, so a failed connection is recorded
    // with EXPECT and the test continues with the dialog.
    NetFileDialog& dialog = rig.ShowFileDialog(info);
    EXPECT_TRUE(rig.Connect(dialog)) << Describe(dialog);
    return dialog;
}

class FileDialogLoopback : public olvex::test::LoopbackWindowTest {};

TEST_P(FileDialogLoopback, ConnectsListsAndMovesBetweenFolders)
{
    RemoteWindowRig rig(GetParam());
    NetFileDialog& dialog = Connected(rig);
    EXPECT_TRUE(dialog.IsConnected());
    // The folder comes before the files although its name sorts last; the files follow in
    // alphabetical order.
    const std::vector<wxString> start{"sub", "backup.ZIP", "notes.txt"};
    EXPECT_EQ(Rows(dialog), start);

    // A folder that is not there: the list and the path box stay on the
    // folder listed, and the status says why.
    const wxString listed = dialog.GetStatusBar()->GetStatusText(0);
    dialog.GetPathBox()->ChangeValue(rig.remote.Remote("nowhere"));
    Send(dialog, wxEVT_TEXT_ENTER, 10063);
    // A failed listing changes neither rows nor folder, so the only thing to wait for is the
    // status text moving away from the one saved above.
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return dialog.GetStatusBar()->GetStatusText(0) != listed; }, kWait))
        << Describe(dialog);
    EXPECT_EQ(Rows(dialog), start);
    EXPECT_EQ(dialog.GetPathBox()->GetValue(), dialog.GetCurrentFolder());

    // Activating a folder row lists it.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, 10066);
    // The event carries a row number, not a name, so the row is looked up just before sending. The
    // same event object is used again below with a fresh index, because the list has been refilled
    // in between.
    activate.SetIndex(RowOf(dialog, "sub"));
    dialog.GetEventHandler()->ProcessEvent(activate);
    // The new folder is listed asynchronously; reading the rows before this wait could still give
    // the old ones.
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("sub")));
    EXPECT_EQ(Rows(dialog), std::vector<wxString>{"inner.txt"});
    EXPECT_EQ(dialog.GetPathBox()->GetValue(), dialog.GetCurrentFolder());

    ClickButton(dialog, 10061);  // the parent folder
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));

    // A typed row name selects that row, shown in its own letter case; the
    // open button then enters a folder row.
    Type(dialog, "NOTES.TXT");
    EXPECT_EQ(dialog.GetFileNameBox()->GetValue(), "notes.txt");
    Type(dialog, "sub");
    EXPECT_EQ(dialog.GetRemoteList()->GetItemState(RowOf(dialog, "sub"), wxLIST_STATE_SELECTED),
              wxLIST_STATE_SELECTED);
    ClickButton(dialog, 10071);
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("sub")));
    // A typed ".." lists the parent.
    Type(dialog, "..");
    ClickButton(dialog, 10071);
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));

    // Enters the subfolder again so that the home button has somewhere to return from.
    activate.SetIndex(RowOf(dialog, "sub"));
    dialog.GetEventHandler()->ProcessEvent(activate);
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("sub")));
    ClickButton(dialog, 10060);  // home: the account's start folder
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));
    // The server's name is part of the picture's name, so the runs for different servers do not
    // overwrite each other.
    olvex::test::SaveScreenshot(&dialog, wxString("NetFileDialog-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Servers, FileDialogLoopback,
                         ::testing::Values(olvex::test::kLoopbackServers[0], olvex::test::kLoopbackServers[2],
                                           olvex::test::kLoopbackServers[4]),
                         [](const auto& info) { return std::string(info.param.name); });

// These tests use TEST_F, so no parameter is set and GetParam() must not be called; each one names
// its server itself.
class FileDialogFtp : public FileDialogLoopback {};

// The filter is applied on Enter. A local filter has changed the rows by the time this returns,
// while a remote one has to be waited for.
void Filter(NetFileDialog& dialog, const wxString& text)
{
    dialog.GetFilterBox()->SetValue(text);
    Send(dialog, wxEVT_TEXT_ENTER, 10065);
}

TEST_F(FileDialogFtp, LocalFiltersSearchNamesKeepWhatWasTypedAndNeverCrash)
{
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
    // Written before connecting so that the first listing includes it, making four rows with the
    // three standard entries. The long run of letters matters for the last pattern tried below.
    rig.remote.Write(std::string(200, 'a') + ".txt", "long");
    NetFileDialog& dialog = Connected(rig);
    const wxString longName = wxString('a', 200) + ".txt";
    ASSERT_EQ(Rows(dialog).size(), 4u);

    Filter(dialog, "*.txt");
    // The filter applies to files only: "sub" stays although it does not match, and backup.ZIP
    // goes.
    EXPECT_EQ(Rows(dialog), (std::vector<wxString>{"sub", longName, "notes.txt"}));
    EXPECT_EQ(dialog.GetFilterBox()->GetValue(), "*.txt");
    ASSERT_EQ(dialog.GetFilterBox()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetFilterBox()->GetString(0), "*.txt") << "stored as typed";
    // The filter is also saved with the account, possibly a little later, so the accounts are
    // fetched anew on each poll.
    EXPECT_TRUE(PumpWindowsUntil(
        [&] { return rig.manager.CopyAccounts().GetProperties(rig.accountId)["Remote Last Filter"] == "*.txt"; },
        kWait));

    // Each of these must leave all four rows. "(" does not compile as a regular expression.
    // "(a*)*b" has nested repeats, which can make a matcher backtrack enormously on 200 a's with
    // no b after them.
    for (const char* none : {".*", "(", "(a*)*b"}) {
        Filter(dialog, none);
        EXPECT_EQ(Rows(dialog).size(), 4u) << none;
    }
    EXPECT_EQ(dialog.GetFilterBox()->FindString("("), wxNOT_FOUND) << "a filter that does not compile is not kept";

    // The filter is emptied first, so the missing row below can only come from the checkbox: four
    // rows less "sub".
    Filter(dialog, "");
    auto* hide = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10067));
    hide->SetValue(true);
    Send(dialog, wxEVT_CHECKBOX, 10067);
    EXPECT_EQ(Rows(dialog), (std::vector<wxString>{longName, "backup.ZIP", "notes.txt"}));
    EXPECT_TRUE(dialog.GetHideFoldersValue());
}

TEST_F(FileDialogFtp, ARemoteFilterIsSentToTheServer)
{
    // The extra property makes this account's filter a remote one. Unlike with the local filter
    // above, "sub" is not expected to remain.
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0], {{"Filter Type", "FilterTypeRemote"}});
    NetFileDialog& dialog = Connected(rig);
    Filter(dialog, "*.txt");
    ASSERT_TRUE(PumpWindowsUntil([&] { return Rows(dialog) == std::vector<wxString>{"notes.txt"}; }, kWait))
        << Rows(dialog).size();
}

TEST_F(FileDialogFtp, NewEntriesRenameAndDelete)
{
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
    // With "newfile" and "newfile1" taken, the first free name is "newfile2".
    rig.remote.Write("newfile", "");
    rig.remote.Write("newfile1", "");
    NetFileDialog& dialog = Connected(rig);
    // Looks at the server's folder on disk, so a row that merely appears in the dialog does not
    // count as success.
    const auto exists = [&](const std::string& name) { return std::filesystem::exists(rig.remote.Local(name)); };

    // The proposed name is the first free one; keeping it creates nothing.
    Menu(dialog, 10003);
    // The new entry is a provisional row at the top with its label open for editing; nothing
    // exists on the server yet.
    EXPECT_EQ(dialog.GetRemoteList()->GetItemText(0), "newfile2");
    EndEdit(dialog, "newfile2");
    EXPECT_EQ(RowOf(dialog, "newfile2"), -1);
    // Cancelled, and a name a row already shows: nothing is sent.
    Menu(dialog, 10002);
    EXPECT_EQ(dialog.GetRemoteList()->GetItemText(0), "New Folder");
    EndEdit(dialog, "whatever", true);
    EXPECT_EQ(RowOf(dialog, "New Folder"), -1);
    Menu(dialog, 10002);
    EndEdit(dialog, "sub");
    EXPECT_EQ(dialog.GetStatusBar()->GetStatusText(), "sub already exists on server.");
    // The three standard entries and the two files written above: the provisional row is gone
    // again after the name clash.
    EXPECT_EQ(Rows(dialog).size(), 5u);

    Menu(dialog, 10003);
    EndEdit(dialog, "created.txt");
    // Both sides are awaited, the file on the server and its row, and then the listing, so that
    // the next command does not start in the middle of a refresh.
    ASSERT_TRUE(PumpWindowsUntil([&] { return exists("created.txt") && RowOf(dialog, "created.txt") != -1; }, kWait));
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));
    Menu(dialog, 10002);
    EndEdit(dialog, "made");
    // Checks for a directory rather than mere existence, which tells the folder command from the
    // file command.
    ASSERT_TRUE(PumpWindowsUntil([&] { return std::filesystem::is_directory(rig.remote.Local("made")); }, kWait));
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));
    ASSERT_TRUE(PumpWindowsUntil([&] { return RowOf(dialog, "made") != -1; }, kWait));

    Select(dialog, {"notes.txt"});
    Menu(dialog, 10005);
    EndEdit(dialog, "renamed.txt");
    ASSERT_TRUE(PumpWindowsUntil([&] { return exists("renamed.txt") && RowOf(dialog, "renamed.txt") != -1; }, kWait));
    EXPECT_FALSE(exists("notes.txt"));
    ASSERT_TRUE(WaitListed(dialog, rig.remote.Remote("")));

    std::vector<wxString> questions;
    int answer = wxNO;
    // Stands in for the message box, which would otherwise wait for a user. `answer` is captured
    // by reference, so assigning it later changes the reply without installing the function again.
    SetNetQuestion([&](const wxString& text, const wxString& caption, long) {
        questions.push_back(caption + ": " + text);
        return answer;
    });
    // Select only adds rows, so any selection left from the rename is cleared; the question must
    // name a single item.
    DeselectAllListItems(*dialog.GetRemoteList());
    Select(dialog, {"renamed.txt"});
    Menu(dialog, 10004);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Confirm Deletion: Are you sure you want to delete this item:\n\n    renamed.txt\n");
    EXPECT_TRUE(exists("renamed.txt")) << "No deletes nothing";

    // renamed.txt is still selected after the No, and Select adds two more, so this one command
    // deletes three files and the question uses the plural.
    answer = wxYES;
    Select(dialog, {"created.txt", "newfile"});
    Menu(dialog, 10004);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[1].StartsWith("Confirm Deletion: Are you sure you want to delete these items:\n\n"));
    ASSERT_TRUE(PumpWindowsUntil([&] { return !exists("renamed.txt") && !exists("created.txt") && !exists("newfile"); },
                                 kWait));
    // The rows go only once the dialog's list is refreshed, which may be later than the deletion
    // on the server, so they get a wait of their own.
    ASSERT_TRUE(PumpWindowsUntil([&] { return RowOf(dialog, "renamed.txt") == -1 && RowOf(dialog, "newfile") == -1; },
                                 kWait));
}

TEST_F(FileDialogFtp, DownloadsCloseTheDialogAfterTheLastOne)
{
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
    NetFileDialog& dialog = Connected(rig);
    auto* closeAfter = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10073));
    closeAfter->SetValue(true);
    Send(dialog, wxEVT_CHECKBOX, 10073);
    Select(dialog, {"notes.txt", "backup.ZIP"});
    // Several names are each quoted and separated by a space, in the order of the rows and not in
    // the order they were selected.
    EXPECT_EQ(dialog.GetFileNameBox()->GetValue(), "\"backup.ZIP\" \"notes.txt\"");
    ClickButton(dialog, 10071);
    // Both files are queued before the click returns. No events have been pumped since, so neither
    // has left the queue.
    EXPECT_EQ(dialog.GetPendingDownloads().size(), 2u);
    // The dialog is hidden, not destroyed, so the reference can still be used to check that the
    // queue is empty.
    ASSERT_TRUE(PumpWindowsUntil([&] { return !dialog.IsShown(); }, kWait)) << Describe(dialog);
    EXPECT_TRUE(dialog.GetPendingDownloads().empty());
}

// The search setup's request: modal, folders and archives, one "Add" button.
qor::NetCommandInfo AddRequest(int options)
{
    // Only the options differ between the requests made below; 0x1E and 0x1C are one bit apart,
    // 0x02.
    qor::NetCommandInfo info;
    info.ButtonFlags = 3;
    info.OptionFlags = options;
    info.OpenLabel = "Add";
    return info;
}

TEST_F(FileDialogFtp, ModalPicksGiveTheAccountAndTheUrlAndACancelGivesNothing)
{
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
    const LoopbackServers& servers = LoopbackServers::Get();
    // The expected start of the URL: the user, host and port of the account, with no password.
    const wxString server = "ftp://" + wxString::FromUTF8(servers["FTP_USER"]) + "@127.0.0.1:" +
                            wxString::FromUTF8(servers["PORT_FTP"]);
    // The runner below calls whatever this holds at that moment, so each case assigns it before
    // ShowFileDialog. Calling it while empty would throw.
    std::function<void(NetFileDialog&)> act;
    // Replaces the modal loop: the dialog is shown normally, connected, and driven by `act`, which
    // must leave it closed. The same 0 is returned for a pick and for a cancel, so the outcome is
    // read from the manager's last chosen account and path.
    SetNetModalRunner([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<NetFileDialog&>(shown);
        dialog.Show();
        EXPECT_TRUE(rig.Connect(dialog)) << Describe(dialog);
        act(dialog);
        EXPECT_FALSE(dialog.IsShown()) << "a pick closes the dialog";
        return 0;
    });

    // The current folder, with nothing selected and an empty name box.
    act = [](NetFileDialog& dialog) {
        EXPECT_EQ(dialog.GetActionButton(0)->GetLabel(), "Add");
        ClickButton(dialog, 10071);
    };
    // True does not mean that something was picked, as the cancelled showing at the end returns it
    // too.
    ASSERT_TRUE(rig.manager.ShowFileDialog(nullptr, AddRequest(0x1E)));
    EXPECT_EQ(rig.manager.GetLastChosenAccountId(), rig.accountId);
    // A qualified path is the prefix, the account id and the URL, joined by "::". A folder ends in
    // a slash; the archive picked in the next case does not.
    EXPECT_EQ(rig.manager.MakeQualifiedPath(rig.manager.GetLastChosenAccountId(), rig.manager.GetLastChosenPath()),
              "QORNET::" + rig.accountId + "::" + server + rig.remote.Remote("") + "/");

    // An archive may be picked under 0x1C; a text file may not.
    act = [](NetFileDialog& dialog) {
        // The button follows the selection at once, with no events pumped. The text file is
        // deselected before the archive is selected, since otherwise both would be.
        Select(dialog, {"notes.txt"});
        EXPECT_FALSE(dialog.GetActionButton(0)->IsEnabled());
        DeselectAllListItems(*dialog.GetRemoteList());
        Select(dialog, {"backup.ZIP"});
        EXPECT_TRUE(dialog.GetActionButton(0)->IsEnabled());
        ClickButton(dialog, 10071);
    };
    ASSERT_TRUE(rig.manager.ShowFileDialog(nullptr, AddRequest(0x1C)));
    EXPECT_EQ(rig.manager.MakeQualifiedPath(rig.manager.GetLastChosenAccountId(), rig.manager.GetLastChosenPath()),
              "QORNET::" + rig.accountId + "::" + server + rig.remote.Remote("backup.ZIP"));

    // The earlier picks left an account and a path behind, so finding both empty afterwards shows
    // that a cancelled showing clears them.
    act = [](NetFileDialog& dialog) { ClickButton(dialog, wxID_CLOSE); };
    ASSERT_TRUE(rig.manager.ShowFileDialog(nullptr, AddRequest(0x1E)));
    EXPECT_TRUE(rig.manager.GetLastChosenAccountId().empty());
    EXPECT_TRUE(rig.manager.GetLastChosenPath().empty());
    EXPECT_EQ(rig.manager.GetConfig().dialogLastAccount, rig.accountId) << "remembered for the next showing";
}

}  // namespace
