/*
 * Runs a real command thread against a test executor and checks what it executes, which events it
 * posts and when it frees requests. The fixture queues commands from the test thread; the worker
 * passes them to the executor, which takes the request and records its number, and events travel
 * back to m_owner while the test pumps. A gate in the shared state lets a test hold a command
 * inside Execute, which makes the order of queueing, cancelling and stopping predictable.
 */
#include "util/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "tests/support/EventPump.h"

using namespace std::chrono_literals;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;

namespace {

// Commands are built from the address of their kind, so these are variables at namespace scope
// that outlive every thread and command.
int TEST_COMMAND_KIND = qor::NewThreadCommandKind();
int OTHER_COMMAND_KIND = qor::NewThreadCommandKind();

// What the test and the executor share; outlives the thread, which deletes
// its executor when the toolkit deletes it.
struct Shared {
    // Guards executed, gateOpen, entered and the executor's m_stop, with changed signalled for
    // them. The two counters are atomic because they are updated and read without it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> executed;  // request numbers in execution order
    std::atomic<int> requestsFreed{0};
    std::atomic<int> cancelCalls{0};
    bool gateOpen = true;       // false: a command holds until it opens or is cancelled
    bool honourCancel = true;   // false: a held command waits for the gate alone
    bool entered = false;       // a command is inside Execute
};

struct Request {
    Request(std::shared_ptr<Shared> s, int n) : shared(std::move(s)), number(n) {}
    // Counts each request once, however it ends: executed, cancelled, refused or left in the
    // queue. The shared pointer keeps the counter alive for it.
    ~Request() { ++shared->requestsFreed; }
    std::shared_ptr<Shared> shared;
    int number;
};

class TestExecutor : public qor::ThreadCommandTarget {
public:
    explicit TestExecutor(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    // Called from the cancelling thread while the worker may be waiting in Execute. The flag is
    // set under the mutex, so the worker cannot test its condition and fall asleep between the
    // change and the notification.
    void Cancel() override
    {
        ++m_shared->cancelCalls;
        std::lock_guard lock(m_shared->mutex);
        m_stop = true;
        m_shared->changed.notify_all();
    }

    bool Execute(qor::ThreadCommandParams* params) override
    {
        {
            std::lock_guard lock(m_shared->mutex);
            // Cleared at the start of each command, or a cancel meant for an earlier one would
            // release the next at once.
            m_stop = false;
        }
        // Refusal comes before TakeRequest, so the request stays with the parameters and is freed
        // along with them.
        if (params == nullptr || !CanExecute(params))
            return false;
        // Ownership passes to this function, and the request is freed when it returns. The lock is
        // declared later and so is released first.
        std::unique_ptr<Request> request = params->input.TakeRequest<Request>();
        std::unique_lock lock(m_shared->mutex);
        m_shared->executed.push_back(request->number);
        m_shared->entered = true;
        m_shared->changed.notify_all();
        // The wait gives up the mutex while it sleeps, which lets the test open the gate or read
        // the state. With honourCancel false, a cancel wakes it but does not let it go on.
        m_shared->changed.wait(lock, [this] { return m_shared->gateOpen || (m_stop && m_shared->honourCancel); });
        m_shared->entered = false;
        return true;
    }

    bool CanExecute(const qor::ThreadCommandParams* params) const override
    {
        return params->GetKind() == TEST_COMMAND_KIND;
    }

private:
    std::shared_ptr<Shared> m_shared;
    bool m_stop = false;
};

class TestThread : public qor::qorCommandThread {
public:
    TestThread(wxEvtHandler* owner, qor::ThreadCommandTarget* executor)
        : qorCommandThread(owner, qor::THREAD_TYPE_FIND, wxTHREAD_DETACHED)
    {
        m_executor = executor;
    }
    // A detached wxThread deletes itself when it ends, and the executor goes with it. That is why
    // the test state lives in Shared, and why m_thread must not be used after the exit event.
    ~TestThread() override { delete m_executor; }
};

struct Seen {
    int id;
    wxString commandId;
};

// Owns one running test thread and records its events.
class ThreadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler runs while the test thread pumps, so m_events needs no lock. An event whose
        // payload is no command data, such as start and exit, is recorded with an empty command
        // id.
        m_owner.Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
            wxClientData* payload = event.GetClientObject();
            if (auto* data = dynamic_cast<qor::ThreadCommandEventData*>(payload))
                m_events.push_back({event.GetId(), data->GetParams().commandId});
            else
                m_events.push_back({event.GetId(), wxString()});
            // The receiver owns the payload and frees it here; for an event without one this
            // deletes a null pointer, which does nothing.
            delete payload;
        });
        // Started after Bind, so the start event already finds its handler.
        StartThread(new TestExecutor(m_shared));
    }

    void TearDown() override
    {
        // Skipped once the thread has exited, since the object may be gone. The gate opens before
        // Stop because a held command that ignores cancelling would otherwise never return.
        if (m_thread != nullptr && !HasEvent(qor::THREAD_EVENT_EXITED)) {
            OpenGate();
            m_thread->Stop();
        }
        ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_EVENT_EXITED); }));
        // The exit event can arrive before the thread has been fully torn down, so the end of all
        // registered threads is awaited as well. The last short pump takes events still on their
        // way to m_owner before it is destroyed.
        EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(20s));
        PumpFor(5ms);
    }

    void StartThread(qor::ThreadCommandTarget* executor)
    {
        m_thread = new TestThread(&m_owner, executor);
        ASSERT_EQ(m_thread->Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_EVENT_STARTED); }));
    }

    wxString Queue(int number, int* kind = &TEST_COMMAND_KIND)
    {
        auto* params = new qor::ThreadCommandParams(kind);
        params->input.SetRequest(new Request(m_shared, number));
        params->commandId = wxString::Format("cmd-%d", number);
        params->threadId = m_thread->GetId();
        // Copied before AddCommand, which hands the parameters to the thread: the worker may run
        // and free them before this function returns.
        const wxString id = params->commandId;
        m_thread->AddCommand(params);
        return id;
    }

    void CloseGate()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->gateOpen = false;
    }

    void OpenGate()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->gateOpen = true;
        m_shared->changed.notify_all();
    }

    // Call CloseGate and Queue first. With the gate open a command may enter and leave before this
    // looks, and the wait would run into its limit of 20 seconds.
    void WaitUntilEntered()
    {
        std::unique_lock lock(m_shared->mutex);
        ASSERT_TRUE(m_shared->changed.wait_for(lock, 20s, [this] { return m_shared->entered; }));
    }

    bool HasEvent(int id) const
    {
        for (const Seen& seen : m_events)
            if (seen.id == id)
                return true;
        return false;
    }

    int CountEvents(int id) const
    {
        int count = 0;
        for (const Seen& seen : m_events)
            count += seen.id == id ? 1 : 0;
        return count;
    }

    // The events after STARTED, as "id:commandId" texts.
    std::vector<std::string> Trace() const
    {
        std::vector<std::string> trace;
        for (const Seen& seen : m_events)
            if (seen.id != qor::THREAD_EVENT_STARTED)
                trace.push_back(std::to_string(seen.id) + ":" + seen.commandId.ToStdString());
        return trace;
    }

    // Returns a copy made under the lock, as the worker may be appending at the same time.
    std::vector<int> Executed()
    {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->executed;
    }

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    wxEvtHandler m_owner;
    TestThread* m_thread = nullptr;
    std::vector<Seen> m_events;
};

TEST_F(ThreadFixture, CommandsRunInQueueOrderBetweenStartAndExit)
{
    Queue(1);
    Queue(2);
    Queue(3);
    ASSERT_TRUE(PumpUntil([this] { return CountEvents(qor::THREAD_COMMAND_END) == 3; }));
    m_thread->Stop();
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_EVENT_EXITED); }));

    EXPECT_EQ(m_events.front().id, qor::THREAD_EVENT_STARTED);
    // Each command posts 10002 when it begins and 10003 when it ends, before the next one begins.
    // The exit is 10000 and names no command.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10002:cmd-1", "10003:cmd-1", "10002:cmd-2", "10003:cmd-2",
                                                  "10002:cmd-3", "10003:cmd-3", "10000:"}));
    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ThreadFixture, IdleThreadHasNoCurrentCommand)
{
    EXPECT_FALSE(m_thread->IsBusy());
    EXPECT_EQ(m_thread->GetCommandCount(), 0);
    const qor::ThreadCommandParams current = m_thread->GetCurrentCommand();
    EXPECT_EQ(current.kind, nullptr);
    EXPECT_TRUE(current.commandId.empty());
}

TEST_F(ThreadFixture, RunningCommandIsCurrentButNotCounted)
{
    CloseGate();
    Queue(1);
    WaitUntilEntered();
    Queue(2);
    EXPECT_TRUE(m_thread->IsBusy());
    // Two commands were queued, but the first has left the queue for execution, so only the second
    // is counted.
    EXPECT_EQ(m_thread->GetCommandCount(), 1);
    EXPECT_EQ(m_thread->GetCurrentCommand().commandId, "cmd-1");
    OpenGate();
    ASSERT_TRUE(PumpUntil([this] { return CountEvents(qor::THREAD_COMMAND_END) == 2; }));
}

TEST_F(ThreadFixture, CancellingAQueuedCommandRemovesOnlyItAndFreesItsRequest)
{
    CloseGate();
    Queue(1);
    WaitUntilEntered();
    Queue(2);
    const wxString third = Queue(3);
    Queue(4);
    m_thread->CancelCommand(third);
    m_thread->CancelCommand("no such command");
    OpenGate();
    ASSERT_TRUE(PumpUntil([this] { return CountEvents(qor::THREAD_COMMAND_END) == 3; }));

    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(CountEvents(qor::THREAD_COMMAND_CANCELLED), 1);
    // The cancellation is posted while command 1 is still held, so it directly follows that
    // command's begin event.
    EXPECT_EQ(Trace().at(1), "10004:cmd-3");
    // Commands 1, 2 and 4 free their requests after running, and the cancelled one frees its own
    // without having run.
    EXPECT_EQ(m_shared->requestsFreed, 4);
    EXPECT_EQ(m_shared->cancelCalls, 0);
}

TEST_F(ThreadFixture, CancellingTheRunningCommandCallsTheExecutorAndStillEnds)
{
    CloseGate();
    const wxString first = Queue(1);
    WaitUntilEntered();
    m_thread->CancelCommand(first);
    // The gate stays closed here, so only the cancel can have let the command end.
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_COMMAND_END); }));
    EXPECT_EQ(m_shared->cancelCalls, 1);
    EXPECT_EQ(CountEvents(qor::THREAD_COMMAND_CANCELLED), 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10002:cmd-1", "10003:cmd-1"}));
}

TEST_F(ThreadFixture, CancelAllPostsQueuedCancellationsInOrderAndCancelsTheRunningOne)
{
    // With nothing queued or running, the call must post no event at all.
    m_thread->CancelAllCommands();
    PumpFor(20ms);
    EXPECT_TRUE(Trace().empty());

    CloseGate();
    Queue(1);
    WaitUntilEntered();
    Queue(2);
    Queue(3);
    Queue(4);
    m_thread->CancelAllCommands();
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_COMMAND_END); }));
    // The queued cancellations come before the end of command 1. This order holds only if they are
    // posted before the executor is told to cancel, as the worker may post its end event right
    // after that.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10002:cmd-1", "10004:cmd-2", "10004:cmd-3", "10004:cmd-4",
                                                  "10003:cmd-1"}));
    EXPECT_EQ(m_shared->cancelCalls, 1);
    EXPECT_EQ(m_shared->requestsFreed, 4);
}

TEST_F(ThreadFixture, StopOnAnIdleThreadOnlyExits)
{
    m_thread->Stop();
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_EVENT_EXITED); }));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10000:"}));
}

TEST_F(ThreadFixture, StopDuringACommandCancelsTheRestAndLaterCommandsNeverRun)
{
    CloseGate();
    // Set before the command is queued, so that Execute already sees it. If the command gave way
    // to the cancel in Stop, the thread could be gone when Queue(3) uses it.
    m_shared->honourCancel = false;  // keeps the thread alive until the gate opens
    Queue(1);
    WaitUntilEntered();
    Queue(2);
    m_thread->Stop();
    Queue(3);
    // Checked without pumping or waiting: Stop has called the executor by the time it returns.
    EXPECT_EQ(m_shared->cancelCalls, 1);
    OpenGate();
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_EVENT_EXITED); }));
    // Command 2 was waiting and gets its cancellation. Command 3 came after the stop and leaves no
    // event of any kind.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10002:cmd-1", "10004:cmd-2", "10003:cmd-1", "10000:"}));
    EXPECT_EQ(Executed(), (std::vector<int>{1}));
    // The command added after the stop is freed with the thread.
    EXPECT_TRUE(PumpUntil([this] { return m_shared->requestsFreed == 3; }));
}

TEST_F(ThreadFixture, RefusedCommandStillReportsAndFreesItsRequest)
{
    // CanExecute accepts only TEST_COMMAND_KIND, so Execute returns false for this one. The begin
    // and end events are posted even so, which lets a caller who waits for the end go on.
    Queue(1, &OTHER_COMMAND_KIND);
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_COMMAND_END); }));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"10002:cmd-1", "10003:cmd-1"}));
    EXPECT_TRUE(Executed().empty());
    EXPECT_EQ(m_shared->requestsFreed, 1);
}

TEST_F(ThreadFixture, EveryCommandRunsWhenAddedWhileTheWorkerGoesIdle)
{
    // Each command arrives just as the worker finds its queue empty again;
    // a lost wake-up would leave one waiting for the next.
    constexpr int rounds = 2000;
    for (int i = 0; i < rounds; ++i) {
        Queue(i);
        // An occasional yield varies the timing, so that commands meet the worker in different
        // states.
        if (i % 3 == 0)
            std::this_thread::yield();
    }
    for (int burst = 0; burst < 200; ++burst) {
        // Taken before queueing, as the end event is compared against it. Waiting for each end
        // before the next command lets the worker run out of work 200 times.
        const int before = CountEvents(qor::THREAD_COMMAND_END);
        Queue(rounds + burst);
        ASSERT_TRUE(PumpUntil([&] { return CountEvents(qor::THREAD_COMMAND_END) > before; }, 10s))
            << "command " << rounds + burst << " was not taken";
    }
    ASSERT_TRUE(PumpUntil([&] { return CountEvents(qor::THREAD_COMMAND_END) == rounds + 200; }));
    const std::vector<int> executed = Executed();
    ASSERT_EQ(executed.size(), static_cast<size_t>(rounds + 200));
    // Numbers were queued as 0 to 2199, so each must stand at its own index: none lost, doubled or
    // overtaken.
    for (int i = 0; i < rounds + 200; ++i)
        ASSERT_EQ(executed[i], i);
}

// Adds user and system time over all threads of the process, with the microsecond parts scaled to
// seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(ThreadFixture, IdleThreadUsesNoProcessorTime)
{
    // Lets the start-up work finish first so that it is not counted.
    PumpFor(50ms);
    const double before = ProcessCpuSeconds();
    // Sleeps and does not pump, because the processor time of the test thread would be counted
    // too. A worker that polled in a tight loop would use close to 0.5 seconds, ten times the
    // limit.
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(ProcessCpuSeconds() - before, 0.05);
}

TEST_F(ThreadFixture, AddingACommandResumesAPausedThread)
{
    ASSERT_EQ(m_thread->Pause(), wxTHREAD_NO_ERROR);
    EXPECT_TRUE(m_thread->IsPaused());
    // No explicit Resume follows the pause, so the command can only run if adding it wakes the
    // thread.
    Queue(1);
    ASSERT_TRUE(PumpUntil([this] { return HasEvent(qor::THREAD_COMMAND_END); }));
    EXPECT_FALSE(m_thread->IsPaused());
    EXPECT_EQ(Executed(), (std::vector<int>{1}));
}

TEST(ThreadCommandKinds, AreDistinct)
{
    // The two built-in kinds are included, since a new kind equal to the stop command would be
    // taken for it.
    const std::vector<int> kinds = {qor::THREAD_COMMAND_STOP, qor::THREAD_COMMAND_NONE, TEST_COMMAND_KIND,
                                    OTHER_COMMAND_KIND};
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j)
            EXPECT_NE(kinds[i], kinds[j]);
}

TEST(ThreadCommandParams, CopiesShareTheRequestAndSwapExchangesEveryField)
{
    int value = 7;
    qor::ThreadCommandParams a(&TEST_COMMAND_KIND);
    a.commandId = "a";
    a.callerId = "caller";
    a.input.SetRequest(new int(value));
    a.output.result = 3;
    qor::ThreadCommandParams copy(a);
    EXPECT_EQ(copy.input.GetRequest(), a.input.GetRequest());
    qor::ThreadCommandParams b(&OTHER_COMMAND_KIND);
    b.commandId = "b";
    // After the swap b holds everything a had, including the caller id, the result and the
    // request, so the checks below read those from b.
    a.Swap(b);
    EXPECT_EQ(a.commandId, "b");
    EXPECT_EQ(a.GetKind(), OTHER_COMMAND_KIND);
    EXPECT_EQ(b.callerId, "caller");
    EXPECT_EQ(b.output.result, 3);
    // Taking the request transfers ownership to a temporary, which frees the integer at the end of
    // the statement, and b must then report no request.
    EXPECT_EQ(*b.input.TakeRequest<int>(), value);
    EXPECT_EQ(b.input.GetRequest(), nullptr);
}

}  // namespace
