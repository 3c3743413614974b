#pragma once

// The row model a result list asks for its rows: file rows and the match
// lines of expanded files, a window of items held in memory, the selection
// held as keys that survive a re-sort, and the current row.

#include <cstdint>

#include "search/RowIndex.h"
#include "views/OutputRow.h"

class RowMap;

// The name of a row independent of sorting: item id and line, line
// qor::kWholeRow for the file row itself.
struct RowKey {
    std::uint64_t id = qor::kWholeRow;
    std::uint64_t line = qor::kWholeRow;
    bool IsNone() const { return id == qor::kWholeRow; }
    bool IsFile() const { return line == qor::kWholeRow; }
    bool operator==(const RowKey&) const = default;
};

// One row as the list keeps it between calls.
struct RowCursor {
    std::uint8_t isFile = 0;
    std::uint64_t position = 0;
    std::int64_t line = 0;
    RowKey key;
    std::uint8_t end = 0;
};

class DataView {
public:
    virtual ~DataView() = default;

    virtual bool GetRow(std::int64_t row, OutputRow& out) = 0;
    virtual bool UpdateRow(std::int64_t row, const OutputRow& record) = 0;
    virtual bool PrepareRows(std::int64_t first, std::int64_t last) = 0;
    virtual std::uint64_t GetItemCount() const { return m_itemCount; }
    virtual void SetItemCount(std::uint64_t count) = 0;
    virtual bool IsItemRow(std::int64_t row, std::uint64_t& position) = 0;
    virtual void Reset() = 0;
    virtual bool ExpandRow(std::int64_t row) = 0;
    virtual bool ExpandItem(std::uint64_t position) = 0;
    virtual bool CollapseRow(std::int64_t row) = 0;
    virtual bool CollapseItem(std::uint64_t position) = 0;
    virtual bool IsRowExpanded(std::int64_t row) = 0;
    virtual std::uint64_t GetRowCount() const { return m_rowCount; }
    virtual void RecountRows() = 0;
    virtual bool GetItemRow(std::int64_t row, OutputRow& out) = 0;
    virtual std::uint64_t GetCount() const { return m_itemCount; }
    virtual bool IsRowSelected(std::int64_t row) = 0;
    virtual bool SelectRow(std::int64_t row, bool extend, bool keepIfSelected) = 0;
    virtual bool DeselectRow(std::int64_t row) = 0;
    virtual bool HasAnchor() const = 0;
    virtual void ClearSelection() = 0;
    virtual bool GetLastSelectedPosition(std::uint64_t& position) = 0;
    virtual bool GetFirstSelected(std::uint64_t& position, RowCursor& cursor) = 0;
    virtual bool GetNextSelectedItem(std::uint64_t position, std::uint64_t& next, RowCursor& cursor) = 0;
    virtual bool GetAnchorCursor(RowCursor& cursor) = 0;
    virtual std::uint64_t GetSelectionSize() const = 0;
    virtual bool GetNextSelected(std::uint64_t position, std::uint64_t line, std::uint64_t& next,
                                 RowCursor& cursor) = 0;
    virtual bool GetCursor(std::uint64_t& position, std::int64_t& line, std::uint8_t& isFile) const = 0;
    virtual bool SetCursor(std::uint64_t position, std::int64_t line, std::uint8_t isFile) = 0;
    virtual void ClearRange() = 0;
    virtual bool RefreshRowMap() = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool HasExpanded() const = 0;
    virtual bool CanExpandMore() const = 0;
    virtual bool IsAllExpanded() const = 0;
    virtual void SetExpandedCount(std::uint64_t count) = 0;
    virtual void ResetCache() = 0;
    virtual std::uint64_t GetWindowStart() const = 0;
    virtual void CopySelection(qor::SelectionSet& target) const = 0;
    virtual void CopyRowMap(RowMap& target) const = 0;
    virtual bool RebuildRowMap() = 0;

protected:
    std::int64_t m_requestedFirst = 0;
    std::int64_t m_requestedLast = 0;
    std::uint64_t m_itemCount = 0;
    std::uint64_t m_rowCount = 0;
};
