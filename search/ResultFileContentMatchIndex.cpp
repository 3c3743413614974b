/*
 * Stores each match as two records, its line text and its set of hit positions, and reads them
 * back by one shared row number. Every way of adding writes the text before the set, numbers the
 * set from the text count taken beforehand, and refuses or skips a match without text. The number
 * of sets counts as the number of matches.
 */
#include "search/ResultFileContentMatchIndex.h"

#include <algorithm>

#include <wx/filename.h>

namespace qor {

ResultFileContentMatchIndex::ResultFileContentMatchIndex(const wxString& basePath) : Folder(basePath)
{
    // Sets and Texts are created in this folder, now and at each reset, so the separator is added
    // once here.
    if (!Folder.EndsWith(wxFileName::GetPathSeparator()))
        Folder += wxFileName::GetPathSeparator();
    Sets.Create(Folder);
    Texts.Create(Folder);
}

void ResultFileContentMatchIndex::ResetSets()
{
    Sets.Create(Folder);
}

void ResultFileContentMatchIndex::ResetTexts()
{
    Texts.Create(Folder);
}

bool ResultFileContentMatchIndex::GetMatch(std::uint64_t row, wxString& text, std::vector<int>& positions) const
{
    if (row >= Sets.GetCount())
        return false;
    MatchSetRecord set;
    wxString read;
    // Both records are read before the outputs are touched: on failure the caller's text and
    // positions stay as they were.
    if (!Sets.ReadMatchSet(row, set) || !Texts.ReadText(row, read))
        return false;
    // Positions are stored sign-extended to 64 bits, so -1 is written as all ones and comes back
    // as -1.
    for (int i = 0; i < set.PositionCount; ++i)
        positions.push_back(static_cast<int>(static_cast<std::int64_t>(set.Positions[i])));
    text += read;
    return true;
}

namespace {

// Fills `set` (its positions beyond the count are left as they were).
void FillSet(MatchSetRecord& set, std::uint64_t textRow, const std::vector<int>& positions)
{
    set.TextRow = set.TextRowAgain = textRow;
    // Positions over the limit are dropped, and PositionCount tells readers how many slots of the
    // array count.
    set.PositionCount = static_cast<std::int32_t>(std::min<std::size_t>(positions.size(), MatchSetRecord::kMaxPositions));
    for (int i = 0; i < set.PositionCount; ++i)
        set.Positions[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(positions[i]));
}

}  // namespace

bool ResultFileContentMatchIndex::AddMatch(const wxString& text, const std::vector<int>& positions, std::uint64_t& row)
{
    if (text.empty())
        return false;
    MatchSetRecord set;
    // The text count before the append is the row the new text will get.
    FillSet(set, Texts.GetCount(), positions);
    if (!Texts.AppendText(text) || !Sets.AppendMatchSet(set))
        return false;
    row = Sets.GetCount() - 1;
    return true;
}

bool ResultFileContentMatchIndex::AddMatches(const std::vector<ContentMatch>& matches, std::uint64_t& first,
                                             std::uint64_t& added)
{
    added = 0;
    // Both files' records formatted straight into the bytes of one write each.
    std::string texts;
    std::string sets;
    std::vector<std::uint64_t> textEnds;
    std::vector<std::uint64_t> setEnds;
    textEnds.reserve(matches.size());
    setEnds.reserve(matches.size());
    MatchSetRecord set;
    const std::uint64_t textRow = Texts.GetCount();
    for (const ContentMatch& match : matches) {
        if (match.Text.empty())
            continue;
        // Counts the texts formatted so far, not the loop's position: with textRow 10 and an empty
        // second match of three, the others get rows 10 and 11.
        FillSet(set, textRow + textEnds.size(), match.Positions);
        MatchSetFile::Store(sets, set);
        setEnds.push_back(sets.size());
        MatchTextFile::Store(texts, match.Text);
        textEnds.push_back(texts.size());
    }
    // Nothing to record is a success with `added` 0, and `first` is left unset.
    if (textEnds.empty())
        return true;
    first = Sets.GetCount();
    if (!Texts.AppendStoredRecords(texts, textEnds) || !Sets.AppendStoredRecords(sets, setEnds))
        return false;
    // Set only after both writes succeeded, so a failure reports 0 added.
    added = setEnds.size();
    return true;
}

bool ResultFileContentMatchIndex::AddStoredMatches(const FoundFileRecords& file, std::uint64_t& first,
                                                   std::uint64_t& added)
{
    added = 0;
    if (file.setEnds.empty())
        return true;
    m_sets.clear();
    m_setEnds.clear();
    // Each set gains its text row twice, at most 42 bytes.
    m_sets.reserve(file.sets.size() + 42 * file.setEnds.size());
    const std::uint64_t textRow = Texts.GetCount();
    std::size_t start = 0;
    for (const std::uint64_t end : file.setEnds) {
        // The stored sets come without their text rows, which depend on how many texts are here
        // already. Each set is written as its rows followed by its stored bytes: ends 30 and 75
        // give the slices 0 to 30 and 30 to 75, while the new ends also count the rows put before
        // them.
        MatchSetFile::StoreRows(m_sets, textRow + m_setEnds.size());
        m_sets.append(file.sets, start, end - start);
        start = end;
        m_setEnds.push_back(m_sets.size());
    }
    first = Sets.GetCount();
    if (!Texts.AppendStoredRecords(file.texts, file.textEnds) || !Sets.AppendStoredRecords(m_sets, m_setEnds))
        return false;
    added = m_setEnds.size();
    return true;
}

void ResultFileContentMatchIndex::HoldWrites()
{
    Sets.HoldWrites();
    Texts.HoldWrites();
}

void ResultFileContentMatchIndex::KeepInMemoryFrom(std::uint64_t count)
{
    // Texts are written before their match sets: one whose set was not
    // written belongs to no match and goes too.
    Texts.KeepInMemoryFrom(count);
    Sets.KeepInMemoryFrom(count);
}

void ResultFileContentMatchIndex::Clear()
{
    Texts.Clear();
    Sets.Clear();
}

}  // namespace qor
