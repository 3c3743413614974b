// Mouse, keys and focus of the tree-list control's item window: row hits,
// expanding, selection requests to the owner, tooltips and tree events.

#include <wx/dcclient.h>
#include <wx/time.h>
#include <wx/tooltip.h>

#include "QORThemes/dpiscale.h"
#include "config/ovConfig.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistitem.h"
#include "views/qortreelistmainwindow.h"

// Turns mouse, key and focus events into row hits, requests to the owner and tree events. Apart
// from the wheel, a mouse event is offered to the owner's handlers first; if they leave it,
// HitTest finds the row, the tooltip is brought up to date, and the permissions decide whether the
// event may toggle, select or activate. Selecting and expanding are asked of the owner by row
// number, while this window keeps the current row and column, the focus flag and the tooltip time.
// SendEvent is the common way out for tree events.
bool qorTreeListMainWindow::UseNameSearchHitRule() const
{
    return ovConfig::Get()->GetFWSearchCriteria() == 1;
}

// Tests in logical coordinates: the horizontal offset is in pixels, the vertical one in rows. With
// first row 100, line height 20 and point.y 45, y is 2045. The name rule leaves flags and column
// as the caller passed them, so callers must zero flags first, and OnMouse's m_currentColumn then
// keeps its earlier value.
std::int64_t qorTreeListMainWindow::HitTest(const wxPoint& point, int& flags, int& column)
{
    const qorTreeList::HitGeometry geometry = GetHitGeometry();
    const int x = point.x + m_xOffset;
    const std::int64_t y = m_firstRow * m_lineHeight + point.y;
    bool onButton = false;
    std::int64_t row;
    if (UseNameSearchHitRule()) {
        row = qorTreeList::HitTestNameRule(x, y, m_owner->GetRowCount(), geometry, onButton);
    } else {
        flags = 0;
        const qorTreeListColumnModel& columns = m_owner->GetHeaderWindow()->GetModel();
        column = x > geometry.totalWidth ? -1 : columns.GetColumnAtX(x);
        std::int64_t itemPosition = 0;
        row = qorTreeList::HitTestContentRule(
            x, y, geometry, columns.GetColumnStart(m_mainColumn),
            [&](std::int64_t r) { return r >= 0 && m_owner->IsItemRow(static_cast<int>(r), &itemPosition); },
            onButton);
    }
    if (onButton)
        flags |= wxTREE_HITTEST_ONITEMBUTTON;
    return row;
}

// Row -1 means no current row and repaints nothing. The previous row is not repainted here;
// OnMouse calls SelectRowBy first, which refreshes the whole window.
void qorTreeListMainWindow::SetCurrentRow(int row)
{
    const int previous = m_currentRow;
    m_currentRow = row;
    if (row != -1 && row != previous)
        RefreshRow(row);
}

void qorTreeListMainWindow::RefreshRow(int row)
{
    if (m_dirty)
        return;
    // Client y of the row: row 12 with first row 10 and line height 20 gives 40. The subtraction
    // is 64-bit, and the range check below must come before the cast to int.
    const std::int64_t top = (row - m_firstRow) * m_lineHeight;
    if (top < -m_lineHeight || top > GetClientSize().y)
        return;
    RefreshRect(wxRect(0, static_cast<int>(top), GetVirtualSize().x, m_lineHeight));
}

// Clears before it looks at the toggle, so the toggle test sees the selection as ClearSelection
// left it.
bool qorTreeListMainWindow::SelectRowBy(int row, bool unselectOthers, bool extendRange, bool toggle, bool rightClick)
{
    if (unselectOthers)
        m_owner->ClearSelection();
    if (toggle && m_owner->IsRowSelected(row))
        m_owner->DeselectRow(row);
    else
        m_owner->SelectRow(row, extendRange, rightClick);
    Refresh();
    return true;
}

void qorTreeListMainWindow::ToggleRow(const int& row)
{
    if (m_owner->IsRowExpanded(row))
        m_owner->CollapseRow(row);
    else
        m_owner->ExpandRow(row);
    AdjustMyScrollbars();
    Refresh();
}

// Without an event, a local one carrying the current column is sent. wxEVT_NULL keeps the type of
// a passed event, and a null item keeps its item, which lets SelectItem reuse one event for two
// notifications. The result is true when a handler processed the event without skipping it.
bool qorTreeListMainWindow::SendEvent(wxEventType type, qorTreeListItem* item, wxTreeEvent* event)
{
    wxTreeEvent own(type, m_owner->GetId());
    if (!event) {
        own.SetInt(m_currentColumn);
        event = &own;
    }
    if (type != wxEVT_NULL)
        event->SetEventType(type);
    event->SetEventObject(m_owner);
    event->SetId(m_owner->GetId());
    if (item)
        event->SetItem(wxTreeItemId(item));
    return m_owner->GetEventHandler()->ProcessEvent(*event);
}

// Borrows the first slot of the paint's row cache, growing it only when empty. The record is reset
// because the slot may still hold another row. The cache is live just around ShowTooltipFor, so
// that the owner's cell text can come from this record; keeping that method separate means its
// early returns still end up clearing the flag.
void qorTreeListMainWindow::UpdateTooltip(std::int64_t row, const wxPoint& logical)
{
    if (m_cache.empty())
        m_cache.resize(1);
    OutputRow& record = m_cache.front();
    record = OutputRow();
    if (!m_owner->GetRow(row, record))
        return;
    m_cacheFirst = row;
    m_cacheCount = 1;
    m_cacheLive = true;
    ShowTooltipFor(row, record, logical);
    m_cacheLive = false;
}

// Sets a tooltip only for text that is cut off: with 80 pixels of room, a text 95 wide gets one
// and a text 80 wide removes it. GetColumnAtX gives a display position, which must be mapped to
// the physical column before the owner is asked for text.
void qorTreeListMainWindow::ShowTooltipFor(std::int64_t row, const OutputRow& record, const wxPoint& logical)
{
    const int scale = qorThemes::GetDpiScalePercent();
    const qorTreeListColumnModel& columns = m_owner->GetHeaderWindow()->GetModel();
    wxString text;
    int room;
    if (record.IsItemRow()) {
        const int position = columns.GetColumnAtX(logical.x);
        if (position < 0)
            return;
        text = m_owner->OnGetItemText(static_cast<int>(row), columns.GetPhysical(position));
        const bool hasButtons = HasFlag(wxTR_HAS_BUTTONS) || HasFlag(wxTR_TWIST_BUTTONS);
        room = columns.GetColumnWidth(position) -
               qorTreeList::CellTooltipMargin(scale, position == m_mainColumn, hasButtons, m_button);
    } else {
        text = qorTreeList::LineTooltipText(record.text);
        room = qorTreeList::LineTooltipRoom(scale, columns.GetTotalWidth());
    }
    const wxToolTip* current = GetToolTip();
    const long now = wxGetLocalTime();
    if (!qorTreeList::TooltipMayChange(text, current ? current->GetTip() : wxString(), now, m_tooltipTime))
        return;
    // The time is stamped even when the tooltip is then removed, so it marks the last decision,
    // not the last tooltip shown.
    m_tooltipTime = now;
    wxClientDC dc(this);
    dc.SetFont(m_normalFont);
    if (room < dc.GetTextExtent(text).x)
        SetToolTip(text);
    else
        UnsetToolTip();
}

void qorTreeListMainWindow::OnMouse(wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        OnWheel(event);
        return;
    }
    if (m_owner->GetEventHandler()->ProcessEvent(event))
        return;
    // Handlers of the owner may have skipped the event; from here passOn alone decides whether it
    // goes further. An event outside the rows returns below unskipped.
    event.Skip(false);
    int flags = 0;
    const std::int64_t row = HitTest(event.GetPosition(), flags, m_currentColumn);
    const std::int64_t rowCount = m_owner->GetRowCount();
    if (row < 0 || row >= rowCount)
        return;
    const bool onButton = (flags & wxTREE_HITTEST_ONITEMBUTTON) != 0;
    const bool dragging = event.Dragging();
    qorTreeList::MousePermissions may =
        qorTreeList::MousePermissionsFor(dragging, onButton, event.LeftDown(), event.RightDown());
    bool passOn = true;
    if (event.LeftDown() || event.MiddleDown() || event.RightDown())
        SetFocus();
    UpdateTooltip(row, wxPoint(event.GetX() + m_xOffset, event.GetY()));
    const int r = static_cast<int>(row);
    // The events name no tree item. Their int is the row for selection change, right click and
    // activation, but the column for middle click and menu.
    const auto sendAt = [&](wxEventType type, int value) {
        wxTreeEvent tree(type, m_owner->GetId());
        tree.SetPoint(event.GetPosition());
        tree.SetInt(value);
        SendEvent(type, nullptr, &tree);
    };
    if (may.mayClick) {
        if (event.LeftDown() && onButton) {
            passOn = false;
            ToggleRow(r);
            m_owner->ClearSelection();
        }
        if (may.maySelect) {
            passOn = false;
            const bool modifier = event.ControlDown() || event.ShiftDown();
            // Without wxTR_MULTIPLE each selecting click clears the others. With it, a plain left
            // click clears them, while Ctrl, Shift or a right press keeps them.
            const bool unselectOthers = !HasFlag(wxTR_MULTIPLE) || !(modifier || event.RightDown());
            SelectRowBy(r, unselectOthers, event.ShiftDown(), event.ControlDown(), event.RightDown());
            SetCurrentRow(r);
        }
        if (event.LeftDown() && !onButton) {
            passOn = false;
            sendAt(wxEVT_TREE_SEL_CHANGED, r);
        } else if (event.MiddleDown()) {
            passOn = false;
            sendAt(wxEVT_TREE_ITEM_MIDDLE_CLICK, m_currentColumn);
        } else if (event.RightDown()) {
            passOn = false;
            sendAt(wxEVT_TREE_ITEM_RIGHT_CLICK, r);
        } else if (event.RightUp()) {
            // Unlike the presses, the release leaves passOn set, so default handling still follows
            // the menu event.
            sendAt(wxEVT_TREE_ITEM_MENU, m_currentColumn);
        }
    }
    if (event.LeftDClick() && may.mayDoubleClick)
        sendAt(wxEVT_TREE_ITEM_ACTIVATED, r);
    if (passOn)
        event.Skip();
}

// Only up and down are taken, and only with a current row; other keys are skipped on. The current
// row does not move here: the owner's handlers get the key code as the event's int and act on it.
void qorTreeListMainWindow::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool upOrDown =
        key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
    if (m_currentRow < 0 || m_currentRow > m_owner->GetRowCount() || !upOrDown) {
        event.Skip();
        return;
    }
    wxTreeEvent tree(wxEVT_TREE_KEY_DOWN, m_owner->GetId());
    tree.SetKeyEvent(event);
    tree.SetInt(key);
    SendEvent(wxEVT_TREE_KEY_DOWN, nullptr, &tree);
}

// Skipping lets the window's own focus handling run as well; the kill-focus handler does the same.
void qorTreeListMainWindow::OnSetFocus(wxFocusEvent& event)
{
    m_hasFocus = true;
    event.Skip();
}

void qorTreeListMainWindow::OnKillFocus(wxFocusEvent& event)
{
    m_hasFocus = false;
    event.Skip();
}
