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
// is one result), and hands each item with its place in that order to
// `put(at, item)`: parts are sorted on several threads by `sortPart(first,
// last)`, each as std::sort would, then merged on several threads, each
// thread making one stretch of the result. The merge compares `key(item)`,
// made once for each item it takes up, by `keyLess`, which orders keys as
// `less` orders their items (keys are default-constructible). The items are
// left sorted by part; nothing of their size is allocated.
template <class T, class Less, class SortPart, class Key, class KeyLess, class Put>
void ParallelSort(T* items, std::size_t count, Less less, SortPart sortPart, Key key, KeyLess keyLess, Put put)
{
    constexpr std::size_t kMinPart = std::size_t{1} << 16;
    const std::size_t parts = std::max<std::size_t>(1, std::min(ParallelTaskThreads(), count / kMinPart));
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t part = 0; part <= parts; ++part)
        bounds[part] = count * part / parts;
    RunParallelTasks(parts, [&](std::size_t part) { sortPart(items + bounds[part], items + bounds[part + 1]); });
    // The stretches end at items sampled evenly from every part: more of
    // them than threads, so that uneven ones even out.
    constexpr std::size_t kSamplesPerPart = 64;
    std::vector<T> samples;
    for (std::size_t part = 0; parts > 1 && part < parts; ++part) {
        const std::size_t size = bounds[part + 1] - bounds[part];
        for (std::size_t sample = 0; sample < kSamplesPerPart; ++sample)
            samples.push_back(items[bounds[part] + size * (2 * sample + 1) / (2 * kSamplesPerPart)]);
    }
    std::sort(samples.begin(), samples.end(), less);
    const std::size_t stretches = parts == 1 ? 1 : 4 * parts;
    // Where stretch `stretch` begins in part `part`.
    const auto stretchStart = [&](std::size_t stretch, std::size_t part) {
        if (stretch == 0 || stretch == stretches)
            return bounds[part + stretch / stretches];
        const T& first = samples[samples.size() * stretch / stretches];
        return static_cast<std::size_t>(std::lower_bound(items + bounds[part], items + bounds[part + 1], first, less) -
                                        items);
    };
    RunParallelTasks(stretches, [&](std::size_t stretch) {
        // A tree of the parts' next items: node n holds the part whose next
        // item goes first among those under it, leaves from `leaves` on.
        std::size_t leaves = 1;
        while (leaves < parts)
            leaves *= 2;
        constexpr std::size_t kNone = ~std::size_t{0};
        std::vector<std::size_t> next(parts);
        std::vector<std::size_t> end(parts);
        std::vector<decltype(key(items[0]))> keys(parts);
        std::vector<std::size_t> tree(2 * leaves, kNone);
        std::size_t at = 0;
        for (std::size_t part = 0; part < parts; ++part) {
            next[part] = stretchStart(stretch, part);
            end[part] = stretchStart(stretch + 1, part);
            at += next[part] - bounds[part];
            if (next[part] < end[part]) {
                keys[part] = key(items[next[part]]);
                tree[leaves + part] = part;
            }
        }
        const auto first = [&](std::size_t a, std::size_t b) {
            if (a == kNone || b == kNone)
                return a == kNone ? b : a;
            return keyLess(keys[b], keys[a]) ? b : a;
        };
        for (std::size_t node = leaves; node-- > 1;)
            tree[node] = first(tree[2 * node], tree[2 * node + 1]);
        for (std::size_t part = tree[1]; part != kNone; part = tree[1]) {
            put(at++, items[next[part]++]);
            std::size_t node = leaves + part;
            tree[node] = next[part] < end[part] ? part : kNone;
            if (next[part] < end[part])
                keys[part] = key(items[next[part]]);
            for (node /= 2; node >= 1; node /= 2)
                tree[node] = first(tree[2 * node], tree[2 * node + 1]);
        }
    });
}

}  // namespace qor
