#include "FindWhat/ScanPool.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Waking a thread costs a system call, dearer than reading a small file, and
// the owner's time is the scarcest: the owner queues the jobs it hands in
// this many at a time, under one lock, and wakes a thread only when none is
// awake and this many jobs wait, or when it is about to wait for a job no
// thread has taken; a thread that takes a job wakes the next while that many
// still wait.
constexpr std::size_t kWakeBatch = 8;

}  // namespace

struct ScanPool::Task {
    enum class State { Queued, Running, Done };

    explicit Task(Job work) : job(std::move(work)) {}

    bool IsDone() const { return state.load(std::memory_order_acquire) == State::Done; }

    Job job;
    // Changed under the pool's lock; the owner may read Done without it.
    std::atomic<State> state{State::Queued};
};

ScanPool::ScanPool(unsigned threads, std::size_t aheadPerThread)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    m_maxAhead = std::max<std::size_t>(threads * aheadPerThread, 1);
    m_threads.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker)
        m_threads.emplace_back([this, worker] { Serve(worker); });
}

ScanPool::~ScanPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
        m_queued.clear();
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool ScanPool::Ahead(Job job, Step step)
{
    auto task = std::make_shared<Task>(std::move(job));
    m_handed.push_back(task);
    m_entries.push_back({std::move(task), std::move(step)});
    if (m_handed.size() >= kWakeBatch)
        Queue();
    return TakeBack(false);
}

bool ScanPool::Then(Step step)
{
    Queue();
    m_entries.push_back({nullptr, std::move(step)});
    return TakeBack(false);
}

// Queues the jobs handed in since the last time, under one lock.
void ScanPool::Queue()
{
    if (m_handed.empty())
        return;
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (std::shared_ptr<Task>& task : m_handed)
            m_queued.push_back(std::move(task));
        wake = m_idle == Threads() && m_waking == 0 && m_queued.size() >= kWakeBatch;
        if (wake)
            ++m_waking;
    }
    m_handed.clear();
    if (wake)
        m_workReady.notify_one();
}

bool ScanPool::Drain()
{
    return TakeBack(true);
}

// Runs the steps whose jobs are done, oldest first; waits for the oldest job
// while more than the bound are handed in, or for every job with `wait`.
bool ScanPool::TakeBack(bool wait)
{
    while (!m_entries.empty()) {
        Entry& oldest = m_entries.front();
        if (oldest.task != nullptr && !oldest.task->IsDone()) {
            if (!wait && m_entries.size() <= m_maxAhead)
                return true;
            Queue();
            if (!wait)
                WaitFor(LastTaskAmong(m_maxAhead / 4), false);
            WaitFor(*oldest.task, true);
        }
        const Step step = std::move(oldest.step);
        m_entries.pop_front();
        if (!step()) {
            Drop();
            return false;
        }
    }
    return true;
}

// Past the bound the owner sleeps until a quarter of the bound can be taken
// back, not for each piece: handing in one piece and waiting again at once
// would put both sides to sleep and wake them for every piece. The job of
// the last of the `count` oldest pieces that has one; the threads take the
// jobs oldest first, so the ones before it are done by then as a rule.
ScanPool::Task& ScanPool::LastTaskAmong(std::size_t count) const
{
    for (std::size_t at = std::min(count, m_entries.size()); at > 1; --at)
        if (const std::shared_ptr<Task>& task = m_entries[at - 1].task)
            return *task;
    return *m_entries.front().task;
}

// With `mayRun`, a job no thread has started while every thread is busy
// runs on the owner instead.
void ScanPool::WaitFor(Task& task, bool mayRun)
{
    if (task.IsDone())
        return;
    std::unique_lock<std::mutex> lock(m_lock);
    if (task.state == Task::State::Queued) {
        if (m_idle == 0 && mayRun) {
            // Every thread is busy: the owner runs the job rather than wait.
            task.state = Task::State::Running;
            lock.unlock();
            task.job(Threads());
            task.state.store(Task::State::Done, std::memory_order_release);
            return;
        }
        if (m_idle > 0) {
            // An idle thread takes the jobs, the oldest in the queue first.
            ++m_waking;
            m_workReady.notify_one();
        }
    }
    m_awaited = &task;
    m_taskDone.wait(lock, [&task] { return task.IsDone(); });
    m_awaited = nullptr;
}

// Forgets every step handed in; jobs not started never run.
void ScanPool::Drop()
{
    m_entries.clear();
    m_handed.clear();
    const std::lock_guard<std::mutex> lock(m_lock);
    m_queued.clear();
}

void ScanPool::Serve(unsigned worker)
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        ++m_idle;
        m_workReady.wait(lock, [this] { return m_quit || !m_queued.empty(); });
        --m_idle;
        m_waking -= m_waking > 0 ? 1 : 0;
        if (m_quit)
            return;
        const std::shared_ptr<Task> task = std::move(m_queued.front());
        m_queued.pop_front();
        if (task->state != Task::State::Queued)
            continue;
        task->state = Task::State::Running;
        if (m_idle > m_waking && m_queued.size() >= kWakeBatch) {
            ++m_waking;
            m_workReady.notify_one();
        }
        lock.unlock();
        task->job(worker);
        lock.lock();
        task->state.store(Task::State::Done, std::memory_order_release);
        if (m_awaited == task.get())
            m_taskDone.notify_one();
    }
}
