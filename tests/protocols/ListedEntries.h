#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocols/ListingReader.h"
#include "protocols/ToNetFileItem.h"

namespace olvex::test {

// The names and kinds of the entries a listing reader gave, in its order.
class ListedEntries : public qor::ListingEntries {
public:
    size_t Size() const override { return names.size(); }
    std::string_view Utf8Name(size_t entry) const override { return names[entry]; }
    int32_t Kind(size_t entry) const override { return kinds[entry]; }
    void Add(const qor::ListLineRecord& record) override
    {
        names.push_back(record.name);
        kinds.push_back(qor::ListedKind(record));
    }
    void RemoveLast() override
    {
        names.pop_back();
        kinds.pop_back();
    }

    std::vector<std::string> names;
    std::vector<int32_t> kinds;
};

}  // namespace olvex::test
