/*
 * Builds the browser's list menus as plain entries for either side and computes local folder paths
 * through wxFileName, with no state kept between calls.
 */
#include "netui/NetBrowserRules.h"

#include <wx/filename.h>

namespace qor {

std::vector<NetTreeMenuEntry> NetBrowserListMenu(bool local, size_t selected)
{
    using Entry = NetTreeMenuEntry;
    const Entry separator{Entry::Separator, 0, "", false};
    const Entry makeDir{Entry::Item, local ? NET_BROWSER_LOCAL_MAKE_DIR : NET_BROWSER_MAKE_DIR, "&Make Directory",
                        false};
    const Entry createFile{Entry::Item, local ? NET_BROWSER_LOCAL_CREATE_FILE : NET_BROWSER_CREATE_FILE,
                           "&Create New File", false};
    // With nothing selected there is nothing to transfer or delete, so the two creating entries
    // stand alone, without separators.
    if (selected == 0)
        return {makeDir, createFile};
    std::vector<Entry> menu{
        local ? Entry{Entry::Item, NET_BROWSER_UPLOAD, "&Upload", false}
              : Entry{Entry::Item, NET_BROWSER_DOWNLOAD, "&Download", false},
        separator,
        makeDir,
        createFile,
        separator,
        {Entry::Item, local ? NET_BROWSER_LOCAL_DELETE : NET_BROWSER_DELETE, "D&elete", false}};
    if (selected == 1)
        menu.push_back({Entry::Item, local ? NET_BROWSER_LOCAL_RENAME : NET_BROWSER_RENAME, "&Rename", false});
    return menu;
}

wxString LocalParentFolder(const wxString& folder)
{
    // DirName reads the whole text as folders; a plain wxFileName would take the "b" of "/a/b" as
    // a file name.
    wxFileName name = wxFileName::DirName(folder);
    // The root has no folder left to remove, so "/" comes back as it is, while "/a/b" gives "/a/".
    if (name.GetDirCount() > 0)
        name.RemoveLastDir();
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

wxString NormalizeLocalFolder(const wxString& text)
{
    wxFileName name = wxFileName::DirName(text);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

wxString LocalChildPath(const wxString& folder, const wxString& name)
{
    return wxFileName(folder, name).GetFullPath();
}

}  // namespace qor
