// The scanning pool on its own: jobs run ahead on its threads, steps come
// back in the order they were handed in (run by the owner, or by whoever
// finishes the oldest piece), the look-ahead stays bounded, and the pool
// ends with every thread waited for. Steps may run on any thread, one at a
// time: what they count and the owner reads between hand-ins is atomic.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/ScanPool.h"

namespace {

using namespace std::chrono_literals;

constexpr ScanPool::Commits kModes[] = {ScanPool::Commits::ByOwner, ScanPool::Commits::ByFinisher};

const char* NameOf(ScanPool::Commits mode)
{
    return mode == ScanPool::Commits::ByOwner ? "by the owner" : "by the finisher";
}

TEST(ScanPool, StepsComeBackInOrderWhateverOrderTheJobsEndIn)
{
    for (const auto& [threads, mode] : {std::pair{1u, kModes[0]}, std::pair{4u, kModes[0]}, std::pair{1u, kModes[1]},
                                       std::pair{4u, kModes[1]}}) {
        std::vector<int> results(200, -1);
        std::vector<int> steps;
        std::mutex lock;
        std::set<unsigned> workers;
        {
            ScanPool pool(threads, 2, mode);
            ASSERT_EQ(pool.Threads(), threads);
            for (int n = 0; n < 200; ++n) {
                if (n % 50 == 0) {
                    ASSERT_TRUE(pool.Then([&steps] {
                        steps.push_back(-1);
                        return true;
                    }));
                }
                const bool goingOn = pool.Ahead(
                    [&, n](unsigned worker) {
                        // Later jobs end sooner, so threads finish out of order.
                        if (n % 7 == 0)
                            std::this_thread::sleep_for(1ms);
                        results[static_cast<size_t>(n)] = n * n;
                        const std::lock_guard<std::mutex> guard(lock);
                        workers.insert(worker);
                    },
                    [&, n] {
                        EXPECT_EQ(results[static_cast<size_t>(n)], n * n);
                        steps.push_back(n);
                        return true;
                    });
                ASSERT_TRUE(goingOn);
            }
            ASSERT_TRUE(pool.Drain());
        }
        std::vector<int> expected;
        for (int n = 0; n < 200; ++n) {
            if (n % 50 == 0)
                expected.push_back(-1);
            expected.push_back(n);
        }
        EXPECT_EQ(steps, expected) << threads << " threads, steps " << NameOf(mode);
        // Every index given to a job is a scanning thread's or the owner's.
        for (const unsigned worker : workers)
            EXPECT_LE(worker, threads);
    }
}

TEST(ScanPool, TheThreadsTakeTheStepsBackWhileTheOwnerIsAway)
{
    // The owner hands in and then does not call the pool: every step still
    // runs, in order and one at a time, on the threads that finish the jobs.
    constexpr int kPieces = 300;
    std::mutex lock;
    std::condition_variable allTaken;
    std::vector<int> steps;
    std::atomic<int> inStep{0};
    std::atomic<bool> overlapped{false};
    std::set<std::thread::id> stepThreads;
    const std::thread::id owner = std::this_thread::get_id();
    ScanPool pool(4, 100, ScanPool::Commits::ByFinisher);
    for (int n = 0; n < kPieces; ++n) {
        ASSERT_TRUE(pool.Ahead(
            [n](unsigned) {
                if (n % 11 == 0)
                    std::this_thread::sleep_for(200us);
            },
            [&, n] {
                overlapped = overlapped || ++inStep > 1;
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    steps.push_back(n);
                    stepThreads.insert(std::this_thread::get_id());
                }
                --inStep;
                allTaken.notify_one();
                return true;
            }));
    }
    {
        std::unique_lock<std::mutex> guard(lock);
        allTaken.wait_for(guard, 20s, [&] { return steps.size() == kPieces; });
    }
    ASSERT_TRUE(pool.Drain());
    std::vector<int> expected(kPieces);
    for (int n = 0; n < kPieces; ++n)
        expected[static_cast<size_t>(n)] = n;
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(stepThreads.count(owner), 0u);
}

TEST(ScanPool, TheLookAheadIsBounded)
{
    // One scanning thread, three pieces out at most: the first job holds the
    // thread until it is released, so every hand-in past the third waits
    // for the oldest to be taken back.
    for (const ScanPool::Commits mode : kModes) {
        std::atomic<bool> release{false};
        std::atomic<int> started{0};
        std::vector<unsigned> ranOn(10, 99);
        std::atomic<int> taken{0};
        ScanPool pool(1, 3, mode);
        std::thread releaser([&] {
            while (started < 1)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(50ms);
            release = true;
        });
        for (unsigned n = 0; n < 10; ++n) {
            ASSERT_TRUE(pool.Ahead(
                [&, n](unsigned worker) {
                    ranOn[n] = worker;
                    ++started;
                    while (n == 0 && !release)
                        std::this_thread::sleep_for(1ms);
                },
                [&taken] {
                    ++taken;
                    return true;
                }));
            EXPECT_LE(static_cast<int>(n + 1) - taken, 3) << n << ", steps " << NameOf(mode);
        }
        ASSERT_TRUE(pool.Drain());
        releaser.join();
        EXPECT_EQ(taken, 10);
        // Each job ran on the scanning thread or on the owner.
        for (const unsigned worker : ranOn)
            EXPECT_LE(worker, 1u);
    }
}

TEST(ScanPool, TheBoundCanChangeBetweenHandIns)
{
    // Made for a hundred pieces ahead, then held to three and to one (the
    // least, whatever is asked), then let out again.
    for (const ScanPool::Commits mode : kModes) {
        int handed = 0;
        std::atomic<int> taken{0};
        ScanPool pool(2, 100, mode);
        for (const auto& [bound, asked] : std::vector<std::pair<int, std::size_t>>{{3, 3}, {1, 0}, {100, 100}}) {
            pool.SetMaxAhead(asked);
            for (int n = 0; n < 30; ++n) {
                ++handed;
                ASSERT_TRUE(pool.Ahead([](unsigned) { std::this_thread::sleep_for(100us); },
                                       [&taken] {
                                           ++taken;
                                           return true;
                                       }));
                EXPECT_LE(handed - taken, bound) << asked << " " << n << ", steps " << NameOf(mode);
            }
        }
        ASSERT_TRUE(pool.Drain());
        EXPECT_EQ(taken, 90);
    }
}

TEST(ScanPool, AStepThatEndsTheWorkDropsTheRestAndTheEndWaitsForEveryThread)
{
    for (const ScanPool::Commits mode : kModes) {
        // The first job waits until everything is handed in, the later ones
        // until the work has ended, so that which jobs run is known.
        std::atomic<bool> handedIn{false};
        std::atomic<bool> ended{false};
        std::atomic<int> jobsRun{0};
        std::atomic<int> running{0};
        std::vector<int> steps;
        const unsigned threads = 2;
        {
            ScanPool pool(threads, 100, mode);
            for (int n = 0; n < 20; ++n) {
                ASSERT_TRUE(pool.Ahead(
                    [&, n](unsigned) {
                        ++running;
                        ++jobsRun;
                        while ((n == 0 && !handedIn) || (n >= 3 && !ended))
                            std::this_thread::sleep_for(1ms);
                        --running;
                    },
                    [&steps, n] {
                        steps.push_back(n);
                        return n != 2;
                    }));
            }
            handedIn = true;
            EXPECT_FALSE(pool.Drain());
            EXPECT_EQ(steps, (std::vector<int>{0, 1, 2})) << NameOf(mode);
            // After the end nothing is left to take back.
            EXPECT_TRUE(pool.Drain());
            ended = true;
        }
        // Every thread was waited for, and the jobs not started never ran: at
        // most one a thread had begun past the third.
        EXPECT_EQ(running, 0);
        EXPECT_LE(jobsRun, 3 + static_cast<int>(threads));
    }
}

TEST(ScanPool, ManyTinyJobsComeBackInOrderWhateverTheThreadsAndTheBound)
{
    // Few threads and jobs of uneven, tiny work, so that threads go idle and
    // are woken all the time while the owner waits for one job or another,
    // with steps without jobs between them and the work taken back midway; a
    // step ends the work once in each round, and the work handed in after it
    // comes back too. A wake-up lost on any of these paths hangs here.
    constexpr int kJobs = 3000;
    constexpr int kEnd = 2000;
    for (const ScanPool::Commits mode : kModes) {
        for (const unsigned threads : {1u, 2u, 3u}) {
            for (const std::size_t ahead : {std::size_t{1}, std::size_t{2}, std::size_t{9}}) {
                std::vector<int> results(kJobs, 0);
                std::vector<int> steps;
                ScanPool pool(threads, ahead, mode);
                for (int n = 0; n < kJobs; ++n) {
                    if (n % 97 == 0) {
                        ASSERT_TRUE(pool.Then([&steps] {
                            steps.push_back(-1);
                            return true;
                        }));
                    }
                    const bool goingOn = pool.Ahead(
                        [&results, n](unsigned) {
                            volatile unsigned work = 0;
                            for (unsigned i = 0; i < static_cast<unsigned>(n) * 7919u % 300u; ++i)
                                work = work + i;
                            results[static_cast<size_t>(n)] = n + 1;
                        },
                        [&results, &steps, n] {
                            EXPECT_EQ(results[static_cast<size_t>(n)], n + 1);
                            steps.push_back(n);
                            return n != kEnd;
                        });
                    // The step of job kEnd runs when it is taken back: at once,
                    // or while later ones are handed in, or at the next drain.
                    if (n % 500 == 499 && n < kEnd) {
                        ASSERT_TRUE(pool.Drain());
                    }
                    if (!goingOn)
                        steps.push_back(-2);
                }
                pool.Drain();
                // In order up to the end, then whatever came after the drop in
                // order too, the first of those past kEnd.
                std::vector<int> expected;
                for (int n = 0; n <= kEnd; ++n) {
                    if (n % 97 == 0)
                        expected.push_back(-1);
                    expected.push_back(n);
                }
                ASSERT_GE(steps.size(), expected.size()) << threads << " threads, " << ahead << " ahead, steps " << NameOf(mode);
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), steps.begin()))
                    << threads << " threads, " << ahead << " ahead, steps " << NameOf(mode);
                auto later = steps.begin() + static_cast<std::ptrdiff_t>(expected.size());
                ASSERT_TRUE(later != steps.end() && *later == -2);
                int last = kEnd;
                for (++later; later != steps.end(); ++later) {
                    if (*later >= 0) {
                        EXPECT_GT(*later, last);
                        last = *later;
                    }
                }
                EXPECT_EQ(last, kJobs - 1) << threads << " threads, " << ahead << " ahead, steps " << NameOf(mode);
            }
        }
    }
}

}  // namespace
