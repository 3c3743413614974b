#pragma once

// The "Find where" list of a setup panel: the folders and files a search
// starts from, newest first.

#include <wx/arrstr.h>
#include <wx/string.h>

class SearchLocationList {
public:
    // Empties the list.
    void Reset() { m_paths.Clear(); }
    // True when the path names an existing folder or file. The panel that
    // owns the list shows its own message for a refused path unless `quiet`.
    bool CheckPath(const wxString& path, bool quiet) const;
    // Adds the path at the top of the list.
    void AddPath(const wxString& path) { m_paths.Insert(path, 0); }
    const wxArrayString& GetPaths() const { return m_paths; }

private:
    wxArrayString m_paths;
};
