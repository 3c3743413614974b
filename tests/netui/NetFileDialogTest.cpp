// The remote file dialog over the real network manager with fake protocols:
// closing while a command runs, the modal run without the manager's lock,
// setup flags, transfer progress and results, and account events.
#include <algorithm>
#include <chrono>
#include <future>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "accounts/AccountEventData.h"
#include "accounts/AccountValueText.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetFileDialog.h"
#include "netui/NetModalSeam.h"
#include "netui/NetTreeRules.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/Screenshot.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::PumpWindowsUntil;

// The event goes straight to the control's handler and has been dealt with when this returns. No
// check of the enabled state lies on that way, so a test that cares asks IsEnabled() first. A
// missing control ends only this helper; the test itself runs on.
void Click(wxWindow& dialog, wxWindowID id)
{
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Hands `data` to the dialog as its network thread's result `id`.
void Deliver(NetFileDialog& dialog, int id, const qor::NetEventData& data)
{
    // The event gets a copy of its own, so a test can change its data and deliver it again, as the
    // progress test does.
    qor::PayloadEvent event(qorEVT_NET_COMMAND, id);
    event.SetClientObject(new qor::NetEventData(data));
    dialog.GetEventHandler()->ProcessEvent(event);
}

class FileDialogFake : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        // The raw pointer is taken before the move, which leaves `host` empty while the object
        // stays where it was.
        windows = host.get();
        manager.SetWindowHost(std::move(host));
        // A question no case expects would wait for an answer for ever.
        SetNetQuestion([](const wxString& text, const wxString&, long) {
            ADD_FAILURE() << "asked: " << text;
            return wxNO;
        });
    }
    // The hooks go first: a test's question or modal runner refers to locals that are gone by now,
    // and closing the windows may ask. The script is released before the wait, since a command it
    // still holds would keep its thread from ending within the 30 seconds.
    void TearDown() override
    {
        SetNetQuestion(nullptr);
        SetNetModalRunner(nullptr);
        script->Release();
        manager.SaveStateAndCloseWindows();
        EXPECT_TRUE(manager.WaitForThreads(30s));
    }
    // The dialog shown modelessly with `info`.
    NetFileDialog& Show(qor::NetCommandInfo info = {})
    {
        // Only a modeless request may come through here: after a modal run GetFileDialog() is
        // null, and the reference would have nothing behind it. The check cannot be an ASSERT
        // because the method returns a value.
        EXPECT_TRUE(manager.ShowFileDialog(nullptr, info));
        return *windows->GetFileDialog();
    }

    std::shared_ptr<olvex::test::FakeScript> script = std::make_shared<olvex::test::FakeScript>();
    // Both filter in the program.
    olvex::test::AccountFiles files{{olvex::test::FakeAccount("{b}", "2", {{"Filter Type", "FilterTypeLocal"}}),
                                     olvex::test::FakeAccount("{a}", "2", {{"Filter Type", "FilterTypeLocal"}})}};
    olvex::test::NetEventRecorder picks;  // the requester of modeless picks
    // Built from `files`, `picks` and `script`, so it has to be declared after them. Members are
    // destroyed in reverse order, so the manager is also gone before anything it was given.
    qor::NetworkManager manager{olvex::test::ManagerConfig(files, &picks, {qor::NET_EVENT_FOLDER_PICKED}),
                                olvex::test::FakeThreads(script)};
    NetWindows* windows = nullptr;
};

TEST_F(FileDialogFake, AVetoedCloseKeepsTheWindowOpenAndYesAbortsAndCloses)
{
    NetFileDialog& dialog = Show();
    EXPECT_EQ(dialog.GetCurrentAccountId(), "{a}") << "the first account by name";
    // Set before the click, or the command could run through before it is held. While it is held
    // the dialog is busy, which its close button shows by reading "Abort".
    script->blocking.insert("Open");
    Click(dialog, 10059);
    ASSERT_TRUE(script->WaitUntilHeld("Open"));
    EXPECT_EQ(dialog.GetCloseButton()->GetLabel(), "Abort");

    std::vector<wxString> asked;
    // The hook captures `answer` by reference, so one hook says No to the first close and Yes to
    // the second.
    int answer = wxNO;
    SetNetQuestion([&](const wxString& text, const wxString&, long) {
        asked.push_back(text);
        return answer;
    });
    // The close event is made by hand, not by Close(), so that the veto can be read from it
    // afterwards.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog.GetId());
    close.SetEventObject(&dialog);
    close.SetCanVeto(true);
    dialog.GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(close.GetVeto());
    EXPECT_TRUE(dialog.IsShown()) << "a vetoed close must not go on to close the window";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Do you wish to abort the current operation?");

    answer = wxYES;
    // A new event, because the first one still carries its veto.
    wxCloseEvent again(wxEVT_CLOSE_WINDOW, dialog.GetId());
    again.SetEventObject(&dialog);
    again.SetCanVeto(true);
    dialog.GetEventHandler()->ProcessEvent(again);
    EXPECT_FALSE(dialog.IsShown());
    // The script has not been released, so the abort alone must end the held command. The end
    // reaches the dialog as an event, hence the pumping; the hidden window still exists and its
    // label can be read.
    EXPECT_TRUE(PumpWindowsUntil([&] { return dialog.GetCloseButton()->GetLabel() == "Close"; }, 20000));
}

TEST_F(FileDialogFake, TheModalRunLeavesTheManagersLockToOtherThreads)
{
    bool splitReturned = false;
    // Stands in for the modal loop: it runs inside ShowFileDialog, at the point where a user would
    // have the dialog in front of them.
    SetNetModalRunner([&](wxDialog& dialog) {
        EXPECT_TRUE(dialog.IsKindOf(wxCLASSINFO(NetFileDialog)));
        // A find thread splits a remote path while the dialog is up.
        auto split = std::async(std::launch::async, [&] {
            wxArrayString names;
            return manager.SplitRemotePath("{a}", "/pub/docs", names);
        });
        // The wait has a limit so that a lock kept during the modal run gives false here. The
        // other thread is needed because a lock its owner may take again would not show up on this
        // one.
        splitReturned = split.wait_for(20s) == std::future_status::ready;
        return 0;
    });
    qor::NetCommandInfo info;
    info.ButtonFlags = 3;
    info.OptionFlags = 0x1E;
    info.OpenLabel = "Add";
    // The runner has finished when this returns, so `splitReturned` can be read without pumping.
    // Nothing was clicked in the dialog, so the manager must report neither an account nor a path
    // as chosen.
    EXPECT_TRUE(manager.ShowFileDialog(nullptr, info));
    EXPECT_TRUE(splitReturned);
    EXPECT_TRUE(manager.GetLastChosenAccountId().empty());
    EXPECT_TRUE(manager.GetLastChosenPath().empty());
    EXPECT_EQ(windows->GetFileDialog(), nullptr) << "a modal dialog is destroyed after its run";
}

TEST_F(FileDialogFake, AModelessPickIsPostedWithTheButtonNumberAndTheRequestersContext)
{
    qor::NetCommandInfo info;
    info.ButtonFlags = 0x3C;  // "Open First" and "Open Second", both enabled by the selection
    info.OptionFlags = 0x06;
    info.FirstLabel = "First";
    info.SecondLabel = "Second";
    info.Context.Text = "requester";
    NetFileDialog& dialog = Show(info);
    // Action buttons count from 0, the plain "Open", so 2 is "Second". Its state is checked here
    // because Click would reach the handler of a disabled button too.
    ASSERT_TRUE(dialog.GetActionButton(2)->IsEnabled());
    // No thread is needed: with nothing chosen the current folder is picked.
    Click(dialog, 10087);
    // The pick is posted, not handed over during the click, so it has to be waited for.
    ASSERT_TRUE(picks.WaitForEvents(1));
    const std::vector<const qor::NetEventData*> received = picks.Events(qor::NET_EVENT_FOLDER_PICKED);
    ASSERT_EQ(received.size(), 1u);
    const qor::NetEventData& pick = *received[0];
    EXPECT_TRUE(pick.Result);
    EXPECT_EQ(pick.AccountId, "{a}");
    EXPECT_EQ(pick.ItemType, qor::FileItemTypeDirectory);
    // The request left ItemIndex alone, so the 2 comes from the button pressed, while the text
    // below is the requester's own and must come back unchanged.
    EXPECT_EQ(pick.Context.ItemIndex, 2);
    EXPECT_EQ(pick.Context.Text, "requester");
    EXPECT_TRUE(pick.Url.StartsWith("ftp://example.org")) << pick.Url;
    EXPECT_TRUE(dialog.IsShown()) << "\"Close after transfer\" is not ticked";
}

TEST_F(FileDialogFake, TheStoredLastFilterIsCheckedAsTheListReadsIt)
{
    // The last filters the remote windows left: one beyond any single-byte code page, one broken.
    for (const auto& [account, filter] : {std::pair<wxString, wxString>("{a}", wxString::FromUTF8("^日本")),
                                          std::pair<wxString, wxString>("{b}", "(")}) {
        // The value takes the way of any account change, as an event to the manager, and is stored
        // only once that event is handled.
        auto* data = new qor::AccountEventData(qor::AccountEventSetValue);
        data->AccountId = account;
        data->Key = "Remote Last Filter";
        data->Value = filter;
        qor::PostPayloadEvent(&manager, qorEVT_NET_ACCOUNT, qor::AccountEventSetValue, data);
    }
    // Waiting for "{b}" covers both: the events went to one handler, which takes them in the order
    // posted, so the filter of "{a}" is stored by then. The dialog is opened only afterwards, so
    // that it finds them.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return manager.CopyAccounts().GetProperties("{b}")["Remote Last Filter"] == "("; }, 20000));
    NetFileDialog& dialog = Show();
    ASSERT_EQ(dialog.GetCurrentAccountId(), "{a}");
    EXPECT_EQ(dialog.GetFilterBox()->GetValue(), wxString::FromUTF8("^日本"));
    dialog.SwitchAccount("{b}");
    EXPECT_EQ(dialog.GetCurrentAccountId(), "{b}");
    // "(" opens a group that is never closed, so it is no regular expression. The box must also
    // lose the filter of "{a}" that it showed before the switch.
    EXPECT_TRUE(dialog.GetFilterBox()->GetValue().empty()) << "a stored filter that does not compile is not shown";
}

TEST_F(FileDialogFake, SetupShowsTheButtonsTheRequestAsksFor)
{
    // An empty request gives the plain dialog: one "Open" button, the gauge and the default title.
    qor::NetCommandInfo info;
    NetFileDialog& dialog = Show(info);
    EXPECT_TRUE(dialog.GetActionButton(0)->IsShown());
    EXPECT_EQ(dialog.GetActionButton(0)->GetLabel(), "Open");
    EXPECT_TRUE(dialog.GetGauge()->IsShown());
    EXPECT_EQ(dialog.GetTitle(), "FTP Open");

    info.ButtonFlags = 0x54;
    info.OptionFlags = 0x08 | 0x20;
    info.FirstLabel = "One";
    info.SecondLabel = "Two";
    info.ThirdLabel = "Three";
    // The second setup works on the dialog already open, so it must also take back what the first
    // one showed: the "Open" button and the gauge have to go.
    dialog.Setup(info);
    EXPECT_FALSE(dialog.GetActionButton(0)->IsShown());
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(dialog.GetActionButton(i)->IsShown());
        EXPECT_FALSE(dialog.GetActionButton(i)->IsEnabled());
    }
    EXPECT_EQ(dialog.GetActionButton(3)->GetLabel(), "Three");
    // The request ticks this box and locks it, so the user cannot undo the choice.
    auto* closeAfter = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10073));
    EXPECT_TRUE(closeAfter->GetValue());
    EXPECT_FALSE(closeAfter->IsEnabled());
    EXPECT_FALSE(dialog.GetGauge()->IsShown());
}

TEST_F(FileDialogFake, ProgressAndTheEndOfATransferAreShownAsTheyWent)
{
    NetFileDialog& dialog = Show();
    qor::NetEventData progress;
    progress.CommandCode = 9;
    progress.BytesTotal = 2048;
    progress.BytesDone = 512;
    Deliver(dialog, qor::NET_EVENT_PROGRESS, progress);
    // 512 of 2048 bytes is a quarter, so the gauge stands at 25. The status bar writes "B" where
    // the rows of the transfer queue write "bytes".
    EXPECT_EQ(dialog.GetGauge()->GetValue(), 25);
    EXPECT_EQ(dialog.GetStatusBar()->GetStatusText(), "Downloading 25%  -  512 B / 2.0 KB");
    // No total: the gauge pulses and the text stays.
    progress.BytesTotal = 0;
    Deliver(dialog, qor::NET_EVENT_PROGRESS, progress);
    EXPECT_EQ(dialog.GetStatusBar()->GetStatusText(), "Downloading 25%  -  512 B / 2.0 KB");

    qor::NetEventData finished;
    finished.CommandCode = 9;
    finished.Result = false;
    finished.Message = "550 No such file";
    // A failed end shows the server's message behind the command's name and empties the gauge,
    // which the progress above had left at 25.
    Deliver(dialog, qor::NET_EVENT_TRANSFER_FINISHED, finished);
    EXPECT_EQ(dialog.GetStatusBar()->GetStatusText(), "Download failed: 550 No such file");
    EXPECT_EQ(dialog.GetGauge()->GetValue(), 0);
    // Only the result changes: the message still says "550 No such file", and a successful end
    // must not show it.
    finished.Result = true;
    Deliver(dialog, qor::NET_EVENT_TRANSFER_FINISHED, finished);
    EXPECT_TRUE(dialog.GetStatusBar()->GetStatusText().StartsWith("Download complete - "));
}

TEST_F(FileDialogFake, AListWithoutTheCurrentAccountSwitchesToTheFirstAndTwoWindowsShareHistories)
{
    NetFileDialog& dialog = Show();
    ASSERT_EQ(dialog.GetCurrentAccountId(), "{a}");

    // A second window on the same account, as the browser would be.
    auto* other = new NetFileDialog(&manager, nullptr, wxID_ANY, "other");
    manager.RegisterWindow(other->GetRegistrantId(), other, {qor::AllAccountEvents, qor::AllCommandEvents});
    other->Show();
    ASSERT_EQ(other->GetCurrentAccountId(), "{a}");
    script->blocking.insert("ChangeDir");  // no listing rewrites the path box meanwhile
    dialog.GetPathBox()->SetValue("/pub");
    // Enter is sent as an event of the path box, since setting the value alone starts no folder
    // change.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10063);
    enter.SetEventObject(dialog.GetPathBox());
    dialog.GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(PumpWindowsUntil([&] { return other->GetPathBox()->GetCount() == 1; }, 20000));
    // The manager posted the echo to both windows at once.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(other->GetPathBox()->GetString(0), "/pub");
    EXPECT_EQ(dialog.GetPathBox()->GetValue(), "/pub") << "the sender ignores its own event";
    // The history is kept in the account's properties as one text with bars between the entries,
    // so windows opened later can read it too.
    EXPECT_EQ(SplitBarSeparated(manager.CopyAccounts().GetProperties("{a}")["Remote Path History"]),
              wxArrayString(1, "/pub"));
    script->Release();
    // The folder change ends before the account list changes, as a person
    // sees its Abort button turn back to Close: a change while it runs would
    // rightly ask whether to abort it.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return dialog.GetCloseButton()->GetLabel() == "Close" && !dialog.GetThread()->IsBusy(); }, 20000));
    // Unregistered first, so that the manager posts nothing more to a window that is about to go.
    manager.UnregisterWindow(other->GetRegistrantId(), other);
    other->Destroy();

    // The account manager applies a list without "{a}".
    qor::AccountList list = manager.CopyAccounts();
    // This changes only the copy. The manager and its windows learn of it through the event posted
    // below.
    list.Remove("{a}");
    auto* data = new qor::AccountEventData(qor::AccountEventReplaceList);
    data->SetAccountList(list);
    qor::PostPayloadEvent(&manager, qorEVT_NET_ACCOUNT, qor::AccountEventReplaceList, data);
    // With "{a}" gone from the two accounts, "{b}" is the only one left, so it is the first and
    // the choice holds one entry.
    ASSERT_TRUE(PumpWindowsUntil([&] { return dialog.GetCurrentAccountId() == "{b}"; }, 20000));
    EXPECT_EQ(dialog.GetAccountChoice()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetAccountChoice()->GetStringSelection(), "account {b}");
}

// True when the picture shows more than one colour where it is drawn.
bool ShowsAPicture(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return false;
    const wxImage image = bitmap.ConvertToImage();
    // `first` means something only once `seen` is set: it holds the first visible pixel, against
    // which the later ones are compared. A picture with no visible pixel, or with a single colour,
    // gives false.
    bool seen = false;
    unsigned char first[3] = {};
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Pixels that are not drawn are passed over, because whatever colour is stored under
            // them would count as a second one.
            if ((image.HasAlpha() && image.GetAlpha(x, y) == 0) || (image.HasMask() && image.IsTransparent(x, y)))
                continue;
            const unsigned char pixel[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
            if (!seen) {
                std::copy(pixel, pixel + 3, first);
                seen = true;
            } else if (!std::equal(pixel, pixel + 3, first)) {
                return true;
            }
        }
    return false;
}

TEST_F(FileDialogFake, RowsAndToolButtonsShowTheirPictures)
{
    NetFileDialog& dialog = Show();
    for (const wxWindowID tool : {10060, 10061, 10062, 10064}) {
        auto* button = dynamic_cast<wxBitmapButton*>(dialog.FindWindow(tool));
        ASSERT_NE(button, nullptr) << tool;
        EXPECT_TRUE(ShowsAPicture(button->GetBitmapLabel())) << "tool " << tool;
        // The desktop's frame and padding around the picture fit in.
        const wxSize needed = button->GetBestSize();
        EXPECT_GE(button->GetSize().x, needed.x) << "tool " << tool << ": the picture is cut";
        EXPECT_GE(button->GetSize().y, needed.y) << "tool " << tool << ": the picture is cut";
    }

    // A listing as the network thread would send it, with one entry of each kind that has a
    // picture of its own.
    qor::NetEventData listing;
    listing.Result = true;
    listing.CurrentFolder = "/pub";
    const std::pair<const char*, int32_t> entries[] = {
        {"folder", qor::FileItemTypeDirectory}, {"link", qor::FileItemTypeLink}, {"README", qor::FileItemTypeFile}};
    for (const auto& [name, kind] : entries) {
        qor::NetFileItem item;
        item.Name = name;
        item.Kind = kind;
        listing.Items.push_back(item);
    }
    Deliver(dialog, qor::NET_EVENT_LISTING, listing);
    wxListCtrl* list = dialog.GetRemoteList();
    wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL);
    // The pointers are compared: the list must use the manager's own image list, not a copy with
    // the same pictures.
    ASSERT_EQ(images, manager.GetImageList()) << "the manager's pictures, as in the remote tree";
    ASSERT_EQ(list->GetItemCount(), 3);
    const std::pair<const char*, int> expected[] = {
        {"folder", qor::NET_IMAGE_FOLDER}, {"link", qor::NET_IMAGE_LINK}, {"README", qor::NET_IMAGE_FILE}};
    for (const auto& [name, image] : expected) {
        // Rows are found by name, so the test does not depend on how the list sorts them.
        const long row = list->FindItem(-1, name);
        ASSERT_NE(row, -1) << name;
        wxListItem item;
        item.SetId(row);
        // The mask tells GetItem which fields to fill in; without it the image number would not be
        // fetched.
        item.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(list->GetItem(item));
        EXPECT_EQ(item.GetImage(), image) << name;
        EXPECT_TRUE(ShowsAPicture(images->GetBitmap(image))) << name;
    }
    // None of the three rows uses this picture, so it is looked up in the image list directly.
    EXPECT_TRUE(ShowsAPicture(images->GetBitmap(qor::NET_IMAGE_UP))) << "the up entry";
}

}  // namespace
