#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Scanning threads that read and search files ahead of the thread that owns
// them (a search's find thread), while the owner goes on walking; every
// outcome is taken back in the order the work was handed in. Each piece of
// work is a job, run on a scanning thread, and a step, run once the job and
// every earlier step are done; a step with no job holds its place in that
// order. Whatever touches shared state (the result store, the log, the
// messages) belongs in the steps, so that they see the same sequence as when
// the owner did everything itself.
//
// Who runs the steps is the pool's mode:
// - `Commits::ByOwner`: the owner, whenever it hands in or drains;
// - `Commits::ByFinisher`: whoever finishes the oldest outstanding piece
//   (the thread that ends its job, or the owner handing in a step with no
//   job) runs its step, then those of the later pieces already finished, in
//   order; a piece finished early waits, and the thread that reaches it runs
//   its step. The owner then only hands in; the steps run one at a time, on
//   any of the pool's threads or the owner, each seeing what the earlier
//   ones did.
//
// The work handed in and not yet taken back is bounded: handing in past the
// bound waits until a quarter of the bound has been taken back. While it
// waits, the owner runs the oldest piece's job itself when no scanning
// thread has started it and every thread is busy. The destructor drops the
// jobs not started and waits for every thread; no thread outlives its pool.
class ScanPool {
public:
    // `worker` tells the job where it runs: 0 to threads - 1 a scanning
    // thread, `threads` the owner.
    using Job = std::function<void(unsigned worker)>;
    // False ends the work: the steps after it are dropped.
    using Step = std::function<bool()>;
    enum class Commits { ByOwner, ByFinisher };

    // `threads` 0 starts one scanning thread per core; up to `aheadPerThread`
    // pieces of work a thread are handed in and not yet taken back.
    ScanPool(unsigned threads, std::size_t aheadPerThread, Commits commits);
    ~ScanPool();
    ScanPool(const ScanPool&) = delete;
    ScanPool& operator=(const ScanPool&) = delete;

    // The number of scanning threads.
    unsigned Threads() const { return static_cast<unsigned>(m_threads.size()); }
    // Changes how many pieces of work may be handed in and not yet taken
    // back (at least one); a step may call it.
    void SetMaxAhead(std::size_t maxAhead)
    {
        m_maxAhead.store(std::max<std::size_t>(maxAhead, 1), std::memory_order_relaxed);
    }
    // Hands in `job` and the `step` that takes its outcome back. False when a
    // step ended the work since the owner last asked (the piece handed in is
    // then dropped too).
    bool Ahead(Job job, Step step);
    // Hands in a step with no job.
    bool Then(Step step);
    // Takes back everything handed in; false when a step ended the work.
    bool Drain();

private:
    struct Piece {
        Job job;  // empty once taken, and for a step with no job
        Step step;
        bool done = false;
    };
    using Lock = std::unique_lock<std::mutex>;

    Lock Acquire();
    Piece& At(std::uint64_t sequence) { return m_pieces[static_cast<std::size_t>(sequence - m_head)]; }
    std::uint64_t End() const { return m_head + m_pieces.size(); }
    std::size_t Outstanding() const { return m_pieces.size() + (m_inStep ? 1 : 0); }
    bool HeadDone() const { return !m_pieces.empty() && m_pieces.front().done; }
    void Push(Piece piece);
    // Takes the oldest job no thread has started; its sequence in `sequence`.
    Job TakeJob(std::uint64_t& sequence);
    void Finish(Lock& lock, std::uint64_t sequence);
    void Commit(Lock& lock);
    // The owner waits until at most `target` pieces are outstanding, helping
    // meanwhile; false when a step ended the work.
    bool WaitUntilAtMost(Lock& lock, std::size_t target);
    bool TakeEnded();
    void WakeThreads(bool all);
    void NotifyOwner();
    void Drop();
    void Serve(unsigned worker);

    const Commits m_commits;
    std::atomic<std::size_t> m_maxAhead{1};
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_ownerWake;
    // Under m_mutex: the pieces handed in and not yet taken back, oldest
    // first; the first has the sequence number m_head.
    std::deque<Piece> m_pieces;
    std::uint64_t m_head = 0;
    std::uint64_t m_nextJob = 0;       // the oldest piece whose job no thread has taken, or End()
    std::size_t m_queuedJobs = 0;      // jobs handed in and not yet taken
    bool m_committing = false;         // someone runs steps
    bool m_inStep = false;             // a step taken off the pieces is running
    bool m_ended = false;              // a step ended the work; told to the owner once
    bool m_quit = false;
    unsigned m_idle = 0;               // threads waiting for work
    unsigned m_waking = 0;             // of those, woken and not yet running
    bool m_ownerWaits = false;
    std::size_t m_ownerTarget = 0;     // the owner wants at most this many outstanding
    std::vector<std::thread> m_threads;
};
