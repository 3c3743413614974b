#pragma once

// The rows of the duplicates list without the window: the backing file, one
// record per row, the visible order, the groups with their numbers and member
// counts, check marks, sorting and the list's text for copying and export.
// Each finding (a group key and a pair of equal files) adds two rows for a
// new group and one for a group already shown.

#include <array>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/DuplicateFileEntry.h"
#include "views/DuplicateRowStore.h"

namespace platform {
class TextFileWriter;
}

enum DuplicateRowFlag : std::uint8_t {
    RowBandPending = 0x01,  // the row's band colour is not assigned yet
    RowChecked = 0x02,
    RowRemoved = 0x04,  // the file was deleted; the row can no longer be checked
    RowRenamed = 0x08,  // the display name replaces the file's name
    RowInArchive = 0x10,
    RowRemote = 0x20,
};

// The colour of a row, as a slot of the list's colour table; Theme leaves
// the row in the list's theme colours.
enum class DuplicateRowColour : std::uint8_t { Theme, Band0, Band1, Renamed, Removed };

struct DuplicateRowRecord {
    std::uint64_t LineIndex = 0;
    std::uint8_t Flags = 0;
    DuplicateRowColour Colour = DuplicateRowColour::Theme;
    wxString DisplayName;
};

struct DuplicateGroupInfo {
    std::int32_t Number = 0;     // the group count right after the group arrived
    std::int32_t Members = 0;    // rows of the group, removed ones included
    std::int32_t Deletions = 0;  // rows collected by a delete command
};

// The list's columns in order.
enum DuplicateColumn { ColName, ColFolder, ColGroup, ColDups, ColSize, ColCreated, ColModified, ColAttributes };
constexpr int kDuplicateColumnCount = 8;

// Which columns are shown and the titles they show, for the list's text.
struct DuplicateColumnView {
    std::array<bool, kDuplicateColumnCount> Shown{};
    std::array<wxString, kDuplicateColumnCount> Titles;
};

// A size as the list shows it: "0 B", bytes below 1024, else one decimal of
// KB, MB, GB or TB (1024-based).
wxString FormatDuplicateSize(std::uint64_t size);

class DuplicateRowModel {
public:
    DuplicateRowModel();

    // Creates the backing file at `path` (emptied when it exists).
    bool OpenRowStore(const wxString& path);
    DuplicateRowStore& GetRowStore() { return m_store; }

    // Empties the backing file, the rows, the groups, the check counts, and
    // makes Group the sort column, its next sort descending.
    void Clear();
    void AddResult(const wxString& groupKey, const DuplicateFilePair& pair);

    std::uint64_t GetRowCount() const { return m_rows.size(); }
    std::uint64_t GetRecordCount() const { return m_records.size(); }
    std::uint64_t GetGroupCount() const { return m_groups.size(); }
    const DuplicateGroupInfo* FindGroup(const wxString& groupKey) const;
    wxString GetGroupNumberText(const wxString& groupKey) const;
    wxString GetGroupSizeText(const wxString& groupKey) const;

    // The record of a visible row; null out of range.
    DuplicateRowRecord* GetRecord(std::uint64_t row);
    // The row's entry as the list shows it (display name of a renamed row);
    // an empty entry out of range. Read from a small cache of parsed rows.
    const DuplicateFileEntry& GetRowEntry(std::uint64_t row);
    wxString GetCellText(std::uint64_t row, int column);

    // Gives a row its group's band colour unless it has its own (removed,
    // renamed); while a search runs the band is given again later.
    void AssignRowBand(std::uint64_t row, bool searchRunning);
    void CheckRow(std::uint64_t row);
    void UncheckRow(std::uint64_t row);
    std::uint64_t GetCheckedCount() const { return m_checkedCount; }
    std::uint64_t GetRemovedCount() const { return m_removedCount; }
    // What deleting and renaming a row's file leave on the row.
    void MarkRowRemoved(std::uint64_t row);
    void RenameRow(std::uint64_t row, const wxString& displayName);

    // Raises (or, for a cancelled delete, lowers) the count of the group's
    // rows collected for deletion.
    void AddDeletions(const wxString& groupKey, std::int32_t count);
    // Takes the removed rows out of the visible order; a group left with no
    // member leaves the group map. False when no row was removed.
    bool PurgeRemovedRows();
    // Whether two visible rows have the same value in `column`, compared as
    // the sort compares it.
    bool HaveSameSortValue(std::uint64_t first, std::uint64_t second, int column);

    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    // Makes the column the sort column and orders the visible rows by it, stably, ascending or descending
    // by turns; colours runs of equal values in alternate bands. Returns
    // whether this sort was ascending.
    bool SortByColumn(int column);

    // Every visible row as quoted comma-separated values of the shown
    // columns, a header line first, CR LF after each line; empty when no
    // column is shown.
    wxString GetAllText(const DuplicateColumnView& columns);
    // The export form: a header, "=============", the rows with
    // "------------" between runs of the sort column; false when no column
    // is shown.
    bool WriteResults(platform::TextFileWriter& file, const DuplicateColumnView& columns);

private:
    struct SortValue {
        wxString Text;
        std::int64_t Number = 0;
    };
    struct CacheSlot {
        std::uint64_t Record = UINT64_MAX;
        DuplicateFileEntry Entry;
    };

    void AddRow(const DuplicateFileEntry& entry, const wxString& groupKey);
    // The record's entry read afresh from the backing file; `column` limits
    // the decoding to what that column's value needs.
    DuplicateFileEntry ReadEntry(const DuplicateRowRecord& record, int column = -1);
    SortValue ValueOf(const DuplicateFileEntry& entry, int column) const;
    wxString TextOf(const DuplicateFileEntry& entry, int column) const;
    void DropCache();

    DuplicateRowStore m_store;
    std::vector<DuplicateRowRecord> m_records;
    std::vector<std::uint64_t> m_rows;  // visible order: record indexes
    std::map<wxString, DuplicateGroupInfo> m_groups;
    std::vector<wxString> m_groupKeys;  // in arrival order
    std::unordered_set<wxString> m_knownKeys;
    std::array<bool, kDuplicateColumnCount> m_descendingNext{};
    int m_sortColumn = ColGroup;
    std::uint64_t m_checkedCount = 0;
    std::uint64_t m_removedCount = 0;
    std::vector<CacheSlot> m_cache;
    DuplicateFileEntry m_empty;
};
