#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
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
    // The text of a row, empty when there is none; false when the row is
    // there but cannot be read.
    bool ReadText(std::uint64_t row, wxString& text) const;
    // The texts of `count` rows from `first` on, read in large blocks: each
    // goes to `take` as its UTF-8 when it is stored as such, else (empty
    // UTF-8) as the text. False when a row cannot be read.
    bool ReadTexts(std::uint64_t first, std::uint64_t count,
                   const std::function<void(std::string_view utf8, const wxString& text)>& take) const;
};

}  // namespace qor
