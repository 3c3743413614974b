#include "dialogs/SearchLocationList.h"

#include <wx/filename.h>

bool SearchLocationList::CheckPath(const wxString& path, bool /*quiet*/) const
{
    return !path.empty() && wxFileName::Exists(path);
}
