#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "search/ResultItemFile.h"
#include "search/SearchResultItem.h"

namespace qor {

// Every result item of a store in arrival order, in a temporary item file;
// an item's position is its primary index.
class ResultsPrimaryDataStore {
public:
    explicit ResultsPrimaryDataStore(const wxString& basePath);

    // False when the item file could not be made: nothing can be kept.
    bool IsUsable() const { return ItemFile.HasFile(); }
    std::uint64_t GetCount() const { return ItemFile.GetCount(); }
    bool UpdateItem(std::uint64_t index, const SearchResultItem& item);
    bool GetItem(std::uint64_t index, SearchResultItem& item) const;
    // Appends the items of `indices` in order (runs of consecutive indices
    // are read in one block); false at the first that cannot be read.
    bool GetItems(const std::vector<std::uint64_t>& indices, std::vector<SearchResultItem>& items) const;
    // Hands the items from `first` on, in order, to `take`, with only the
    // item_field bits of `fields` filled.
    bool ReadItems(std::uint64_t first, std::uint64_t count,
                   const std::function<void(std::uint64_t, const SearchResultItem&)>& take,
                   std::uint32_t fields = item_field::kAll) const;
    bool AddItem(const SearchResultItem& item, std::uint64_t& index);
    bool AddItems(const std::vector<SearchResultItem>& items, std::vector<std::uint64_t>& indices);
    bool AddStoredItem(std::string_view stored, std::uint64_t& index) { return ItemFile.AppendStoredItem(stored, index); }
    void Clear() { ItemFile.Clear(); }
    // For a full disk: keeps the first `count` items only, and the items
    // appended from now on in memory, until the store is emptied.
    void KeepInMemoryFrom(std::uint64_t count) { ItemFile.KeepInMemoryFrom(count); }
    void Flush() { ItemFile.Flush(); }
    int GetMemoryLevel() const { return 0; }
    platform::WriteOutcome SaveResults(const wxString& path, const wxString& header, bool detailed,
                                       const std::atomic<bool>* stop) const;
    std::size_t GetIndexBytes() const { return ItemFile.GetIndexBytes(); }

private:
    ResultItemFile ItemFile;
    wxString BasePath;
};

}  // namespace qor
