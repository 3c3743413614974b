// How the network manager routes what network threads and windows post to
// it, its own remote requests, its window host, and its account and path
// helpers.
#include <gtest/gtest.h>

#include "Net/NetEventTypes.h"
#include "accounts/AccountEventData.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"

using olvex::test::AccountFiles;
using olvex::test::FakeAccount;
using olvex::test::NetEventRecorder;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using namespace std::chrono_literals;

namespace {

class NetManagerRouting : public ::testing::Test {
protected:
    NetManagerRouting() { manager.EnsureAccountsLoaded(); }

    qor::NetEventData Result(const wxString& registrant, const wxString& request, int code)
    {
        qor::NetEventData data;
        data.RegistrantId = registrant;
        data.RequestId = request;
        data.AccountId = "{a}";
        data.CommandCode = code;
        data.Result = true;
        return data;
    }
    // The manager's own thread of `request`, or empty.
    wxString ThreadOf(const wxString& request)
    {
        for (qor::NetThreadFileBased* thread : manager.GetAccountThreads("{a}"))
            if (manager.IsRegistered(thread->GetId(), manager.GetManagerId() + request))
                return thread->GetId();
        return wxString();
    }

    NetEventRecorder frame;  // the main frame: every log line
    AccountFiles files{{FakeAccount("{a}", "1")}};
    std::shared_ptr<olvex::test::FakeScript> script = std::make_shared<olvex::test::FakeScript>();
    qor::NetworkManager manager{olvex::test::ManagerConfig(files, &frame, {qor::AllLogEvents}),
                                olvex::test::FakeThreads(script)};
};

TEST_F(NetManagerRouting, ResultsReachTheirWindowAndTheListenersOfTheirIds)
{
    NetEventRecorder downloads, passedOn, everything, browser;
    manager.AddListener(&downloads, {qor::NET_EVENT_DOWNLOADED});
    manager.AddListener(&passedOn, {qor::NET_EVENT_DOWNLOAD_PASSED_ON});
    manager.AddListener(&everything, {qor::AllCommandEvents});
    manager.RegisterWindow("{browser}", &browser, {qor::AllAccountEvents, qor::AllCommandEvents});

    // The manager's own download goes to listeners only, as 13014.
    olvex::test::PostAsThread(manager, qor::NET_EVENT_DOWNLOADED, Result(manager.GetManagerId(), "q1", 9));
    // The browser's comes back to it and to the listeners of 13005.
    olvex::test::PostAsThread(manager, qor::NET_EVENT_DOWNLOADED, Result("{browser}", "q2", 9));
    // An unregistered registrant's reaches listeners only.
    olvex::test::PostAsThread(manager, qor::NET_EVENT_FILE_DELETED, Result("{gone}", "q3", 11));
    ASSERT_TRUE(PumpUntil([&] { return everything.events.size() == 3; }));
    PumpFor(20ms);

    EXPECT_EQ(downloads.Ids(), (std::vector<int>{qor::NET_EVENT_DOWNLOADED}));
    EXPECT_EQ(downloads.events[0].data->RequestId, "q2");
    EXPECT_EQ(passedOn.Ids(), (std::vector<int>{qor::NET_EVENT_DOWNLOAD_PASSED_ON}));
    EXPECT_EQ(passedOn.events[0].data->RequestId, "q1");
    EXPECT_EQ(everything.Ids(), (std::vector<int>{qor::NET_EVENT_DOWNLOAD_PASSED_ON, qor::NET_EVENT_DOWNLOADED,
                                                  qor::NET_EVENT_FILE_DELETED}));
    EXPECT_EQ(browser.Ids(), (std::vector<int>{qor::NET_EVENT_DOWNLOADED}));

    // Log lines reach the main frame, and the window whose request they tell of.
    manager.RegisterWindow("{tree}", &browser, {qor::AllLogEvents});
    qor::PostPayloadEvent(&manager, qorEVT_NET_LOG, qor::NET_LOG_HEADER_OUT,
                          new qor::LoggingEventData("PASS ***", qor::NET_LOG_HEADER_OUT, "{tree}"));
    ASSERT_TRUE(PumpUntil([&] { return !frame.logs.empty() && !browser.logs.empty(); }));
    EXPECT_EQ(frame.logs[0]->Text, "PASS ***");

    manager.RemoveListener(&everything);
    manager.UnregisterWindow("{browser}", &browser);
    olvex::test::PostAsThread(manager, qor::NET_EVENT_DOWNLOADED, Result("{browser}", "q4", 9));
    ASSERT_TRUE(PumpUntil([&] { return downloads.events.size() == 2; }));
    PumpFor(20ms);
    EXPECT_EQ(everything.events.size(), 3u);
    EXPECT_EQ(browser.events.size(), 1u);
}

TEST_F(NetManagerRouting, OnlyTheFinalResultOfAnOwnRequestReleasesItsThread)
{
    olvex::test::Gate gate({"Delete"});
    script->hook = gate.Hook();
    NetEventRecorder window;
    manager.AddListener(&window, {qor::AllCommandEvents});
    ASSERT_TRUE(manager.DeleteRemoteFile("/pub/a b.txt", "{a}", "q", {}));
    ASSERT_TRUE(gate.WaitForHeld(1));
    const wxString thread = ThreadOf("q");
    ASSERT_FALSE(thread.empty());

    // Progress, an aborted transfer's progress too, and a connection notice
    // pass through and keep the thread: releasing it there would stop it
    // and abort the running command, whose own result is still to come.
    qor::NetEventData progress = Result(manager.GetManagerId(), "q", 11);
    progress.ThreadId = thread;
    olvex::test::PostAsThread(manager, qor::NET_EVENT_PROGRESS, progress);
    olvex::test::PostAsThread(manager, qor::NET_EVENT_CONNECTION, progress);
    progress.Result = false;
    olvex::test::PostAsThread(manager, qor::NET_EVENT_PROGRESS, progress);
    ASSERT_TRUE(window.WaitForEvents(3));
    EXPECT_EQ(ThreadOf("q"), thread);
    EXPECT_TRUE(manager.IsAnyThreadBusy());

    gate.Open();
    ASSERT_TRUE(window.WaitForEvents(4));
    EXPECT_EQ(window.events[3].id, qor::NET_EVENT_FILE_DELETED);
    EXPECT_TRUE(window.events[3].data->Result);
    EXPECT_TRUE(ThreadOf("q").empty());
    EXPECT_TRUE(manager.HasNoThreads());

    // A rename goes the same way; without a listener of its result the
    // registration stays.
    ASSERT_TRUE(manager.RenameRemoteFile("/pub/a", "/pub/b", "{a}", "r", {}));
    ASSERT_TRUE(window.WaitForEvents(5));
    EXPECT_EQ(window.events[4].id, qor::NET_EVENT_RENAMED);
    manager.RemoveListener(&window);
    ASSERT_TRUE(manager.DeleteRemoteFile("/pub/b", "{a}", "unheard", {}));
    ASSERT_TRUE(PumpUntil([&] { return script->Calls().size() == 3 && !manager.IsAnyThreadBusy(); }));
    PumpFor(50ms);
    EXPECT_FALSE(ThreadOf("unheard").empty());
    EXPECT_EQ(script->Calls(), (std::vector<std::string>{"Delete(/pub/a b.txt)", "Rename(/pub/a,/pub/b)", "Delete(/pub/b)"}));
}

TEST_F(NetManagerRouting, IndexBuildsArePendingUntilTheirResultAndCancelGoesToTheirThread)
{
    script->blocking = {"BuildFolderIndex"};
    NetEventRecorder downloader;
    manager.AddListener(&downloader, {qor::NET_EVENT_INDEX_BUILT, qor::NET_EVENT_PROGRESS});
    qor::NetCommandContext context;
    context.Value1 = 1;
    ASSERT_TRUE(manager.BuildFolderIndex("/tmp/cache", "/pub/data", "{a}", true, "running", context));
    ASSERT_TRUE(script->WaitUntilHeld("BuildFolderIndex"));
    ASSERT_TRUE(manager.BuildFolderIndexDefault("/tmp/cache", "/pub/report.txt", "{a}", "queued", {}));
    EXPECT_FALSE(manager.BuildFolderIndex("/tmp/cache", "/pub", "{nobody}", true, "x", {}));
    EXPECT_FALSE(manager.HasPendingRequest("x"));

    // A queued build is dropped with a cancel notice, its last word: it is
    // no longer pending and lets go of the thread, which the running build
    // still holds (kept, the thread would never be stopped).
    const wxString thread = ThreadOf("running");
    ASSERT_EQ(ThreadOf("queued"), thread);
    manager.CancelRequest("queued");
    ASSERT_TRUE(downloader.WaitForEvents(1));
    EXPECT_EQ(downloader.events[0].id, qor::NET_EVENT_PROGRESS);
    EXPECT_FALSE(downloader.events[0].data->Result);
    EXPECT_FALSE(manager.HasPendingRequest("queued"));
    EXPECT_TRUE(ThreadOf("queued").empty());
    EXPECT_EQ(ThreadOf("running"), thread);
    // A running one is aborted and reports its end; the thread goes with it.
    manager.CancelRequest("running");
    ASSERT_TRUE(downloader.WaitForEvents(2));
    EXPECT_EQ(downloader.events[1].id, qor::NET_EVENT_INDEX_BUILT);
    EXPECT_TRUE(downloader.events[1].data->Aborted);
    EXPECT_FALSE(manager.HasPendingRequest("running"));
    EXPECT_TRUE(manager.HasNoThreads());

    std::lock_guard lock(script->mutex);
    ASSERT_EQ(script->indexBuilds.size(), 1u);
    const olvex::test::FakeIndexBuild& build = script->indexBuilds[0];
    EXPECT_EQ(build.requestId, "running");
    EXPECT_EQ(build.remoteFolder, "/pub");
    EXPECT_EQ(build.localRoot, "/tmp/cache");
    EXPECT_EQ(build.options, 1);
    EXPECT_TRUE(build.recursive);
    ASSERT_EQ(build.items.size(), 1u);
    EXPECT_EQ(build.items[0].Name, "data");
    EXPECT_EQ(build.items[0].FullPath, "/pub/data");
    EXPECT_EQ(build.items[0].LocalPath, "/tmp/cache");
    EXPECT_EQ(build.items[0].Kind, qor::FileItemTypeDirectory);
    EXPECT_TRUE(build.items[0].IsFolderRequest);
}

TEST_F(NetManagerRouting, AccountEventsComeBackToTheirWindowAndOnlyOutsideOnesToListeners)
{
    NetEventRecorder browser, listener;
    manager.RegisterWindow("{browser}", &browser, {qor::AllAccountEvents, qor::AllCommandEvents});
    manager.AddListener(&listener, {qor::AllAccountEvents});
    const auto post = [&](wxObject* sender, const wxString& value) {
        auto* data = new qor::AccountEventData(qor::AccountEventSetValue);
        data->AccountId = "{a}";
        data->Key = "Remote Last Directory";
        data->Value = value;
        qor::PayloadEvent event(qorEVT_NET_ACCOUNT, qor::AccountEventSetValue);
        event.SetClientObject(data);
        event.SetEventObject(sender);
        wxPostEvent(&manager, event);
    };
    post(nullptr, "/one");
    post(&manager, "/two");
    ASSERT_TRUE(PumpUntil([&] { return browser.accountEvents.size() == 2; }));
    PumpFor(20ms);
    EXPECT_EQ(listener.accountEvents, (std::vector<int>{qor::AccountEventSetValue}));
    EXPECT_EQ(manager.CopyAccounts().GetProperties("{a}")["Remote Last Directory"], "/two");
    EXPECT_TRUE(manager.SaveAccountsLocked());
}

// A window host that records what the manager asks of it.
class RecordingHost : public qor::NetWindowHost {
public:
    bool ShowAccountManager(qor::NetworkManager&, wxWindow*, const wxString& accountId, bool) override
    {
        shown.push_back("accounts " + accountId.utf8_string());
        return true;
    }
    bool ShowBrowser(qor::NetworkManager&, wxWindow*) override { return true; }
    bool ShowFileDialog(qor::NetworkManager&, wxWindow*, const qor::NetCommandInfo&, wxString& accountId,
                        wxString& url, qor::NetManagerConfig& config) override
    {
        // The first dialog picks a folder, the next is cancelled.
        if (shown.empty()) {
            accountId = "{a}";
            url = "ftp://example.org:21/pub/";
        }
        config.dialogSortType = 3;
        shown.push_back("file dialog");
        return true;
    }
    bool ShowTransferQueue(qor::NetworkManager&, wxWindow*) override
    {
        shown.push_back("queue");
        return true;
    }
    wxEvtHandler* GetQueueControl() override { return &queue; }
    wxWindow* GetPromptParent(const wxString&) override { return nullptr; }
    wxString GetTreeRegistrantId() override { return "{tree}"; }
    NetTreeControl* CreateTreeControl(qor::NetworkManager&, wxWindow*, int32_t, qor::NetTreeMenuHook, void*) override
    {
        return nullptr;
    }
    wxImageList* GetImageList() override { return nullptr; }
    int32_t GetFileIconIndex(const wxString&) override { return 7; }
    bool IsShiftDown() override { return false; }
    void CloseWindows(qor::NetworkManager&, qor::NetManagerConfig& config) override
    {
        config.browserLastAccount = "{a}";
        shown.push_back("closed");
    }

    std::vector<std::string> shown;
    NetEventRecorder queue;
};

TEST_F(NetManagerRouting, TheWindowHostShowsTheQueueForOwnTransfersAndKeepsTheFileDialogsChoice)
{
    qor::NetCommandInfo modal;
    modal.OptionFlags = qor::NetFileDialogModal;
    EXPECT_FALSE(manager.ShowBrowser(nullptr));
    EXPECT_FALSE(manager.ShowFileDialog(nullptr, modal));

    auto host = std::make_unique<RecordingHost>();
    RecordingHost& windows = *host;
    manager.SetWindowHost(std::move(host));
    ASSERT_TRUE(manager.ShowFileDialog(nullptr, modal));
    EXPECT_EQ(manager.GetLastChosenAccountId(), "{a}");
    EXPECT_EQ(manager.MakeQualifiedPath(manager.GetLastChosenAccountId(), manager.GetLastChosenPath()),
              "QORNET::{a}::ftp://anna@example.org:21/pub/");
    // A cancelled modal dialog leaves both texts empty.
    ASSERT_TRUE(manager.ShowFileDialog(nullptr, modal));
    EXPECT_TRUE(manager.GetLastChosenAccountId().empty());
    EXPECT_TRUE(manager.GetLastChosenPath().empty());

    // Every transfer notice reaches the queue; only those of the tree's and
    // the manager's own requests, which have no window of their own, bring
    // it up. Suppressed, the manager's own stay out and the windows' go on.
    olvex::test::PostAsThread(manager, qor::NET_EVENT_TRANSFER_QUEUED, Result("{tree}", "t1", 9));
    olvex::test::PostAsThread(manager, qor::NET_EVENT_TRANSFER_QUEUED, Result("{browser}", "t2", 9));
    ASSERT_TRUE(PumpUntil([&] { return windows.queue.events.size() == 2; }));
    manager.SetQueueHandlingSuppressed(1);
    olvex::test::PostAsThread(manager, qor::NET_EVENT_TRANSFER_QUEUED, Result(manager.GetManagerId(), "t3", 9));
    olvex::test::PostAsThread(manager, qor::NET_EVENT_TRANSFER_QUEUED, Result("{browser}", "t4", 9));
    ASSERT_TRUE(PumpUntil([&] { return windows.queue.events.size() == 3; }));
    PumpFor(50ms);
    EXPECT_EQ(windows.queue.events.size(), 3u);
    manager.OnAccountManagerCommand("{a}");

    EXPECT_TRUE(manager.SaveStateAndCloseWindows());
    EXPECT_TRUE(manager.SaveStateAndCloseWindows());
    EXPECT_EQ(windows.shown,
              (std::vector<std::string>{"file dialog", "file dialog", "queue", "accounts {a}", "closed"}));
    EXPECT_EQ(manager.GetConfig().browserLastAccount, "{a}");
    EXPECT_EQ(manager.GetConfig().dialogSortType, 3);
}

}  // namespace
