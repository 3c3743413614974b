#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "search/RowIndex.h"
#include "search/SearchResultItem.h"

namespace qor {

class ResultsPrimaryDataStore;
class RowSortKeys;

// Sort kinds: column c of a result list sorts by 2c ascending, 2c + 1
// descending. Summary rows stay after all others in every order.
enum SortKind {
    SK_TYPE_NAME_ASC = 0,   // local folders, then local files; each by name
    SK_TYPE_NAME_DESC = 1,  // local files, then local folders; each by name
    SK_NAME_ASC = 2,
    SK_NAME_DESC = 3,
    SK_MATCHES_ASC = 4,
    SK_MATCHES_DESC = 5,
    SK_PATH_ASC = 6,
    SK_PATH_DESC = 7,
    SK_SIZE_ASC = 8,
    SK_SIZE_DESC = 9,
    SK_CREATED_ASC = 10,
    SK_CREATED_DESC = 11,
    SK_MODIFIED_ASC = 12,
    SK_MODIFIED_DESC = 13,
    SK_ACCESSED_ASC = 14,
    SK_ACCESSED_DESC = 15,
    SK_ATTRIBUTES_ASC = 16,
    SK_ATTRIBUTES_DESC = 17,
};

// The row order of a result store: row r shows primary index Rows[r]. Rows
// are found directly by number; the sort keys exist only while a sort runs.
class ResultsSortedDataStore {
public:
    ResultsSortedDataStore(ResultsPrimaryDataStore* primary, const wxString& basePath);

    std::uint64_t GetCount() const { return Rows.size(); }
    bool UpdateItem(std::uint64_t row, const SearchResultItem& item);
    bool GetItem(std::uint64_t row, SearchResultItem& item) const;
    // The items of rows first..last; false when either row does not exist.
    bool GetItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items) const;
    void AppendRow(std::uint64_t index) { Rows.push_back(index); }
    void AppendRows(const std::vector<std::uint64_t>& indices) { Rows.insert(Rows.end(), indices.begin(), indices.end()); }
    // Drops the row that shows primary index `index`, wherever a sort put it.
    void RemoveRow(std::uint64_t index);
    bool GetPrimaryIndex(std::uint64_t row, std::uint64_t& index) const;
    // Appends the primary indices of rows first..last; a range outside the
    // rows appends nothing and still succeeds.
    bool GetPrimaryIndices(std::uint64_t first, std::uint64_t last, std::vector<std::uint64_t>& indices) const;
    // Rebuilds the rows from every item in primary order and, for kinds 0 to
    // 17, sorts them stably. An abort request ends the rebuild early and
    // leaves the primary order.
    bool Sort(int kind);
    void FillRowIndex(RowIndex& index) const;
    void Clear() { Rows.clear(); }
    bool IsAbortRequested() const { return AbortRequested; }
    void RequestAbort() { AbortRequested = true; }
    int GetMemoryLevel() const { return 0; }

private:
    // Fills `keys` from the items of every primary index.
    void TakeKeys(RowSortKeys& keys, std::uint64_t count) const;

    ResultsPrimaryDataStore* Primary;
    std::vector<std::uint64_t> Rows;
    std::atomic<bool> AbortRequested{false};
    wxString BasePath;
};

}  // namespace qor
