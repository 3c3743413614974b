#pragma once

#include <cstdint>

#include <wx/string.h>

namespace qor {

// What a result store was given since it was last emptied, and how much of it
// it keeps: rows (found files or items) and, in content mode, their lines.
// Summary rows and their lines are not results and are not counted.
struct ResultKeeping {
    std::uint64_t rowsFound = 0;
    std::uint64_t rowsKept = 0;
    std::uint64_t linesFound = 0;
    std::uint64_t linesKept = 0;

    bool LostAny() const { return rowsKept < rowsFound || linesKept < linesFound; }
};

// What a search is told when its store in `folder` could not keep all it
// found because that folder's disk is full: how much was found and kept, and
// what the user can do. `lines`: the store kept content lines.
wxString ResultLossMessage(const ResultKeeping& keeping, const wxString& folder, bool lines);

}  // namespace qor
