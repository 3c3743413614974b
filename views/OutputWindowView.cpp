/*
 * Maps the rows of a result list to items of the store and, in content mode, to the match lines
 * below an expanded item. PrepareRows loads a run of items into m_window, RecountRows then adds
 * their lines to m_rowCount, and GetRow, UpdateRow and the expand and collapse calls by row find
 * their row there through Locate. A row outside the window is not found, so PrepareRows has to
 * come first. Lines of expanded items before the window do not shift the row numbers.
 */
#include "views/OutputWindowView.h"

#include <algorithm>
#include <limits>

#include "search/SearchResultDataStore.h"

OutputWindowView::OutputWindowView(qor::SearchResultDataStore* store) : m_store(store)
{
    m_itemCount = m_rowCount = store ? store->GetCount() : 0;
}

bool OutputWindowView::HasLines() const
{
    return m_store && m_store->IsContentMode();
}

std::uint64_t OutputWindowView::LineCount(std::uint64_t position) const
{
    return HasLines() ? m_store->GetMatchCount(position) : 0;
}

std::optional<OutputWindowView::Located> OutputWindowView::Locate(std::int64_t row) const
{
    if (m_window.empty() || row < 0)
        return std::nullopt;
    const bool lines = HasLines();
    std::uint64_t r = m_window.front().position;
    const auto target = static_cast<std::uint64_t>(row);
    for (std::size_t k = 0; k < m_window.size(); ++k) {
        const WindowEntry& entry = m_window[k];
        if (target == r)
            return Located{entry.position, -1, k};
        ++r;
        if (lines && entry.item.Checked) {
            const std::uint64_t n = LineCount(entry.position);
            if (target >= r && target < r + n)
                return Located{entry.position, static_cast<std::int64_t>(target - r), k};
            r += n;
        }
    }
    return std::nullopt;
}

std::uint64_t OutputWindowView::WindowLines() const
{
    std::uint64_t lines = 0;
    if (HasLines())
        for (const WindowEntry& entry : m_window)
            if (entry.item.Checked)
                lines += LineCount(entry.position);
    return lines;
}

void OutputWindowView::RecountRows()
{
    m_rowCount = m_itemCount + WindowLines();
}

void OutputWindowView::SetItemCount(std::uint64_t count)
{
    m_itemCount = count;
    RecountRows();
}

bool OutputWindowView::FillWindow(std::uint64_t from, std::uint64_t to)
{
    // The old window goes first, so after a failed fill no stale row can be located.
    m_window.clear();
    if (!m_store || m_itemCount == 0 || from > to)
        return false;
    to = std::min(to, m_itemCount - 1);
    // Also catches a start past the last item: with 10 items and from 12, to is clamped to 9 and
    // the unsigned difference wraps to a huge value.
    if (to - from > std::numeric_limits<std::uint32_t>::max())
        return false;
    std::vector<SearchResultItem> items;
    // Every item asked for must come: a window with a gap would put rows
    // at the wrong positions.
    if (!m_store->GetItems(from, to, items) || items.size() != to - from + 1)
        return false;
    m_window.reserve(items.size());
    for (std::uint64_t position = from; position <= to; ++position)
        m_window.push_back({position, items[position - from]});
    return true;
}

// Returns true only when the window was refilled; false means it was kept or the fill failed.
// After a refill m_rowCount holds the bare item count until RecountRows runs; without that step
// the next call would subtract lines that were never added.
bool OutputWindowView::PrepareRows(std::int64_t first, std::int64_t last)
{
    m_requestedFirst = first;
    m_requestedLast = last;
    const std::optional<Located> a = Locate(first);
    const std::optional<Located> b = Locate(last);
    std::uint64_t from = static_cast<std::uint64_t>(std::max<std::int64_t>(first, 0));
    std::uint64_t to = static_cast<std::uint64_t>(std::max<std::int64_t>(last, 0));
    if (a && b) {
        from = a->position;
        to = b->position;
        const std::uint64_t windowFirst = m_window.front().position;
        const std::uint64_t windowLast = m_window.back().position;
        // Example of a window that is kept: it holds items 900 to 999 of 1000 and the page covers
        // 950 to 999. Both end at the last item, and 950 lies more than 10 past the window's
        // start.
        const bool endCovered = m_itemCount < 100 || (to + 1 == m_itemCount && windowLast + 1 == m_itemCount);
        const bool startCovered = (from == 0 && windowFirst == 0) || (from > windowFirst + 10 && from < windowLast);
        if (endCovered && startCovered)
            return false;
    }
    // Window positions count items only, so the old window's lines come out first: 1012 rows with
    // 12 lines in the window leave 1000.
    const std::uint64_t total = m_rowCount - std::min(m_rowCount, WindowLines());
    m_rowCount = total;
    if (to < from)
        std::swap(from, to);
    // Half the window on each side of the middle, and a page taller than
    // the window still fits into it with a margin.
    const std::uint64_t half = std::max<std::uint64_t>((kMinWindowItems - 1) / 2, (to - from) / 2 + 25);
    // In a long list, rows 200 to 230 give half 50 and mid 215, so items 165 to 265 are loaded.
    // Rows 200 to 299 raise half to 74 and load 175 to 323.
    const std::uint64_t mid = from + (to - from) / 2;
    std::uint64_t windowFrom;
    std::uint64_t windowTo;
    if (mid <= half) {
        windowFrom = 0;
        windowTo = std::min<std::uint64_t>(2 * half, total == 0 ? 0 : total - 1);
    } else {
        windowFrom = mid - half;
        windowTo = mid + half;
        // A window running past the end is moved back, not just cut: with 1000 items and mid 990
        // it becomes 900 to 999.
        if (windowTo >= total) {
            windowFrom = total > 2 * half ? total - 2 * half : 0;
            windowTo = total == 0 ? 0 : total - 1;
        }
    }
    return FillWindow(windowFrom, windowTo);
}

bool OutputWindowView::GetRow(std::int64_t row, OutputRow& out)
{
    const std::optional<Located> at = Locate(row);
    if (!at)
        return false;
    const WindowEntry& entry = m_window[at->entry];
    out.itemPosition = static_cast<std::int64_t>(at->position);
    if (!at->IsLine()) {
        out.kind = OutputRow::ItemRow;
        out.lineIndex = -1;
        if (!HasLines()) {
            out.item = entry.item;
            out.lineCount = 0;
        } else {
            if (!m_store->GetItem(at->position, out.item))
                out.item = SearchResultItem();
            out.lineCount = static_cast<std::int64_t>(LineCount(at->position));
        }
        return true;
    }
    if (m_store->GetItem(at->position, out.item))
        out.lineCount = static_cast<std::int64_t>(LineCount(at->position));
    std::vector<int> positions;
    if (!m_store->GetMatch(at->position, static_cast<std::uint64_t>(at->line), out.text, positions))
        return false;
    out.kind = OutputRow::LineRow;
    out.lineIndex = at->line;
    out.runs.assign(positions.begin(), positions.end());
    return true;
}

bool OutputWindowView::UpdateRow(std::int64_t row, const OutputRow& record)
{
    const std::optional<Located> at = Locate(row);
    if (!at)
        return false;
    // Only a file row is written to the store; a line row changes just the window's copy of its
    // file. A located row implies a store, because FillWindow adds no entries without one.
    if (!at->IsLine() && !m_store->UpdateItem(at->position, record.item))
        return false;
    for (WindowEntry& entry : m_window)
        if (entry.position == at->position)
            entry.item = record.item;
    return true;
}

bool OutputWindowView::IsItemRow(std::int64_t row, std::uint64_t& position)
{
    const std::optional<Located> at = Locate(row);
    if (!at || at->IsLine())
        return false;
    position = at->position;
    return true;
}

bool OutputWindowView::GetItemRow(std::int64_t row, OutputRow& out)
{
    const std::optional<Located> at = Locate(row);
    if (!at || !m_store->GetItem(at->position, out.item))
        return false;
    out.kind = OutputRow::ItemRow;
    out.itemPosition = static_cast<std::int64_t>(at->position);
    out.lineCount = static_cast<std::int64_t>(LineCount(at->position));
    return true;
}

void OutputWindowView::Reset()
{
    m_itemCount = m_rowCount = 0;
    m_requestedFirst = m_requestedLast = 0;
    m_expandedCount = 0;
    m_busy = false;
    m_window.clear();
    ClearSelection();
    m_rowMap.Clear();
    m_boundsValid = false;
}

bool OutputWindowView::SetExpanded(std::int64_t row, bool expanded)
{
    OutputRow record;
    const std::optional<Located> at = Locate(row);
    if (!at || !GetRow(row, record) || !record.IsItemRow() || record.IsExpanded() == expanded)
        return false;
    record.item.Checked = expanded ? 1 : 0;
    // The counts follow only after the flag is stored, so a failed write leaves them unchanged.
    // Expanding an item with 3 matches in a list of 10 rows makes 13.
    if (!UpdateRow(row, record))
        return false;
    const std::uint64_t lines = LineCount(at->position);
    if (expanded) {
        m_rowCount += lines;
        ++m_expandedCount;
    } else {
        m_rowCount -= std::min(m_rowCount, lines);
        m_expandedCount -= std::min<std::uint64_t>(m_expandedCount, 1);
    }
    return true;
}

bool OutputWindowView::ExpandRow(std::int64_t row)
{
    return SetExpanded(row, true);
}

bool OutputWindowView::CollapseRow(std::int64_t row)
{
    return SetExpanded(row, false);
}

// Takes an item position, inside the window or not, and leaves the window's copy and m_rowCount as
// they are until ResetCache reloads them. An item already in the wanted state counts as success,
// unlike in SetExpanded.
bool OutputWindowView::ChangeItemFlag(std::uint64_t position, bool expanded)
{
    SearchResultItem item;
    if (!m_store || !m_store->GetItem(position, item))
        return false;
    if ((item.Checked != 0) == expanded)
        return true;
    item.Checked = expanded ? 1 : 0;
    if (!m_store->UpdateItem(position, item))
        return false;
    if (expanded)
        ++m_expandedCount;
    else
        m_expandedCount -= std::min<std::uint64_t>(m_expandedCount, 1);
    return true;
}

bool OutputWindowView::ExpandItem(std::uint64_t position)
{
    return ChangeItemFlag(position, true);
}

bool OutputWindowView::CollapseItem(std::uint64_t position)
{
    return ChangeItemFlag(position, false);
}

bool OutputWindowView::IsRowExpanded(std::int64_t row)
{
    const std::optional<Located> at = Locate(row);
    return at && !at->IsLine() && m_window[at->entry].item.Checked != 0;
}

bool OutputWindowView::GetCursor(std::uint64_t& position, std::int64_t& line, std::uint8_t& isFile) const
{
    position = m_current.position;
    line = m_current.line;
    isFile = m_current.isFile;
    return m_current.end != 0;
}

bool OutputWindowView::SetCursor(std::uint64_t position, std::int64_t line, std::uint8_t isFile)
{
    m_current.position = position;
    m_current.line = line;
    m_current.isFile = isFile;
    return true;
}

void OutputWindowView::ClearRange()
{
    m_requestedFirst = m_requestedLast = 0;
    m_rowCount = m_itemCount;
    m_window.clear();
}

void OutputWindowView::ResetCache()
{
    // With the window emptied first, PrepareRows can locate neither end of the page and has to
    // read the store again. RecountRows comes last because it needs the lines of the new window.
    m_rowCount = m_itemCount;
    m_window.clear();
    PrepareRows(m_requestedFirst, m_requestedLast);
    RecountRows();
}

std::uint64_t OutputWindowView::GetWindowStart() const
{
    return m_window.empty() ? 0 : m_window.front().position;
}

void OutputWindowView::CopySelection(qor::SelectionSet& target) const
{
    if (&target == &m_selection)
        return;
    target = m_selection;
}

void OutputWindowView::CopyRowMap(RowMap& target) const
{
    RowMap copy(m_rowMap);
    target.Swap(copy);
}

bool OutputWindowView::RebuildRowMap()
{
    // The cached bounds are positions, which a new map may assign differently; the selected keys
    // hold ids and stay.
    m_boundsValid = false;
    if (!m_store)
        return false;
    return m_rowMap.Fill(m_store);
}
