/*
 * Asks the plocate database for files by name and passes those with a wanted extension to a
 * find-in-files worker. The database path is shared by all queries and guarded by a lock; each
 * query takes its own copy first, so a later change of setting affects only later queries.
 * Extension patterns are tested here, after the index has matched the name.
 */
#include "search/WindowsIndexQuery.h"

#include <mutex>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "platform/PlocateIndex.h"

namespace qor {

namespace {

std::mutex g_databaseLock;
wxString g_database = platform::PlocateIndex::DefaultDatabasePath();

bool MatchesFrom(const wxString& text, size_t t, const wxString& pattern, size_t p)
{
    for (; p < pattern.length(); ++p, ++t) {
        const wxUniChar c = pattern[p];
        if (c == '%') {
            // Tries each length of the run, the empty one first. For "a%c" on "abc" the rest "c"
            // fails at index 1 and matches at 2. Reaching text.length() lets a closing "%" match
            // an empty rest.
            for (size_t rest = t; rest <= text.length(); ++rest) {
                if (MatchesFrom(text, rest, pattern, p + 1))
                    return true;
            }
            return false;
        }
        if (t >= text.length())
            return false;
        if (c != '_' && wxTolower(c) != wxTolower(text[t]))
            return false;
    }
    return t == text.length();
}

bool ExtensionMatches(const wxString& path, const wxArrayString& patterns)
{
    if (patterns.empty())
        return true;
    const wxString extension = "." + wxFileName(path).GetExt();
    for (const wxString& pattern : patterns) {
        if (MatchesLikePattern(extension, pattern))
            return true;
    }
    return false;
}

}  // namespace

wxString GetFileNameIndexDatabase()
{
    std::lock_guard<std::mutex> lock(g_databaseLock);
    // The clone has characters of its own, so no buffer is shared with other threads after the
    // lock is released.
    return g_database.Clone();
}

void SetFileNameIndexDatabase(const wxString& path)
{
    std::lock_guard<std::mutex> lock(g_databaseLock);
    g_database = path.Clone();
}

bool MatchesLikePattern(const wxString& text, const wxString& pattern)
{
    return MatchesFrom(text, 0, pattern, 0);
}

bool IsPathIndexed(const wxString& path)
{
    return platform::PlocateIndex(GetFileNameIndexDatabase()).HoldsFolder(path);
}

bool QueryWindowsIndex(const wxString& folder, const wxString& nameText, const wxArrayString& extensionPatterns,
                       Searcher* searcher)
{
    const wxString searchFolder = wxFileName::DirName(folder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const auto sink = [&](const wxString& path) {
        if (searcher->IsStopRequested())
            return false;
        // True passes over this entry and goes on with the query; only a stop request answers
        // false.
        if (wxDirExists(path) || !ExtensionMatches(path, extensionPatterns))
            return true;
        SearcherItem item;
        item.FullPath = item.Path = path;
        item.Folder = searchFolder;
        item.Text = nameText;
        if (!searcher->ProcessItem(item))
            searcher->ReportItem(item);
        return true;
    };
    const auto result = platform::PlocateIndex(GetFileNameIndexDatabase())
                            .FindNamesUnder(folder, nameText, sink, [searcher] { return searcher->IsStopRequested(); });
    // A query that ends for another reason than failure counts as answered, so the caller does not
    // walk the folder as well.
    return result != platform::PlocateIndex::QueryResult::Failed;
}

}  // namespace qor
