#pragma once

#include <wx/string.h>

namespace qor {

// Sets up the network layer once per process, before any network thread:
// fixes the folder for local copies of remote files and initialises the TLS
// library and libcurl. `folder` is used when it is a private folder of the
// user (a real folder, the user's own, writable by nobody else); otherwise a
// new private folder named by a GUID, the process id and the user name is
// made inside the per-user private temporary base. True when libcurl's global
// initialisation succeeded.
bool NetInitialize(const wxString& folder);

// Undoes libcurl's global initialisation; every network thread has ended.
bool NetCleanup();

// The folder for local copies of remote files, with the path separator
// appended when `withSeparator` is true; empty when no private folder could
// be made.
wxString GetNetTempFolder(bool withSeparator);

}  // namespace qor
