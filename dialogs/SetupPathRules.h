#pragma once

// Rules the setup panels apply to their histories and search paths. Local
// paths are compared letter case and all: Linux file systems tell "Data"
// from "data".

#include <wx/arrstr.h>
#include <wx/string.h>

// How many entries a combo box history keeps.
constexpr size_t kHistoryLimit = 50;

// Puts `text` at the front of `history`, removes every other entry equal to
// it and cuts the list to kHistoryLimit; an empty text changes nothing.
void AddToHistory(const wxString& text, wxArrayString& history);

// Whether `path` names `folder` or lies below it, compared whole component
// by component; a file stands for its folder. A remote folder, or a folder
// that is an existing file, holds nothing.
bool IsInsideFolder(const wxString& folder, const wxString& path);

// The path without doubled separators and without a trailing one, the root
// excepted; remote paths stay as they are.
wxString NormalizeLocalPath(const wxString& path);

// The search paths a search walks: sorted without regard to case, each
// place once, and with `searchSubdirectories` no path below another listed
// one; without it, no file whose folder is listed. `localOnly` drops remote
// paths; `hasRemote` tells whether any remain.
void NormalizeSearchPaths(wxArrayString& paths, bool searchSubdirectories, bool localOnly, bool& hasRemote);
