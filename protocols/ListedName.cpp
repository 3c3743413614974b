#include "protocols/ListedName.h"

namespace qor {

ListedName ClassifyListedName(std::string_view name, bool trailingSlash)
{
    if (trailingSlash && name.size() > 1 && name.back() == '/')
        name.remove_suffix(1);
    if (name == "." || name == "..")
        return ListedName::FolderItself;
    // A walk would join such a name to its folder's path and go where it
    // points: to the folder's parents, or down a path the folder never listed.
    if (name.empty() || name.find('/') != std::string_view::npos)
        return ListedName::NoEntry;
    return ListedName::Entry;
}

}  // namespace qor
