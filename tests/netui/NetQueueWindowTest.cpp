// The transfer queue window over the real network manager, driven by
// transfer notices crafted as the network threads post them.
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetQueueControl.h"
#include "netui/NetQueueItem.h"
#include "netui/NetRemoteQueueDialog.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::PumpUntil;

const wxDateTime kNoon(1, wxDateTime::Jun, 2026, 12, 0, 0);

class NetQueueWindow : public ::testing::Test {
protected:
    NetQueueWindow()
    {
        qor::NetManagerConfig config = olvex::test::ManagerConfig(m_files);
        config.parentWindow = m_frame;
        manager = std::make_unique<qor::NetworkManager>(config);
        auto host = std::make_unique<NetWindows>();
        windows = host.get();
        manager->SetWindowHost(std::move(host));
    }

    void TearDown() override
    {
        manager->SaveStateAndCloseWindows();
        manager.reset();
        m_frame->Destroy();
    }

    // Posts a notice of the manager's own request `request`, as its thread
    // does, and waits until the manager and the queue control have taken it.
    void Notice(int id, const wxString& request, const std::function<void(qor::NetEventData&)>& fill = {})
    {
        qor::NetEventData data = olvex::test::OwnTransferNotice(*manager, request);
        data.Url = "ftp://127.0.0.1/" + request + ".bin";
        if (fill)
            fill(data);
        olvex::test::PostAsThread(*manager, id, data);
        // The manager hands the control a copy of its own.
        ASSERT_TRUE(PumpUntil([] { return !wxTheApp->HasPendingEvents(); }));
    }

    void Progress(const wxString& request, double total, double done, bool result = true)
    {
        Notice(qor::NET_EVENT_PROGRESS, request, [&](qor::NetEventData& data) {
            data.BytesTotal = total;
            data.BytesDone = done;
            data.Result = result;
        });
    }

    NetRemoteQueueDialog* Dialog() { return windows->GetQueueDialog(); }
    NetQueueControl* Control() { return Dialog() != nullptr ? Dialog()->GetQueueControl() : nullptr; }
    // The status texts of the rows from top to bottom, with their file names.
    std::vector<wxString> Rows()
    {
        std::vector<wxString> rows;
        for (NetQueueItem* row : Control()->GetRows())
            rows.push_back(row->GetFileLabel()->GetLabel() + ": " + row->GetStatusLabel()->GetLabel());
        return rows;
    }
    // The window with its clock at `now`.
    void OpenAt(wxDateTime& now)
    {
        ASSERT_TRUE(manager->ShowTransferQueue(nullptr));
        Control()->SetClock([&now] { return now; });
    }

    olvex::test::AccountFiles m_files{{}};
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Main");
    std::unique_ptr<qor::NetworkManager> manager;
    NetWindows* windows = nullptr;
};

TEST_F(NetQueueWindow, TransferNoticesBringUpTheWindowWithOneRowPerRequest)
{
    EXPECT_EQ(Dialog(), nullptr);
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "first");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Dialog()->GetTitle(), "Uploads/Downloads");
    EXPECT_EQ(Dialog()->GetId(), 10076);
    // At least the control's minimum with its border, above the button.
    EXPECT_GE(Dialog()->GetMinSize().x, 410);
    EXPECT_GT(Dialog()->GetMinSize().y, 310 + Dialog()->FindWindow(10086)->GetSize().y);
    // The thread reports a download when it is queued and when it starts: one row.
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "first");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"first.bin: Queued"}));
    EXPECT_EQ(Control()->FindRow("first")->GetProgressLabel()->GetLabel(), "Waiting on server...");

    wxDateTime now = kNoon;
    Control()->SetClock([&now] { return now; });
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "second");
    Progress("first", 1000, 999);
    NetQueueItem& first = *Control()->FindRow("first");
    EXPECT_EQ(first.GetGauge()->GetValue(), 99);
    EXPECT_EQ(first.GetStatusLabel()->GetLabel(), "Downloading 99%");
    EXPECT_EQ(first.GetProgressLabel()->GetLabel(), "999 bytes / 1000 bytes");
    // A second step in the same second is passed over.
    now += wxTimeSpan::Milliseconds(900);
    Progress("first", 1000, 100);
    EXPECT_EQ(first.GetGauge()->GetValue(), 99);
    // A step without a total sets the gauge pulsing and keeps the texts.
    now += wxTimeSpan::Milliseconds(100);
    Progress("first", 0, 5);
    EXPECT_TRUE(first.Row().GaugePulsing());
    EXPECT_EQ(first.GetStatusLabel()->GetLabel(), "Downloading 99%");
    // A step of a request without a row changes nothing.
    Progress("unknown", 10, 5);

    // New rows come on top, finished ones sink to the bottom.
    EXPECT_EQ(Rows(), (std::vector<wxString>{"second.bin: Queued", "first.bin: Downloading 99%"}));
    Notice(qor::NET_EVENT_TRANSFER_FINISHED, "first");
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "third");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"third.bin: Queued", "second.bin: Queued",
                                             "first.bin: Download Complete 12:00:01"}));
    EXPECT_EQ(first.GetProgressLabel()->GetLabel(), "1000 bytes - ftp://127.0.0.1/first.bin");
    EXPECT_FALSE(first.GetGauge()->IsShown());
    EXPECT_FALSE(first.GetCancelButton()->IsShown());
}

// The remote windows' transfers do not bring the queue up, but it lists them
// from the first one on: shown later, it has them all.
TEST_F(NetQueueWindow, ARemoteWindowsTransferIsListedBeforeTheQueueWasEverShown)
{
    wxEvtHandler browser;
    manager->RegisterWindow("{browser}", &browser,
                            {qor::NET_EVENT_TRANSFER_QUEUED, qor::NET_EVENT_TRANSFER_FINISHED});
    const auto browsers = [](qor::NetEventData& data) { data.RegistrantId = "{browser}"; };
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "browsed", browsers);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsShown());
    Notice(qor::NET_EVENT_TRANSFER_FINISHED, "browsed", browsers);
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "own");
    EXPECT_TRUE(Dialog()->IsShown());
    const std::vector<wxString> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "own.bin: Queued");
    EXPECT_TRUE(rows[1].StartsWith("browsed.bin: Download Complete ")) << rows[1];
    manager->UnregisterWindow("{browser}", &browser);
}

TEST_F(NetQueueWindow, ClearListRemovesOnlyFinishedRowsFromTheButtonAndFromTheMenu)
{
    for (const bool fromMenu : {false, true}) {
        Notice(qor::NET_EVENT_TRANSFER_QUEUED, "waiting");
        Notice(qor::NET_EVENT_TRANSFER_QUEUED, "cancelled");
        Progress("cancelled", 0, 0, false);
        Notice(qor::NET_EVENT_TRANSFER_QUEUED, "failed");
        Notice(qor::NET_EVENT_TRANSFER_FINISHED, "failed", [](qor::NetEventData& data) {
            data.Result = false;
            data.Message = "Access denied";
        });
        EXPECT_EQ(Rows(), (std::vector<wxString>{"cancelled.bin: Canceled", "waiting.bin: Queued",
                                                 "failed.bin: Download Failed"}));
        const NetQueueItem& cancelled = *Control()->FindRow("cancelled");
        EXPECT_EQ(cancelled.GetProgressLabel()->GetLabel(), "Canceled") << "nothing moved";
        EXPECT_FALSE(cancelled.GetCancelButton()->IsEnabled());
        EXPECT_EQ(Control()->FindRow("failed")->GetProgressLabel()->GetLabel(), "Access denied");
        for (int time = 0; time < 2; ++time) {
            if (fromMenu) {
                wxCommandEvent menu(wxEVT_MENU, 20000);
                Control()->ProcessWindowEvent(menu);
                // The rows go after the menu has closed.
                EXPECT_EQ(Rows().size(), time == 0 ? 3u : 2u);
                olvex::test::PumpFor(std::chrono::milliseconds(0));
            } else {
                wxButton& clear = dynamic_cast<wxButton&>(*Dialog()->FindWindow(10086));
                EXPECT_EQ(clear.GetLabel(), "Clear List");
                wxCommandEvent click(wxEVT_BUTTON, 10086);
                click.SetEventObject(&clear);
                clear.ProcessWindowEvent(click);
            }
            EXPECT_EQ(Rows(), (std::vector<wxString>{"cancelled.bin: Canceled", "waiting.bin: Queued"})) << fromMenu;
            EXPECT_EQ(Control()->FindRow("failed"), nullptr);
        }
        // Their ends come and they go too.
        Notice(qor::NET_EVENT_TRANSFER_FINISHED, "waiting");
        Notice(qor::NET_EVENT_TRANSFER_FINISHED, "cancelled");
        Control()->ClearFinished();
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_F(NetQueueWindow, EscapeAndTheCloseBoxOnlyHideTheWindowAndItsRowsStay)
{
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "running");
    NetRemoteQueueDialog* dialog = Dialog();
    // No row button answers to the standard Cancel id that Escape and the close box press.
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
    const wxButton& cancel = *Control()->FindRow("running")->GetCancelButton();
    EXPECT_NE(cancel.GetId(), wxID_CANCEL);

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog->ProcessWindowEvent(escape);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(cancel.IsEnabled());
    // The transfer's next step brings the same window back with its rows.
    Progress("running", 1000, 500);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Rows(), (std::vector<wxString>{"running.bin: Downloading 50%"}));

    dialog->Close();
    EXPECT_FALSE(dialog->IsShown());
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "next");
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Rows(), (std::vector<wxString>{"next.bin: Queued", "running.bin: Downloading 50%"}));
}

TEST_F(NetQueueWindow, TheManagerForgetsTheControlAndItsRegistrationWhenItsWindowGoes)
{
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "before");
    NetQueueControl* control = Control();
    // One control, whatever the parent asked for.
    EXPECT_EQ(manager->CreateQueueControl(m_frame), control);
    const wxString registrant = control->GetRegistrantId();
    // Registered under its own id for the three transfer notices only.
    std::vector<int> received;
    control->Bind(qorEVT_NET_COMMAND, [&received](qor::PayloadEvent& event) {
        received.push_back(event.GetId());
        event.Skip();
    });
    const int others[] = {qor::NET_EVENT_LISTING, qor::NET_EVENT_CONNECTION};
    for (const int id : others) {
        qor::NetEventData addressed;
        addressed.RegistrantId = registrant;
        addressed.RequestId = "addressed";
        olvex::test::PostAsThread(*manager, id, addressed);
    }
    Notice(qor::NET_EVENT_TRANSFER_FINISHED, "addressed",
           [&](qor::NetEventData& data) { data.RegistrantId = registrant; });
    EXPECT_EQ(received, std::vector<int>{qor::NET_EVENT_TRANSFER_FINISHED});

    // As when its parent frame goes first.
    delete Dialog();
    EXPECT_EQ(windows->GetQueueDialog(), nullptr);
    EXPECT_EQ(windows->GetQueueControl(), nullptr);
    // A notice addressed to the old control by its registration, and one for
    // the queue: neither reaches the destroyed control; the second brings up a new window.
    qor::NetEventData own;
    own.RegistrantId = registrant;
    own.RequestId = "own";
    olvex::test::PostAsThread(*manager, qor::NET_EVENT_TRANSFER_QUEUED, own);
    ASSERT_TRUE(PumpUntil([] { return !wxTheApp->HasPendingEvents(); }));
    EXPECT_EQ(windows->GetQueueDialog(), nullptr);
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "after");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"after.bin: Queued"}));
}

TEST_F(NetQueueWindow, AWindowWithARowInEachState)
{
    wxDateTime now = kNoon;
    OpenAt(now);
    EXPECT_TRUE(Dialog()->IsShown());
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "complete");
    Progress("complete", 3 << 19, 3 << 19);
    Notice(qor::NET_EVENT_TRANSFER_FINISHED, "complete");
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "failed");
    Notice(qor::NET_EVENT_TRANSFER_FINISHED, "failed", [](qor::NetEventData& data) {
        data.Result = false;
        data.Message = "550 Permission denied";
    });
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "cancelled");
    Progress("cancelled", 0, 0, false);
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "uploading", [](qor::NetEventData& data) { data.CommandCode = 10; });
    Notice(qor::NET_EVENT_TRANSFER_QUEUED, "queued");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"queued.bin: Queued", "uploading.bin: Queued", "cancelled.bin: Canceled",
                                             "complete.bin: Download Complete 12:00:00",
                                             "failed.bin: Download Failed"}));
    // The upload's notices carry its command: its step reads as an upload.
    Notice(qor::NET_EVENT_PROGRESS, "uploading", [](qor::NetEventData& data) {
        data.CommandCode = 10;
        data.BytesTotal = 2048;
        data.BytesDone = 1536;
    });
    EXPECT_EQ(Control()->FindRow("uploading")->GetStatusLabel()->GetLabel(), "Uploading 75%");
    Dialog()->SetSize(wxSize(520, 480));
    olvex::test::SaveScreenshot(Dialog(), "NetQueueWindow");
}

}  // namespace
