#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

namespace platform {

// The system's file-name index: a plocate database, queried by running the
// "plocate" program with an argument vector (never through a shell). Every
// path given to a query is escaped before it becomes part of a pattern.
class PlocateIndex {
public:
    enum class QueryResult {
        Done,     // every match was handed over
        Stopped,  // the caller stopped the query
        Failed,   // the database or the program could not be used
    };

    // Called for each path found; false stops the query.
    using PathSink = std::function<bool(const wxString& path)>;
    // Polled while the query runs; true stops it.
    using StopCheck = std::function<bool()>;

    explicit PlocateIndex(const wxString& databasePath);

    // The database that the system's daily update writes.
    static wxString DefaultDatabasePath();

    const wxString& GetDatabasePath() const { return m_databasePath; }

    // True when the database holds `folder` or anything below it.
    bool HoldsFolder(const wxString& folder) const;

    // Hands over, in database order, every path below `folder` whose last
    // component contains `nameText` (ignoring case; an empty text matches
    // every path). `error` receives the program's complaint on failure.
    QueryResult FindNamesUnder(const wxString& folder, const wxString& nameText, const PathSink& sink,
                               const StopCheck& stopRequested, wxString* error = nullptr) const;

    // `text` with every character that is special in an extended regular
    // expression preceded by a backslash.
    static std::string EscapeExtendedRegex(const std::string& text);

private:
    QueryResult Run(const std::vector<std::string>& arguments, const PathSink& sink, const StopCheck& stopRequested,
                    wxString* error) const;

    wxString m_databasePath;
};

}  // namespace platform
