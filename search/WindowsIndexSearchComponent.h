#pragma once

#include <wx/string.h>

#include "search/SearchComponent.h"
#include "search/SearchCriteria.h"

namespace qor {

// The back end that asks the system's file-name index (see
// WindowsIndexQuery.h) for the files below each search path instead of
// walking it. Folders found in the index are not reported.
class WindowsIndexSearchComponent : public SearchComponent {
public:
    int Run(const SearchCriteria& criteria, SearchHandler* handler) override;
    bool IsFolderWalk() const override { return false; }

    // Asks the index for the files below `folder` whose names contain the
    // search text (every file for a regular-expression search).
    bool RunIndexQuery(const wxString& folder, const wxString& searchText, int regexSyntax, SearchHandler* handler);
    void ReportIndexedFile(const wxString& path, const wxString& searchText, SearchHandler* handler);

private:
    void OfferIndexedFile(const wxString& path, const wxString& folder, const wxString& searchText,
                          SearchHandler* handler);

    SearchCriteria Criteria;
};

// Whether the index holds the folder `path`. With a handler, a folder that
// does not exist or is not indexed is reported as a warning. The apartment
// flag of the other platform has no meaning here and is kept for callers.
bool CheckFolderIndexed(const wxString& path, bool tolerateOtherApartment, SearchHandler* handler);

}  // namespace qor
