/*
 * Keeps the position-to-id index taken from the store beside an inverse vector derived from it, so
 * a lookup either way is one array access. Both are filled, cleared and swapped together, because
 * the inverse holds only for the index it was built from. The map is a snapshot and must be filled
 * again when the store's order or items change.
 */
#include "views/RowMap.h"

#include <algorithm>
#include <limits>

#include "search/SearchResultDataStore.h"

namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

}  // namespace

void RowMap::Clear()
{
    // Swapping with an empty temporary gives the memory back, where clear() would keep a vector's
    // capacity.
    qor::RowIndex().swap(m_index);
    std::vector<std::uint64_t>().swap(m_position);
}

bool RowMap::Fill(qor::SearchResultDataStore* store)
{
    Clear();
    if (!store || !store->FillRowIndex(m_index))
        return false;
    std::uint64_t maxId = 0;
    for (const qor::RowIndexEntry& entry : m_index)
        maxId = std::max(maxId, entry.PrimaryIndex);
    // Sized by the highest id, not by the count, since ids may have gaps: ids 4, 0, 2 give five
    // slots, with 1 and 3 left at kNone.
    m_position.assign(m_index.empty() ? 0 : maxId + 1, kNone);
    for (std::size_t position = 0; position < m_index.size(); ++position)
        m_position[m_index[position].PrimaryIndex] = position;
    return true;
}

bool RowMap::IdAt(std::uint64_t position, std::uint64_t& id) const
{
    if (position >= m_index.size())
        return false;
    id = m_index[position].PrimaryIndex;
    return true;
}

bool RowMap::PositionOf(std::uint64_t id, std::uint64_t& position) const
{
    if (id >= m_position.size() || m_position[id] == kNone)
        return false;
    position = m_position[id];
    return true;
}

std::size_t RowMap::BytesUsed() const
{
    return m_index.capacity() * sizeof(qor::RowIndexEntry) + m_position.capacity() * sizeof(std::uint64_t);
}

void RowMap::Swap(RowMap& other)
{
    m_index.swap(other.m_index);
    m_position.swap(other.m_position);
}
