/*
 * Walks the model's rows once, gathers those the command matches and raises the deletion count of
 * a row's group as it is taken. Cancelling walks the stored group keys and lowers the counts by
 * the same amounts, so a collection may be cancelled once at most.
 */
#include "views/DuplicateDeleteCollection.h"

#include "views/DuplicateMenuRules.h"
#include "views/DuplicateRowChecks.h"
#include "views/DuplicateRowModel.h"

DuplicateDeleteCollection CollectRowsToDelete(DuplicateRowModel& model, int command, std::uint64_t selected)
{
    DuplicateDeleteCollection collection;
    const DuplicateRowRecord* first = model.GetRecord(selected);
    // Deleting the checked rows needs no selected row; the other commands compare against its
    // group key or folder.
    if (first == nullptr && command != DupDeleteChecked)
        return collection;
    wxString key;
    wxString folder;
    if (first != nullptr) {
        const DuplicateFileEntry& entry = model.GetRowEntry(selected);
        key = entry.GroupKey;
        folder = entry.FullPath;
    }
    // Added once, before the loop, so here Paths holds one entry however many rows are taken.
    if (command == DupDeleteFolder)
        collection.Paths.Add(folder);
    for (std::uint64_t row = 0; row < model.GetRowCount(); ++row) {
        const std::uint8_t flags = model.GetRecord(row)->Flags;
        if (flags & RowRemoved)
            continue;
        const DuplicateFileEntry entry = model.GetRowEntry(row);
        bool take = false;
        switch (command) {
        case DupDeleteChecked: take = (flags & RowChecked) != 0; break;
        case DupDeleteGroupExceptChecked: take = entry.GroupKey == key && !(flags & RowChecked); break;
        case DupDeleteFromFolder: take = entry.FullPath == folder; break;
        case DupDeleteFolder: take = IsFolderWithin(entry.FullPath, folder); break;
        default: break;
        }
        if (!take)
            continue;
        collection.Rows.push_back(row);
        // Added in step with Rows, because DeleteLocalRows pairs the two lists by index.
        if (command != DupDeleteFolder)
            collection.Paths.Add(entry.FullPath + entry.Name);
        // One key per row, repeats included: three rows taken from a group raise its count by 3,
        // and a cancel gives back 3.
        collection.GroupKeys.push_back(entry.GroupKey);
        model.AddDeletions(entry.GroupKey, 1);
    }
    return collection;
}

void CancelDeletions(DuplicateRowModel& model, const DuplicateDeleteCollection& collection)
{
    for (const wxString& key : collection.GroupKeys)
        model.AddDeletions(key, -1);
}
