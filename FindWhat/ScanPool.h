#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Scanning threads that read and search files ahead of the thread that owns
// them (a search's find thread), while the owner goes on walking and takes
// every outcome back in the order it handed the work in. Each piece of work
// is a job, run on a scanning thread, and a step, run on the owner once the
// job and every earlier step are done; a step with no job holds its place in
// that order. Whatever touches shared state (the result store, the log, the
// messages) belongs in the steps, so the owner sees the same sequence as when
// it did everything itself.
//
// The work handed in and not yet taken back is bounded: handing in more
// first takes back the oldest, waiting for it. A job that no scanning thread
// has started when the owner needs it runs on the owner if every thread is
// busy. The destructor drops
// the jobs not started and waits for every thread; no thread outlives its
// pool.
class ScanPool {
public:
    // `worker` tells the job where it runs: 0 to threads - 1 a scanning
    // thread, `threads` the owner.
    using Job = std::function<void(unsigned worker)>;
    // False ends the work: the steps after it are dropped.
    using Step = std::function<bool()>;

    // `threads` 0 starts one scanning thread per core; up to `aheadPerThread`
    // pieces of work a thread are handed in and not yet taken back.
    ScanPool(unsigned threads, std::size_t aheadPerThread);
    ~ScanPool();
    ScanPool(const ScanPool&) = delete;
    ScanPool& operator=(const ScanPool&) = delete;

    // The number of scanning threads.
    unsigned Threads() const { return static_cast<unsigned>(m_threads.size()); }
    // Hands in `job` and the `step` that takes its outcome back. False when a
    // step taken back meanwhile ended the work.
    bool Ahead(Job job, Step step);
    // Hands in a step with no job.
    bool Then(Step step);
    // Takes back everything handed in; false when a step ended the work.
    bool Drain();

private:
    // One piece of work handed in: a slot of a ring the pool owns, reused
    // once its step is taken back, so that handing in allocates nothing.
    struct Slot;

    Slot& SlotOf(std::uint64_t seq);
    void HandIn(Slot& slot, bool hasJob);
    void MakeFree(std::uint64_t seq);
    bool TakeBack(bool wait);
    void WaitFor(std::uint64_t seq);
    bool OwnerIsDue() const;
    void WakeOwnerIfDue();
    bool Claim(std::uint64_t& seq);
    bool SkipTaken();
    void Drop();
    void Serve(unsigned worker);

    std::size_t m_maxAhead = 1;
    std::vector<Slot> m_slots;
    // Sequence numbers of the work handed in: from m_head to m_tail not yet
    // taken back (the owner's alone); below m_published seen by the threads.
    std::uint64_t m_head = 0;
    std::uint64_t m_tail = 0;
    std::atomic<std::uint64_t> m_published{0};
    std::mutex m_lock;
    std::condition_variable m_workReady;
    std::condition_variable m_taskDone;
    std::atomic<std::uint64_t> m_take{0};     // the next job a thread looks at, changed under m_lock
    bool m_quit = false;                      // under m_lock
    std::atomic<unsigned> m_idle{0};          // threads waiting for work, changed under m_lock
    std::atomic<unsigned> m_waking{0};        // of those, woken and not yet running, changed under m_lock
    bool m_ownerWaits = false;                // under m_lock
    std::uint64_t m_awaited = 0;              // the job the owner waits for, under m_lock
    bool m_batching = false;                  // and whether for a batch after it, under m_lock
    std::size_t m_doneWhileWaiting = 0;       // jobs done since it began to wait, under m_lock
    unsigned m_running = 0;                   // jobs on the scanning threads, under m_lock
    std::vector<std::thread> m_threads;
};
