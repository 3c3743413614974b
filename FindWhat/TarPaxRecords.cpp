/*
 * Splits pax data into records held as raw text beside their keys, and joins them again in
 * Bytes(). Parse() replaces whatever was held before; when it fails, the records ahead of the bad
 * one remain.
 */
#include "FindWhat/TarPaxRecords.h"

std::string TarPaxRecords::Record(const std::string& key, const std::string& value)
{
    const std::size_t rest = key.size() + value.size() + 3;  // " ", "=", "\n"
    std::size_t length = rest + 1;
    // Adding digits can lengthen the number itself, so this repeats until it settles. With a rest
    // of 98, the length goes from 99 to 100 and then 101, where three digits agree.
    while (length != rest + std::to_string(length).size())
        length = rest + std::to_string(length).size();
    return std::to_string(length) + " " + key + "=" + value + "\n";
}

bool TarPaxRecords::Parse(const std::string& bytes)
{
    m_entries.clear();
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t space = bytes.find(' ', at);
        if (space == std::string::npos || space == at)
            return false;
        std::size_t length = 0;
        for (std::size_t i = at; i < space; ++i) {
            // Stopping once the length passes the input's size also keeps the multiplication from
            // overflowing.
            if (bytes[i] < '0' || bytes[i] > '9' || length > bytes.size())
                return false;
            length = length * 10 + static_cast<std::size_t>(bytes[i] - '0');
        }
        // The record must reach past its digits and space, and stay within the remaining bytes
        // before its last one is looked at.
        if (length <= space - at + 1 || length > bytes.size() - at || bytes[at + length - 1] != '\n')
            return false;
        // Leaves out the newline: "12 path=abc\n" gives the 8 bytes "path=abc".
        const std::string keyValue = bytes.substr(space + 1, at + length - space - 2);
        const std::size_t equals = keyValue.find('=');
        if (equals == std::string::npos)
            return false;
        m_entries.push_back({keyValue.substr(0, equals), bytes.substr(at, length)});
        at += length;
    }
    return true;
}

bool TarPaxRecords::Find(const std::string& key, std::string& value) const
{
    for (const Entry& entry : m_entries) {
        if (entry.key != key)
            continue;
        const std::size_t start = entry.record.find('=') + 1;
        value = entry.record.substr(start, entry.record.size() - start - 1);
        return true;
    }
    return false;
}

bool TarPaxRecords::Replace(const std::string& key, const std::string& value)
{
    bool found = false;
    // Goes on after a match, so that repeated keys all get the same value.
    for (Entry& entry : m_entries) {
        if (entry.key == key) {
            entry.record = Record(key, value);
            found = true;
        }
    }
    return found;
}

std::string TarPaxRecords::Bytes() const
{
    std::string bytes;
    for (const Entry& entry : m_entries)
        bytes += entry.record;
    return bytes;
}
