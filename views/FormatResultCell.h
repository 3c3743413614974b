#pragma once

// The texts of a result list's cells, from a row's record alone: what the
// list shows in each of its nine columns.

#include <cstdint>

#include <wx/string.h>

#include "views/OutputRow.h"

// The physical columns of a result list.
enum ResultColumn {
    RC_ICON = 0,
    RC_NAME,
    RC_OCCURRENCES,
    RC_PATH,
    RC_SIZE,
    RC_CREATED,
    RC_MODIFIED,
    RC_ACCESSED,
    RC_ATTRIBUTES,
    RC_COUNT
};

// "Occurrences" shows the match count only after a contents search for a
// text that lists files with matches.
struct ResultCellOptions {
    bool showOccurrences = false;
    static ResultCellOptions From(int searchCriteria, const wxString& findWhat, bool matchNoMatchFiles)
    {
        return ResultCellOptions{searchCriteria == 0 && !findWhat.empty() && !matchNoMatchFiles};
    }
};

wxString FormatResultCell(const OutputRow& row, int column, const ResultCellOptions& options);

// Six positions A C E H R S, each the letter when its bit is set, else a
// blank; the empty text when none is set.
wxString FormatAttributes(std::uint64_t attributes);
