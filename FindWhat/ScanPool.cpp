#include "FindWhat/ScanPool.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Waking a thread costs a system call, dearer than reading a small file, and
// the owner's time is the scarcest: the owner wakes a thread only when none
// is awake and this many jobs wait, or when it is about to wait for a job no
// thread has taken; a thread that takes a job wakes the next while that many
// still wait. A waiting owner is woken once this many more jobs are done
// after the one it waits for, so that it takes back a batch of steps a wake.
constexpr std::size_t kWakeBatch = 8;
// How long a waiting owner waits for that batch at most; after that it is
// woken as soon as the job it waits for is done. Nor does it wait for a
// batch once a job as long as kLongJob is done: a batch of those would keep
// it from its steps too long.
constexpr std::chrono::milliseconds kBatchWait{1};
constexpr std::chrono::microseconds kLongJob{200};

// A slot's state is the sequence number of its work times four plus one of
// these. A step with no job, a dropped job and a finished one are all done.
constexpr std::uint64_t kDone = 0;
constexpr std::uint64_t kQueued = 1;
constexpr std::uint64_t kRunning = 2;

constexpr std::uint64_t StateOf(std::uint64_t seq, std::uint64_t phase)
{
    return seq * 4 + phase;
}

}  // namespace

struct ScanPool::Slot {
    Job job;
    Step step;
    // Set by the owner when it hands the work in, and under the pool's lock
    // after that; the owner reads it without the lock to see Done.
    std::atomic<std::uint64_t> state{StateOf(0, kDone)};
};

ScanPool::ScanPool(unsigned threads, std::size_t aheadPerThread)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    m_maxAhead = std::max<std::size_t>(threads * aheadPerThread, 1);
    // Before taking back, the owner holds at most the bound and one more.
    m_slots = std::vector<Slot>(m_maxAhead + 1);
    m_threads.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker)
        m_threads.emplace_back([this, worker] { Serve(worker); });
}

ScanPool::~ScanPool()
{
    Drop();
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

ScanPool::Slot& ScanPool::SlotOf(std::uint64_t seq)
{
    return m_slots[seq % m_slots.size()];
}

bool ScanPool::Ahead(Job job, Step step)
{
    Slot& slot = SlotOf(m_tail);
    MakeFree(m_tail);
    slot.job = std::move(job);
    slot.step = std::move(step);
    HandIn(slot, true);
    return TakeBack(false);
}

bool ScanPool::Then(Step step)
{
    Slot& slot = SlotOf(m_tail);
    MakeFree(m_tail);
    slot.step = std::move(step);
    HandIn(slot, false);
    return TakeBack(false);
}

bool ScanPool::Drain()
{
    return TakeBack(true);
}

// Publishes the slot at the tail to the threads without taking the lock,
// unless a thread is to be woken.
void ScanPool::HandIn(Slot& slot, bool hasJob)
{
    slot.state.store(StateOf(m_tail, hasJob ? kQueued : kDone), std::memory_order_release);
    ++m_tail;
    // Sequentially consistent, as is a thread's count of itself as idle
    // before it looks at this: either it sees the job or the owner sees it
    // idle.
    m_published.store(m_tail);
    if (!hasJob || m_idle.load() != Threads() || m_waking.load() != 0 ||
        m_tail - m_take.load(std::memory_order_relaxed) < kWakeBatch)
        return;
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_idle == Threads() && m_waking == 0) {
        ++m_waking;
        m_workReady.notify_one();
    }
}

// A slot is reused once its work is taken back; only a job that was running
// when the work was dropped may still hold it.
void ScanPool::MakeFree(std::uint64_t seq)
{
    const std::uint64_t state = SlotOf(seq).state.load(std::memory_order_acquire);
    if (state % 4 == kRunning)
        WaitFor(state / 4);
}

// Runs the steps whose jobs are done, oldest first; waits for the oldest job
// while more than the bound are handed in, or for every job with `wait`.
bool ScanPool::TakeBack(bool wait)
{
    while (m_head != m_tail) {
        Slot& slot = SlotOf(m_head);
        if (slot.state.load(std::memory_order_acquire) != StateOf(m_head, kDone)) {
            if (!wait && m_tail - m_head <= m_maxAhead)
                return true;
            WaitFor(m_head);
        }
        const Step step = std::move(slot.step);
        slot.step = nullptr;
        slot.job = nullptr;
        ++m_head;
        if (!step()) {
            Drop();
            return false;
        }
    }
    return true;
}

void ScanPool::WaitFor(std::uint64_t seq)
{
    std::unique_lock<std::mutex> lock(m_lock);
    Slot& slot = SlotOf(seq);
    if (slot.state.load() == StateOf(seq, kQueued)) {
        if (m_idle == 0) {
            // Every thread is busy: the owner runs the job rather than wait.
            slot.state.store(StateOf(seq, kRunning));
            SkipTaken();
            lock.unlock();
            slot.job(Threads());
            slot.state.store(StateOf(seq, kDone), std::memory_order_release);
            return;
        }
        // An idle thread takes the job, the oldest one queued.
        ++m_waking;
        m_workReady.notify_one();
    }
    m_awaited = seq;
    m_doneWhileWaiting = 0;
    m_batching = true;
    m_ownerWaits = !OwnerIsDue();
    if (m_taskDone.wait_for(lock, kBatchWait, [this] { return !m_ownerWaits; }))
        return;
    // A long wait: from now on the job it waits for is enough.
    m_batching = false;
    m_ownerWaits = !OwnerIsDue();
    m_taskDone.wait(lock, [this] { return !m_ownerWaits; });
}

// Whether the waiting owner is to go on: once the job it waits for is done
// and, while it waits for a batch, a batch more are, or no job is left to
// take or none runs. While the owner waits, every change to what this reads
// is made under m_lock by a thread that then calls WakeOwnerIfDue before it
// lets the lock go, so no wake is lost. A further job may be one that the next step drops, or one
// that waits for the owner (a job resting while the search is paused): the
// owner waits for the batch no longer than kBatchWait. Under m_lock.
bool ScanPool::OwnerIsDue() const
{
    if (m_slots[m_awaited % m_slots.size()].state.load() != StateOf(m_awaited, kDone))
        return false;
    return !m_batching || m_doneWhileWaiting > kWakeBatch || m_take.load() == m_published.load() ||
           m_running == 0;
}

// Under m_lock.
void ScanPool::WakeOwnerIfDue()
{
    if (m_ownerWaits && OwnerIsDue()) {
        m_ownerWaits = false;
        m_taskDone.notify_one();
    }
}

// Takes the oldest queued job for a scanning thread. Under m_lock.
bool ScanPool::Claim(std::uint64_t& seq)
{
    if (!SkipTaken())
        return false;
    seq = m_take.load();
    SlotOf(seq).state.store(StateOf(seq, kRunning));
    ++m_running;
    m_take.store(seq + 1);
    return true;
}

// Moves the next job to take past work with nothing to run: steps with no
// job, jobs the owner ran or dropped. True when it stops at a queued job.
// Under m_lock.
bool ScanPool::SkipTaken()
{
    const std::uint64_t published = m_published.load();
    std::uint64_t take = m_take.load();
    while (take < published && SlotOf(take).state.load() != StateOf(take, kQueued))
        ++take;
    m_take.store(take);
    return take < published;
}

// Forgets every step handed in; jobs not started never run.
void ScanPool::Drop()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (std::uint64_t seq = m_head; seq != m_tail; ++seq) {
            Slot& slot = SlotOf(seq);
            if (slot.state.load() == StateOf(seq, kQueued)) {
                slot.state.store(StateOf(seq, kDone));
                slot.job = nullptr;
            }
        }
        SkipTaken();
    }
    for (; m_head != m_tail; ++m_head)
        SlotOf(m_head).step = nullptr;
}

void ScanPool::Serve(unsigned worker)
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        std::uint64_t seq = 0;
        const bool claimed = !m_quit && Claim(seq);
        if (claimed && m_idle > m_waking && m_published.load() - m_take.load() >= kWakeBatch) {
            ++m_waking;
            m_workReady.notify_one();
        }
        WakeOwnerIfDue();
        if (!claimed) {
            if (m_quit)
                return;
            ++m_idle;
            m_workReady.wait(lock, [this] { return m_quit || m_take.load() != m_published.load(); });
            --m_idle;
            if (m_waking > 0)
                --m_waking;
            continue;
        }
        Slot& slot = SlotOf(seq);
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        slot.job(worker);
        const bool longJob = std::chrono::steady_clock::now() - start >= kLongJob;
        lock.lock();
        slot.state.store(StateOf(seq, kDone), std::memory_order_release);
        --m_running;
        if (m_ownerWaits) {
            ++m_doneWhileWaiting;
            m_batching = m_batching && !longJob;
        }
    }
}
