#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "search/FolderLister.h"
#include "search/SearchComponent.h"
#include "search/SearchCriteria.h"
#include "search/SearchResultItem.h"

namespace qor {

// The back end that walks the search paths itself. A folder's entries are
// reported before any of its subfolders is entered, subfolders depth first in
// the order they were met. Symbolic links are reported but never entered, so
// a link cycle cannot trap the walk; a folder that cannot be read is reported
// as a warning and the walk goes on; a stop is seen before every entry.
class wxWidgetsAPISearchComponent : public SearchComponent {
public:
    int Run(const SearchCriteria& criteria, SearchHandler* handler) override;
    bool IsFolderWalk() const override { return true; }

private:
    bool Has(std::uint64_t flag) const { return (Criteria.Flags & flag) != 0; }
    // False when the walk was stopped.
    bool WalkFolder(const wxString& path, SearchHandler* handler);
    // Reads the folder's entries that may be results, with their status, and
    // the folders to walk: on any thread, the handler asked only whether it
    // rejects a file name.
    void ListFolder(FolderListing& listing, SearchHandler* handler) const;
    void ReportSearchPathFile(const wxString& path, SearchHandler* handler);
    // A line "remote path||name" of the remote folder index.
    bool ReportIndexLine(const wxString& line, SearchHandler* handler);
    void ReportRemoteFolders(SearchHandler* handler);
    // Items inside the local copy of a remote folder take their remote path.
    void MapToRemote(SearchResultItem& item) const;
    // Completes a walked item, the last gathered one, with the search's texts;
    // true when it is a result (the per-item test passes it).
    bool AcceptEntry(SearchResultItem& item, SearchHandler* handler);
    // Hands the gathered results over when that needs no copy, else only
    // when `evenWithCopy` or the first has waited long; a stopped walk drops
    // them.
    void FlushResults(SearchHandler* handler, bool evenWithCopy);
    // ShouldStop, with the gathered results handed over before a pause.
    bool ShouldRest(SearchHandler* handler);

    SearchCriteria Criteria;
    wxString RemoteRoot;
    wxString SearchRoot;
    std::uint64_t m_tooLong = 0;
    // The texts every walked item gets, converted once per search path.
    std::u16string m_searchText16;
    std::u16string m_searchRoot16;
    // Results gathered since the last hand-over, and when the first came.
    std::vector<SearchResultItem> m_batch;
    std::chrono::steady_clock::time_point m_batchStarted;
    unsigned m_entriesSinceLook = 0;
    std::unique_ptr<FolderLister> m_lister;
};

}  // namespace qor
