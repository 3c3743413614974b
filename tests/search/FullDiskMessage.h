#pragma once

#include <wx/string.h>

#include "platform/PrivateTempFolder.h"

namespace olvex::test {

// What a search whose results filled the disk tells, a line each: that the
// disk of the temporary folder is full, that folder (never one of the
// program's own below it), `held` (what the list holds of what was found)
// and what to do.
inline wxString FullDiskMessage(const wxString& held)
{
    return "The search is incomplete: the disk of the temporary folder is full.\nTemporary folder: " +
           platform::GetTempFolder() + "\n" + held + "\nFree room on that disk and search again.";
}

}  // namespace olvex::test
