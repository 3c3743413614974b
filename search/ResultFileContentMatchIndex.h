#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "search/ContentMatch.h"
#include "search/FoundFileRecords.h"
#include "search/MatchSetFile.h"
#include "search/MatchTextFile.h"

namespace qor {

// Every recorded content match: its line text and hit positions, match m in
// row m of both the match-set file and the match-text file.
class ResultFileContentMatchIndex {
public:
    explicit ResultFileContentMatchIndex(const wxString& basePath);

    std::uint64_t GetCount() const { return Sets.GetCount(); }
    // Replace a file by a new, empty one.
    void ResetSets();
    void ResetTexts();
    // Appends the match's text to `text` and its positions to `positions`.
    bool GetMatch(std::uint64_t row, wxString& text, std::vector<int>& positions) const;
    // The texts of `count` matches from `row` on (MatchTextFile::ReadTexts).
    bool GetTexts(std::uint64_t row, std::uint64_t count,
                  const std::function<void(std::string_view utf8, const wxString& text)>& take) const
    {
        return Texts.ReadTexts(row, count, take);
    }
    // Records a matching line (not an empty one) with its first 256 hit
    // positions; `row` receives its match-set row.
    bool AddMatch(const wxString& text, const std::vector<int>& positions, std::uint64_t& row);
    // AddMatch for each match with a text, in one write per file: all of them
    // or none. `first` receives the match-set row of the first, `added` how
    // many were recorded.
    bool AddMatches(const std::vector<ContentMatch>& matches, std::uint64_t& first, std::uint64_t& added);
    // The same for the matches of a found file, already stored: only the
    // text rows that begin each match set are made here.
    bool AddStoredMatches(const FoundFileRecords& file, std::uint64_t& first, std::uint64_t& added);
    void Clear();
    // For a full disk: keeps the first `count` matches only, and the
    // matches recorded from now on in memory, until the index is emptied.
    void KeepInMemoryFrom(std::uint64_t count);
    // Holds appended records in memory and writes them several at a time.
    void HoldWrites();

private:
    MatchSetFile Sets;
    MatchTextFile Texts;
    wxString Folder;
    // The whole match sets of AddStoredMatches, kept from file to file.
    std::string m_sets;
    std::vector<std::uint64_t> m_setEnds;
};

}  // namespace qor
