#pragma once

// The row model of one result list over its result store. It holds a
// window of consecutive items (101, or more for a page taller than that),
// counts the match lines of expanded files only inside that window, and
// keeps the selection as keys of item id and line, which a re-sort does not
// change once the row map is rebuilt.

#include <optional>
#include <vector>

#include "views/DataView.h"
#include "views/RowMap.h"

namespace qor {
class SearchResultDataStore;
}

class OutputWindowView : public DataView {
public:
    explicit OutputWindowView(qor::SearchResultDataStore* store);
    ~OutputWindowView() override = default;

    bool GetRow(std::int64_t row, OutputRow& out) override;
    bool UpdateRow(std::int64_t row, const OutputRow& record) override;
    bool PrepareRows(std::int64_t first, std::int64_t last) override;
    void SetItemCount(std::uint64_t count) override;
    bool IsItemRow(std::int64_t row, std::uint64_t& position) override;
    void Reset() override;
    bool ExpandRow(std::int64_t row) override;
    bool ExpandItem(std::uint64_t position) override;
    bool CollapseRow(std::int64_t row) override;
    bool CollapseItem(std::uint64_t position) override;
    bool IsRowExpanded(std::int64_t row) override;
    void RecountRows() override;
    bool GetItemRow(std::int64_t row, OutputRow& out) override;
    bool IsRowSelected(std::int64_t row) override;
    bool SelectRow(std::int64_t row, bool extend, bool keepIfSelected) override;
    bool DeselectRow(std::int64_t row) override;
    bool HasAnchor() const override { return !m_anchor.IsNone() && m_anchor.IsFile(); }
    void ClearSelection() override;
    bool GetLastSelectedPosition(std::uint64_t& position) override;
    bool GetFirstSelected(std::uint64_t& position, RowCursor& cursor) override;
    bool GetNextSelectedItem(std::uint64_t position, std::uint64_t& next, RowCursor& cursor) override;
    bool GetAnchorCursor(RowCursor& cursor) override;
    std::uint64_t GetSelectionSize() const override { return m_selection.size(); }
    bool GetNextSelected(std::uint64_t position, std::uint64_t line, std::uint64_t& next,
                         RowCursor& cursor) override;
    bool GetCursor(std::uint64_t& position, std::int64_t& line, std::uint8_t& isFile) const override;
    bool SetCursor(std::uint64_t position, std::int64_t line, std::uint8_t isFile) override;
    void ClearRange() override;
    bool RefreshRowMap() override { return RebuildRowMap(); }
    bool IsBusy() const override { return m_busy; }
    void SetBusy(bool busy) override { m_busy = busy; }
    bool HasExpanded() const override { return m_expandedCount != 0; }
    bool CanExpandMore() const override { return m_expandedCount < m_itemCount; }
    bool IsAllExpanded() const override { return m_expandedCount >= m_itemCount; }
    void SetExpandedCount(std::uint64_t count) override { m_expandedCount = count; }
    void ResetCache() override;
    std::uint64_t GetWindowStart() const override;
    void CopySelection(qor::SelectionSet& target) const override;
    void CopyRowMap(RowMap& target) const override;
    bool RebuildRowMap() override;

    // For the list and its tests.
    std::uint64_t GetExpandedCount() const { return m_expandedCount; }
    std::size_t GetWindowSize() const { return m_window.size(); }
    const RowMap& GetRowMap() const { return m_rowMap; }
    const qor::SelectionSet& GetSelection() const { return m_selection; }
    RowKey GetAnchor() const { return m_anchor; }

    // Items a window holds at least; a taller page gets more.
    static constexpr std::uint64_t kMinWindowItems = 101;

private:
    struct WindowEntry {
        std::uint64_t position;
        SearchResultItem item;
    };
    struct Located {
        std::uint64_t position = 0;
        std::int64_t line = -1;  // -1 for the file row
        std::size_t entry = 0;
        bool IsLine() const { return line >= 0; }
    };

    std::optional<Located> Locate(std::int64_t row) const;
    std::uint64_t LineCount(std::uint64_t position) const;
    bool FillWindow(std::uint64_t from, std::uint64_t to);
    std::uint64_t WindowLines() const;
    bool HasLines() const;
    bool SetExpanded(std::int64_t row, bool expanded);
    bool ChangeItemFlag(std::uint64_t position, bool expanded);

    // Selection.
    std::optional<RowKey> KeyOf(const Located& located) const;
    bool SelectRange(const Located& row);
    bool SelectSpanInFile(const RowCursor& start, const RowCursor& end);
    bool SelectAcrossFiles(const RowCursor& start, const RowCursor& end);
    bool Insert(const RowKey& key);
    void Erase(const RowKey& key);
    std::optional<RowKey> NextSelectedAfter(const RowKey& key) const;
    RowCursor CursorFor(const RowKey& key, std::uint64_t position) const;
    void UpdateSelectedBounds();

    qor::SearchResultDataStore* m_store;
    std::vector<WindowEntry> m_window;
    RowKey m_anchor;
    qor::SelectionSet m_selection;
    RowMap m_rowMap;
    RowCursor m_current;
    bool m_busy = false;
    std::uint64_t m_expandedCount = 0;
    // The lowest and highest positions of selected file keys, worked out
    // when asked and kept until the selection or the row map changes.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> m_selectedBounds;
    bool m_boundsValid = false;
};
