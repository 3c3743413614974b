#pragma once

// The columns of the tree-list control without any window: physical indexes
// (the order in which columns were added; the owner's cell texts use them),
// display positions (the order on screen), effective and total widths, the
// sort column and the sort directions. The header window paints and handles
// the mouse over it.

#include <array>
#include <vector>

#include "views/qortreelistcolumninfo.h"

class qorTreeListColumnModel {
public:
    static constexpr int kMaxColumns = 9;
    // The narrowest a column can be dragged.
    static constexpr int kMinDragWidth = 7;
    // A pointer closer than this to a column's right edge is on its border.
    static constexpr int kBorderZone = 3;

    qorTreeListColumnModel();

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Appends a column; false (and nothing added) when the control is full.
    bool AddColumn(const qorTreeListColumnInfo& column);

    bool IsValidColumn(int index) const { return index >= 0 && index < GetColumnCount(); }
    // The physical index shown at a display position (-1 when invalid).
    int GetPhysical(int position) const;
    // The column at a display position, or with a physical index; an empty
    // description for an invalid index.
    const qorTreeListColumnInfo& GetColumn(int position) const;
    const qorTreeListColumnInfo& GetByPhysical(int physical) const;

    int GetTotalWidth() const { return m_totalWidth; }
    // Effective width at a display position; -1 when invalid.
    int GetColumnWidth(int position) const;
    // The sum of the effective widths of the display positions before it.
    int GetColumnStart(int position) const;

    // Replaces a column; true when its effective width changed.
    bool SetColumn(int physical, const qorTreeListColumnInfo& column);
    // Stores the width of the column at a display position (hidden or not);
    // true when the total width changed.
    bool SetColumnWidth(int position, int width);

    // The display position of the shown column whose span holds x, -1 right
    // of the last one (and left of 0).
    int GetColumnAtX(int x) const;

    // Where a pointer at x lies for resizing: the display position whose span
    // (or right border) holds it, the left edge of that span, and whether it
    // is on the border. Right of all columns: the last shown column.
    struct BorderHit {
        int position = -1;
        int minX = 0;
        bool onBorder = false;
    };
    BorderHit FindBorder(int x) const;
    // The resize line's x for a pointer at x while dragging from minX.
    static int ClampResizeX(int minX, int x) { return x < minX + kMinDragWidth ? minX + kMinDragWidth : x; }

    // Takes the display order when it is a permutation of 0 … count−1 (the
    // first count entries), the identity otherwise; true when taken as given.
    bool SetOrder(const std::vector<int>& order);
    std::vector<int> GetOrder() const;
    // Moves the column at display position `source` to `target`, the
    // columns between shifting one place toward the source; the sort
    // position follows its column. False when nothing moved.
    bool MoveColumn(int source, int target);

    int GetSortPosition() const { return m_sortPosition; }
    void SetSortPosition(int position) { m_sortPosition = position; }
    bool GetSortDescending(int position) const;
    // The direction flag of a column by its physical index.
    bool IsDescending(int physical) const { return IsValidColumn(physical) && m_sortDescending[physical]; }
    // Flips the direction of the sort column and clears the others'.
    void ToggleSortOrder();
    // Flips only the sort column's direction.
    void FlipSortDirection();

private:
    std::vector<qorTreeListColumnInfo> m_columns;
    std::array<int, kMaxColumns> m_order{};
    std::array<bool, kMaxColumns> m_sortDescending{};
    int m_totalWidth = 0;
    int m_sortPosition = -1;
};
