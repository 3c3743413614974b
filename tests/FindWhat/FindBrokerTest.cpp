#include "FindWhat/FindBroker.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "FindWhat/FindExecutor.h"
#include "search/SearchCommandRequest.h"
#include "FindWhat/FTPSearchPathDownloader.h"
#include "tests/FindWhat/FakeFindBroker.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;

// What the stand-in components did, shared with the test thread. A component
// runs until it is stopped or the gate opens.
struct Runs {
    // Guards the vectors and the gate. Tests read the vectors without it only after the run
    // reported its end or the thread ended, when no component adds to them.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<wxString> started;
    std::vector<wxString> stopped;
    bool gateOpen = false;

    // The gate stays open for components started later too, so they run straight through until a
    // test shuts it again.
    void Open()
    {
        std::lock_guard<std::mutex> hold(lock);
        gateOpen = true;
        changed.notify_all();
    }
    size_t Started()
    {
        std::lock_guard<std::mutex> hold(lock);
        return started.size();
    }
};

class StandInComponent : public qor::FindComponent {
public:
    explicit StandInComponent(Runs& runs) : m_runs(runs) {}

    // The flag is set under the lock the waiting component tests it with, so the wake-up cannot
    // fall between that test and the sleep.
    void Stop() override
    {
        std::lock_guard<std::mutex> hold(m_runs.lock);
        m_stop = true;
        m_runs.changed.notify_all();
    }
    bool IsStopped() const override { return m_stop; }
    void Run(SearchRequest& request, qor::FindBrokerInterface*) override
    {
        std::unique_lock<std::mutex> hold(m_runs.lock);
        // Recorded before the wait, so that WaitStarted can see a component that is still blocked.
        m_runs.started.push_back(request.Criteria.SearchText);
        // The wait lets go of the mutex, so Stop, Open and Started can take it meanwhile. The
        // condition is tested before sleeping: a component stopped earlier, or started with the
        // gate open, does not block.
        m_runs.changed.wait(hold, [this] { return m_stop || m_runs.gateOpen; });
        // A stop counts even when the gate is open as well.
        if (m_stop)
            m_runs.stopped.push_back(request.Criteria.SearchText);
    }

private:
    Runs& m_runs;
    bool m_stop = false;
};

// Stands in for the main frame and the duplicates window.
class Frame : public wxEvtHandler {
public:
    Frame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) { finished.push_back(event.GetId()); });
        Bind(EVT_DUPLICATE_RESULT, [this](qor::PayloadEvent& event) {
            // The handler owns the payload and deletes it once the path is copied.
            std::unique_ptr<DuplicateResultPayload> payload(
                static_cast<DuplicateResultPayload*>(event.GetClientObject()));
            // One entry for each pair reported, so two equal files give one entry.
            duplicates.push_back(payload->Pair.Second.FullPath);
        });
    }
    std::vector<int> finished;
    std::vector<wxString> duplicates;
};

SearchRequest Request(const wxString& label, int32_t kind = SRK_FIND_IN_FILES)
{
    SearchRequest request;
    request.Kind = kind;
    request.Criteria.SearchText = label;
    return request;
}

class FindBrokerRun : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that gives up early still ends its thread.
    void TearDown() override { EndBroker(); }

    void MakeBroker(const qor::FTPSearchPathDownloader* downloader = nullptr,
                    qor::FindComponentFactory factory = {})
    {
        if (!factory)
            factory = [this](const SearchRequest&, qor::FindBrokerInterface*) {
                return std::make_unique<StandInComponent>(m_runs);
            };
        m_broker = std::make_unique<qor::FindBroker>(&m_frame, nullptr, downloader, &m_frame, factory);
    }
    // The gate opens first so that a blocked component can return, and the broker goes only once
    // its thread has ended. A test may call this itself: the later call from TearDown then finds
    // no broker and returns.
    void EndBroker()
    {
        if (!m_broker)
            return;
        m_runs.Open();
        m_broker->Shutdown();
        ASSERT_TRUE(PumpUntil([&] { return m_broker->IsThreadEnded(); }));
        m_broker.reset();
    }
    bool WaitStarted(size_t count) { return PumpUntil([&] { return m_runs.Started() >= count; }, 5s); }
    bool WaitFinished(size_t count) { return PumpUntil([&] { return m_frame.finished.size() >= count; }, 5s); }

    Runs m_runs;
    Frame m_frame;
    // Declared last and so destroyed first, while the frame and the runs it uses still exist.
    std::unique_ptr<qor::FindBroker> m_broker;
};

TEST_F(FindBrokerRun, QueuedRequestsRunInOrderWithOneFinishedEventForTheRun)
{
    MakeBroker();
    m_broker->StartSearch(Request("first"));
    m_broker->StartSearch(Request("second", SRK_FIND_DUPLICATES));
    // The closed gate holds the first request, so the second is still queued when the state is
    // checked.
    ASSERT_TRUE(WaitStarted(1));
    EXPECT_TRUE(m_broker->IsSearching());

    m_runs.Open();
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_FALSE(m_broker->IsSearching());
    // Gives a surplus finished event time to arrive before the count is checked.
    PumpFor(100ms);
    EXPECT_EQ(m_frame.finished, std::vector<int>{qor::FIND_BROKER_FINISHED});
    EXPECT_EQ(m_runs.started, (std::vector<wxString>{"first", "second"}));

    // The broker takes the next run as well.
    m_broker->StartSearch(Request("third"));
    ASSERT_TRUE(WaitFinished(2));
    EXPECT_EQ(m_runs.Started(), 3u);
}

TEST_F(FindBrokerRun, FileNameSearchesAreNotTaken)
{
    MakeBroker();
    m_broker->StartSearch(Request("names", SRK_FILE_NAME));
    EXPECT_FALSE(m_broker->IsSearching());
    // There is no event to wait for, so the test pumps for a while and checks that nothing came.
    PumpFor(100ms);
    EXPECT_TRUE(m_frame.finished.empty());
    EXPECT_EQ(m_runs.Started(), 0u);
}

TEST_F(FindBrokerRun, CancelStopsTheRunningRequestAndDropsTheQueuedOnes)
{
    MakeBroker();
    m_broker->StartSearch(Request("running"));
    m_broker->StartSearch(Request("queued"));
    ASSERT_TRUE(WaitStarted(1));

    m_broker->Cancel();
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_FALSE(m_broker->IsSearching());
    PumpFor(100ms);
    EXPECT_EQ(m_runs.started, std::vector<wxString>{"running"});
    EXPECT_EQ(m_runs.stopped, std::vector<wxString>{"running"});
    EXPECT_EQ(m_frame.finished.size(), 1u);
}

TEST_F(FindBrokerRun, ARequestCancelledBeforeItRunsStillEndsTheRun)
{
    MakeBroker();
    m_broker->Pause();
    m_broker->StartSearch(Request("queued"));
    m_broker->Cancel();
    ASSERT_TRUE(WaitFinished(1)) << "the panel waits for this report";
    EXPECT_FALSE(m_broker->IsSearching());
    PumpFor(100ms);
    EXPECT_EQ(m_frame.finished.size(), 1u);
}

// A run started right after a cancel goes on until its own request ends:
// the notice of the request the cancel dropped must not end it while the
// thread takes that request up. The race is narrow, so many runs.
TEST_F(FindBrokerRun, ARunStartedAfterACancelLastsUntilItsOwnRequestEnds)
{
    MakeBroker();
    // Counts by name because a dropped request may or may not have started. In round 3 there are
    // three "kept" entries, while Started() could give anything from 3 to 6.
    const auto kept = [this] {
        std::lock_guard<std::mutex> hold(m_runs.lock);
        return static_cast<size_t>(std::count(m_runs.started.begin(), m_runs.started.end(), "kept"));
    };
    for (size_t run = 1; run <= 300; ++run) {
        m_broker->Pause();
        m_broker->StartSearch(Request("dropped"));
        // The dropped request may start before the cancel reaches it.
        m_broker->Cancel();
        m_broker->StartSearch(Request("kept"));
        ASSERT_TRUE(PumpUntil([&] { return kept() == run; }, 5s));
        // Time for a late notice of the dropped request to arrive. The kept one is still blocked
        // at the gate, so the broker must still be searching.
        PumpFor(5ms);
        ASSERT_TRUE(m_broker->IsSearching()) << "run " << run << " ended while its request ran";
        m_runs.Open();
        ASSERT_TRUE(PumpUntil([&] { return !m_broker->IsSearching(); }, 5s));
        std::lock_guard<std::mutex> hold(m_runs.lock);
        // Shut again for the next round, whose kept request would otherwise end before it is
        // checked.
        m_runs.gateOpen = false;
    }
}

TEST_F(FindBrokerRun, CancelEndsAPauseAndTheThreadTakesNewRequests)
{
    MakeBroker();
    m_broker->Pause();
    EXPECT_TRUE(m_broker->IsPaused());
    m_broker->Cancel();
    EXPECT_FALSE(m_broker->IsPaused());

    m_runs.Open();
    m_broker->StartSearch(Request("after"));
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_EQ(m_runs.started, std::vector<wxString>{"after"});
}

TEST_F(FindBrokerRun, RequestsWaitForRemotePathsAndACancelledWaitRunsNothing)
{
    olvex::test::TestSettings settings;
    // The builds never end on their own: the test reports them.
    auto script = std::make_shared<olvex::test::FakeScript>();
    olvex::test::Gate gate({"BuildFolderIndex"});
    script->hook = gate.Hook();
    olvex::test::AccountFiles accounts({olvex::test::FakeAccount("7")});
    qor::NetworkManager net(olvex::test::ManagerConfig(accounts), olvex::test::FakeThreads(script));
    ASSERT_TRUE(net.EnsureAccountsLoaded());
    qor::FTPSearchPathDownloader downloader(&net);
    MakeBroker(&downloader);
    // With the components' gate open, only the wait for the remote paths can hold the request
    // back.
    m_runs.Open();

    wxArrayString paths, roots;
    paths.Add("QORNET::7::ftp://example.org/pub/");
    bool hadRemote = false;
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    m_broker->StartSearch(Request("remote"));
    PumpFor(200ms);
    EXPECT_EQ(m_runs.Started(), 0u);

    // paths[0] is read after ExpandSearchPaths: the entry as added ends in a slash, so nothing
    // would follow its last one.
    olvex::test::PostResult(net, qor::NET_EVENT_INDEX_BUILT, paths[0].AfterLast('/'));
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_EQ(m_runs.started, std::vector<wxString>{"remote"});

    paths.clear();
    paths.Add("QORNET::7::ftp://example.org/pub/");
    downloader.ExpandSearchPaths(paths, roots, hadRemote);
    m_broker->StartSearch(Request("stopped while waiting"));
    PumpFor(100ms);
    m_broker->Cancel();
    ASSERT_TRUE(WaitFinished(2));
    // Still the one start from the first search, although the gate is open: the cancelled wait
    // reported its end without running a component.
    EXPECT_EQ(m_runs.Started(), 1u);
    EXPECT_FALSE(m_broker->IsSearching());

    // Ended here rather than in TearDown, because the broker uses the downloader, a local that is
    // gone by then.
    EndBroker();
    downloader.Shutdown();
    gate.Open();
}

TEST_F(FindBrokerRun, ADuplicatesRequestReachesTheDuplicatesWindowThroughItsQueue)
{
    olvex::test::TempDir tree;
    tree.WriteFile("a/report.txt", "same words");
    tree.WriteFile("b/report.txt", "same words");
    MakeBroker(nullptr, qor::FindComponentsFor({}));

    SearchRequest request = Request("", SRK_FIND_DUPLICATES);
    request.Duplicates.Paths.Add(tree.WxPath());
    request.Duplicates.CompareName = true;
    request.Duplicates.SearchSubfolders = true;
    m_broker->StartSearch(request);
    ASSERT_TRUE(WaitFinished(1));
    PumpFor(50ms);
    ASSERT_EQ(m_frame.duplicates.size(), 1u);
    // Either copy may come second in the pair, so only the common end of the path is checked.
    EXPECT_TRUE(m_frame.duplicates[0].EndsWith("/report.txt"));
}

// The thread clears the executor's stop flag as the command becomes current;
// a cancel right after, before the command executes, still stops it.
TEST(FindExecutor, ACancelJustAsACommandStartsIsKept)
{
    Runs runs;
    runs.Open();
    qor::FindExecutor executor([&runs](const SearchRequest&, qor::FindBrokerInterface*) {
        return std::make_unique<StandInComponent>(runs);
    });
    olvex::test::FakeFindBroker broker;
    // The cancelled command goes first, so the second round also shows that ClearCancel lifts the
    // earlier stop.
    for (const bool cancelled : {true, false}) {
        executor.ClearCancel();
        if (cancelled)
            executor.Cancel();
        qor::ThreadCommandParams params(&qor::THREAD_COMMAND_SEARCH);
        params.input.SetRequest(new qor::FindBrokerRequest{&broker, Request(cancelled ? "cancelled" : "kept")});
        // Execute returns true for the cancelled command as well, so what ran is told by
        // runs.started.
        EXPECT_TRUE(executor.Execute(&params));
    }
    EXPECT_EQ(runs.started, std::vector<wxString>{"kept"});
}

TEST_F(FindBrokerRun, StatusTextAndShutdown)
{
    MakeBroker();
    EXPECT_EQ(m_broker->SetStatusText("Comparing files"), 0);
    EXPECT_EQ(m_broker->GetStatusText(), "Comparing files");

    m_broker->StartSearch(Request("running at shutdown"));
    ASSERT_TRUE(WaitStarted(1));
    m_broker->Shutdown();
    m_broker->Shutdown();
    ASSERT_TRUE(PumpUntil([&] { return m_broker->IsThreadEnded(); }));
    // The gate was never opened, so only the stop from Shutdown can have ended the component.
    EXPECT_EQ(m_runs.stopped, std::vector<wxString>{"running at shutdown"});
    m_broker->StartSearch(Request("too late"));
    m_broker->Cancel();
    EXPECT_EQ(m_runs.Started(), 1u);
}

}  // namespace
