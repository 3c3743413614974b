#pragma once

// Item positions (the store's current sort order) against item ids (the
// arrival order) for every stored item, both ways: the store's row index
// (position to id) and its inverse as a plain vector, about 32 bytes an
// item.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/RowIndex.h"

namespace qor {
class SearchResultDataStore;
}

class RowMap {
public:
    void Clear();
    // Has the store fill the index of its current order; false when a store
    // is missing.
    bool Fill(qor::SearchResultDataStore* store);

    std::size_t Size() const { return m_index.size(); }
    bool IdAt(std::uint64_t position, std::uint64_t& id) const;
    bool PositionOf(std::uint64_t id, std::uint64_t& position) const;
    // The store's own form, for its operations on selected results.
    const qor::RowIndex& Index() const { return m_index; }
    std::size_t BytesUsed() const;

    void Swap(RowMap& other);

private:
    qor::RowIndex m_index;                 // position → id
    std::vector<std::uint64_t> m_position;  // id → position, kNone where no item
};
