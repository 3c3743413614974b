// The selection of the row model: keys of item id and line, ranges within
// one file and across files, and the walks over the selection in display
// order.

#include <algorithm>

#include "search/SearchResultDataStore.h"
#include "views/OutputWindowView.h"

namespace {

// Positions read from the store in one call, which bounds the temporary vectors. A range from 0 to
// 2500 takes three calls: 0 to 999, 1000 to 1999 and 2000 to 2500.
constexpr std::uint64_t kBlock = 1000;

std::pair<std::uint64_t, std::uint64_t> Pair(const RowKey& key)
{
    return {key.id, key.line};
}

RowKey FileKey(std::uint64_t id)
{
    return RowKey{id, qor::kWholeRow};
}

}  // namespace

// Takes the id from the row map, while SelectRow and SelectRange ask the store. The map therefore
// has to be rebuilt after a re-sort, or the key would name another item. A position the map does
// not know gives nullopt.
std::optional<RowKey> OutputWindowView::KeyOf(const Located& located) const
{
    std::uint64_t id = 0;
    if (!m_rowMap.IdAt(located.position, id))
        return std::nullopt;
    const bool line = HasLines() && located.IsLine();
    return RowKey{id, line ? static_cast<std::uint64_t>(located.line) : qor::kWholeRow};
}

// Insert, Erase and ClearSelection are the places that change the selection, and they drop the
// cached bounds with it. A key already present changes nothing, so the bounds stay valid.
bool OutputWindowView::Insert(const RowKey& key)
{
    const bool inserted = m_selection.insert(Pair(key)).second;
    if (inserted)
        m_boundsValid = false;
    return inserted;
}

void OutputWindowView::Erase(const RowKey& key)
{
    if (m_selection.erase(Pair(key)))
        m_boundsValid = false;
}

// Leaves m_current alone, because an extended selection made afterwards still starts from the
// cursor.
void OutputWindowView::ClearSelection()
{
    m_selection.clear();
    m_anchor = RowKey();
    m_boundsValid = false;
}

bool OutputWindowView::IsRowSelected(std::int64_t row)
{
    const std::optional<Located> at = Locate(row);
    if (!at)
        return false;
    const std::optional<RowKey> key = KeyOf(*at);
    return key && m_selection.count(Pair(*key)) != 0;
}

// With keepIfSelected a selected row leaves the whole selection as it is, and any other row
// replaces it; extend is then ignored. With extend alone the range from the cursor to the row
// replaces the selection. With neither flag the row is added to what is selected.
bool OutputWindowView::SelectRow(std::int64_t row, bool extend, bool keepIfSelected)
{
    const std::optional<Located> at = Locate(row);
    if (!at)
        return false;
    if (keepIfSelected) {
        const std::optional<RowKey> key = KeyOf(*at);
        if (key && m_selection.count(Pair(*key)))
            return true;
        ClearSelection();
    } else if (extend) {
        return SelectRange(*at);
    }
    std::uint64_t id = 0;
    if (!m_store || !m_store->GetPrimaryIndex(at->position, id))
        return false;
    RowCursor file;
    file.isFile = 1;
    file.position = at->position;
    file.key = FileKey(id);
    if (!HasLines()) {
        Insert(file.key);
        m_anchor = file.key;
        m_current = file;
        return true;
    }
    // In content mode a line brings its file's key along, since the walk from file to file looks
    // for file keys only. A file selected earlier keeps the anchor where it is.
    if (!m_selection.count(Pair(file.key))) {
        Insert(file.key);
        m_anchor = file.key;
        m_current = file;
    }
    if (!at->IsLine())
        return false;
    RowCursor line;
    line.position = at->position;
    line.line = at->line;
    line.key = RowKey{id, static_cast<std::uint64_t>(at->line)};
    if (!Insert(line.key))
        return true;
    m_current = line;
    return true;
}

bool OutputWindowView::SelectRange(const Located& row)
{
    std::uint64_t id = 0;
    if (!m_store || !m_store->GetPrimaryIndex(row.position, id))
        return false;
    RowCursor clicked;
    clicked.isFile = row.IsLine() ? 0 : 1;
    clicked.position = row.position;
    clicked.line = row.line;
    clicked.key = RowKey{id, row.IsLine() ? static_cast<std::uint64_t>(row.line) : qor::kWholeRow};
    // A copy, because SelectSpanInFile assigns m_current while start or end still refers to the
    // old cursor; a reference would change the end of the span midway.
    const RowCursor current = m_current;
    // For two rows of the same file the clicked one becomes start, whichever line is higher, so
    // the id in start.key has just been read from the store.
    const bool clickedFirst = row.position <= current.position;
    const RowCursor& start = clickedFirst ? clicked : current;
    const RowCursor& end = clickedFirst ? current : clicked;
    ClearSelection();
    if (HasLines() && start.position == end.position)
        return SelectSpanInFile(start, end);
    if (HasLines())
        return SelectAcrossFiles(start, end);
    m_anchor = start.key;
    std::vector<std::uint64_t> ids;
    for (std::uint64_t from = start.position; from <= end.position; from += kBlock) {
        ids.clear();
        if (!m_store->GetPrimaryIndices(from, std::min(end.position, from + kBlock - 1), ids))
            return false;
        for (const std::uint64_t itemId : ids)
            Insert(FileKey(itemId));
    }
    return true;
}

bool OutputWindowView::SelectSpanInFile(const RowCursor& start, const RowCursor& end)
{
    const RowKey file = FileKey(start.key.id);
    m_anchor = file;
    if (Insert(file)) {
        m_current = RowCursor{1, start.position, 0, file, 0};
    }
    const std::int64_t low = std::max<std::int64_t>(std::min(start.line, end.line), 0);
    const std::int64_t high = std::max(start.line, end.line);
    for (std::int64_t line = low; line <= high; ++line) {
        const RowKey key{file.id, static_cast<std::uint64_t>(line)};
        Insert(key);
        if (line == end.line)
            m_current = RowCursor{0, start.position, line, key, 0};
    }
    return true;
}

bool OutputWindowView::SelectAcrossFiles(const RowCursor& start, const RowCursor& end)
{
    const RowCursor current = m_current;
    m_anchor = start.key;
    std::vector<std::uint64_t> ids;
    std::vector<std::uint64_t> counts;
    std::vector<SearchResultItem> items;
    for (std::uint64_t from = start.position; from <= end.position; from += kBlock) {
        const std::uint64_t to = std::min(end.position, from + kBlock - 1);
        ids.clear();
        counts.clear();
        items.clear();
        // The three lists are matched by index, so a short one would pair an id with another
        // file's lines. On failure the blocks already inserted stay selected.
        if (!m_store->GetPrimaryIndices(from, to, ids) || !m_store->GetMatchCounts(ids, counts) ||
            !m_store->GetItems(from, to, items) || ids.size() != to - from + 1 || counts.size() != ids.size() ||
            items.size() != ids.size())
            return false;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::uint64_t position = from + i;
            Insert(FileKey(ids[i]));
            if (items[i].Checked) {
                std::uint64_t first = 0;
                std::uint64_t last = counts[i];  // one past
                if (position == start.position && !start.isFile)
                    first = static_cast<std::uint64_t>(start.line);
                if (position == end.position && !end.isFile)
                    last = std::min<std::uint64_t>(last, static_cast<std::uint64_t>(end.line) + 1);
                for (std::uint64_t line = first; line < last; ++line)
                    Insert(RowKey{ids[i], line});
            }
            m_current = current;
        }
    }
    return true;
}

bool OutputWindowView::DeselectRow(std::int64_t row)
{
    const std::optional<Located> at = Locate(row);
    std::uint64_t id = 0;
    if (!at || !m_store || !m_store->GetPrimaryIndex(at->position, id))
        return false;
    const RowKey file = FileKey(id);
    if (file == m_anchor) {
        // The successor is looked up before the erase and becomes the new anchor; when nothing
        // selected follows, the anchor becomes empty.
        const std::optional<RowKey> next = NextSelectedAfter(file);
        Erase(file);
        m_anchor = next.value_or(RowKey());
    } else {
        Erase(file);
    }
    return true;
}

std::optional<RowKey> OutputWindowView::NextSelectedAfter(const RowKey& key) const
{
    std::uint64_t position = 0;
    if (!m_rowMap.PositionOf(key.id, position))
        return std::nullopt;
    if (HasLines()) {
        const std::uint64_t firstLine = key.IsFile() ? 0 : key.line;
        const std::uint64_t lines = LineCount(position);
        const auto it = m_selection.lower_bound({key.id, firstLine});
        if (it != m_selection.end() && it->first == key.id && it->second < lines)
            return RowKey{it->first, it->second};
    }
    // The next selected file in display order: walk whichever is shorter,
    // the selection or the positions after this one.
    std::optional<std::uint64_t> best;
    // The selection is sorted by id, not by position, so walking it needs the minimum over all
    // keys, while the walk over positions can stop at its first hit. With 3 keys and position 50
    // of 10000, the 3 keys are walked.
    if (m_selection.size() < m_rowMap.Size() - position) {
        for (const auto& [id, line] : m_selection) {
            std::uint64_t at = 0;
            if (line == qor::kWholeRow && m_rowMap.PositionOf(id, at) && at > position && (!best || at < *best))
                best = at;
        }
    } else {
        for (std::uint64_t at = position + 1; at < m_rowMap.Size() && !best; ++at) {
            std::uint64_t id = 0;
            if (m_rowMap.IdAt(at, id) && m_selection.count({id, qor::kWholeRow}))
                best = at;
        }
    }
    std::uint64_t id = 0;
    if (!best || !m_rowMap.IdAt(*best, id))
        return std::nullopt;
    return FileKey(id);
}

RowCursor OutputWindowView::CursorFor(const RowKey& key, std::uint64_t position) const
{
    RowCursor cursor;
    cursor.isFile = key.IsFile() ? 1 : 0;
    cursor.position = position;
    cursor.line = key.IsFile() ? -1 : static_cast<std::int64_t>(key.line);
    cursor.key = key;
    return cursor;
}

bool OutputWindowView::GetNextSelected(std::uint64_t position, std::uint64_t line, std::uint64_t& next,
                                       RowCursor& cursor)
{
    std::uint64_t id = 0;
    if (!m_rowMap.IdAt(position, id))
        return false;
    const std::optional<RowKey> found = NextSelectedAfter(RowKey{id, HasLines() ? line : qor::kWholeRow});
    if (!found || !m_rowMap.PositionOf(found->id, next))
        return false;
    cursor = CursorFor(*found, next);
    return true;
}

bool OutputWindowView::GetNextSelectedItem(std::uint64_t position, std::uint64_t& next, RowCursor& cursor)
{
    std::uint64_t id = 0;
    if (!m_rowMap.IdAt(position, id))
        return false;
    const std::optional<RowKey> found = NextSelectedAfter(FileKey(id));
    if (!found || !found->IsFile() || !m_rowMap.PositionOf(found->id, next))
        return false;
    cursor = CursorFor(*found, next);
    return true;
}

// Selected files at positions 7, 2 and 9 give the pair 2 and 9. Line keys and ids the row map no
// longer holds are passed over. An empty result is cached too, so asking again does not repeat the
// walk.
void OutputWindowView::UpdateSelectedBounds()
{
    if (m_boundsValid)
        return;
    m_selectedBounds.reset();
    for (const auto& [id, line] : m_selection) {
        std::uint64_t position = 0;
        if (line != qor::kWholeRow || !m_rowMap.PositionOf(id, position))
            continue;
        if (!m_selectedBounds)
            m_selectedBounds.emplace(position, position);
        m_selectedBounds->first = std::min(m_selectedBounds->first, position);
        m_selectedBounds->second = std::max(m_selectedBounds->second, position);
    }
    m_boundsValid = true;
}

bool OutputWindowView::GetFirstSelected(std::uint64_t& position, RowCursor& cursor)
{
    UpdateSelectedBounds();
    std::uint64_t id = 0;
    if (!m_selectedBounds || !m_rowMap.IdAt(m_selectedBounds->first, id))
        return false;
    position = m_selectedBounds->first;
    cursor = CursorFor(FileKey(id), position);
    return true;
}

bool OutputWindowView::GetLastSelectedPosition(std::uint64_t& position)
{
    UpdateSelectedBounds();
    if (!m_selectedBounds)
        return false;
    position = m_selectedBounds->second;
    return true;
}

bool OutputWindowView::GetAnchorCursor(RowCursor& cursor)
{
    std::uint64_t position = 0;
    if (m_anchor.IsNone() || !m_rowMap.PositionOf(m_anchor.id, position))
        return false;
    cursor = CursorFor(m_anchor, position);
    // A range that starts on a line leaves a line key as anchor; the cursor is marked as a file
    // even then, with the line still in its line and key.
    cursor.isFile = 1;
    return true;
}
