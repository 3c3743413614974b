#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qor {

// The file-name index that the index back end and find in files ask: a
// plocate database. Its path comes from the settings; the system's database
// until one is set.
wxString GetFileNameIndexDatabase();
void SetFileNameIndexDatabase(const wxString& path);

// One file that the index found for find in files.
struct SearcherItem {
    wxString FullPath;
    wxString Path;
    std::int64_t Line = 0;
    std::int32_t ColumnCount = 0;
    std::int64_t Value = 0;
    wxString Folder;
    wxString Text;
};

// How the index query hands its files to the find-in-files worker.
class Searcher {
public:
    virtual ~Searcher() = default;
    virtual bool IsStopRequested() = 0;
    // True when the worker has dealt with the file and it is not to be
    // reported further.
    virtual bool ProcessItem(SearcherItem& item) = 0;
    virtual void ReportItem(SearcherItem& item) = 0;
};

// Hands every file below `folder` whose name contains `nameText` and whose
// extension (with its dot) matches one of `extensionPatterns` (patterns with
// "%" for any run and "_" for one character, ignoring case; none means any)
// to `searcher`. False when the index cannot be asked: the caller then walks
// the folder itself.
bool QueryWindowsIndex(const wxString& folder, const wxString& nameText, const wxArrayString& extensionPatterns,
                       Searcher* searcher);

// Whether the index holds `path`.
bool IsPathIndexed(const wxString& path);

// Whether `text` matches the pattern of an index query: "%" any run of
// characters, "_" one character, every other character itself ignoring case.
bool MatchesLikePattern(const wxString& text, const wxString& pattern);

}  // namespace qor
