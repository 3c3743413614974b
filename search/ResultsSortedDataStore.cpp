/*
 * Keeps the visible order of the results as Rows, a list of primary indices, while the items
 * themselves stay in the primary store. Access by row looks up the index in Rows and passes it on.
 * Sort rebuilds Rows in arrival order, has TakeKeys gather the sort keys on several threads, and
 * then reorders Rows by them.
 */
#include "search/ResultsSortedDataStore.h"

#include <algorithm>
#include <numeric>

#include "search/ParallelTasks.h"
#include "search/ResultsPrimaryDataStore.h"
#include "search/RowSortKeys.h"

namespace qor {

ResultsSortedDataStore::ResultsSortedDataStore(ResultsPrimaryDataStore* primary, const wxString& basePath)
    : Primary(primary), BasePath(basePath)
{
}

bool ResultsSortedDataStore::UpdateItem(std::uint64_t row, const SearchResultItem& item)
{
    return row < Rows.size() && Primary->UpdateItem(Rows[row], item);
}

bool ResultsSortedDataStore::GetItem(std::uint64_t row, SearchResultItem& item) const
{
    return row < Rows.size() && Primary->GetItem(Rows[row], item);
}

// Both ends are included and must exist. A reversed range passes the check but selects nothing, so
// it succeeds without items.
bool ResultsSortedDataStore::GetItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items) const
{
    if (first >= Rows.size() || last >= Rows.size())
        return false;
    std::vector<std::uint64_t> indices;
    GetPrimaryIndices(first, last, indices);
    return Primary->GetItems(indices, items);
}

bool ResultsSortedDataStore::GetPrimaryIndex(std::uint64_t row, std::uint64_t& index) const
{
    if (row >= Rows.size())
        return false;
    index = Rows[row];
    return true;
}

// Takes a primary index, not a row, and searches Rows for it from the start. The rows after it
// move up by one; an index that is not listed changes nothing.
void ResultsSortedDataStore::RemoveRow(std::uint64_t index)
{
    const auto row = std::find(Rows.begin(), Rows.end(), index);
    if (row != Rows.end())
        Rows.erase(row);
}

bool ResultsSortedDataStore::GetPrimaryIndices(std::uint64_t first, std::uint64_t last,
                                               std::vector<std::uint64_t>& indices) const
{
    // The + 1 makes the inclusive `last` an end iterator: rows 2 to 4 give three indices. An
    // invalid range adds nothing and still returns true, so callers that need every index must
    // compare sizes.
    if (first < Rows.size() && last < Rows.size() && first <= last)
        indices.insert(indices.end(), Rows.begin() + static_cast<std::ptrdiff_t>(first),
                       Rows.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return true;
}

bool ResultsSortedDataStore::Sort(int kind)
{
    if (Primary == nullptr)
        return false;
    AbortRequested = false;
    // The primary store holds writes back, so they are flushed before several threads start
    // reading it.
    Primary->Flush();
    const std::uint64_t count = Primary->GetCount();
    Rows.resize(count);
    // Arrival order is the starting point, and also the final order for a kind outside the
    // sortable range.
    std::iota(Rows.begin(), Rows.end(), std::uint64_t{0});
    if (kind < SK_TYPE_NAME_ASC || kind > SK_ATTRIBUTES_DESC)
        return true;

    RowSortKeys keys(kind, count);
    TakeKeys(keys, count);
    // After an abort some keys may be missing, so Rows is left in arrival order.
    if (!AbortRequested)
        keys.Sort(Rows);
    return true;
}

// Reading and parsing the rows is most of a sort's time: blocks of rows are
// read on several threads at once, each block by one thread, and only the
// fields the sort needs are parsed.
void ResultsSortedDataStore::TakeKeys(RowSortKeys& keys, std::uint64_t count) const
{
    constexpr std::uint64_t kBlock = RowSortKeys::kBlockRows;
    // The division rounds up, so a last, partly filled block gets its own task, and no rows mean
    // no tasks. With blocks of 1000, for example, 2500 rows would make three tasks, the last of
    // 500 rows.
    RunParallelTasks((count + kBlock - 1) / kBlock, [&](std::size_t block) {
        if (AbortRequested)
            return;
        // An unreadable stretch keeps the keys of fresh items.
        const std::uint64_t first = block * kBlock;
        // The callback runs on several threads at once, but the blocks do not overlap, so each
        // index is handled by one task only.
        Primary->ReadItems(
            first, std::min(kBlock, count - first),
            [&keys](std::uint64_t index, const SearchResultItem& item) { keys.Take(index, item); }, keys.Fields());
    });
}

// Appends after what `index` already holds, pairing each primary index with its current visible
// row; the entries are out of date once Rows changes.
void ResultsSortedDataStore::FillRowIndex(RowIndex& index) const
{
    index.reserve(index.size() + Rows.size());
    for (std::uint64_t row = 0; row < Rows.size(); ++row)
        index.push_back({Rows[row], kWholeRow, row});
}

}  // namespace qor
