/*
 * Checks that parallel tasks each run exactly once and that the parallel sort agrees with
 * std::sort, over counts from zero to several blocks of 65536.
 */
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "search/ParallelTasks.h"

namespace {

// The items sorted on several threads, each taking its place in a second array.
template <class T, class Less>
void ParallelSort(std::vector<T>& items, Less less)
{
    // Sized beforehand, because the threads write by index and the vector must not grow under
    // them.
    std::vector<T> sorted(items.size());
    qor::ParallelSort(
        items.data(), items.size(), less, [&less](T* first, T* last) { std::sort(first, last, less); },
        [](const T& item) { return item; }, less, [&sorted](std::size_t at, const T& item) { sorted[at] = item; });
    items = std::move(sorted);
}

TEST(ParallelTasksTest, EveryTaskRunsOnce)
{
    for (const std::size_t count : {0u, 1u, 3u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        qor::RunParallelTasks(count, [&runs](std::size_t task) { ++runs[task]; });
        // For a count of 0 this holds trivially; that case checks that the call returns.
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& n) { return n == 1; })) << count;
    }
}

// Sizes that make no parts, an odd number of parts and uneven ones.
TEST(ParallelTasksTest, ParallelSortGivesTheOneOrder)
{
    for (const std::size_t count : {0u, 5u, 65536u * 3 + 7, 65536u * 5 + 1, 65536u * 8 + 3}) {
        std::vector<std::uint64_t> items(count);
        // The values are distinct, so one order is right: i = 1 gives 654435747 and i = 2 gives
        // 308871487, already out of order.
        for (std::size_t i = 0; i < count; ++i)
            items[i] = (i * 2654435761u) % 1000000007u;
        std::vector<std::uint64_t> expected = items;
        std::sort(expected.begin(), expected.end());
        ParallelSort(items, [](std::uint64_t a, std::uint64_t b) { return a < b; });
        EXPECT_EQ(items, expected) << count;
    }
}

}  // namespace
