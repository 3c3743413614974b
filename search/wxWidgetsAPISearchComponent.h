#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

#include "search/SearchComponent.h"
#include "search/SearchCriteria.h"

struct SearchResultItem;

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
    void ReportSearchPathFile(const wxString& path, SearchHandler* handler);
    // A line "remote path||name" of the remote folder index.
    bool ReportIndexLine(const wxString& line, SearchHandler* handler);
    void ReportRemoteFolders(SearchHandler* handler);
    // Items inside the local copy of a remote folder take their remote path.
    void MapToRemote(SearchResultItem& item) const;
    // Completes a walked item with the search's texts and offers it.
    void OfferEntry(SearchResultItem& item, SearchHandler* handler);

    SearchCriteria Criteria;
    wxString RemoteRoot;
    wxString SearchRoot;
    std::uint64_t m_tooLong = 0;
    // The texts every walked item gets, converted once per search path.
    std::u16string m_searchText16;
    std::u16string m_searchRoot16;
};

}  // namespace qor
