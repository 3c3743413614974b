#pragma once

#include <wx/string.h>

// Whether a tar entry name may be joined to an extraction folder: not empty,
// not absolute, and without a ".." component that would climb out of it.
bool IsSafeTarEntryName(const wxString& name);

// Whether `name` is a bare file name (no separator, not "." or ".."), as a
// rename must give.
bool IsBareFileName(const wxString& name);
