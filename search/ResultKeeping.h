#pragma once

#include <cstdint>

#include <wx/string.h>

namespace qor {

// What a result store was given since it was last emptied, and how much of it
// it keeps: rows (found files or items) and, in content mode, their lines;
// of the rows kept, how many are folders and the sum of their sizes and
// match counts, which a summary of the list counts. Summary rows and their
// lines are not results and are not counted.
struct ResultKeeping {
    std::uint64_t rowsFound = 0;
    std::uint64_t rowsKept = 0;
    std::uint64_t linesFound = 0;
    std::uint64_t linesKept = 0;
    std::uint64_t foldersKept = 0;
    std::uint64_t sizeKept = 0;
    std::uint64_t hitsKept = 0;

    bool LostAny() const { return rowsKept < rowsFound || linesKept < linesFound; }
    // Counts the rows and lines of `part` as found.
    void AddFound(const ResultKeeping& part)
    {
        rowsFound += part.rowsFound;
        linesFound += part.linesFound;
    }
    // Counts what `part` keeps as kept, or (RemoveKept) as no longer kept.
    void AddKept(const ResultKeeping& part)
    {
        rowsKept += part.rowsKept;
        linesKept += part.linesKept;
        foldersKept += part.foldersKept;
        sizeKept += part.sizeKept;
        hitsKept += part.hitsKept;
    }
    void RemoveKept(const ResultKeeping& part)
    {
        rowsKept -= part.rowsKept;
        linesKept -= part.linesKept;
        foldersKept -= part.foldersKept;
        sizeKept -= part.sizeKept;
        hitsKept -= part.hitsKept;
    }
};

// What a search is told when its store could not keep all it found because
// the disk of the temporary folder `folder` is full: how much the list
// holds of what was found, and what the user can do, a short line each.
// `lines`: the store kept content lines.
wxString ResultLossMessage(const ResultKeeping& keeping, const wxString& folder, bool lines);

}  // namespace qor
