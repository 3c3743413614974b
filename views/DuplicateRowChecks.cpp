/*
 * Goes through the list row by row and sets each row's mark from the row itself, the row before it
 * or a given row. Marks change only through the model's CheckRow and UncheckRow, which keep the
 * checked count and skip removed rows, so the loops need no test for removal. CheckAllDuplicates
 * looks at neighbours and so depends on the list being in order of its sort column.
 */
#include "views/DuplicateRowChecks.h"

#include <unordered_set>

#include <wx/filename.h>

#include "views/DuplicateRowModel.h"

namespace {

void SetCheck(DuplicateRowModel& model, std::uint64_t row, bool checked)
{
    if (checked)
        model.CheckRow(row);
    else
        model.UncheckRow(row);
}

wxString ExtensionOf(const wxString& name)
{
    return wxFileName(name).GetExt();
}

}  // namespace

void CheckAllRows(DuplicateRowModel& model)
{
    for (std::uint64_t row = 0; row < model.GetRowCount(); ++row)
        model.CheckRow(row);
}

void UncheckAllRows(DuplicateRowModel& model)
{
    for (std::uint64_t row = 0; row < model.GetRowCount(); ++row)
        model.UncheckRow(row);
}

void InvertRowChecks(DuplicateRowModel& model)
{
    for (std::uint64_t row = 0; row < model.GetRowCount(); ++row) {
        const DuplicateRowRecord* record = model.GetRecord(row);
        SetCheck(model, row, !(record->Flags & RowChecked));
    }
}

void CheckAllDuplicates(DuplicateRowModel& model)
{
    const int column = model.GetSortColumn();
    // With sort values 5, 5, 5, 7 the second and third rows are checked.
    for (std::uint64_t row = 0; row < model.GetRowCount(); ++row)
        SetCheck(model, row, row > 0 && model.HaveSameSortValue(row - 1, row, column));
}

void CheckDuplicatesWithExtension(DuplicateRowModel& model, std::uint64_t row)
{
    if (model.GetRecord(row) == nullptr)
        return;
    // Copied out, since GetRowEntry returns a reference into a cache slot that the loop may
    // refill.
    const wxString extension = ExtensionOf(model.GetRowEntry(row).Name);
    std::unordered_set<wxString> groupsMet;
    for (std::uint64_t other = 0; other < model.GetRowCount(); ++other) {
        const DuplicateFileEntry& entry = model.GetRowEntry(other);
        const bool same = ExtensionOf(entry.Name) == extension;
        // Because && stops early, a group's file with another extension does not use up the
        // group's unchecked first place.
        SetCheck(model, other, same && !groupsMet.insert(entry.GroupKey).second);
    }
}

bool IsFolderWithin(const wxString& folder, const wxString& top)
{
    // An empty top would make the prefix "/", which takes in every absolute path.
    if (top.empty())
        return false;
    const wxString prefix = top.EndsWith("/") ? top : top + "/";
    return folder.StartsWith(prefix) || folder == top;
}

void CheckRowsInFolder(DuplicateRowModel& model, std::uint64_t row, bool subfolders)
{
    if (model.GetRecord(row) == nullptr)
        return;
    const wxString folder = model.GetRowEntry(row).FullPath;
    for (std::uint64_t other = 0; other < model.GetRowCount(); ++other) {
        const wxString& otherFolder = model.GetRowEntry(other).FullPath;
        SetCheck(model, other, subfolders ? IsFolderWithin(otherFolder, folder) : otherFolder == folder);
    }
}
