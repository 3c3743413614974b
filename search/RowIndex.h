#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace qor {

// The sub-index that stands for a file row itself rather than one of its
// matches.
inline constexpr std::uint64_t kWholeRow = std::numeric_limits<std::uint64_t>::max();

// One entry of a result view's row index: which item (and which of its
// matches, or kWholeRow) a row shows.
struct RowIndexEntry {
    std::uint64_t PrimaryIndex = 0;
    std::uint64_t SubIndex = kWholeRow;
    std::uint64_t Row = 0;
};

using RowIndex = std::vector<RowIndexEntry>;

// A selection of rows and match lines: pairs of primary index and sub-index.
using SelectionSet = std::set<std::pair<std::uint64_t, std::uint64_t>>;

}  // namespace qor
