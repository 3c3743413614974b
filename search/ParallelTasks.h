#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace qor {

// How many threads RunParallelTasks uses at most: one per core.
std::size_t ParallelTaskThreads();

// Runs task(0) … task(count - 1), each once, on up to one thread per core, the
// calling thread among them; every thread is joined before this returns.
// When no thread can be started the calling thread runs them all.
void RunParallelTasks(std::size_t count, const std::function<void(std::size_t)>& task);

// Sorts `items` by `less`, under which no two items are equivalent (so there
// is one result): parts are sorted on several threads, then merged pairwise.
// Needs a second array of the items' size while it merges.
template <class T, class Less>
void ParallelSort(std::vector<T>& items, Less less)
{
    constexpr std::size_t kMinPart = std::size_t{1} << 16;
    const std::size_t parts = std::min(ParallelTaskThreads(), items.size() / kMinPart);
    if (parts <= 1) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t part = 0; part <= parts; ++part)
        bounds[part] = items.size() * part / parts;
    RunParallelTasks(parts, [&](std::size_t part) {
        std::sort(items.data() + bounds[part], items.data() + bounds[part + 1], less);
    });
    std::vector<T> buffer(items.size());
    T* from = items.data();
    T* to = buffer.data();
    for (std::size_t width = 1; width < parts; width *= 2) {
        RunParallelTasks((parts + 2 * width - 1) / (2 * width), [&](std::size_t merge) {
            const std::size_t left = bounds[merge * 2 * width];
            const std::size_t middle = bounds[std::min(merge * 2 * width + width, parts)];
            const std::size_t right = bounds[std::min(merge * 2 * width + 2 * width, parts)];
            std::merge(from + left, from + middle, from + middle, from + right, to + left, less);
        });
        std::swap(from, to);
    }
    if (from != items.data())
        std::copy(from, from + items.size(), items.data());
}

}  // namespace qor
