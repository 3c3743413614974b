#pragma once

#include <cstdint>

#include <wx/string.h>

#include "search/RecordStoreFile.h"

namespace qor {

// How many content matches a result row has and where its first one is.
struct FileMatchEntry {
    std::uint64_t MatchCount = 0;
    std::uint64_t FirstMatchSet = 0;  // row in the match-set file; 0 while there is none
};

// One entry per result row, in a temporary "_FC_FNMI" file: both numbers
// padded with spaces to 10 characters around a comma, so that an entry can be
// rewritten in place. Numbers of more than 10 digits are refused.
class FileMatchEntryFile : public RecordStoreFile {
public:
    bool Create(const wxString& folder);
    bool AppendEntry(const FileMatchEntry& entry);
    // A zeroed entry when the row has none.
    FileMatchEntry ReadEntry(std::uint64_t row) const;
    bool WriteEntry(std::uint64_t row, const FileMatchEntry& entry);
};

}  // namespace qor
