/*
 * Collects trash folders and fixed volumes from the platform layer, appending to the caller's
 * arrays.
 */
#include "util/ovUtil.h"

#include "platform/Mounts.h"
#include "platform/Trash.h"

void ovUtil::ListRecycleBin(wxArrayString& folders)
{
    for (const wxString& folder : platform::ListTrashFolders()) {
        if (folders.Index(folder, true) == wxNOT_FOUND)
            folders.Add(folder);
    }
}

size_t ovUtil::GetDrives(wxArrayString& roots, wxArrayString& names)
{
    for (const wxString& volume : platform::ListFixedVolumes()) {
        roots.Add(AdjustBackslash(volume, true, false));
        names.Add(volume);
    }
    // Counts the whole array, including entries the caller had already put there.
    return roots.GetCount();
}
