/*
 * Stores result items as records of a ResultItemFile, where the record number serves as the
 * primary index. Most methods therefore just check the index and forward the call; GetItems also
 * gathers neighbouring indices into block reads.
 */
#include "search/ResultsPrimaryDataStore.h"

namespace qor {

ResultsPrimaryDataStore::ResultsPrimaryDataStore(const wxString& basePath) : BasePath(basePath)
{
    // Rows come one by one from a search and are often rewritten at once
    // (a file's match count): held, they are written many at a time.
    ItemFile.HoldWrites();
    // A failure is not reported from here; callers learn of it through IsUsable.
    ItemFile.Create(BasePath);
}

bool ResultsPrimaryDataStore::UpdateItem(std::uint64_t index, const SearchResultItem& item)
{
    return index < GetCount() && ItemFile.UpdateItem(index, item);
}

bool ResultsPrimaryDataStore::GetItem(std::uint64_t index, SearchResultItem& item) const
{
    return index < GetCount() && ItemFile.ReadItem(index, item);
}

// Indices 4, 5, 6, 9 are read as two blocks, 4-6 and 9. Unsorted or repeated indices also work, as
// each break in the sequence starts a new run. On failure, `items` keeps what was appended before.
bool ResultsPrimaryDataStore::GetItems(const std::vector<std::uint64_t>& indices,
                                       std::vector<SearchResultItem>& items) const
{
    for (std::size_t at = 0; at < indices.size();) {
        std::size_t run = 1;
        while (at + run < indices.size() && indices[at + run] == indices[at] + run)
            ++run;
        const bool read = ReadItems(indices[at], run,
                                    [&items](std::uint64_t, const SearchResultItem& item) { items.push_back(item); });
        if (!read)
            return false;
        // A run holds at least one index, so the loop always moves on.
        at += run;
    }
    return true;
}

bool ResultsPrimaryDataStore::ReadItems(std::uint64_t first, std::uint64_t count,
                                        const std::function<void(std::uint64_t, const SearchResultItem&)>& take,
                                        std::uint32_t fields) const
{
    return ItemFile.ReadItems(first, count, take, fields);
}

bool ResultsPrimaryDataStore::AddItem(const SearchResultItem& item, std::uint64_t& index)
{
    if (!ItemFile.AppendItem(item))
        return false;
    // The new record is the last one, which holds only while nothing else is appended between the
    // two calls.
    index = GetCount() - 1;
    return true;
}

bool ResultsPrimaryDataStore::AddItems(const std::vector<SearchResultItem>& items, std::vector<std::uint64_t>& indices)
{
    return ItemFile.AppendItems(items, indices);
}

platform::WriteOutcome ResultsPrimaryDataStore::SaveResults(const wxString& path, const wxString& header,
                                                            bool detailed, const std::atomic<bool>* stop) const
{
    return ItemFile.SaveResults(path, header, detailed, stop);
}

}  // namespace qor
