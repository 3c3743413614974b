#pragma once

#include <cstddef>
#include <vector>

#include "search/DataStoreQueue.h"
#include "search/SearchResultItem.h"

namespace qor {

// The result queue of the search manager. Items lie in one array read from
// `m_head` on: a queue emptied by its reader starts again at the front of the
// memory it already has, so a search that is read as it goes allocates and
// touches no new memory per item.
class SearchDataStoreQueue : public DataStoreQueue {
public:
    SearchDataStoreQueue() = default;

    void Clear() override;
    std::uint64_t Count() const override { return m_items.size() - m_head; }
    bool PopFront(SearchResultItem& item) override;
    bool PopMany(std::uint64_t max, std::vector<SearchResultItem>& out) override;
    bool Push(const SearchResultItem& item) override;
    bool PushMany(const std::vector<SearchResultItem>& items) override;
    // Appends every item of `items` and leaves it empty: an empty queue takes
    // the array itself and gives its own emptied one in return.
    void PushAll(std::vector<SearchResultItem>& items);

private:
    // Drops the items taken: all of them at once when none is left, else
    // once they fill half the array, so that it grows only with the items
    // still waiting.
    void Compact();

    std::vector<SearchResultItem> m_items;
    std::size_t m_head = 0;
};

}  // namespace qor
