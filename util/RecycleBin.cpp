#include "util/RecycleBin.h"

#include <mutex>

#include <wx/arrstr.h>

#include "util/ovUtil.h"

bool IsInRecycleBin(const wxString& path)
{
    static std::mutex lock;
    static wxArrayString folders;
    static bool loaded = false;
    std::lock_guard guard(lock);
    if (!loaded) {
        wxArrayString found;
        ovUtil::ListRecycleBin(found);
        // With the separator, so that a sibling such as "Trash2" is not taken
        // for the trash.
        for (const wxString& folder : found)
            folders.Add(ovUtil::AdjustBackslash(folder, true, false));
        loaded = true;
    }
    if (path.empty())
        return false;
    for (const wxString& folder : folders) {
        if (path.Contains(folder))
            return true;
    }
    return false;
}
