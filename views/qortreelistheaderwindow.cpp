/*
 * Paints the column headers and turns mouse input on them into resizing, reordering and sort
 * clicks. Column data lives in m_model; changes to it are passed on to the owner window, which
 * adjusts its scroll bars and repaints. Mouse positions are converted to logical x by adding the
 * owner's horizontal scroll offset, and painting shifts the device origin back by the same amount.
 * OnMouse drives a small state machine: m_resizing marks a border drag, m_reorderArmed a movement
 * with a button held, and a left release without either is a sort click. The parent must be a
 * qorTreeListCtrl, since it is cast to that type without a check.
 */
#include "views/qortreelistheaderwindow.h"

#include <wx/dcbuffer.h>
#include <wx/listbase.h>
#include <wx/renderer.h>

#include "QORThemes/theme_library.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistmainwindow.h"

namespace {

wxColour ToColour(const qorThemes::Color& c)
{
    return wxColour(c.red, c.green, c.blue);
}

}  // namespace

wxBEGIN_EVENT_TABLE(qorTreeListHeaderWindow, wxWindow)
    EVT_PAINT(qorTreeListHeaderWindow::OnPaint)
    EVT_MOUSE_EVENTS(qorTreeListHeaderWindow::OnMouse)
    EVT_SET_FOCUS(qorTreeListHeaderWindow::OnSetFocus)
wxEND_EVENT_TABLE()

qorTreeListHeaderWindow::qorTreeListHeaderWindow(wxWindow* parent, wxWindowID id, qorTreeListMainWindow* owner,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 const wxString& name)
    : wxWindow(parent, id, pos, size, style, name), ThemableControl(0), m_owner(owner)
{
    // wxAutoBufferedPaintDC requires this style; it also stops the background being erased before
    // each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_currentCursor = wxSTANDARD_CURSOR;
}

bool qorTreeListHeaderWindow::IsColumnShown(int position) const
{
    // An invalid position counts as shown.
    return !m_model.IsValidColumn(position) || m_model.GetColumn(position).shown;
}

void qorTreeListHeaderWindow::AddColumn(const qorTreeListColumnInfo& column)
{
    if (!m_model.AddColumn(column))
        return;
    m_owner->AdjustMyScrollbars();
    m_owner->MarkDirty();
}

void qorTreeListHeaderWindow::SetColumn(int physical, const qorTreeListColumnInfo& column)
{
    if (!m_model.IsValidColumn(physical)) {
        m_model.GetByPhysical(physical);  // reports the bad index
        return;
    }
    // The scroll bars are adjusted only when the model's SetColumn returns true; the owner is
    // marked dirty either way.
    if (m_model.SetColumn(physical, column))
        m_owner->AdjustMyScrollbars();
    m_owner->MarkDirty();
}

void qorTreeListHeaderWindow::SetColumnWidth(int position, int width)
{
    if (!m_model.IsValidColumn(position)) {
        m_model.SetColumnWidth(position, width);  // reports the bad index
        return;
    }
    m_model.SetColumnWidth(position, width);
    m_owner->AdjustMyScrollbars();
    m_owner->MarkDirty();
}

int qorTreeListHeaderWindow::ToLogicalX(int x) const
{
    return x + m_owner->GetViewStartX();
}

void qorTreeListHeaderWindow::RefreshColumn(int position)
{
    if (!m_model.IsValidColumn(position))
        return;
    // Goes back from logical to window coordinates, the reverse of ToLogicalX.
    const int x = m_model.GetColumnStart(position) - m_owner->GetViewStartX();
    RefreshRect(wxRect(x, 0, m_model.GetColumnWidth(position), GetClientSize().y));
}

void qorTreeListHeaderWindow::RefreshAll()
{
    RefreshRect(wxRect(-m_owner->GetViewStartX(), 0, m_model.GetTotalWidth(), GetClientSize().y));
    m_owner->Refresh();
}

void qorTreeListHeaderWindow::SendListEvent(wxEventType type, int x, int y)
{
    // The event is sent in the parent control's name and handled before this method returns, so
    // callers must have their state ready first. The y value is measured from the header's lower
    // edge: y = 5 in a header 20 high becomes -15. The column is sent as a physical index, taken
    // from m_resizedColumn.
    wxWindow* control = GetParent();
    wxListEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.m_pointDrag = wxPoint(x, y - GetSize().y);
    event.m_col = m_model.GetPhysical(m_resizedColumn);
    control->GetEventHandler()->ProcessEvent(event);
}

void qorTreeListHeaderWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintHeader(dc);
}

void qorTreeListHeaderWindow::PaintHeader(wxDC& dc)
{
    const int offset = m_owner->GetViewStartX();
    dc.SetDeviceOrigin(-offset, 0);
    const wxSize client = GetClientSize();
    // The right edge of the visible part in logical pixels: a client width of 200 scrolled by 50
    // gives 250. Columns starting at or beyond it are not drawn.
    const int right = client.x + offset;
    dc.SetBackgroundMode(wxTRANSPARENT);
    auto* control = static_cast<qorTreeListCtrl*>(GetParent());
    const bool showSort =
        m_model.GetSortPosition() >= 0 && control->GetSortItemCount() > 0 && !m_sortBusy;
    int x = 0;
    for (int p = 0; p < m_model.GetColumnCount() && x < right; ++p) {
        const qorTreeListColumnInfo& column = m_model.GetColumn(p);
        if (!column.shown)
            continue;
        int arrow = wxHDR_SORT_ICON_NONE;
        if (showSort && p == m_model.GetSortPosition())
            arrow = m_model.GetSortDescending(p) ? wxHDR_SORT_ICON_DOWN : wxHDR_SORT_ICON_UP;
        const int flags = p == m_hotColumn ? int(wxCONTROL_CURRENT) : 0;
        DrawHeaderButton(dc, wxRect(x, 0, column.width, client.y), flags, arrow, column.text, column.flag);
        x += column.width;
    }
    // Fills the space after the last column with an empty button, as nothing else paints the
    // background there.
    if (x < right)
        DrawHeaderButton(dc, wxRect(x, 0, right - x, client.y), 0, wxHDR_SORT_ICON_NONE, wxString(), 0);
    if (m_resizing) {
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(m_currentX, 0, m_currentX, client.y);
    }
    dc.SetDeviceOrigin(0, 0);
}

void qorTreeListHeaderWindow::DrawHeaderButton(wxDC& dc, const wxRect& rect, int flags, int sortArrow,
                                               const wxString& label, int alignment)
{
    wxHeaderButtonParams params;
    params.m_labelText = label;
    params.m_labelAlignment = alignment;
    params.m_labelFont = GetFont();
    // With the system theme the renderer draws the whole button. Otherwise the gradient and side
    // borders are drawn here and the renderer adds just the label and arrow, which must come last
    // or the gradient would cover them.
    const bool system = qorThemes::IsSystemColorThemeActive();
    params.m_labelColour = system ? *wxBLACK : ToColour(m_property.text);
    params.m_selectionColour = *wxRED;
    const auto arrow = static_cast<wxHeaderSortIconType>(sortArrow);
    if (system) {
        wxRendererNative::Get().DrawHeaderButton(this, dc, rect, flags, arrow, &params);
        return;
    }
    qorThemes::Color start = m_property.background.start;
    qorThemes::Color finish = m_property.background.finish;
    if (flags & wxCONTROL_CURRENT) {
        // The button under the pointer is lightened on dark backgrounds and darkened on others, so
        // it stands out on both.
        const float factor = m_property.background.GetMidColor().GetBrightness() < 70 ? 1.2f : 0.8f;
        start.Scale(factor);
        finish.Scale(factor);
    }
    dc.GradientFillLinear(rect, ToColour(start), ToColour(finish), wxUP);
    dc.SetPen(wxPen(ToColour(m_property.border), 1));
    dc.DrawLine(rect.x, rect.y, rect.x, rect.y + rect.height - 1);
    dc.DrawLine(rect.GetRight(), rect.y, rect.GetRight(), rect.y + rect.height - 1);
    wxRendererNative::Get().DrawHeaderButtonContents(this, dc, rect, flags, arrow, &params);
}

void qorTreeListHeaderWindow::OnMouse(wxMouseEvent& event)
{
    // Input is dropped here without Skip, so it changes no drag or sort state while sorting or
    // blocked.
    if (m_sortBusy || m_mouseBlocked)
        return;
    const int x = ToLogicalX(event.GetX());
    const bool anyButton = event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown();
    if (event.Moving() || event.Dragging()) {
        // Arms on the first movement with a button held and keeps the column under the pointer at
        // that moment as the source; later movements don't replace it.
        if (anyButton && !m_reorderArmed) {
            m_reorderSource = m_model.GetColumnAtX(x);
            m_reorderArmed = true;
        }
        if (!anyButton && !m_resizing)
            UpdateHotColumn(m_model.GetColumnAtX(x));
    } else if (event.Leaving()) {
        UpdateHotColumn(-1);
    }
    // Returning here keeps m_resizedColumn and m_minX as they were at the press. The border search
    // below would replace them as the pointer moves.
    if (m_resizing) {
        HandleResizeDrag(event, x);
        return;
    }
    const qorTreeListColumnModel::BorderHit hit = m_model.FindBorder(x);
    m_resizedColumn = hit.position;
    m_minX = hit.minX;
    if (event.LeftDown() && hit.onBorder) {
        m_resizing = true;
        // Capturing the mouse lets the drag go on, and the release arrive, outside the header.
        CaptureMouse();
        m_currentX = x;
        m_owner->SetResizeLineX(m_currentX);
        Refresh();
        SendListEvent(wxEVT_LIST_COL_BEGIN_DRAG, event.GetX(), event.GetY());
        return;
    }
    if (event.Moving())
        UpdateCursor(hit.onBorder);
    if (event.LeftUp())
        HandleLeftUp(event.GetPosition(), x, hit);
}

void qorTreeListHeaderWindow::HandleResizeDrag(wxMouseEvent& event, int x)
{
    SendListEvent(wxEVT_LIST_COL_DRAGGING, event.GetX(), event.GetY());
    if (event.ButtonUp()) {
        m_resizing = false;
        // The drag's own movements have armed reordering in OnMouse; left set, it would make the
        // next plain click move a column instead of sorting.
        m_reorderArmed = false;
        if (HasCapture())
            ReleaseMouse();
        m_owner->SetResizeLineX(-1);
        // The width comes from the last clamped position, not from the release point: with m_minX
        // at 120 and m_currentX at 200 the column becomes 80 wide.
        SetColumnWidth(m_resizedColumn, m_currentX - m_minX);
        Refresh();
        SendListEvent(wxEVT_LIST_COL_END_DRAG, event.GetX(), event.GetY());
        return;
    }
    // Stores the clamped x, so the line drawn in the header and the one given to the owner agree
    // with the width set at release.
    m_currentX = qorTreeListColumnModel::ClampResizeX(m_minX, x);
    m_owner->SetResizeLineX(m_currentX);
    Refresh();
}

void qorTreeListHeaderWindow::HandleLeftUp(const wxPoint& pointer, int x,
                                           const qorTreeListColumnModel::BorderHit& hit)
{
    auto* control = static_cast<qorTreeListCtrl*>(GetParent());
    if (!m_reorderArmed) {
        // A click right of the last column has no column to sort by.
        const int position = m_model.GetColumnAtX(x);
        if (control->GetSortItemCount() < 1 || position < 0)
            return;
        // The sort position is set before the click event so that its handler can already read the
        // new sort column. The rows are refreshed after the handler returns.
        m_model.SetSortPosition(position);
        RefreshRect(wxRect(0, 0, m_model.GetTotalWidth(), GetClientSize().y));
        SendListEvent(wxEVT_LIST_COL_CLICK, pointer.x, pointer.y);
        m_owner->Refresh();
        return;
    }
    if (hit.onBorder)
        return;
    m_model.MoveColumn(m_reorderSource, m_model.GetColumnAtX(x));
    RefreshAll();
    m_reorderArmed = false;
}

void qorTreeListHeaderWindow::UpdateHotColumn(int column)
{
    // Avoids repainting on each movement inside one column. Otherwise both the old and new columns
    // are invalidated, to clear one highlight and draw the other.
    if (column == m_hotColumn)
        return;
    RefreshColumn(m_hotColumn);
    RefreshColumn(column);
    m_hotColumn = column;
}

void qorTreeListHeaderWindow::UpdateCursor(bool onBorder)
{
    // Cursors are compared by address, so SetCursor is called just when the pointer enters or
    // leaves a border zone.
    const wxCursor* wanted = onBorder ? &m_resizeCursor : wxSTANDARD_CURSOR;
    if (m_currentCursor == wanted)
        return;
    m_currentCursor = wanted;
    SetCursor(*wanted);
}

void qorTreeListHeaderWindow::OnSetFocus(wxFocusEvent&)
{
    // Focus is handed straight to the row window, so clicking the header does not keep keyboard
    // input there.
    m_owner->SetFocus();
}
