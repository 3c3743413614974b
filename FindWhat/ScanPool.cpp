#include "FindWhat/ScanPool.h"

#include <algorithm>
#include <utility>

namespace {

// Waking a thread costs a system call, dearer than reading a small file:
// idle threads are woken when this many jobs wait, or when the owner is
// about to wait for one.
constexpr std::size_t kWakeBatch = 8;

}  // namespace

struct ScanPool::Task {
    enum class State { Queued, Running, Done };

    explicit Task(Job work) : job(std::move(work)) {}

    Job job;
    State state = State::Queued;  // under the pool's lock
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
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_queued.push_back(task);
        wake = m_idle > 0 && m_queued.size() % kWakeBatch == 0;
    }
    if (wake)
        m_workReady.notify_one();
    m_entries.push_back({std::move(task), std::move(step)});
    return TakeBack(false);
}

bool ScanPool::Then(Step step)
{
    m_entries.push_back({nullptr, std::move(step)});
    return TakeBack(false);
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
        if (oldest.task != nullptr) {
            if (!wait && m_entries.size() <= m_maxAhead) {
                const std::lock_guard<std::mutex> lock(m_lock);
                if (oldest.task->state != Task::State::Done)
                    return true;
            }
            WaitFor(*oldest.task);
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

void ScanPool::WaitFor(Task& task)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (task.state == Task::State::Queued && m_idle == 0) {
        // Every thread is busy: the owner runs the job rather than wait.
        task.state = Task::State::Running;
        lock.unlock();
        task.job(Threads());
        lock.lock();
        task.state = Task::State::Done;
        return;
    }
    // The owner's time is the scarcer: idle threads take the job.
    if (m_idle > 0 && !m_queued.empty())
        m_workReady.notify_all();
    m_ownerWaiting = true;
    m_taskDone.wait(lock, [&task] { return task.state == Task::State::Done; });
    m_ownerWaiting = false;
}

// Forgets every step handed in; jobs not started never run.
void ScanPool::Drop()
{
    m_entries.clear();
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
        if (m_quit)
            return;
        const std::shared_ptr<Task> task = std::move(m_queued.front());
        m_queued.pop_front();
        if (task->state != Task::State::Queued)
            continue;
        task->state = Task::State::Running;
        lock.unlock();
        task->job(worker);
        lock.lock();
        task->state = Task::State::Done;
        if (m_ownerWaiting)
            m_taskDone.notify_one();
    }
}
