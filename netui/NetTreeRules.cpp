/*
 * Chooses a node's picture from its kind and finds a free name for a new entry. Icon lookup and
 * the search among siblings come in as callbacks, so neither function touches the tree.
 */
#include "netui/NetTreeRules.h"

#include <wx/filename.h>

namespace qor {

int NetTreeItemImage(const NetFileItem& item, const std::function<int(const wxString&)>& extensionIcon)
{
    switch (item.Kind) {
    case FileItemTypeAccount: return NET_IMAGE_ACCOUNT;
    case FileItemTypeUpDir: return NET_IMAGE_UP;
    case FileItemTypeStatus: return NET_IMAGE_WAITING;
    case FileItemTypeDirectory: return NET_IMAGE_FOLDER;
    case FileItemTypeLink: return NET_IMAGE_LINK;
    case FileItemTypeLinkFile: return NET_IMAGE_LINK_FILE;
    case FileItemTypeLinkDirectory: return NET_IMAGE_LINK_FOLDER;
    case FileItemTypeFile: {
        // For "a.tar.gz" the extension is "gz"; a name without one never reaches the callback.
        const wxString extension = wxFileName(item.Name).GetExt();
        return extension.empty() ? NET_IMAGE_FILE : extensionIcon(extension);
    }
    default: return NET_IMAGE_FILE;
    }
}

wxString NetTreeNewEntryName(const wxString& base, const wxString& numbered,
                             const std::function<bool(const wxString&)>& taken)
{
    wxString name = base;
    // With "newfile" and "newfile1" taken, the loop ends at "newfile2".
    for (int n = 1; taken(name); ++n)
        name = wxString::Format(numbered, n);
    return name;
}

}  // namespace qor
