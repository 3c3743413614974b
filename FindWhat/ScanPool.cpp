#include "FindWhat/ScanPool.h"

#include <utility>

namespace {

// Waking a thread costs a system call, dearer than reading a small file: a
// thread is woken when this many jobs wait and none is being woken, and a
// thread that takes a job wakes the next while that many still wait. The
// owner wakes every idle thread before it waits itself.
constexpr std::size_t kWakeBatch = 8;

// The pool's lock is held for a few instructions at a time: a thread that
// finds it taken tries again this many times before it sleeps, as a sleeper
// is woken far later than the lock comes free.
constexpr int kSpins = 16;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void Relock(std::unique_lock<std::mutex>& lock)
{
    for (int spin = 0; spin < kSpins; ++spin) {
        if (lock.try_lock())
            return;
        Pause();
    }
    lock.lock();
}

}  // namespace

ScanPool::ScanPool(unsigned threads, std::size_t aheadPerThread, Commits commits) : m_commits(commits)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    SetMaxAhead(threads * aheadPerThread);
    m_threads.reserve(threads);
    for (unsigned worker = 0; worker < threads; ++worker)
        m_threads.emplace_back([this, worker] { Serve(worker); });
}

ScanPool::~ScanPool()
{
    {
        const Lock lock = Acquire();
        m_quit = true;
        Drop();
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

ScanPool::Lock ScanPool::Acquire()
{
    Lock lock(m_mutex, std::defer_lock);
    Relock(lock);
    return lock;
}

bool ScanPool::Ahead(Job job, Step step)
{
    Lock lock = Acquire();
    if (TakeEnded())
        return false;
    Push({std::move(job), std::move(step)});
    if (m_waking == 0 && m_idle > 0 && m_queuedJobs >= kWakeBatch)
        WakeThreads(false);
    if (m_commits == Commits::ByOwner && !m_committing && HeadDone())
        Commit(lock);
    const std::size_t maxAhead = m_maxAhead.load(std::memory_order_relaxed);
    if (Outstanding() > maxAhead)
        return WaitUntilAtMost(lock, maxAhead - maxAhead / 4);
    return !TakeEnded();
}

bool ScanPool::Then(Step step)
{
    Lock lock = Acquire();
    if (TakeEnded())
        return false;
    Push({Job(), std::move(step), true});
    if (!m_committing && HeadDone())
        Commit(lock);
    const std::size_t maxAhead = m_maxAhead.load(std::memory_order_relaxed);
    if (Outstanding() > maxAhead)
        return WaitUntilAtMost(lock, maxAhead - maxAhead / 4);
    return !TakeEnded();
}

bool ScanPool::Drain()
{
    Lock lock = Acquire();
    return WaitUntilAtMost(lock, 0);
}

void ScanPool::Push(Piece piece)
{
    const bool hasJob = static_cast<bool>(piece.job);
    m_pieces.push_back(std::move(piece));
    if (hasJob)
        ++m_queuedJobs;
    else if (m_nextJob + 1 == End())
        ++m_nextJob;  // no job waits before this step, nor in it
}

ScanPool::Job ScanPool::TakeJob(std::uint64_t& sequence)
{
    sequence = m_nextJob;
    Piece& piece = At(sequence);
    Job job = std::move(piece.job);
    piece.job = nullptr;
    --m_queuedJobs;
    ++m_nextJob;
    while (m_nextJob < End() && !At(m_nextJob).job)
        ++m_nextJob;
    return job;
}

// A job is done: the oldest piece's finisher runs the steps that can run now.
void ScanPool::Finish(Lock& lock, std::uint64_t sequence)
{
    if (sequence < m_head)
        return;  // dropped while it ran
    At(sequence).done = true;
    if (sequence != m_head)
        return;
    if (m_commits == Commits::ByFinisher && !m_committing)
        Commit(lock);
    else
        NotifyOwner();
}

// Runs the steps of the finished pieces at the head, oldest first, each
// outside the lock; nobody else runs steps meanwhile.
void ScanPool::Commit(Lock& lock)
{
    m_committing = true;
    while (HeadDone() && !m_quit) {
        const Step step = std::move(m_pieces.front().step);
        m_pieces.pop_front();
        ++m_head;
        m_inStep = true;
        lock.unlock();
        const bool goOn = step();
        Relock(lock);
        m_inStep = false;
        if (!goOn) {
            Drop();
            m_ended = true;
            break;
        }
        NotifyOwner();
    }
    m_committing = false;
    NotifyOwner();
}

bool ScanPool::WaitUntilAtMost(Lock& lock, std::size_t target)
{
    for (;;) {
        if (m_ended)
            return !TakeEnded();
        if (!m_committing && HeadDone()) {
            Commit(lock);
            continue;
        }
        if (Outstanding() <= target)
            return true;
        if (m_queuedJobs > 0) {
            if (m_idle == 0 && m_nextJob == m_head) {
                // Every thread is busy and none has started the oldest
                // piece's job, which everything waits for: the owner runs it
                // rather than wait. Later jobs it leaves to the threads (a
                // job may wait for what the owner does next).
                std::uint64_t sequence = 0;
                Job job = TakeJob(sequence);
                lock.unlock();
                job(Threads());
                job = nullptr;
                Relock(lock);
                Finish(lock, sequence);
                continue;
            }
            WakeThreads(true);
        }
        m_ownerTarget = target;
        m_ownerWaits = true;
        m_ownerWake.wait(lock);
        m_ownerWaits = false;
    }
}

bool ScanPool::TakeEnded()
{
    const bool ended = m_ended;
    m_ended = false;
    return ended;
}

void ScanPool::WakeThreads(bool all)
{
    if (m_idle <= m_waking)
        return;
    if (all) {
        m_waking = m_idle;
        m_workReady.notify_all();
    } else {
        ++m_waking;
        m_workReady.notify_one();
    }
}

// Wakes a waiting owner once what it waits for has come.
void ScanPool::NotifyOwner()
{
    if (!m_ownerWaits)
        return;
    if (m_ended || Outstanding() <= m_ownerTarget || (!m_committing && HeadDone())) {
        m_ownerWaits = false;
        m_ownerWake.notify_one();
    }
}

// Forgets every piece handed in; jobs not started never run, and a job
// running now finds its piece gone when it ends.
void ScanPool::Drop()
{
    m_head = End();
    m_pieces.clear();
    m_nextJob = m_head;
    m_queuedJobs = 0;
}

void ScanPool::Serve(unsigned worker)
{
    Lock lock = Acquire();
    for (;;) {
        if (m_quit)
            return;
        if (m_queuedJobs == 0) {
            ++m_idle;
            m_workReady.wait(lock, [this] { return m_quit || m_queuedJobs > 0; });
            --m_idle;
            m_waking -= m_waking > 0 ? 1 : 0;
            continue;
        }
        std::uint64_t sequence = 0;
        Job job = TakeJob(sequence);
        if (m_queuedJobs >= kWakeBatch)
            WakeThreads(false);
        lock.unlock();
        job(worker);
        job = nullptr;
        Relock(lock);
        Finish(lock, sequence);
    }
}
