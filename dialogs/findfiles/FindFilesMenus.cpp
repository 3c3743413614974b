/*
 * Maps menu identifiers to list positions and keeps the two parallel favourites arrays in step.
 * PickedIndex accepts only the entries that were shown, so its bound should come from the same
 * count function that sized the menu.
 */
#include "dialogs/findfiles/FindFilesMenus.h"

#include <algorithm>

namespace {

constexpr size_t kFavoritesLimit = 50;

}  // namespace

size_t HistoryMenuEntries(size_t size)
{
    // The clear command's identifier is the exclusive end, which leaves 50 entries, 10000 to
    // 10049.
    return std::min<size_t>(size, kHistoryClearId - kHistoryFirstId);
}

size_t FavoritesMenuEntries(size_t size)
{
    return std::min<size_t>(size, kFavoritesLastId - kFavoritesFirstId + 1);
}

std::optional<size_t> PickedIndex(int id, int firstId, size_t shownEntries)
{
    if (id < firstId || static_cast<size_t>(id - firstId) >= shownEntries)
        return std::nullopt;
    return static_cast<size_t>(id - firstId);
}

bool AddFavorite(const wxString& text, const wxString& title, wxArrayString& contents, wxArrayString& titles)
{
    if (text.empty())
        return false;
    // Titles written by older versions may lag behind their contents.
    titles.resize(contents.size());
    // The comparison is case-sensitive, so "Foo" and "foo" stay separate favourites.
    const int equal = contents.Index(text, true);
    if (equal != wxNOT_FOUND) {
        contents.RemoveAt(equal);
        titles.RemoveAt(equal);
    }
    contents.Insert(text, 0);
    titles.Insert(title, 0);
    if (contents.size() > kFavoritesLimit) {
        contents.resize(kFavoritesLimit);
        titles.resize(kFavoritesLimit);
    }
    return true;
}
