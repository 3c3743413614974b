#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "protocols/ListingReader.h"
#include "protocols/ToNetFileItem.h"

namespace olvex::test {

// The names and kinds of the entries a listing reader gave, in its order,
// and the other reading of each name (empty for a row of one reading).
class ListedEntries : public qor::ListingEntries {
public:
    size_t Size() const override { return names.size(); }
    std::string_view Utf8Name(size_t entry) const override { return names[entry]; }
    int32_t Kind(size_t entry) const override { return kinds[entry]; }
    std::string_view Utf8OtherName(size_t entry) const override { return otherNames[entry]; }
    void Rename(size_t entry, std::string name, std::string otherName) override
    {
        names[entry] = std::move(name);
        otherNames[entry] = std::move(otherName);
    }
    void Add(const qor::ListLineRecord& record) override
    {
        names.push_back(record.name);
        kinds.push_back(qor::ListedKind(record));
        otherNames.push_back(record.otherName);
    }
    void RemoveLast() override
    {
        names.pop_back();
        kinds.pop_back();
        otherNames.pop_back();
    }
    void Drop(const std::vector<bool>& dropped) override
    {
        size_t kept = 0;
        for (size_t entry = 0; entry < names.size(); ++entry) {
            if (dropped[entry])
                continue;
            names[kept] = names[entry];
            kinds[kept] = kinds[entry];
            otherNames[kept++] = otherNames[entry];
        }
        names.resize(kept);
        kinds.resize(kept);
        otherNames.resize(kept);
    }

    std::vector<std::string> names;
    std::vector<int32_t> kinds;
    std::vector<std::string> otherNames;
};

}  // namespace olvex::test
