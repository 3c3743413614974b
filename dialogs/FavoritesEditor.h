#pragma once

// The rows of the favourites editor: a saved find-what text with its title
// each, edited in memory; OK hands back the two settings lists
// ("Settings/FindFavoritesTitles", "Settings/FindFavorites").

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

struct FavoriteEntry {
    wxString title;
    wxString contents;
};

class FavoritesEditor {
public:
    // One row for each contents entry: a missing title is empty, titles
    // beyond the contents are dropped.
    void Load(const wxArrayString& titles, const wxArrayString& contents);

    size_t GetCount() const { return m_rows.size(); }
    const FavoriteEntry& GetEntry(size_t row) const { return m_rows[row]; }
    // What a row shows as its title: "(no title)" for an empty one.
    static wxString DisplayTitle(const wxString& title);

    // Writes the edit boxes into a row; an empty title is stored as
    // "(no title)".
    void Store(size_t row, const wxString& title, const wxString& contents);
    void Append(const FavoriteEntry& entry) { m_rows.push_back(entry); }
    // Deletes a row; the row to select next: the one above, row 0 when the
    // first was deleted and rows remain, -1 when none remain or `row` is
    // no row.
    int Delete(int row);
    // Swaps a row with its neighbour; the row it went to, or -1 when it cannot move.
    int MoveUp(int row);
    int MoveDown(int row);

    wxArrayString GetTitles() const;
    wxArrayString GetContents() const;

private:
    int Swap(int row, int other);

    std::vector<FavoriteEntry> m_rows;
};
