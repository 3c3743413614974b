// The result list while results arrive and after: the refresh timer,
// positioning, clearing, expanding, keys, parent moves and column sorting.

#include <wx/listbase.h>
#include <wx/treebase.h>
#include <wx/utils.h>

#include "config/ovConfig.h"
#include "search/SearchResultDataStore.h"
#include "views/ResultListMenu.h"
#include "views/qortreelistheaderwindow.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovMessageCtrlVirtual.h"
#include "views/ovOutputNotebook.h"

namespace {

// The placeholder path that shows nothing in the preview pane.
const wxString kNoPreview = "Z";

// The slot is a function-local static, built on first use and shared by every list. An empty
// handler means that nothing has replaced the default launch.
ovListCtrlVirtual::OpenHandler& OpenHandlerSlot()
{
    static ovListCtrlVirtual::OpenHandler handler;
    return handler;
}

void OpenResult(const wxString& path, std::uint64_t line, bool folder)
{
    // A handler that is set takes over completely: neither the existence test nor the launch below
    // runs.
    if (OpenHandlerSlot()) {
        OpenHandlerSlot()(path, line, folder);
        return;
    }
    // wxFileExists is false for a directory, so folders pass without the test. The line number is
    // not used by the default launch, only by a handler.
    if (folder || wxFileExists(path))
        wxLaunchDefaultApplication(path);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ovListCtrlVirtual, qorTreeListCtrl)
    EVT_TREE_ITEM_RIGHT_CLICK(wxID_ANY, ovListCtrlVirtual::OnItemRightClick)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, ovListCtrlVirtual::OnItemActivated)
    EVT_LIST_COL_CLICK(wxID_ANY, ovListCtrlVirtual::OnColumnClick)
    EVT_TREE_SEL_CHANGED(wxID_ANY, ovListCtrlVirtual::OnSelectionChanged)
    EVT_TREE_KEY_DOWN(wxID_ANY, ovListCtrlVirtual::OnTreeKeyDown)
    EVT_MENU(ID_RL_TOGGLE_PREVIEW, ovListCtrlVirtual::OnTogglePreview)
    EVT_MENU(ID_RL_SCROLL_OUTPUT, ovListCtrlVirtual::OnToggleScrollOutput)
    EVT_MENU(ID_RL_SAVE_TO_LOCKER, ovListCtrlVirtual::OnSaveToLocker)
    EVT_TIMER(ovListCtrlVirtual::kRefreshTimerId, ovListCtrlVirtual::OnRefreshTimer)
wxEND_EVENT_TABLE()
// clang-format on

void ovListCtrlVirtual::SetOpenHandler(OpenHandler handler)
{
    // Passing an empty handler brings the default launch back.
    OpenHandlerSlot() = std::move(handler);
}

ovFWOutput* ovListCtrlVirtual::FindOutput() const
{
    // Climbs the whole parent chain, so any number of windows may lie between the list and the
    // output. Callers must expect null when no ancestor is one.
    for (wxWindow* window = GetParent(); window != nullptr; window = window->GetParent())
        if (auto* output = dynamic_cast<ovFWOutput*>(window))
            return output;
    return nullptr;
}

ovOutputNotebook* ovListCtrlVirtual::FindNotebook() const
{
    // Looks at the direct parent only, unlike FindOutput, and gives null when that is another kind
    // of window.
    return dynamic_cast<ovOutputNotebook*>(GetParent());
}

void ovListCtrlVirtual::Preview(const wxString& path)
{
    if (ovFWOutput* output = FindOutput())
        output->SetPreviewFile(path);
}

bool ovListCtrlVirtual::ScrollOutput() const
{
    return ovConfig::Get()->GetFWScrollOutput();
}

// The lines of a file follow its own row, counted from 0, so row 7 with line index 2 belongs to
// file row 7 - 2 - 1 = 4. A row that cannot be read is returned unchanged.
int ovListCtrlVirtual::FileRowOf(int row)
{
    OutputRow record;
    if (m_view && m_view->GetRow(row, record) && !record.IsItemRow())
        return row - static_cast<int>(record.lineIndex) - 1;
    return row;
}

void ovListCtrlVirtual::ShowAndSelect(int visibleRow, int selectedRow)
{
    EnsureRowVisible(visibleRow);
    Refresh();
    // Update paints at once instead of at the next idle moment, so the selection is made on a list
    // that is already scrolled and painted.
    Update();
    SelectSingleRow(selectedRow);
}

void ovListCtrlVirtual::StartRefreshTimer()
{
    // No real count reaches this value, so the first tick repaints even if the new search has as
    // many items as the last tick of the old one saw.
    m_lastRefreshCount = UINT64_MAX;
    m_refreshTimer.Start(50);
}

void ovListCtrlVirtual::StopRefreshTimer()
{
    m_refreshTimer.Stop();
    if (!m_store || !m_view)
        return;
    // One last update without the timer's comparison, since items may have come in after the last
    // tick. The cache is dropped so that the final paint reads its rows again.
    m_view->SetItemCount(m_store->GetCount());
    m_view->ResetCache();
    AdjustMyScrollbars();
    Refresh(true);
}

void ovListCtrlVirtual::OnRefreshTimer(wxTimerEvent&)
{
    if (!m_store || !m_view)
        return;
    // The count never waits for the store's locks; rows are read when they
    // are painted, and rows the store refused are painted again next tick.
    const std::uint64_t count = m_store->GetCount();
    // An unchanged count is enough to skip the tick only if the last paint got all its rows.
    if (count == m_lastRefreshCount && !m_rowsRefused)
        return;
    m_lastRefreshCount = count;
    m_view->SetItemCount(count);
    AdjustMyScrollbars();
    Refresh(true);
}

void ovListCtrlVirtual::AutoScroll()
{
    if (!ScrollOutput())
        return;
    Freeze();
    // Signed arithmetic, as the unsigned count would wrap below 2. Ten items give row 8; a single
    // item gives -1, the value Clear leaves behind, so nothing scrolls then.
    const std::int64_t target = static_cast<std::int64_t>(GetItemCount()) - 2;
    // Scrolls only when the target has changed, so between arrivals the user can scroll away
    // without being pulled back.
    if (target != m_lastAutoScrollRow) {
        EnsureRowVisible(static_cast<int>(target));
        m_lastAutoScrollRow = target;
    }
    Thaw();
}

void ovListCtrlVirtual::ShowProgressResults()
{
    if (!m_store || !m_view)
        return;
    const std::uint64_t n = m_store->GetCount();
    if (n == 0)
        return;
    const bool scroll = ScrollOutput();
    wxString preview = kNoPreview;
    SearchResultItem first;
    const bool haveFirst = m_store->GetItem(0, first);
    // Rows are counted as the items plus the lines of the first one: 5 items with 3 lines under
    // the first make 8. When scrolling, row 7 is then the last, and FileRowOf leads from it to a
    // file row.
    const std::uint64_t total = haveFirst ? n + m_store->GetMatchCount(0) : n;
    // A file is previewed only when the list stays at the top; otherwise the placeholder empties
    // the pane.
    if (haveFirst && !scroll)
        preview = first.GetFullPath();
    Preview(preview);
    ShowAndSelect(scroll ? static_cast<int>(total) : 0, scroll ? FileRowOf(static_cast<int>(total) - 1) : 0);
}

void ovListCtrlVirtual::ShowFinishedResults()
{
    if (!m_store || !m_view)
        return;
    const std::uint64_t n = m_store->GetCount();
    if (n == 0)
        return;
    std::uint64_t total = n;
    std::uint64_t expanded = 0;
    SearchResultItem item;
    // With a single item the first and the last are the same, and the test on n keeps its lines
    // from being counted twice.
    if (n > 1 && m_store->GetItem(n - 1, item)) {
        total += m_store->GetMatchCount(n - 1);
        expanded += item.Checked != 0;
    }
    std::uint64_t lines0 = 0;
    const bool haveFirst = m_store->GetItem(0, item);
    if (haveFirst) {
        lines0 = m_store->GetMatchCount(0);
        total += lines0;
        expanded += item.Checked != 0;
    }
    // The view counts items, and lines of its own: the total of rows would
    // make it show items the store does not have.
    m_view->SetItemCount(n);
    const bool scroll = ScrollOutput();
    // The selected row leaves out the last item's lines, because they come below its file row.
    // With 4 items, 3 lines under the first, 2 under the last and the others collapsed, total is
    // 9, while the last file is at row 4 + 3 - 1 = 6.
    ShowAndSelect(scroll ? static_cast<int>(total) : 0, scroll ? FileRowOf(static_cast<int>(n + lines0) - 1) : 0);
    m_view->SetExpandedCount(expanded);
}

void ovListCtrlVirtual::RefreshRows(bool withSelection)
{
    if (!m_store || !m_view)
        return;
    const std::uint64_t n = m_store->GetCount();
    m_view->SetItemCount(n);
    if (!withSelection) {
        // Without a selection change the rows are only invalidated, and on the notebook's target
        // list, which need not be this one. Outside a notebook the list invalidates itself.
        ovOutputNotebook* notebook = FindNotebook();
        (notebook != nullptr ? notebook->GetTargetList() : this)->InvalidateRows(static_cast<int>(n));
        return;
    }
    // The test on n keeps n - 1 from wrapping to a huge position when the store is empty.
    const std::uint64_t last = ScrollOutput() && n > 0 ? n - 1 : 0;
    ShowAndSelect(static_cast<int>(last), static_cast<int>(last));
    SearchResultItem item;
    if (m_store->GetItem(last, item))
        Preview(item.GetFullPath());
}

void ovListCtrlVirtual::Clear()
{
    // The view and the rows are reset before the store is emptied, so the list does not go on
    // holding positions of items that are gone.
    if (m_view)
        m_view->Reset();
    m_resultsPresent = false;
    if (ovFWOutput* output = FindOutput())
        output->ClearPreview();
    ResetRows();
    if (m_store)
        m_store->ClearResults();
    // Both remembered values go back to their starting state, or the next search could skip a
    // scroll or a repaint because its numbers happen to match the old ones.
    m_lastAutoScrollRow = -1;
    m_lastRefreshCount = UINT64_MAX;
}

// Uses m_view without a test, so the caller must have checked it.
void ovListCtrlVirtual::Recount()
{
    m_view->ResetCache();
    AdjustMyScrollbars();
    Refresh();
}

void ovListCtrlVirtual::SetAllExpanded(bool expanded)
{
    if (!m_view)
        return;
    const wxBusyCursor busy;
    const std::uint64_t n = m_view->GetItemCount();
    // Only the items' states change in the loop; the cache, scroll bars and paint follow once at
    // the end, however many items there are.
    for (std::uint64_t position = 0; position < n; ++position) {
        if (expanded)
            m_view->ExpandItem(position);
        else
            m_view->CollapseItem(position);
    }
    Recount();
}

void ovListCtrlVirtual::ExpandAll()
{
    SetAllExpanded(true);
}

void ovListCtrlVirtual::CollapseAll()
{
    SetAllExpanded(false);
}

bool ovListCtrlVirtual::CanExpandAll()
{
    return GetItemCount() > 0 && m_view->CanExpandMore();
}

bool ovListCtrlVirtual::CanCollapseAll()
{
    return GetItemCount() > 0 && m_view->HasExpanded();
}

bool ovListCtrlVirtual::IsAllExpanded()
{
    return GetItemCount() > 0 && m_view->IsAllExpanded();
}

void ovListCtrlVirtual::MoveDownParent()
{
    MoveParent(true);
}

void ovListCtrlVirtual::MoveUpParent()
{
    MoveParent(false);
}

void ovListCtrlVirtual::MoveParent(bool down)
{
    const wxBusyCursor busy;
    std::uint64_t current = 0;
    if (!m_store || !m_view || !m_view->GetLastSelectedPosition(current))
        return;
    // Stops at either end of the list. Comparing current + 1 with the count avoids a subtraction
    // that would wrap at 0.
    if (down ? current + 1 >= m_view->GetItemCount() : current == 0)
        return;
    const std::uint64_t target = down ? current + 1 : current - 1;
    // The rows above the target: one per item, plus the lines of expanded ones.
    std::vector<std::uint64_t> lines;
    std::uint64_t rowOfTarget = 0;
    // These counts are taken before the collapse and expansion below. With 3 lines under an
    // expanded item 0 and item 1 collapsed, target 2 is at row (1 + 3) + (1 + 0) = 5. An item that
    // cannot be read counts as collapsed.
    for (std::uint64_t p = 0; p < target; ++p) {
        SearchResultItem item;
        const std::uint64_t count = m_store->GetItem(p, item) && item.Checked != 0 ? m_store->GetMatchCount(p) : 0;
        lines.push_back(count);
        rowOfTarget += 1 + count;
    }
    SearchResultItem next;
    if (m_store->GetItem(target, next))
        Preview(next.GetFullPath());
    m_view->CollapseItem(current);
    m_view->ExpandItem(target);
    // Moving down, the current item is the last entry of lines. If it is item 1 with 4 lines and
    // item 0 is collapsed, target 2 was counted at row 6 and is now at 2. Moving up, the current
    // item lies below the target and does not shift it.
    if (down && !lines.empty()) {
        // The current item above the target has just been collapsed.
        rowOfTarget -= lines.back();
        lines.back() = 0;
    }
    EnsureRowVisible(static_cast<int>(rowOfTarget));
    Refresh();
    Update();
    m_view->ResetCache();
    // The view counts lines only of expanded items inside its row window.
    const std::uint64_t start = m_view->GetWindowStart();
    std::uint64_t row = rowOfTarget;
    // Takes off the lines of the items before the window: row 12 with a window start of 2 and 3
    // and 4 lines in front becomes 5. The second test keeps the index inside lines when the window
    // starts beyond the target.
    for (std::uint64_t p = 0; p < start && p < lines.size(); ++p)
        row -= lines[p];
    SelectSingleRow(static_cast<int>(row));
}

void ovListCtrlVirtual::OnColumnClick(wxListEvent&)
{
    if (!m_resultsPresent || !m_store || !m_view || m_view->IsBusy())
        return;
    // One sort, by the column that was clicked; its direction is that
    // column's own, whatever position it is shown at.
    const int physical = GetSortColumn();
    if (physical < 0)
        return;
    // Must be set before the store is asked to sort, because OnSortFinished ignores a view that is
    // not busy and would leave the wait cursor on.
    m_view->SetBusy(true);
    wxBeginBusyCursor();
    BeginSort();
    // Even codes sort ascending, odd ones descending: column 3 gives 6 or 7. The initial code 2 is
    // column 1 ascending.
    m_sortCode = 2 * physical + (IsSortDescending(physical) ? 1 : 0);
    // Once accepted, the busy flag, the wait cursor and the sort state stay on until
    // OnSortFinished.
    if (m_store->Sort(m_sortCode))
        return;
    // Refused (the store is closing or still taking rows): no completion
    // will come, so the list must not wait for one.
    m_view->SetBusy(false);
    // Busy cursors are counted, so each begin needs one end, here or in OnSortFinished.
    wxEndBusyCursor();
    CancelSort();
    if (ovOutputNotebook* notebook = FindNotebook())
        notebook->GetMessageList()->AddMessage(
            _("The results cannot be sorted now; try again when they are complete."));
}

void ovListCtrlVirtual::OnSortFinished()
{
    // A call without a sort under way must not end a busy cursor that this list did not begin.
    if (!m_view || !m_view->IsBusy())
        return;
    // The row map and the cache still follow the old order, so they are renewed before the busy
    // state is lifted and the list repaints.
    m_view->RefreshRowMap();
    m_view->ResetCache();
    wxEndBusyCursor();
    m_view->SetBusy(false);
    EndSort();
    Refresh();
}

void ovListCtrlVirtual::OnTreeKeyDown(wxTreeEvent& event)
{
    if (!m_view)
        return;
    const int current = qorTreeListCtrl::GetCurrentRow();
    const int key = event.GetKeyCode();
    // Keys other than up and down keep the current row, which is then previewed and selected
    // again.
    int target = current;
    if (key == WXK_UP || key == WXK_NUMPAD_UP) {
        if (current < 1)
            return;
        target = current - 1;
    } else if (key == WXK_DOWN || key == WXK_NUMPAD_DOWN) {
        if (current >= GetRowCount() - 1)
            return;
        target = current + 1;
    }
    OutputRow record;
    if (!m_view->GetRow(target, record))
        return;
    Preview(record.IsInfoRow() ? kNoPreview : record.item.GetFullPath());
    SelectSingleRow(target);
    // For a line row, its file row is taken out of the selection again: row 9 with line index 2
    // deselects row 6.
    if (!record.IsItemRow())
        DeselectRow(target - record.lineIndex - 1);
    EnsureRowVisible(target);
}

void ovListCtrlVirtual::OnSelectionChanged(wxTreeEvent& event)
{
    OutputRow record;
    if (!m_view || !m_view->GetRow(event.GetInt(), record) || record.IsInfoRow())
        return;
    // A summary row empties the preview, while an info row has already returned above and leaves
    // it as it was.
    Preview(record.IsSummary() ? kNoPreview : record.item.GetFullPath());
}

void ovListCtrlVirtual::OnItemActivated(wxTreeEvent& event)
{
    OutputRow record;
    if (!m_view || !m_view->GetRow(event.GetInt(), record) || record.IsInfoRow() || record.IsSummary())
        return;
    const wxString path = record.item.GetFullPath();
    // A line row opens its file at the number read from the row's own text. Items that are neither
    // local files nor local folders do nothing.
    if (!record.IsItemRow())
        OpenResult(path, ParseLineNumber(record.text), false);
    else if (record.item.Kind == IK_LOCAL_FILE)
        OpenResult(path, 0, false);
    else if (record.item.Kind == IK_LOCAL_FOLDER)
        OpenResult(path, 0, true);
}
