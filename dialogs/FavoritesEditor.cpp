/*
 * Keeps each favourite's title and text together in one row, so the lists given to Load come back
 * from GetTitles and GetContents equally long and in matching order.
 */
#include "dialogs/FavoritesEditor.h"

#include <utility>

#include <wx/intl.h>

void FavoritesEditor::Load(const wxArrayString& titles, const wxArrayString& contents)
{
    m_rows.clear();
    for (size_t i = 0; i < contents.size(); ++i)
        m_rows.push_back({i < titles.size() ? titles[i] : wxString(), contents[i]});
}

wxString FavoritesEditor::DisplayTitle(const wxString& title)
{
    return title.empty() ? _("(no title)") : title;
}

void FavoritesEditor::Store(size_t row, const wxString& title, const wxString& contents)
{
    if (row >= m_rows.size())
        return;
    // The placeholder becomes the row's real title, in the current language, and GetTitles returns
    // it.
    m_rows[row] = {DisplayTitle(title), contents};
}

int FavoritesEditor::Delete(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return -1;
    m_rows.erase(m_rows.begin() + row);
    if (m_rows.empty())
        return -1;
    // After deleting row 2 of three the answer is 1; after deleting row 0 it is 0, now the former
    // second row.
    return row > 0 ? row - 1 : 0;
}

int FavoritesEditor::MoveUp(int row)
{
    return Swap(row, row - 1);
}

int FavoritesEditor::MoveDown(int row)
{
    return Swap(row, row + 1);
}

int FavoritesEditor::Swap(int row, int other)
{
    const int count = static_cast<int>(m_rows.size());
    // MoveUp on row 0 asks for -1 and MoveDown on the last row asks for count, so both are turned
    // away here.
    if (row < 0 || row >= count || other < 0 || other >= count)
        return -1;
    std::swap(m_rows[row], m_rows[other]);
    return other;
}

wxArrayString FavoritesEditor::GetTitles() const
{
    wxArrayString titles;
    for (const FavoriteEntry& entry : m_rows)
        titles.Add(entry.title);
    return titles;
}

wxArrayString FavoritesEditor::GetContents() const
{
    wxArrayString contents;
    for (const FavoriteEntry& entry : m_rows)
        contents.Add(entry.contents);
    return contents;
}
