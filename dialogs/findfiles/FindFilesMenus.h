#pragma once

// The popup menus of the find-files panel's find-what side: their
// identifier blocks, how many entries each can show, and the favourites
// list they edit.

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

// Find-what history: entry i is kHistoryFirstId + i, then "<clear history>".
constexpr int kHistoryFirstId = 10000;
constexpr int kHistoryClearId = 10050;
// Favourites: "Add to Favorites", "Edit Favorites", then favourite i.
constexpr int kFavoritesAddId = 11000;
constexpr int kFavoritesEditId = 11001;
constexpr int kFavoritesFirstId = 11002;
constexpr int kFavoritesLastId = 11050;
// The search path list's menu, outside both blocks above.
constexpr int kPathListRemoveSelectedId = 10988;
constexpr int kPathListRemoveAllId = 10989;

// How many entries of a list of `size` a menu shows: only those whose
// identifier stays inside the menu's handled block.
size_t HistoryMenuEntries(size_t size);
size_t FavoritesMenuEntries(size_t size);

// The list index a picked identifier names, when it names one.
std::optional<size_t> PickedIndex(int id, int firstId, size_t shownEntries);

// Adds `text` to the front of the favourites with the title `title`, removing
// an equal favourite and its title and keeping at most 50; titles stay index
// for index with the contents. An empty text adds nothing; false then.
bool AddFavorite(const wxString& text, const wxString& title, wxArrayString& contents, wxArrayString& titles);
