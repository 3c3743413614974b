/*
 * Keeps combo box histories short and free of duplicates, and reduces a list of search paths to
 * the places a search has to visit. Paths are compared in their normalised form, component by
 * component, while the caller gets back the spelling that was entered. Some answers depend on the
 * disk, because an existing file is treated differently from a folder.
 */
#include "dialogs/SetupPathRules.h"

#include <wx/filefn.h>

#include "util/RemoteSearchPath.h"
#include "util/ovUtil.h"

namespace {

const wxString kRemotePrefix = "QORNET::";

// The components of a normalised path; the root counts as an empty first one.
wxArrayString ComponentsOf(const wxString& path)
{
    // On Linux "/data/a" gives "", "data" and "a". The '\0' turns escaping off, so a backslash in
    // a name stays an ordinary character.
    return wxSplit(path == wxString(wxFILE_SEP_PATH) ? wxString() : path, wxFILE_SEP_PATH, '\0');
}

// The folder a file lies in; the root for a file at the top.
wxString FolderOfFile(const wxString& file)
{
    const wxString folder = ovUtil::GetFolder(file);
    return folder.empty() ? wxString(wxFILE_SEP_PATH) : folder;
}

}  // namespace

void AddToHistory(const wxString& text, wxArrayString& history)
{
    if (text.empty())
        return;
    // Remove takes out one match at a time, hence the loop. It runs before the insert, or the new
    // entry would go too.
    while (history.Index(text, true) != wxNOT_FOUND)
        history.Remove(text);
    history.Insert(text, 0);
    while (history.size() > kHistoryLimit)
        history.RemoveAt(history.size() - 1);
}

wxString NormalizeLocalPath(const wxString& path)
{
    if (path.empty() || IsRemoteSearchPath(path))
        return path;
    wxString normal = path;
    ovUtil::CollapseBackslashes(normal);
    // The root is returned as it is, since without its one separator nothing would be left.
    return normal == wxString(wxFILE_SEP_PATH) ? normal : ovUtil::AdjustBackslash(normal, false, false);
}

bool IsInsideFolder(const wxString& folder, const wxString& path)
{
    if (folder.empty() || path.empty() || folder.StartsWith(kRemotePrefix) || IsRemoteSearchPath(path) ||
        wxFileExists(folder))
        return false;
    wxString inner = NormalizeLocalPath(path);
    if (wxFileExists(inner))
        inner = FolderOfFile(inner);
    const wxArrayString outer = ComponentsOf(NormalizeLocalPath(folder));
    const wxArrayString parts = ComponentsOf(inner);
    // A path with fewer components cannot lie inside. "/a/b" holds "/a/b/c" but not "/a/bc",
    // because "b" and "bc" differ as whole components.
    if (parts.size() < outer.size())
        return false;
    for (size_t i = 0; i < outer.size(); ++i)
        if (outer[i] != parts[i])
            return false;
    return true;
}

void NormalizeSearchPaths(wxArrayString& paths, bool searchSubdirectories, bool localOnly, bool& hasRemote)
{
    wxArrayString sorted = paths;
    // Names that differ just in case are ordered by their exact text, so the result does not
    // depend on the order of the input.
    sorted.Sort([](const wxString& a, const wxString& b) {
        const int order = a.CmpNoCase(b);
        return order != 0 ? order : a.Cmp(b);
    });
    // One entry for each place first: two entries naming one folder would
    // otherwise each lie inside the other and both drop out.
    wxArrayString unique;
    wxArrayString uniqueNormal;
    for (const wxString& path : sorted) {
        const wxString normal = NormalizeLocalPath(path);
        if (uniqueNormal.Index(normal, true) == wxNOT_FOUND) {
            unique.Add(path);
            uniqueNormal.Add(normal);
        }
    }
    wxArrayString kept;
    for (size_t i = 0; i < unique.size(); ++i) {
        const wxString& path = unique[i];
        if (localOnly && path.StartsWith(kRemotePrefix))
            continue;
        bool covered = false;
        if (searchSubdirectories) {
            // Two files in one folder do not cover each other, as IsInsideFolder answers false
            // when the folder is an existing file.
            for (size_t j = 0; j < unique.size() && !covered; ++j)
                covered = j != i && IsInsideFolder(uniqueNormal[j], uniqueNormal[i]);
        } else if (wxFileExists(uniqueNormal[i])) {
            // With "/data" and the file "/data/a.txt" listed, just "/data" stays.
            const wxString folder = FolderOfFile(uniqueNormal[i]);
            for (size_t j = 0; j < i && !covered; ++j)
                covered = folder == uniqueNormal[j];
        }
        if (!covered)
            kept.Add(path);
    }
    // Counted over the kept paths, so a remote path dropped by `localOnly` does not set the flag.
    hasRemote = false;
    for (const wxString& path : kept)
        hasRemote = hasRemote || path.StartsWith(kRemotePrefix);
    paths = kept;
}
