#pragma once

#include <string>
#include <vector>

#include "protocols/ListingReader.h"

namespace olvex::test {

// The names of the entries a listing reader gave, in its order.
class ListedEntries : public qor::ListingEntries {
public:
    size_t Size() const override { return names.size(); }
    std::string_view Utf8Name(size_t entry) const override { return names[entry]; }
    void Add(const qor::ListLineRecord& record) override { names.push_back(record.name); }
    void RemoveLast() override { names.pop_back(); }

    std::vector<std::string> names;
};

}  // namespace olvex::test
