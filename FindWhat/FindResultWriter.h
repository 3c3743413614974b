#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <wx/dynarray.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include "search/ContentMatch.h"
#include "search/FoundFileRecords.h"
#include "search/ResultKeeping.h"
#include "search/SearchResultItem.h"

struct statx;

struct OUTWINSTRUCT;

namespace qor {
class NetManager;
class ResultDataStore;
}  // namespace qor

// Turns the result rows of a find-in-files search into entries of a result
// store: a row with a new path opens a file entry, a count row sets that
// entry's match count, the first summary row opens the summary entry and
// later ones become its lines, each followed by the total search time; every
// other row is a matching line of the current entry. Entries are addressed by
// arrival, so a sort of the store while it fills changes nothing; the lines
// of an entry that the store could not take are dropped, never put on
// another one. Runs on one thread at a time: the find thread, or the
// scanning thread that takes the files' outcomes back.
class FindResultWriter {
public:
    // `ftpFolder`: the run's folder of remote copies, whose files are entered
    // as remote files with the URL that `net` gives for them.
    FindResultWriter(qor::ResultDataStore* store, qor::NetManager* net, const wxString& ftpFolder,
                     const wxStopWatch& clock);

    // Matching lines are handed to the store together: at the next row of
    // another kind, or at Flush, which the caller calls after each batch.
    // Takes the row's text over.
    void AddResultLine(OUTWINSTRUCT& row);
    void Flush();

    // The entry of the local file `path` as far as its status, names and
    // folder tell it; any thread may make it.
    static SearchResultItem DescribeFile(const wxString& path);
    // An entry described ahead (by the thread that searched the file) for
    // the next rows of its path; without one the writer reads the file's
    // status itself.
    void ExpectFile(const SearchResultItem& item);
    // The entry of the local file `path` with its lines, as records made
    // ahead (the file's rows, placed as AddResultLine places them); the
    // store fills in the rest. Not for the current entry's path, whose rows
    // would be that entry's lines.
    void AddFoundFile(const wxString& path, qor::FoundFileRecords& file);
    // Compared from the end: paths of one folder differ in their names.
    bool IsCurrentPath(const wxString& path) const
    {
        return m_store != nullptr && path.length() == m_lastPath.length() &&
               std::equal(path.rbegin(), path.rend(), m_lastPath.rbegin());
    }
    // The item's record of the local file `path`, the entry DescribeFile
    // makes, straight in the record's form; `native`, when not empty, is
    // the path's bytes for the system (the file-name conversion's UTF-8).
    // `status`, when given, is the path's status already read (no link's).
    static void DescribeFoundFile(const wxString& path, const std::string& native, qor::FoundFileRecords& file,
                                  const struct statx* status = nullptr);

    // Once after a search whose results the store could not all keep: what
    // it tells the user (ResultDataStore::TakeLossMessage); else empty.
    wxString TakeLossMessage();
    // What the store keeps of the rows handed over so far, the waiting lines
    // among them (ResultDataStore::GetKeeping); nothing without a store.
    qor::ResultKeeping GetKeeping();

    std::uint64_t GetSizeTotal() const { return m_sizeTotal; }
    std::uint64_t GetHitTotal() const { return m_hitTotal; }

private:
    void AddFileEntry(const wxString& path);
    void AddSummaryLine(const wxString& text);
    void AddMatch(wxString& text, const wxArrayInt& columns);
    void AppendEntry(const SearchResultItem& item);

    qor::ResultDataStore* m_store;
    qor::NetManager* m_net;
    wxString m_ftpFolder;
    const wxStopWatch& m_clock;
    wxString m_lastPath;
    std::optional<std::uint64_t> m_entry;  // the primary index of the current entry
    // The current entry is a found file the store refused: its lines are
    // counted as found, and not kept.
    bool m_entryRefused = false;
    std::uint64_t m_unkeptLines = 0;  // not yet handed to the store's count
    bool m_summaryDone = false;
    std::uint64_t m_sizeTotal = 0;
    std::uint64_t m_hitTotal = 0;
    std::vector<qor::ContentMatch> m_pendingMatches;  // of the current entry
    // Entries described ahead, oldest first, of files whose rows are on
    // their way.
    std::deque<SearchResultItem> m_expected;
};
