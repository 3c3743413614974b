#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "search/FileMatchEntryFile.h"
#include "search/ResultFileContentMatchIndex.h"
#include "search/StoreMemoryLevels.h"

namespace qor {

// The content matches of every primary index while a store records find-in-
// files results: entry i tells how many matches index i has and where the
// first one is; a file's matches lie in consecutive match rows.
class ResultFileContentDataStore {
public:
    explicit ResultFileContentDataStore(const wxString& basePath);

    void GetMemoryLevels(StoreMemoryLevels& levels) const;
    std::uint64_t GetCount() const { return Entries.GetCount(); }
    std::uint64_t GetMatchCount(std::uint64_t index) const;
    void GetMatchCounts(const std::vector<std::uint64_t>& indices, std::vector<std::uint64_t>& counts) const;
    bool AppendEmptyEntry() { return Entries.AppendEntry({}); }
    bool GetMatch(std::uint64_t index, std::uint64_t n, wxString& text, std::vector<int>& positions) const;
    // The matches first to first + count - 1 of `index`, each handed to `take`.
    bool GetMatches(std::uint64_t index, std::uint64_t first, std::uint64_t count,
                    const std::function<void(const wxString&, const std::vector<int>&)>& take) const;
    // The texts alone of those matches, read in blocks (MatchTextFile::ReadTexts).
    bool GetMatchTexts(std::uint64_t index, std::uint64_t first, std::uint64_t count,
                       const std::function<void(std::string_view utf8, const wxString& text)>& take) const;
    // Records a matching line of `index`; `n` receives its number within the
    // index's matches.
    bool AddMatch(std::uint64_t index, const wxString& text, const std::vector<int>& positions, std::uint64_t& n);
    // Records matching lines of `index` with one write per file.
    bool AddMatches(std::uint64_t index, const std::vector<ContentMatch>& matches);
    // Appends the entry of a found file with its matches, already stored.
    bool AppendFoundFile(const FoundFileRecords& file);
    void Clear();
    // For a full disk: keeps the entries of the first `rows` rows and the
    // matches they reach only, and what is recorded from now on in memory,
    // until the store is emptied.
    void KeepInMemoryFrom(std::uint64_t rows);
    // Starts every content file anew (empty); the levels size nothing.
    void SetMemoryLevels(const StoreMemoryLevels& levels);

private:
    FileMatchEntryFile Entries;
    ResultFileContentMatchIndex MatchIndex;
    wxString BasePath;
};

}  // namespace qor
