#pragma once

// The rows and paths a delete command of the duplicates list takes, with the
// groups whose deletion counts it raised (lowered again on a cancel).

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class DuplicateRowModel;

struct DuplicateDeleteCollection {
    std::vector<std::uint64_t> Rows;
    wxArrayString Paths;  // one per row; for "This folder..." only the folder
    std::vector<wxString> GroupKeys;
};

// Collects for the command `command` (delete checked, all of the group
// except checked, all from the folder, the folder itself) around the first
// selected row `selected`; the removed rows are never taken. "This folder..."
// takes the rows whose folder is the folder or lies below it.
DuplicateDeleteCollection CollectRowsToDelete(DuplicateRowModel& model, int command, std::uint64_t selected);

// Gives back the deletion counts a collection raised.
void CancelDeletions(DuplicateRowModel& model, const DuplicateDeleteCollection& collection);
