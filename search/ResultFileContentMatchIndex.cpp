#include "search/ResultFileContentMatchIndex.h"

#include <algorithm>

#include <wx/filename.h>

namespace qor {

ResultFileContentMatchIndex::ResultFileContentMatchIndex(const wxString& basePath) : Folder(basePath)
{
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
    Sets.ReadMatchSet(row, set);
    for (int i = 0; i < set.PositionCount; ++i)
        positions.push_back(static_cast<int>(static_cast<std::int64_t>(set.Positions[i])));
    text += Texts.ReadText(row);
    return true;
}

bool ResultFileContentMatchIndex::AddMatch(const wxString& text, const std::vector<int>& positions, std::uint64_t& row)
{
    if (text.empty())
        return false;
    const std::uint64_t textRow = Texts.GetCount();
    if (!Texts.AppendText(text))
        return false;
    MatchSetRecord set;
    set.TextRow = set.TextRowAgain = textRow;
    set.PositionCount = static_cast<std::int32_t>(std::min<std::size_t>(positions.size(), MatchSetRecord::kMaxPositions));
    for (int i = 0; i < set.PositionCount; ++i)
        set.Positions[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(positions[i]));
    if (!Sets.AppendMatchSet(set))
        return false;
    row = Sets.GetCount() - 1;
    return true;
}

void ResultFileContentMatchIndex::Clear()
{
    Texts.Clear();
    Sets.Clear();
}

}  // namespace qor
