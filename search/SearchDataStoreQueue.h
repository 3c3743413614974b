#pragma once

#include <deque>

#include "search/DataStoreQueue.h"
#include "search/SearchResultItem.h"

namespace qor {

// The result queue of the search manager.
class SearchDataStoreQueue : public DataStoreQueue {
public:
    SearchDataStoreQueue() = default;

    void Clear() override;
    std::uint64_t Count() const override { return m_items.size(); }
    bool PopFront(SearchResultItem& item) override;
    bool PopMany(std::uint64_t max, std::vector<SearchResultItem>& out) override;
    bool Push(const SearchResultItem& item) override;
    bool PushMany(const std::vector<SearchResultItem>& items) override;

private:
    std::deque<SearchResultItem> m_items;
};

}  // namespace qor
