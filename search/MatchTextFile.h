#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "search/RecordStoreFile.h"

namespace qor {

// The text of every matching line, one record per match, in a temporary
// "_PDV" file. Line breaks inside a text are kept (escaped on disk).
class MatchTextFile : public RecordStoreFile {
public:
    bool Create(const wxString& folder);
    bool AppendText(const wxString& text);
    // Appends the stored form of `text` to `out`, for AppendStoredRecords:
    // several texts go in one write, all of them or none.
    static void Store(std::string& out, const wxString& text);
    using RecordStoreFile::AppendStoredRecords;
    // The text of a row, empty when there is none.
    wxString ReadText(std::uint64_t row) const;
};

}  // namespace qor
