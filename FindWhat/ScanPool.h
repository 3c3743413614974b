#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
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
// The work handed in and not yet taken back is bounded: handing in past the
// bound first takes back the oldest, waiting until a quarter of the bound
// can be taken back. A job that no scanning thread has started when the
// owner needs it runs on the owner if every thread is busy. The destructor
// drops the jobs not started and waits for every thread; no thread outlives
// its pool.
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
    // Changes how many pieces of work may be handed in and not yet taken
    // back (at least one); the owner's to call.
    void SetMaxAhead(std::size_t maxAhead) { m_maxAhead = std::max<std::size_t>(maxAhead, 1); }
    // Hands in `job` and the `step` that takes its outcome back. False when a
    // step taken back meanwhile ended the work.
    bool Ahead(Job job, Step step);
    // Hands in a step with no job.
    bool Then(Step step);
    // Takes back everything handed in; false when a step ended the work.
    bool Drain();

private:
    struct Task;
    struct Entry {
        std::shared_ptr<Task> task;  // null for a step with no job
        Step step;
    };

    void Queue();
    bool TakeBack(bool wait);
    Task& LastTaskAmong(std::size_t count) const;
    void WaitFor(Task& task, bool mayRun);
    void Drop();
    void Serve(unsigned worker);

    std::size_t m_maxAhead = 1;
    std::deque<Entry> m_entries;                 // the owner's alone
    std::vector<std::shared_ptr<Task>> m_handed;  // handed in and not yet queued, the owner's alone
    std::mutex m_lock;
    std::condition_variable m_workReady;
    std::condition_variable m_taskDone;
    std::deque<std::shared_ptr<Task>> m_queued;  // under m_lock
    bool m_quit = false;                         // under m_lock
    unsigned m_idle = 0;                         // threads waiting for work, under m_lock
    unsigned m_waking = 0;                       // of those, woken and not yet running, under m_lock
    const Task* m_awaited = nullptr;             // the job the owner waits for, under m_lock
    std::vector<std::thread> m_threads;
};
