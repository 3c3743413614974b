#pragma once

// The bulk check commands of the duplicates list, on its rows in their
// visible order. Removed rows keep their marks throughout.

#include <cstdint>

#include <wx/string.h>

class DuplicateRowModel;

void CheckAllRows(DuplicateRowModel& model);
void UncheckAllRows(DuplicateRowModel& model);
void InvertRowChecks(DuplicateRowModel& model);
// A row whose sort-column value equals the row before it is checked; the
// first row of each run of equal values (the top row included) is not.
void CheckAllDuplicates(DuplicateRowModel& model);
// Rows whose name has the extension of `row`'s name: the first of each group
// unchecked, the later ones checked; rows of other extensions unchecked.
void CheckDuplicatesWithExtension(DuplicateRowModel& model, std::uint64_t row);
// Rows whose folder is `row`'s folder (with `subfolders`, also rows whose
// folder lies below it) checked, every other row unchecked.
void CheckRowsInFolder(DuplicateRowModel& model, std::uint64_t row, bool subfolders);

// Whether `folder` is `top` or lies below it; both end with their separator
// as the list keeps them, so "/a/b/" never takes "/x/a/b/" or "/a/bc/".
bool IsFolderWithin(const wxString& folder, const wxString& top);
