#pragma once

#include <wx/string.h>

// Whether `path` lies in a trash folder (the user's, or one at the top of a
// mounted file system). The trash folders are looked up on the first call
// and kept until RefreshRecycleBin; any thread may call.
bool IsInRecycleBin(const wxString& path);

// Looks the trash folders up again now (a duplicates search does so at its
// start, so that a file system mounted since is seen).
void RefreshRecycleBin();
