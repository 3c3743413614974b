/*
 * Keeps one entry per primary index, holding a match count and the row of the first match, over a
 * match index that holds the matches themselves. Reads turn an index and a match number into a row
 * by adding the number to the entry's first row. Adding stores the matches first and updates the
 * entry afterwards, so an entry never counts a match that was refused. The sum only works while
 * one file's matches are recorded without another file's in between.
 */
#include "search/ResultFileContentDataStore.h"

#include <algorithm>

namespace qor {

// MatchIndex is built from the parameter, not from BasePath: that member is declared last and does
// not exist yet at this point.
ResultFileContentDataStore::ResultFileContentDataStore(const wxString& basePath)
    : MatchIndex(basePath), BasePath(basePath)
{
    // Each file with matches appends to every content file and rewrites its
    // entry: held, that costs a write call per many files, not several each.
    Entries.HoldWrites();
    MatchIndex.HoldWrites();
    Entries.Create(BasePath);
}

void ResultFileContentDataStore::GetMemoryLevels(StoreMemoryLevels& levels) const
{
    levels.ContentMode = false;
    levels.ContentLevel1 = levels.ContentLevel2 = levels.ContentLevel3 = 0;
}

std::uint64_t ResultFileContentDataStore::GetMatchCount(std::uint64_t index) const
{
    return index < GetCount() ? Entries.ReadEntry(index).MatchCount : 0;
}

void ResultFileContentDataStore::GetMatchCounts(const std::vector<std::uint64_t>& indices,
                                                std::vector<std::uint64_t>& counts) const
{
    // Appends one count per index in the order given, 0 for an index out of range, so both lists
    // stay in step; counts already there are kept.
    for (const std::uint64_t index : indices)
        counts.push_back(GetMatchCount(index));
}

bool ResultFileContentDataStore::GetMatch(std::uint64_t index, std::uint64_t n, wxString& text,
                                          std::vector<int>& positions) const
{
    if (index >= GetCount())
        return false;
    const FileMatchEntry entry = Entries.ReadEntry(index);
    // With FirstMatchSet 40 and MatchCount 3, match 2 is row 42, and match 3 is refused before it
    // can reach the next file's row.
    return n < entry.MatchCount && MatchIndex.GetMatch(entry.FirstMatchSet + n, text, positions);
}

bool ResultFileContentDataStore::GetMatches(std::uint64_t index, std::uint64_t first, std::uint64_t count,
                                            const std::function<void(const wxString&, const std::vector<int>&)>& take) const
{
    if (index >= GetCount())
        return false;
    const FileMatchEntry entry = Entries.ReadEntry(index);
    // The first test keeps the subtraction from wrapping. With 5 matches, first 3 and count 2
    // pass, count 3 fails, and first 5 with count 0 is an empty range that succeeds.
    if (first > entry.MatchCount || count > entry.MatchCount - first)
        return false;
    wxString text;
    std::vector<int> positions;
    for (std::uint64_t n = first; n < first + count; ++n) {
        // The index appends to both, so the previous match has to go first.
        text.clear();
        positions.clear();
        // Matches before the failing one have already been handed to `take`.
        if (!MatchIndex.GetMatch(entry.FirstMatchSet + n, text, positions))
            return false;
        take(text, positions);
    }
    return true;
}

bool ResultFileContentDataStore::GetMatchTexts(
    std::uint64_t index, std::uint64_t first, std::uint64_t count,
    const std::function<void(std::string_view utf8, const wxString& text)>& take) const
{
    if (index >= GetCount())
        return false;
    const FileMatchEntry entry = Entries.ReadEntry(index);
    if (first > entry.MatchCount || count > entry.MatchCount - first)
        return false;
    return count == 0 || MatchIndex.GetTexts(entry.FirstMatchSet + first, count, take);
}

bool ResultFileContentDataStore::AddMatch(std::uint64_t index, const wxString& text, const std::vector<int>& positions,
                                          std::uint64_t& n)
{
    if (index >= GetCount())
        return false;
    std::uint64_t row = 0;
    if (!MatchIndex.AddMatch(text, positions, row))
        return false;
    FileMatchEntry entry = Entries.ReadEntry(index);
    if (entry.MatchCount == 0)
        entry.FirstMatchSet = row;
    // The number within the file is the count before this match, so the first one gets 0.
    n = entry.MatchCount;
    ++entry.MatchCount;
    return Entries.WriteEntry(index, entry);
}

bool ResultFileContentDataStore::AddMatches(std::uint64_t index, const std::vector<ContentMatch>& matches)
{
    if (index >= GetCount())
        return false;
    std::uint64_t first = 0;
    std::uint64_t added = 0;
    if (!MatchIndex.AddMatches(matches, first, added) || added == 0)
        return false;
    FileMatchEntry entry = Entries.ReadEntry(index);
    if (entry.MatchCount == 0)
        entry.FirstMatchSet = first;
    entry.MatchCount += added;
    return Entries.WriteEntry(index, entry);
}

bool ResultFileContentDataStore::AppendFoundFile(const FoundFileRecords& file)
{
    FileMatchEntry entry;
    const bool added = MatchIndex.AddStoredMatches(file, entry.FirstMatchSet, entry.MatchCount);
    // A failed store may have set the first row already; an entry without matches is written with
    // 0.
    if (entry.MatchCount == 0)
        entry.FirstMatchSet = 0;
    // The entry is appended even if its matches failed, as entries are found by primary index.
    // Swapping the operands would skip it and shift every later file.
    return Entries.AppendEntry(entry) && added;
}

void ResultFileContentDataStore::KeepInMemoryFrom(std::uint64_t rows)
{
    // Matches are recorded in row order: those of the entries dropped lie
    // after the kept rows' and go with them.
    std::uint64_t matches = MatchIndex.GetCount();
    for (std::uint64_t row = rows; row < GetCount(); ++row) {
        const FileMatchEntry entry = Entries.ReadEntry(row);
        // Entries without matches hold row 0 and would drop everything. With 8 matches, and
        // dropped entries starting at rows 3 and 7, the first 3 matches stay.
        if (entry.MatchCount > 0)
            matches = std::min(matches, entry.FirstMatchSet);
    }
    Entries.KeepInMemoryFrom(rows);
    MatchIndex.KeepInMemoryFrom(matches);
}

void ResultFileContentDataStore::Clear()
{
    MatchIndex.Clear();
    Entries.Clear();
}

void ResultFileContentDataStore::SetMemoryLevels(const StoreMemoryLevels& /*levels*/)
{
    // All three files start anew together, since entries refer to match rows by number.
    Entries.Create(BasePath);
    MatchIndex.ResetTexts();
    MatchIndex.ResetSets();
}

}  // namespace qor
