#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <wx/string.h>

#include "search/RecordStoreFile.h"

namespace qor {

// One matching line: the row of its text and the positions of its hits.
struct MatchSetRecord {
    static constexpr int kMaxPositions = 256;

    std::uint64_t TextRow = 0;
    std::uint64_t TextRowAgain = 0;
    std::array<std::uint64_t, kMaxPositions> Positions{};
    std::int32_t PositionCount = 0;
};

// One record per match in a temporary "_FC_MSI" file:
// "row,row,count," followed by each position and a comma.
class MatchSetFile : public RecordStoreFile {
public:
    bool Create(const wxString& folder);
    bool AppendMatchSet(const MatchSetRecord& record);
    // Appends the stored form of `record` to `out`, for AppendStoredRecords:
    // several records go in one write, all of them or none.
    static void Store(std::string& out, const MatchSetRecord& record);
    // The same in two parts: the text row (twice) of a match, and its first
    // 256 positions with their count.
    static void StoreRows(std::string& out, std::uint64_t textRow);
    static void StorePositions(std::string& out, std::span<const int> positions);
    using RecordStoreFile::AppendStoredRecords;
    // Sets the position count to 0 first; fills the record when the row
    // exists. False when the row is there but cannot be read.
    bool ReadMatchSet(std::uint64_t row, MatchSetRecord& record) const;
};

}  // namespace qor
