#pragma once

// Which columns of the duplicates list are shown. A hidden column stays in
// the header with width 0 (the Name column keeps 20 pixels for its check
// box) and remembers its width, which it gets back when shown again.

#include <vector>

// What showing and hiding a column changes on the list's header.
class DuplicateColumnHeader {
public:
    virtual ~DuplicateColumnHeader() = default;
    virtual int GetColumnWidth(int column) const = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual void ShowSortArrow(int column, bool ascending) = 0;
    virtual void RemoveSortArrow(int column) = 0;
};

class DuplicateColumnStates {
public:
    // The width of the Name column while hidden: its check box stays visible.
    static constexpr int kCheckBoxWidth = 20;

    struct ColumnState {
        bool Shown = true;
        int Width = 0;      // the width to restore when shown again
        int Position = -1;  // the column's index once it was hidden
    };

    // Inserts at `index` (at the end when `index` is the count).
    void InsertColumnState(int index, const ColumnState& state);
    int GetCount() const { return static_cast<int>(m_states.size()); }
    bool IsColumnShown(int column) const;
    int GetHiddenCount() const { return m_hiddenCount; }

    // `sortColumn` and `ascending` tell the arrow that a shown Name column gets back.
    void SetColumnShown(DuplicateColumnHeader& header, int column, bool show, int sortColumn, bool ascending);

private:
    std::vector<ColumnState> m_states;
    int m_hiddenCount = 0;
};
