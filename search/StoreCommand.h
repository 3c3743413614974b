#pragma once

#include <wx/string.h>

namespace qor {

class SearchResultDataStore;

enum StoreCommandKind {
    STORE_CMD_SORT = 0,
    STORE_CMD_TRANSFER = 1,
    STORE_CMD_SAVE = 2,
    STORE_CMD_SAVE_SELECTION = 3,
};

// The request of one command of a result store's thread.
struct StoreCommand {
    int Kind = STORE_CMD_SORT;
    SearchResultDataStore* Store = nullptr;  // called back; not owned
    int SortKind = 0;
    wxString Path;
    wxString Header;
    wxString SearchText;
    bool PathsOnly = false;
    bool CheckedMatchesOnly = false;
    bool AllMatches = false;
    bool NoMatchLines = false;
    bool Detailed = false;
};

}  // namespace qor
