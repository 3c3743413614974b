#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// The rows of one file found by a find-in-files search, already in the form
// in which a result store writes them, made by the thread that scanned the
// file so that the store only appends them. What depends on the store's own
// state is left for it to fill in: the item's Checked flag and match count
// (kept in content mode only; the record holds 0 and 0), and the text rows
// that begin each match set.
struct FoundFileRecords {
    std::string item;           // the item's stored record, line end included
    std::size_t checkedAt = 0;  // the byte of its Checked flag
    std::size_t countAt = 0;    // the first digit of its match count
    std::size_t countDigits = 0;
    std::uint64_t size = 0;     // the item's size
    std::uint64_t hits = 0;     // the sum of the file's match counts
    bool counted = false;       // whether it had a match count; the last one is
    std::uint64_t count = 0;
    // The stored match texts; text i ends at byte textEnds[i].
    std::string texts;
    std::vector<std::uint64_t> textEnds;
    // The stored match sets from their position count on, ending likewise.
    std::string sets;
    std::vector<std::uint64_t> setEnds;

    bool HasItem() const { return !item.empty(); }
    // Empties the records for another file; room beyond a small file's is
    // given back: a search keeps many files' records on their way, and room
    // each kept for the largest file it once held would add up to megabytes.
    void Clear()
    {
        constexpr std::size_t kKeptBytes = 256;
        for (std::string* text : {&item, &texts, &sets}) {
            text->clear();
            if (text->capacity() > kKeptBytes)
                text->shrink_to_fit();
        }
        for (std::vector<std::uint64_t>* ends : {&textEnds, &setEnds}) {
            ends->clear();
            if (ends->capacity() > kKeptBytes / sizeof(std::uint64_t))
                ends->shrink_to_fit();
        }
        checkedAt = countAt = countDigits = 0;
        size = hits = count = 0;
        counted = false;
    }
    std::size_t Bytes() const
    {
        return item.size() + texts.size() + sets.size() + (textEnds.size() + setEnds.size()) * sizeof(std::uint64_t);
    }
};

}  // namespace qor
