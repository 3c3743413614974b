#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

struct SearchResultItem;

namespace qor {

// A first-in-first-out list of result items between the search thread and a
// result store's thread. It has no lock of its own: its owner guards it.
class DataStoreQueue {
public:
    virtual ~DataStoreQueue() = default;

    virtual void Clear() = 0;
    virtual std::uint64_t Count() const = 0;
    // Copies the oldest item into `item` and removes it; false when empty.
    virtual bool PopFront(SearchResultItem& item) = 0;
    // Moves at most `max` of the oldest items, in order, to the end of `out`;
    // false when empty.
    virtual bool PopMany(std::uint64_t max, std::vector<SearchResultItem>& out) = 0;
    virtual bool Push(const SearchResultItem& item) = 0;
    virtual bool PushMany(const std::vector<SearchResultItem>& items) = 0;

    wxString Name;
};

}  // namespace qor
