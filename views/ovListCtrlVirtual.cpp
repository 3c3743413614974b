/*
 * Lets a tree list control show search results that it does not hold itself: rows are read on
 * demand through an OutputWindowView built over a SearchResultDataStore. SetDataStore creates that
 * view, and until then the commands on rows and selection do nothing. Text and highlight callbacks
 * fetch their row through RowRecord, while expansion, selection and cursor calls go on to the
 * view. Rows and item positions are separate numberings, and IsItemRow leads from the first to the
 * second.
 */
#include "views/ovListCtrlVirtual.h"

#include <wx/intl.h>

#include "config/ovConfig.h"
#include "search/SearchResultDataStore.h"
#include "util/DCTextPainter.h"
#include "views/ResultColumnSettings.h"

ovListCtrlVirtual::ovListCtrlVirtual(wxWindow* parent, wxWindowID id)
    : qorTreeListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, kStyle, wxDefaultValidator, "treelistctrl"),
      m_refreshTimer(this, kRefreshTimerId)
{
}

ovListCtrlVirtual::~ovListCtrlVirtual()
{
    // Releases the view first, while the other members and the base control still exist.
    m_view.reset();
}

void ovListCtrlVirtual::AddResultColumns(bool secondPage)
{
    const ResultColumnLayout layout = LoadResultColumns(*ovConfig::Get(), secondPage ? 2 : 1);
    // The entries stand in physical column order, because the loop below uses one index for both
    // titles and widths. The user's own order is applied at the end, once the columns exist.
    const struct {
        wxString title;
        int flag;
    } columns[RC_COUNT] = {
        {wxString(), wxALIGN_LEFT},       {_("Name"), wxALIGN_LEFT},     {_("Occurrences"), wxALIGN_RIGHT},
        {_("Path"), wxALIGN_LEFT},        {_("Size"), wxALIGN_RIGHT},    {_("Created"), wxALIGN_LEFT},
        {_("Modified"), wxALIGN_LEFT},    {_("Last Accessed"), wxALIGN_LEFT}, {_("Attributes"), wxALIGN_LEFT},
    };
    for (std::size_t c = 0; c < std::size(columns); ++c)
        AddColumn(qorTreeListColumnInfo(columns[c].title, layout.widths[c], columns[c].flag));
    AddRoot("Root");
    SetColumnOrder(wxArrayInt(layout.order.begin(), layout.order.end()));
}

void ovListCtrlVirtual::SaveResultColumns(bool secondPage) const
{
    std::array<int, ResultColumnLayout::kColumns> widths{};
    std::array<bool, ResultColumnLayout::kColumns> shown{};
    std::vector<int> order;
    for (int position = 0; position < GetColumnCount() && position < ResultColumnLayout::kColumns; ++position) {
        // Position is the place on screen, physical the fixed index of the column. If column 3 was
        // dragged to position 1, this pass fills shown[3] and widths[3], and 3 is appended to the
        // order after the column at position 0.
        const int physical = GetPhysicalColumn(position);
        if (physical < 0 || physical >= ResultColumnLayout::kColumns)
            continue;
        const auto i = static_cast<std::size_t>(physical);
        shown[i] = IsColumnShown(position);
        // A hidden column is recorded with width 0. Columns that the loop does not reach keep 0
        // and false from the initialisation.
        widths[i] = shown[i] ? GetColumnWidth(position) : 0;
        order.push_back(physical);
    }
    ::SaveResultColumns(*ovConfig::Get(), secondPage ? 2 : 1, widths, shown, order);
}

void ovListCtrlVirtual::SetDataStore(qor::SearchResultDataStore* store)
{
    m_store = store;
    // The new view replaces the old one together with the state it held. A null store gets a view
    // too, so a non-null m_view does not prove that there is a store.
    m_view = std::make_unique<OutputWindowView>(store);
}

bool ovListCtrlVirtual::GetItem(std::uint64_t position, SearchResultItem& item)
{
    return m_store && m_store->GetItem(position, item);
}

bool ovListCtrlVirtual::GetRow(const std::int64_t& row, OutputRow& out)
{
    return m_view && m_view->GetRow(row, out);
}

// The output is written only when the result is true, and a caller that just wants the yes or no
// may pass null.
bool ovListCtrlVirtual::IsItemRow(int row, std::int64_t* itemPosition)
{
    std::uint64_t position = 0;
    if (row < 0 || !m_view || !m_view->IsItemRow(row, position))
        return false;
    if (itemPosition)
        *itemPosition = static_cast<std::int64_t>(position);
    return true;
}

void ovListCtrlVirtual::ExpandRow(int row)
{
    if (m_view)
        m_view->ExpandRow(row);
}

void ovListCtrlVirtual::Expand(const wxTreeItemId& item)
{
    // The item's ID carries the row number itself, not an address: row 7 is the pointer value 7.
    // It must not be dereferenced.
    ExpandRow(static_cast<int>(reinterpret_cast<std::intptr_t>(item.GetID())));
}

void ovListCtrlVirtual::CollapseRow(int row)
{
    if (m_view)
        m_view->CollapseRow(row);
}

void ovListCtrlVirtual::Collapse(const wxTreeItemId& item)
{
    CollapseRow(static_cast<int>(reinterpret_cast<std::intptr_t>(item.GetID())));
}

// Prefers the cached row and otherwise reads into the caller's fetched. The record may therefore
// point at that local and must not outlive it. On failure the record is null.
bool ovListCtrlVirtual::RowRecord(int row, OutputRow& fetched, const OutputRow*& record) const
{
    record = GetCachedRow(row);
    if (record)
        return true;
    if (!m_view || !m_view->GetRow(row, fetched))
        return false;
    record = &fetched;
    return true;
}

wxString ovListCtrlVirtual::OnGetItemText(int row, int column) const
{
    // Column -1 asks for the text of a whole line instead of a cell.
    if (column == -1)
        return OnGetLineText(row);
    OutputRow fetched;
    const OutputRow* record = nullptr;
    if (!RowRecord(row, fetched, record))
        return wxString();
    const ovConfig* config = ovConfig::Get();
    // Built from the configuration on each call, so a changed search setting shows at the next
    // repaint.
    const ResultCellOptions options = ResultCellOptions::From(
        config->GetFWSearchCriteria(), config->GetFindWhat(), config->GetFWMatchNoMatchFiles());
    return FormatResultCell(*record, column, options);
}

wxString ovListCtrlVirtual::OnGetLineText(int row) const
{
    OutputRow fetched;
    const OutputRow* record = nullptr;
    // An item row shows its content in columns, so it has no line text.
    if (!RowRecord(row, fetched, record) || record->IsItemRow())
        return wxString();
    return record->text;
}

int ovListCtrlVirtual::OnGetLineHighlights(int row, wxVector<HIGHLIGHTOFFSETDATA>& runs)
{
    OutputRow fetched;
    const OutputRow* record = nullptr;
    if (!RowRecord(row, fetched, record))
        return 0;
    int pairs = 0;
    // The runs are a flat list read two at a time, and an odd value at the end is ignored: five
    // values give two pairs. Pairs are appended without clearing what the vector already holds.
    for (size_t i = 0; i + 1 < record->runs.size(); i += 2, ++pairs)
        runs.push_back(HIGHLIGHTOFFSETDATA{record->runs[i], record->runs[i + 1]});
    return pairs;
}

int ovListCtrlVirtual::DrawItemText(wxDC& dc, const wxString& text, int x, int y)
{
    return DrawTextWithTabs(dc, text, x, y);
}

int ovListCtrlVirtual::GetItemTextWidth(wxDC& dc, const wxString& text, int* width, int)
{
    int w = 0;
    GetTextWidthWithTabs(dc, text, &w);
    // The width is added to, not replaced: with 10 in it and a text of 30 it becomes 40, while the
    // return value is 30.
    if (width)
        *width += w;
    return w;
}

bool ovListCtrlVirtual::IsInfoRow(int row)
{
    OutputRow fetched;
    const OutputRow* record = nullptr;
    // A row that cannot be read also counts as an info row.
    return !RowRecord(row, fetched, record) || record->IsInfoRow();
}

int ovListCtrlVirtual::GetSortItemCount()
{
    // The 64-bit count is capped before the cast, so 3000000000 becomes 2147483647 instead of
    // turning negative.
    return m_view ? static_cast<int>(std::min<std::uint64_t>(m_view->GetCount(), INT32_MAX)) : 0;
}

void ovListCtrlVirtual::PrepareRows(const std::int64_t& first, const std::int64_t& last)
{
    if (!m_view)
        return;
    // Must come first, because the window size tested next shows how this load went. An empty
    // result set also leaves no window, but its item count of 0 keeps it from being taken for a
    // refusal.
    m_view->PrepareRows(first, last);
    // An empty window over items: the store refused the read.
    m_rowsRefused = m_view->GetWindowSize() == 0 && m_view->GetItemCount() > 0;
    m_view->RecountRows();
}

bool ovListCtrlVirtual::IsRowExpanded(const std::int64_t& row)
{
    return m_view && m_view->IsRowExpanded(row);
}

std::int64_t ovListCtrlVirtual::GetRowCount()
{
    return m_view ? static_cast<std::int64_t>(m_view->GetRowCount()) : 0;
}

bool ovListCtrlVirtual::GetItemRow(const std::int64_t& row, OutputRow& out)
{
    return m_view && m_view->GetItemRow(row, out);
}

void ovListCtrlVirtual::ClearSelection()
{
    if (m_view)
        m_view->ClearSelection();
}

void ovListCtrlVirtual::SelectRow(const std::int64_t& row, const bool& extendRange, const bool& keepIfSelected)
{
    if (m_view)
        m_view->SelectRow(row, extendRange, keepIfSelected);
}

void ovListCtrlVirtual::DeselectRow(const std::int64_t& row)
{
    if (m_view)
        m_view->DeselectRow(row);
}

bool ovListCtrlVirtual::IsRowSelected(const std::int64_t& row)
{
    return m_view && m_view->IsRowSelected(row);
}

bool ovListCtrlVirtual::IsSaving() const
{
    return m_store != nullptr && m_store->IsSaving();
}

bool ovListCtrlVirtual::IsBusy()
{
    return m_view && m_view->IsBusy();
}

std::uint64_t ovListCtrlVirtual::GetItemCount()
{
    return m_view ? m_view->GetItemCount() : 0;
}

bool ovListCtrlVirtual::GetCurrentRow(RowCursor& cursor) const
{
    if (!m_view)
        return false;
    // The outcome of GetCursor goes into end, as 1 or 0. The return value tells only that a view
    // exists, so callers have to look at end as well.
    cursor.end = m_view->GetCursor(cursor.position, cursor.line, cursor.isFile) ? 1 : 0;
    return true;
}

bool ovListCtrlVirtual::GetFirstSelected(std::uint64_t& position, RowCursor& cursor)
{
    return m_view && m_view->GetFirstSelected(position, cursor);
}

bool ovListCtrlVirtual::GetNextSelectedItem(std::uint64_t position, std::uint64_t& next, RowCursor& cursor)
{
    return m_view && m_view->GetNextSelectedItem(position, next, cursor);
}

bool ovListCtrlVirtual::GetAnchorCursor(RowCursor& cursor)
{
    return m_view && m_view->GetAnchorCursor(cursor);
}

// Continues from a line as well as a position, where GetNextSelectedItem takes the position alone.
bool ovListCtrlVirtual::GetNextSelected(std::uint64_t position, std::uint64_t line, std::uint64_t& next,
                                        RowCursor& cursor)
{
    return m_view && m_view->GetNextSelected(position, line, next, cursor);
}

std::uint64_t ovListCtrlVirtual::GetSelectionSize() const
{
    return m_view ? m_view->GetSelectionSize() : 0;
}

// Without a view the target is left as it was and is not emptied.
void ovListCtrlVirtual::CopySelection(qor::SelectionSet& target) const
{
    if (m_view)
        m_view->CopySelection(target);
}

void ovListCtrlVirtual::CopyRowMap(RowMap& target) const
{
    if (m_view)
        m_view->CopyRowMap(target);
}

bool ovListCtrlVirtual::RebuildRowMap()
{
    return m_view && m_view->RebuildRowMap();
}

bool ovListCtrlVirtual::HasCurrentRow() const
{
    return m_view && m_view->HasAnchor();
}

bool ovListCtrlVirtual::IsFirstRowCurrent() const
{
    std::uint64_t position = 0;
    return m_view && m_view->GetLastSelectedPosition(position) && position == 0;
}

bool ovListCtrlVirtual::IsLastRowCurrent() const
{
    std::uint64_t position = 0;
    // Adding 1 to the position avoids subtracting from an unsigned count, which would wrap round
    // at 0. With 5 items, position 4 is the last. With nothing selected the answer is false.
    return m_view && m_view->GetLastSelectedPosition(position) && position + 1 == m_view->GetItemCount();
}
