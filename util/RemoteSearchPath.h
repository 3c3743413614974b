#pragma once

#include <wx/string.h>

// Whether a search path names a remote folder: it holds "QORNET::" anywhere
// (case-sensitive).
bool IsRemoteSearchPath(const wxString& path);
