#include "search/SearchDataStoreQueue.h"

#include <algorithm>

namespace qor {

void SearchDataStoreQueue::Clear()
{
    // Gives the memory back too: a queue may have held many items.
    std::deque<SearchResultItem>().swap(m_items);
}

bool SearchDataStoreQueue::PopFront(SearchResultItem& item)
{
    if (m_items.empty())
        return false;
    item = m_items.front();
    m_items.pop_front();
    return true;
}

bool SearchDataStoreQueue::PopMany(std::uint64_t max, std::vector<SearchResultItem>& out)
{
    if (m_items.empty())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(max, m_items.size()));
    out.insert(out.end(), m_items.begin(), m_items.begin() + n);
    m_items.erase(m_items.begin(), m_items.begin() + n);
    return true;
}

bool SearchDataStoreQueue::Push(const SearchResultItem& item)
{
    m_items.push_back(item);
    return true;
}

bool SearchDataStoreQueue::PushMany(const std::vector<SearchResultItem>& items)
{
    m_items.insert(m_items.end(), items.begin(), items.end());
    return true;
}

}  // namespace qor
