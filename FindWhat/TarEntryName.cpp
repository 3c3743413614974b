/*
 * Judges names by their text alone, without looking at the file system.
 */
#include "FindWhat/TarEntryName.h"

#include <wx/tokenzr.h>

bool IsSafeTarEntryName(const wxString& name)
{
    if (name.empty() || name.StartsWith("/") || name.Find(wxUniChar(0)) != wxNOT_FOUND)
        return false;
    // Whole components are compared, so "a/../b" is refused while "a..b/c" is accepted.
    wxStringTokenizer parts(name, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens()) {
        if (parts.GetNextToken() == "..")
            return false;
    }
    return true;
}

bool IsBareFileName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && name.Find('/') == wxNOT_FOUND &&
           name.Find(wxUniChar(0)) == wxNOT_FOUND;
}
