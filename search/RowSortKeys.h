#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "search/HugePageTable.h"
#include "search/SearchResultItem.h"

namespace qor {

// The keys of one sort kind for every primary index, and the comparator of
// that kind. Text keys are folded to lower case once, so that comparing
// them is the case-insensitive comparison; times are seconds, -1 for no date.
//
// A text key's first eight units are kept packed in two numbers beside the
// row, so that most comparisons of a sort by name or path read no text; only
// rows whose first eight units agree compare the rest.
class RowSortKeys {
public:
    // Indices are taken in blocks of this many: the indices of one block in
    // primary order and on one thread at a time, while different blocks may
    // be taken on different threads at once.
    static constexpr std::uint64_t kBlockRows = 4096;

    RowSortKeys(int kind, std::uint64_t count);

    // The item_field bits of the fields Take reads.
    std::uint32_t Fields() const;
    // Fills the keys of primary index `index` from its item.
    void Take(std::uint64_t index, const SearchResultItem& item);
    // Whether the row showing `a` goes before the row showing `b`. Summary
    // rows go after all others; pairs the kind does not order (rows without a
    // date, remote items in kinds 0 and 1) are neither before nor after.
    bool Before(std::uint64_t a, std::uint64_t b) const;
    // Sorts `rows`, which holds every primary index in primary order, stably
    // by Before. Uses up the keys of a sort by text.
    void Sort(std::vector<std::uint64_t>& rows);

private:
    // A row of a text sort: its primary index, its summary flag and item
    // kind, and the head of its text key. Made by Take, on the thread that
    // reads its block: the table of them is not set up beforehand.
    struct TextRow {
        std::uint64_t head[2];
        std::uint64_t tag;
    };

    // The text keys after their heads of one block of indices, back to back
    // (each index's end in m_tailEnds), and how many indices were taken.
    struct alignas(64) TailBlock {
        char16_t* units = nullptr;
        std::uint64_t taken = 0;
    };

    std::u16string_view Tail(const TextRow& row) const;
    // Room for `extra` more units after the `used` ones of a block, which
    // stay in one stretch. Each thread fills a chunk of its own.
    char16_t* TailRoom(TailBlock& tails, std::uint32_t used, std::size_t extra);
    // Gives the indices from `first` up to `end`, never taken, the keys of an
    // empty text of a local file.
    void MarkUntaken(std::uint64_t first, std::uint64_t end);
    // Sorts by name or path, an order without incomparable rows, into `rows`.
    void SortByHeadThenTail(std::vector<std::uint64_t>& rows);
    int CompareText(const TextRow& a, const TextRow& b) const;
    bool TextBefore(const TextRow& a, const TextRow& b) const;

    const int m_kind;
    const bool m_text;
    const std::uint64_t m_id;  // tells the threads' chunks of different sorts apart
    std::vector<std::uint8_t> m_summary;
    std::vector<std::uint64_t> m_numbers;  // counts, sizes, attributes, or seconds
    const std::uint64_t m_count;
    HugePageTable<TextRow> m_textRows;       // by primary index
    HugePageTable<std::uint32_t> m_tailEnds;  // by primary index, within its block
    std::vector<TailBlock> m_tails;          // by block of indices
    std::mutex m_chunksMutex;
    std::vector<std::unique_ptr<HugePageTable<char16_t>>> m_tailChunks;
};

// A stable merge sort that needs no strict weak ordering: it only ever asks
// whether the right element goes before the left one.
template <class T, class Before>
void StableMergeSort(T* rows, std::size_t n, Before before)
{
    std::vector<T> buffer(n);
    T* from = rows;
    T* to = buffer.data();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right)
                to[out++] = before(from[j], from[i]) ? from[j++] : from[i++];
            while (i < middle)
                to[out++] = from[i++];
            while (j < right)
                to[out++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != rows)
        std::copy(from, from + n, rows);
}

template <class T, class Before>
void StableMergeSort(std::vector<T>& rows, Before before)
{
    StableMergeSort(rows.data(), rows.size(), before);
}

}  // namespace qor
