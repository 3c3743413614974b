#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/SearchResultItem.h"

namespace qor {

// The keys of one sort kind for every primary index, and the comparator of
// that kind. Text keys are folded to lower case once, so that comparing
// them is the case-insensitive comparison; times are seconds, -1 for no date.
class RowSortKeys {
public:
    RowSortKeys(int kind, std::uint64_t count);

    // Fills the keys of primary index `index` from its item.
    void Take(std::uint64_t index, const SearchResultItem& item);
    // Whether the row showing `a` goes before the row showing `b`. Summary
    // rows go after all others; pairs the kind does not order (rows without a
    // date, remote items in kinds 0 and 1) are neither before nor after.
    bool Before(std::uint64_t a, std::uint64_t b) const;

private:
    std::u16string_view Text(std::uint64_t index) const;
    int CompareText(std::uint64_t a, std::uint64_t b) const;

    const int m_kind;
    std::vector<std::uint8_t> m_summary;
    std::vector<std::uint64_t> m_numbers;  // counts, sizes, attributes, or seconds
    std::vector<std::int32_t> m_itemKinds;
    std::u16string m_texts;                // all text keys back to back
    std::vector<std::uint64_t> m_textEnds;  // end of each index's text in m_texts
};

// A stable merge sort that needs no strict weak ordering: it only ever asks
// whether the right element goes before the left one.
void StableMergeSort(std::vector<std::uint64_t>& rows, const RowSortKeys& keys);

}  // namespace qor
