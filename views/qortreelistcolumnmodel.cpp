/*
 * Stores columns in the order they were added and maps display positions to them through m_order.
 * A position must go through m_order and a physical index straight to m_columns; mixing them picks
 * the wrong column once the order has changed. Changes to a column adjust m_totalWidth by the
 * difference in effective width, so hidden columns count as 0. The sort column is kept as a
 * display position and follows moves, while the direction flags are kept by physical index and
 * stay put.
 */
#include "views/qortreelistcolumnmodel.h"

#include <algorithm>
#include <cstdlib>

#include <wx/debug.h>

namespace {

const qorTreeListColumnInfo& EmptyColumn()
{
    // Static, so the reference handed out for an invalid index stays valid after the call.
    static const qorTreeListColumnInfo empty;
    return empty;
}

void ReportInvalidColumn(const char* operation)
{
    wxFAIL_MSG(wxString::Format("Invalid column in %s", operation));
}

}  // namespace

qorTreeListColumnModel::qorTreeListColumnModel()
{
    // Entries past the column count keep this identity, as reordering writes only below the count;
    // a column added later therefore appears last.
    for (int i = 0; i < kMaxColumns; ++i)
        m_order[i] = i;
}

bool qorTreeListColumnModel::AddColumn(const qorTreeListColumnInfo& column)
{
    // The order and direction arrays have a fixed size, so a further column would have no entry in
    // them.
    if (GetColumnCount() >= kMaxColumns)
        return false;
    m_columns.push_back(column);
    m_totalWidth += column.GetEffectiveWidth();
    return true;
}

int qorTreeListColumnModel::GetPhysical(int position) const
{
    return IsValidColumn(position) ? m_order[position] : -1;
}

const qorTreeListColumnInfo& qorTreeListColumnModel::GetColumn(int position) const
{
    if (!IsValidColumn(position)) {
        ReportInvalidColumn("qorTreeListHeaderWindow::GetColumn");
        return EmptyColumn();
    }
    return m_columns[m_order[position]];
}

const qorTreeListColumnInfo& qorTreeListColumnModel::GetByPhysical(int physical) const
{
    if (!IsValidColumn(physical)) {
        ReportInvalidColumn("qorTreeListHeaderWindow::GetByPsuedoColumn");
        return EmptyColumn();
    }
    return m_columns[physical];
}

int qorTreeListColumnModel::GetColumnWidth(int position) const
{
    if (!IsValidColumn(position)) {
        ReportInvalidColumn("qorTreeListHeaderWindow::GetColumnWidth");
        return -1;
    }
    return m_columns[m_order[position]].GetEffectiveWidth();
}

int qorTreeListColumnModel::GetColumnStart(int position) const
{
    int x = 0;
    // With widths 100, 50 (hidden) and 80, position 2 starts at 100. A position past the end gives
    // the sum of all effective widths.
    for (int p = 0; p < position && p < GetColumnCount(); ++p)
        x += m_columns[m_order[p]].GetEffectiveWidth();
    return x;
}

bool qorTreeListColumnModel::SetColumn(int physical, const qorTreeListColumnInfo& column)
{
    if (!IsValidColumn(physical)) {
        ReportInvalidColumn("qorTreeListHeaderWindow::SetColumn");
        return false;
    }
    const int oldWidth = m_columns[physical].GetEffectiveWidth();
    m_columns[physical] = column;
    // Replacing a shown column of width 100 by a hidden one takes 100 off the total.
    m_totalWidth += column.GetEffectiveWidth() - oldWidth;
    return oldWidth != column.GetEffectiveWidth();
}

bool qorTreeListColumnModel::SetColumnWidth(int position, int width)
{
    if (!IsValidColumn(position)) {
        ReportInvalidColumn("qorTreeListHeaderWindow::SetColumnWidth");
        return false;
    }
    qorTreeListColumnInfo& column = m_columns[m_order[position]];
    const int oldWidth = column.GetEffectiveWidth();
    // A hidden column keeps the new width for when it is shown again; its effective width stays 0,
    // so the total does not move and the result is false.
    column.width = width;
    m_totalWidth += column.GetEffectiveWidth() - oldWidth;
    return oldWidth != column.GetEffectiveWidth();
}

int qorTreeListColumnModel::GetColumnAtX(int x) const
{
    if (x < 0)
        return -1;
    int start = 0;
    for (int p = 0; p < GetColumnCount(); ++p) {
        const int width = m_columns[m_order[p]].GetEffectiveWidth();
        // The right edge belongs to the next column: with widths 100 and 50, x = 99 gives 0, 100
        // gives 1 and 150 gives -1. Hidden columns have no width and cannot be hit.
        if (width > 0 && x < start + width)
            return p;
        start += width;
    }
    return -1;
}

qorTreeListColumnModel::BorderHit qorTreeListColumnModel::FindBorder(int x) const
{
    BorderHit hit;
    int rightEdge = 0;
    for (int p = 0; p < GetColumnCount(); ++p) {
        const qorTreeListColumnInfo& column = m_columns[m_order[p]];
        if (!column.shown)
            continue;
        rightEdge += column.width;
        hit.position = p;
        // The border is tested before the span, so a pointer just inside the next column still
        // grabs this one. With widths 100 and 50, x from 98 to 102 is on the border of position 0,
        // while 103 lies in position 1 with minX 100.
        if (std::abs(x - rightEdge) < kBorderZone) {
            hit.onBorder = true;
            return hit;
        }
        if (x < rightEdge)
            return hit;
        hit.minX = rightEdge;
    }
    return hit;
}

bool qorTreeListColumnModel::SetOrder(const std::vector<int>& order)
{
    const int count = GetColumnCount();
    std::array<bool, kMaxColumns> seen{};
    bool valid = static_cast<int>(order.size()) >= count;
    for (int p = 0; valid && p < count; ++p) {
        const int physical = order[p];
        // With three columns {2, 0, 1} passes, while {0, 0, 1} stops at the second 0, already
        // seen, and the identity is set instead.
        valid = physical >= 0 && physical < count && !seen[physical];
        if (valid)
            seen[physical] = true;
    }
    for (int p = 0; p < count; ++p)
        m_order[p] = valid ? order[p] : p;
    return valid;
}

std::vector<int> qorTreeListColumnModel::GetOrder() const
{
    return std::vector<int>(m_order.begin(), m_order.begin() + GetColumnCount());
}

bool qorTreeListColumnModel::MoveColumn(int source, int target)
{
    if (!IsValidColumn(source) || !IsValidColumn(target) || source == target)
        return false;
    const int moved = m_order[source];
    // Noted before the shift; the range tests below leave out the source position itself.
    const bool sortMoves = m_sortPosition == source;
    if (source < target) {
        // Moving 0 to 2 turns {0, 1, 2, 3} into {1, 2, 0, 3}, and a sort position of 1 becomes 0.
        std::copy(m_order.begin() + source + 1, m_order.begin() + target + 1, m_order.begin() + source);
        if (m_sortPosition > source && m_sortPosition <= target)
            --m_sortPosition;
    } else {
        // The ranges overlap toward the right, so the copy must run from the back. Moving 3 to 1
        // turns {0, 1, 2, 3} into {0, 3, 1, 2}.
        std::copy_backward(m_order.begin() + target, m_order.begin() + source, m_order.begin() + source + 1);
        if (m_sortPosition >= target && m_sortPosition < source)
            ++m_sortPosition;
    }
    m_order[target] = moved;
    if (sortMoves)
        m_sortPosition = target;
    return true;
}

bool qorTreeListColumnModel::GetSortDescending(int position) const
{
    const int physical = GetPhysical(position);
    return physical >= 0 && m_sortDescending[physical];
}

void qorTreeListColumnModel::ToggleSortOrder()
{
    const int physical = GetPhysical(m_sortPosition);
    if (physical < 0)
        return;
    const bool descending = !m_sortDescending[physical];
    // The new direction is read before this, since the fill clears the sort column's own flag too.
    m_sortDescending.fill(false);
    m_sortDescending[physical] = descending;
}

void qorTreeListColumnModel::FlipSortDirection()
{
    const int physical = GetPhysical(m_sortPosition);
    if (physical >= 0)
        m_sortDescending[physical] = !m_sortDescending[physical];
}
