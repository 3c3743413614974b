#pragma once

#include <wx/string.h>

// Whether `path` lies in a trash folder (the user's, or one at the top of a
// mounted file system). The trash folders are looked up once, on the first
// call, and kept for the rest of the run; any thread may call.
bool IsInRecycleBin(const wxString& path);
