#pragma once

#include <wx/string.h>

namespace qor {

// Joins a remote folder and an entry name into the full path that a server of
// `serverType` understands: OpenVMS (8) brackets its folders, Stratus VOS (10)
// separates with ">" after a leading "%", Tandem Guardian (11) dots system,
// volume, subvolume and file; every other type joins with "/". A folder
// result ends with "/" under every rule. Pure; callable from any thread.
wxString ComposeRemotePathByServerType(int serverType, const wxString& folder, const wxString& name, bool asFolder);

}  // namespace qor
