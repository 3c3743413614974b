#include "search/SearchDataStoreQueue.h"

#include <algorithm>

namespace qor {

namespace {

// Room taken at once by a queue that has none: about 4 MB, so that a queue
// read as it goes seldom grows by copying what it holds.
constexpr std::size_t kFirstCapacity = 1024;

}  // namespace

void SearchDataStoreQueue::Clear()
{
    // Gives the memory back too: a queue may have held many items.
    std::vector<SearchResultItem>().swap(m_items);
    m_head = 0;
}

void SearchDataStoreQueue::Compact()
{
    if (m_head == m_items.size()) {
        m_items.clear();
        m_head = 0;
    } else if (m_head > 0 && m_head >= m_items.size() / 2) {
        m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
}

bool SearchDataStoreQueue::PopFront(SearchResultItem& item)
{
    if (Count() == 0)
        return false;
    item = m_items[m_head++];
    Compact();
    return true;
}

bool SearchDataStoreQueue::PopMany(std::uint64_t max, std::vector<SearchResultItem>& out)
{
    if (Count() == 0)
        return false;
    // Everything into an empty list: the two arrays trade places, and the
    // reader's emptied array is the one filled next.
    if (m_head == 0 && max >= Count() && out.empty()) {
        out.swap(m_items);
        m_items.clear();
        return true;
    }
    const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(m_head);
    const auto n = static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(max, Count()));
    out.insert(out.end(), first, first + n);
    m_head += static_cast<std::size_t>(n);
    Compact();
    return true;
}

bool SearchDataStoreQueue::Push(const SearchResultItem& item)
{
    if (m_items.capacity() == 0)
        m_items.reserve(kFirstCapacity);
    m_items.push_back(item);
    return true;
}

void SearchDataStoreQueue::PushAll(std::vector<SearchResultItem>& items)
{
    if (Count() == 0) {
        m_items.clear();
        m_head = 0;
        m_items.swap(items);
    } else {
        PushMany(items);
    }
    items.clear();
}

bool SearchDataStoreQueue::PushMany(const std::vector<SearchResultItem>& items)
{
    m_items.insert(m_items.end(), items.begin(), items.end());
    return true;
}

}  // namespace qor
