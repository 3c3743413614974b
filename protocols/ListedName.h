#pragma once

#include <string_view>

namespace qor {

// What a name a listing gives names in the folder listed.
enum class ListedName {
    Entry,         // an entry of the folder
    FolderItself,  // "." or "..": the folder or its parent, which servers list in every folder
    NoEntry        // empty, or a path ("../..", "sub/dir"): no entry of this folder
};

// `trailingSlash`: the listing's layout ends the names of folders with "/"
// (AS/400 libraries), which the name keeps.
ListedName ClassifyListedName(std::string_view name, bool trailingSlash);

}  // namespace qor
