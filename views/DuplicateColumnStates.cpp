/*
 * Keeps one state per list column in step with a header that the caller passes in. Hiding a column
 * saves its live width from the header before shrinking it, and showing it writes the saved width
 * back. A column needs an inserted state first, as an index without one is ignored.
 */
#include "views/DuplicateColumnStates.h"

#include <algorithm>

void DuplicateColumnStates::InsertColumnState(int index, const ColumnState& state)
{
    index = std::clamp(index, 0, GetCount());
    m_states.insert(m_states.begin() + index, state);
}

bool DuplicateColumnStates::IsColumnShown(int column) const
{
    return column >= 0 && column < GetCount() && m_states[column].Shown;
}

void DuplicateColumnStates::SetColumnShown(DuplicateColumnHeader& header, int column, bool show, int sortColumn,
                                           bool ascending)
{
    if (column < 0 || column >= GetCount())
        return;
    ColumnState& state = m_states[column];
    if (show) {
        if (state.Shown)
            return;
        state.Shown = true;
        header.SetColumnWidth(column, state.Width);
        // The Name column may stand at width 0 because everything was hidden, so its check box
        // returns with the first column shown.
        if (column != 0 && !m_states[0].Shown)
            header.SetColumnWidth(0, kCheckBoxWidth);
        if (column == 0 && sortColumn == 0)
            header.ShowSortArrow(0, ascending);
        --m_hiddenCount;
        return;
    }
    if (!state.Shown)
        return;
    // Must be read before the column shrinks below, or the width restored later would be 0 or 20.
    state.Width = header.GetColumnWidth(column);
    state.Position = column;
    if (column == 0)
        header.RemoveSortArrow(0);
    header.SetColumnWidth(column, column == 0 ? kCheckBoxWidth : 0);
    state.Shown = false;
    m_hiddenCount = static_cast<int>(std::count_if(m_states.begin(), m_states.end(),
                                                   [](const ColumnState& s) { return !s.Shown; }));
    if (m_hiddenCount == GetCount())
        header.SetColumnWidth(0, 0);
}
