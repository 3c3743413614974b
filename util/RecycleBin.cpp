#include "util/RecycleBin.h"

#include <mutex>

#include <wx/arrstr.h>

#include "util/ovUtil.h"

namespace {

std::mutex g_lock;
wxArrayString g_folders;
bool g_loaded = false;

// Under g_lock.
void LoadFolders()
{
    wxArrayString found;
    ovUtil::ListRecycleBin(found);
    g_folders.clear();
    // With the separator, so that a sibling such as "Trash2" is not taken
    // for the trash.
    for (const wxString& folder : found)
        g_folders.Add(ovUtil::AdjustBackslash(folder, true, false));
    g_loaded = true;
}

}  // namespace

void RefreshRecycleBin()
{
    std::lock_guard guard(g_lock);
    LoadFolders();
}

bool IsInRecycleBin(const wxString& path)
{
    std::lock_guard guard(g_lock);
    if (!g_loaded)
        LoadFolders();
    if (path.empty())
        return false;
    for (const wxString& folder : g_folders) {
        if (path.Contains(folder))
            return true;
    }
    return false;
}
