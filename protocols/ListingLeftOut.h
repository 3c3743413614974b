#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "protocols/ListedName.h"

namespace qor {

// The rows of listings that gave no entry the walk or the window could use,
// by why they were left out.
struct ListingLeftOut {
    long unreadable = 0;  // FTP lines no parser reads, or whose size has more digits than any file's
    long emptyNames = 0;  // entries whose names are empty
    long pathNames = 0;   // entries whose names are paths ("../..", "sub/dir"), naming no entry of the folder
    long nul = 0;         // entries whose names hold a NUL character
    long lineBreaks = 0;  // entries whose names hold a line break, which FTP cannot carry
    long repeated = 0;    // FTP rows that name an entry of their kind listed before them
    long unsureDates = 0;  // FTP rows whose name may or may not begin with the time their date shows

    ListingLeftOut& operator+=(const ListingLeftOut& other);
    // Counts a name that gives no entry of the folder listed; answers
    // whether the name gives one.
    bool CountUnlessEntry(ListedName named);
    // One sentence for each reason, of the rows of `listing` ("the listing of /data").
    wxArrayString Describe(const wxString& listing) const;
};

}  // namespace qor
