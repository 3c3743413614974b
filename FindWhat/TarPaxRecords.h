#pragma once

#include <string>
#include <vector>

// The records of a pax extended header, "<length> <key>=<value>\n" each, in
// their order. Records not replaced keep their bytes.
class TarPaxRecords {
public:
    // One record of `key` and `value`, its length counting its own digits.
    static std::string Record(const std::string& key, const std::string& value);

    // False when `bytes` do not read as pax records.
    bool Parse(const std::string& bytes);

    // The value of `key`; false when no record holds it.
    bool Find(const std::string& key, std::string& value) const;

    // Gives the records of `key` the value `value`; false when there are
    // none.
    bool Replace(const std::string& key, const std::string& value);

    std::string Bytes() const;

private:
    struct Entry {
        std::string key;
        std::string record;
    };
    std::vector<Entry> m_entries;
};
