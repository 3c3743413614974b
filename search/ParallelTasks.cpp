/*
 * Shares numbered tasks among threads through one atomic counter, so a thread that finishes early
 * simply takes the next number.
 */
#include "search/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace qor {

std::size_t ParallelTaskThreads()
{
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunParallelTasks(std::size_t count, const std::function<void(std::size_t)>& task)
{
    std::atomic<std::size_t> next{0};
    const auto runTasks = [&] {
        for (std::size_t at = next++; at < count; at = next++)
            task(at);
    };
    const std::size_t wanted = std::min(ParallelTaskThreads(), count);
    std::vector<std::thread> helpers;
    try {
        // The calling thread counts as one: 3 tasks on 8 cores start 2 helpers.
        while (helpers.size() + 1 < wanted)
            helpers.emplace_back(runTasks);
    } catch (const std::system_error&) {
        // Fewer threads run the same tasks.
    }
    runTasks();
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace qor
