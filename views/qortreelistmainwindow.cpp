/*
 * Scrolls and paints the virtual rows, asking the control for the row count, texts and selection
 * and fetching only the rows that fit the window. Scroll and wheel input ends in ScrollToRow() or
 * ScrollToX(), which clamp the target and request a repaint. Size changes and ResetRows() only set
 * m_dirty, and OnIdle() then updates the scrollbars. Painting runs from OnPaint() through
 * PaintRows() to PaintVisibleRows(), which loads each row into a cache that can be read only while
 * that loop runs. The vertical position is a row index, the horizontal one a pixel offset.
 */
#include "views/qortreelistmainwindow.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistitem.h"

using qorTreeList::Scaled;

namespace {

wxColour ToColour(const qorThemes::Color& c)
{
    return wxColour(c.red, c.green, c.blue);
}

wxColour SystemColour(wxSystemColour index)
{
    return wxSystemSettings::GetColour(index);
}

}  // namespace

// The colours of one paint, from the desktop or the current theme.
struct qorTreeListMainWindow::Colours {
    // True for desktop colours, false for those of the theme.
    bool system = true;
    wxColour background;        // the cleared window
    wxColour itemBackground;    // item rows
    wxColour lineBackground;    // line rows
    wxColour text;
    wxColour selectedText;
    wxColour infoText;
    wxColour infoBackground;
    // The first pen draws the lines around item rows and above selected line rows, the second
    // those of other line rows.
    wxPen rowLine1;
    wxPen rowLine2;
    wxPen connector;
    wxBrush hitBrush;
    wxColour hitText;
};

wxBEGIN_EVENT_TABLE(qorTreeListMainWindow, qorThemes::qorPanel)
    EVT_SCROLLWIN(qorTreeListMainWindow::OnScroll)
    EVT_MOUSE_EVENTS(qorTreeListMainWindow::OnMouse)
wxEND_EVENT_TABLE()

qorTreeListMainWindow::qorTreeListMainWindow(qorTreeListCtrl* owner, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxValidator& validator,
                                             const wxString& name)
    : m_owner(owner),
      m_lineHeight(Scaled(10, qorThemes::GetDpiScalePercent())),
      m_indent(Scaled(16, qorThemes::GetDpiScalePercent())),
      m_button(qorTreeList::ButtonMetricsFor(qorThemes::GetDpiScalePercent())),
      m_highlightBrush(SystemColour(wxSYS_COLOUR_HIGHLIGHT)),
      m_unfocusedHighlightBrush(SystemColour(wxSYS_COLOUR_BTNSHADOW)),
      m_normalFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
    m_boldFont = m_normalFont.Bold();
    // Both scrollbar styles are forced on, because the window drives the native bars itself
    // through SetScrollbar().
    long panelStyle = style | wxHSCROLL | wxVSCROLL;
    if (style & wxALWAYS_SHOW_SB)
        panelStyle |= wxALWAYS_SHOW_SB;
    // wxAutoBufferedPaintDC in OnPaint() requires this style. The background is then not erased
    // beforehand, so PaintRows() has to clear the whole surface.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(owner, id, pos, size, panelStyle, name);
    SetValidator(validator);
    // Calling the base version skips the Refresh() that this class's own override adds.
    wxPanel::SetBackgroundColour(SystemColour(wxSYS_COLOUR_LISTBOX));
    SetFont(m_normalFont);

    Bind(wxEVT_PAINT, &qorTreeListMainWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &qorTreeListMainWindow::OnEraseBackground, this);
    Bind(wxEVT_IDLE, &qorTreeListMainWindow::OnIdle, this);
    Bind(wxEVT_SIZE, &qorTreeListMainWindow::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &qorTreeListMainWindow::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &qorTreeListMainWindow::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &qorTreeListMainWindow::OnKillFocus, this);
}

qorTreeListMainWindow::~qorTreeListMainWindow()
{
    if (!m_root)
        return;
    // The children go first, because a node's destructor asserts that its child list is empty. The
    // delete event follows while the root still exists, so a handler can still read it.
    DeleteChildren(m_root);
    SendEvent(wxEVT_TREE_DELETE_ITEM, m_root);
    delete m_root;
}

bool qorTreeListMainWindow::SetBackgroundColour(const wxColour& colour)
{
    // The base returns false when the colour did not change, and then no repaint is needed.
    if (!wxPanel::SetBackgroundColour(colour))
        return false;
    Refresh();
    return true;
}

qorTreeList::HitGeometry qorTreeListMainWindow::GetHitGeometry() const
{
    // Built afresh on each call, so a column resized since the last call is already counted in the
    // total width.
    qorTreeList::HitGeometry geometry;
    geometry.scale = qorThemes::GetDpiScalePercent();
    geometry.lineHeight = m_lineHeight;
    geometry.button = m_button;
    geometry.totalWidth = m_owner->GetHeaderWindow()->GetTotalWidth();
    return geometry;
}

// Scrolling ---------------------------------------------------------------

void qorTreeListMainWindow::UpdateScrollbars()
{
    const wxSize client = GetClientSize();
    // Counts whole rows only: a client height of 205 with rows of 20 gives a page of 10.
    const qorTreeList::RowScroll scroll(m_owner->GetRowCount(), client.y / m_lineHeight);
    // The row count may have shrunk since the last scroll, so the first row is brought back into
    // range before it is handed to the scrollbar.
    m_firstRow = scroll.Clamp(m_firstRow);
    SetScrollbar(wxVERTICAL, scroll.PositionOf(m_firstRow), scroll.Thumb(), scroll.Range());
    const int width = m_owner->GetHeaderWindow()->GetTotalWidth() + 2;
    if (width < client.x)
        m_xOffset = 0;
    // Keeps the offset between 0 and the hidden width. A header of 300 gives a width of 302, so in
    // a client area of 200 the largest offset is 102; when everything fits it is 0.
    m_xOffset = std::clamp(m_xOffset, 0, std::max(width - client.x, 0));
    SetScrollbar(wxHORIZONTAL, m_xOffset, client.x, width);
}

void qorTreeListMainWindow::AdjustMyScrollbars()
{
    if (!m_root) {
        m_firstRow = 0;
        m_xOffset = 0;
        // A range of 0 hides the scrollbar.
        SetScrollbar(wxVERTICAL, 0, 0, 0);
        SetScrollbar(wxHORIZONTAL, 0, 0, 0);
        return;
    }
    UpdateScrollbars();
    Refresh();
}

// Accepts any row index, even a negative one, and clamps it. If the clamped row is already the
// first one nothing is repainted, so scrolling on at either end costs no paint. The row index has
// 64 bits while a scrollbar position is an int, hence the conversion through PositionOf().
void qorTreeListMainWindow::ScrollToRow(std::int64_t firstRow)
{
    const qorTreeList::RowScroll scroll(m_owner->GetRowCount(), GetClientSize().y / m_lineHeight);
    const std::int64_t first = scroll.Clamp(firstRow);
    if (first == m_firstRow)
        return;
    m_firstRow = first;
    SetScrollPos(wxVERTICAL, scroll.PositionOf(first));
    m_owner->Refresh();
}

void qorTreeListMainWindow::ScrollToX(int x)
{
    const int width = m_owner->GetHeaderWindow()->GetTotalWidth() + 2;
    x = std::clamp(x, 0, std::max(width - GetClientSize().x, 0));
    if (x == m_xOffset)
        return;
    m_xOffset = x;
    SetScrollPos(wxHORIZONTAL, x);
    Refresh();
    m_owner->GetHeaderWindow()->Refresh();
    // Paints the header at once instead of at the next pass of the event loop, so the titles keep
    // step with the cells during a scroll.
    m_owner->GetHeaderWindow()->Update();
}

void qorTreeListMainWindow::EnsureRowVisible(std::int64_t row)
{
    // The height goes in as pixels, not rows, and ScrollToRow() clamps the answer.
    ScrollToRow(qorTreeList::EnsureVisibleFirstRow(row, m_firstRow, GetClientSize().y, m_lineHeight));
}

// Meant for a changed set of rows: the selection and the current row are indexes into the old set,
// so both are dropped. The first visible row is kept here and clamped at the next idle pass.
void qorTreeListMainWindow::ResetRows()
{
    m_owner->ClearSelection();
    m_currentRow = -1;
    m_dirty = true;
}

void qorTreeListMainWindow::OnScroll(wxScrollWinEvent& event)
{
    // The control's handlers see the event first; if one of them processes it, this window does
    // not scroll.
    if (m_owner->GetEventHandler()->ProcessEvent(event))
        return;
    // Clears a skip flag that the control's handlers may have left on the event, so that default
    // handling does not act on it as well.
    event.Skip(false);
    const wxEventType type = event.GetEventType();
    if (event.GetOrientation() == wxHORIZONTAL) {
        // A page keeps 10 pixels of the old view: a client width of 200 moves by 190. The lower
        // bound keeps a very narrow window moving.
        const int page = std::max(GetClientSize().x - 10, 10);
        // The target may leave the valid range, such as -10 for a line up at the left edge;
        // ScrollToX() clamps it. Thumb events take the last branch and use the position as it is.
        int x = m_xOffset;
        if (type == wxEVT_SCROLLWIN_TOP)
            x = 0;
        else if (type == wxEVT_SCROLLWIN_BOTTOM)
            x = m_owner->GetHeaderWindow()->GetTotalWidth();
        else if (type == wxEVT_SCROLLWIN_LINEUP)
            x -= 10;
        else if (type == wxEVT_SCROLLWIN_LINEDOWN)
            x += 10;
        else if (type == wxEVT_SCROLLWIN_PAGEUP)
            x -= page;
        else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
            x += page;
        else
            x = event.GetPosition();
        ScrollToX(x);
        return;
    }
    // A page keeps one row of the old view, so 10 visible rows move by 9, and a window lower than
    // two rows still moves by 1.
    const int page = std::max(GetClientSize().y / m_lineHeight - 1, 1);
    const qorTreeList::RowScroll scroll(m_owner->GetRowCount(), GetClientSize().y / m_lineHeight);
    // As above, out-of-range targets are left to the clamp. Thumb events go through RowAt(), which
    // turns the scrollbar position back into a row.
    std::int64_t first = m_firstRow;
    if (type == wxEVT_SCROLLWIN_TOP)
        first = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        first = scroll.MaxFirstRow();
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        --first;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ++first;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        first -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        first += page;
    else
        first = scroll.RowAt(event.GetPosition());
    ScrollToRow(first);
}

void qorTreeListMainWindow::OnWheel(wxMouseEvent& event)
{
    // A zero delta would divide by zero below. Such events and horizontal wheel turns are passed
    // on.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0) {
        event.Skip();
        return;
    }
    // A rotation of 240 with a delta of 120 and 3 lines per action gives 6 steps. Positive
    // rotation is away from the user, so the steps are subtracted and the view moves up.
    const int steps = event.GetWheelRotation() / event.GetWheelDelta() * event.GetLinesPerAction();
    ScrollToRow(m_firstRow - steps);
}

void qorTreeListMainWindow::OnSize(wxSizeEvent& event)
{
    // The extra row covers one that is only partly visible at the bottom: a height of 205 with
    // rows of 20 gives 11.
    m_rowsPerPage = GetSize().y / m_lineHeight + 1;
    // Leaves the scrollbars to OnIdle(), so a burst of size events costs one update.
    m_dirty = true;
    event.Skip();
}

void qorTreeListMainWindow::OnIdle(wxIdleEvent& event)
{
    if (m_dirty) {
        // Cleared before the work, so that a change made during the update sets it again and gets
        // its own idle pass.
        m_dirty = false;
        AdjustMyScrollbars();
        Refresh();
    }
    event.Skip();
}

// Painting ----------------------------------------------------------------

void qorTreeListMainWindow::SetResizeLineX(int x)
{
    // A negative x removes the line. The position is stored in unscrolled pixels, while
    // RefreshRect() wants window pixels, so the scroll offset is subtracted. The old strip is
    // invalidated before the new one: for x 100 and offset 30 it covers 68 to 72, enough for the
    // pen of width 2.
    const int height = GetClientSize().y;
    if (m_resizeLineX >= 0)
        RefreshRect(wxRect(m_resizeLineX - m_xOffset - 2, 0, 5, height));
    m_resizeLineX = x;
    if (x >= 0)
        RefreshRect(wxRect(x - m_xOffset - 2, 0, 5, height));
}

void qorTreeListMainWindow::ComputeColours(Colours& colours) const
{
    colours.system = qorThemes::IsSystemColorThemeActive();
    qorThemes::Theme* theme = qorThemes::ThemeLibrary::Get() ? qorThemes::ThemeLibrary::Get()->GetCurrentTheme()
                                                              : nullptr;
    // Chosen before the branch below, so a theme's match background applies even with desktop
    // colours. Yellow stands in when there is no library or current theme.
    colours.hitBrush = theme ? wxBrush(ToColour(theme->windowColors.matchedStringText.background)) : wxBrush(*wxYELLOW);
    if (colours.system) {
        colours.background = *wxWHITE;
        colours.itemBackground = SystemColour(wxSYS_COLOUR_3DLIGHT);
        colours.lineBackground = SystemColour(wxSYS_COLOUR_BTNFACE);
        colours.text = *wxBLACK;
        colours.selectedText = SystemColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        colours.infoText = wxColour(127, 124, 193);
        colours.infoBackground = wxColour(217, 217, 255);
        colours.rowLine1 = wxPen(wxColour(215, 215, 215));
        colours.rowLine2 = wxPen(wxColour(245, 245, 245));
        colours.connector = wxPen(wxColour(64, 64, 64));
        colours.hitText = *wxBLACK;
        return;
    }
    const qorThemes::ThemePropertyListCtrl& list = m_owner->GetListProperty();
    // A theme gives one background to the window, the item rows and the line rows; only desktop
    // colours tell them apart.
    colours.background = colours.itemBackground = colours.lineBackground = ToColour(list.background);
    colours.text = ToColour(list.text);
    colours.selectedText = ToColour(list.highlightText);
    colours.infoBackground = ToColour(list.background);
    colours.infoText = ToColour(list.background.Blend(list.text, 128));
    colours.rowLine1 = colours.rowLine2 = colours.connector = wxPen(ToColour(list.text));
    colours.hitText = theme ? ToColour(theme->windowColors.matchedStringText.foreground) : *wxBLACK;
}

void qorTreeListMainWindow::OnPaint(wxPaintEvent& event)
{
    if (!m_owner) {
        event.Skip();
        return;
    }
    wxAutoBufferedPaintDC dc(this);
    // Kept for IsExposed(), which lets the row loop skip rows that need no drawing.
    m_updateRegion = GetUpdateRegion();
    PaintRows(dc);
    // An empty region means no restriction, so a call of PaintRows() outside a paint event draws
    // every visible row.
    m_updateRegion.Clear();
}

void qorTreeListMainWindow::PaintRows(wxDC& dc)
{
    Colours colours;
    ComputeColours(colours);
    if (colours.system) {
        // The brushes are renewed on each paint, so a change of theme or desktop colours needs no
        // separate update here.
        m_highlightBrush = wxBrush(SystemColour(wxSYS_COLOUR_HIGHLIGHT));
        m_unfocusedHighlightBrush = wxBrush(SystemColour(wxSYS_COLOUR_BTNSHADOW));
    } else {
        const qorThemes::ThemePropertyListCtrl& list = m_owner->GetListProperty();
        m_highlightBrush = wxBrush(ToColour(list.highlightBackground));
        m_unfocusedHighlightBrush = wxBrush(ToColour(list.inactiveHighlightBackground));
    }
    dc.SetBackground(colours.system ? *wxWHITE_BRUSH : wxBrush(colours.background));
    dc.Clear();
    // From here on x counts from the left edge of the first column, not of the window. The origin
    // is put back at the end.
    dc.SetDeviceOrigin(-m_xOffset, 0);
    dc.SetFont(m_normalFont);
    if (m_root && m_owner->GetColumnCount() > 0 && m_owner->GetRowCount() != 0) {
        const int scale = qorThemes::GetDpiScalePercent();
        m_button = qorTreeList::ButtonMetricsFor(scale);
        m_indent = m_button.indent;
        // While the control is busy its rows are not asked for, and the window shows just the
        // cleared background.
        if (!m_owner->IsBusy())
            PaintVisibleRows(dc, colours);
    }
    // Drawn after the rows, which would otherwise paint over it.
    if (m_resizeLineX >= 0) {
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(m_resizeLineX, 0, m_resizeLineX, GetClientSize().y);
    }
    dc.SetDeviceOrigin(0, 0);
}

bool qorTreeListMainWindow::IsExposed(int top) const
{
    return m_updateRegion.IsEmpty() ||
           m_updateRegion.Contains(wxRect(0, top, 10000, m_lineHeight)) != wxOutRegion;
}

void qorTreeListMainWindow::PaintVisibleRows(wxDC& dc, const Colours& colours)
{
    const int scale = qorThemes::GetDpiScalePercent();
    const std::int64_t first = m_firstRow;
    const std::int64_t count = m_owner->GetRowCount();
    // With first row 95 of 100 and 11 rows per page, end is 100. If the rows shrank to 20 while
    // first is still 50, end is 20 and the check below leaves.
    const std::int64_t end = first + std::min<std::int64_t>(count - first, m_rowsPerPage);
    // Announces the inclusive range before the first GetRow(). For an empty range the last row
    // lies before the first.
    m_owner->PrepareRows(first, end - 1);
    if (first >= end)
        return;
    const qorTreeList::LineRowLayout line = qorTreeList::LineRowLayoutFor(scale);
    const int totalWidth = m_owner->GetHeaderWindow()->GetTotalWidth();
    const bool rowLines = HasFlag(wxTR_ROW_LINES);
    int y = 0;
    // If the top visible row is a line row, its item is scrolled out above, so the connector comes
    // in from the window's upper edge.
    int connectorStart = y;
    // The cache only grows, so later paints of the same size reuse its storage.
    if (m_cache.size() < static_cast<std::size_t>(end - first))
        m_cache.resize(end - first);
    m_cacheFirst = first;
    m_cacheCount = 0;
    m_cacheLive = true;
    for (std::int64_t r = first; r < end; ++r) {
        const int top = y;
        const int middle = top + m_lineHeight / 2;
        y = top + m_lineHeight;
        OutputRow& record = m_cache[r - first];
        // Cleared first, so nothing from the row that used this slot before remains. A row the
        // control cannot supply ends the loop.
        record = OutputRow();
        if (!m_owner->GetRow(r, record))
            break;
        // Counted before the exposure test and before drawing, so unexposed rows keep the slots
        // contiguous and a row can already be looked up while it is being painted.
        ++m_cacheCount;
        if (!IsExposed(top))
            continue;
        if (record.IsItemRow()) {
            dc.SetTextForeground(record.IsInfoRow() ? colours.infoText : colours.text);
            if (record.IsBold())
                dc.SetFont(m_boldFont);
            PaintItemRow(dc, r, top, record, colours);
            dc.SetFont(m_normalFont);
            dc.SetPen(colours.connector);
            // The connector starts below the button: with top 40, row height 20 and half height 4
            // that is 50 + 4 + 1 = 55.
            connectorStart = middle + m_button.halfHeight + 1;
            if (rowLines) {
                dc.SetPen(colours.rowLine1);
                dc.DrawLine(0, top, totalWidth, top);
                dc.DrawLine(0, y, totalWidth, y);
            }
        } else {
            // With a theme, a selected row gets its text colour here; with desktop colours only
            // the full-row highlight in PaintLineRow() changes it.
            dc.SetTextForeground(!colours.system && m_owner->IsRowSelected(r) ? colours.selectedText
                                                                               : colours.text);
            PaintLineRow(dc, r, top, line.textX, colours);
            dc.SetPen(colours.connector);
            dc.DrawLine(line.connectorX, middle, line.connectorEndX, middle);
            // Joins this row to the one above. After an item row whose connector starts at 55, a
            // line row with top 60 draws from 55 towards 69, and the next one starts at this row's
            // middle, 70.
            dc.DrawLine(line.connectorX, connectorStart, line.connectorX, middle - 1);
            if (rowLines) {
                dc.SetPen(colours.rowLine2);
                dc.DrawLine(line.rowLineX, y, totalWidth, y);
            }
            connectorStart = middle;
        }
    }
    m_cacheLive = false;
}

// Returns null outside the paint loop and for rows not loaded yet, so callers need another source
// for those. The pointer is good only during the current paint, because the next one overwrites or
// moves the records.
const OutputRow* qorTreeListMainWindow::GetCachedRow(std::int64_t row) const
{
    if (!m_cacheLive || row < m_cacheFirst || row - m_cacheFirst >= static_cast<std::int64_t>(m_cacheCount))
        return nullptr;
    return &m_cache[row - m_cacheFirst];
}

void qorTreeListMainWindow::PaintItemRow(wxDC& dc, std::int64_t row, int top, const OutputRow& record,
                                         const Colours& colours)
{
    const int scale = qorThemes::GetDpiScalePercent();
    const qorTreeListHeaderWindow* header = m_owner->GetHeaderWindow();
    const qorTreeListColumnModel& columns = header->GetModel();
    const int totalWidth = columns.GetTotalWidth();
    dc.SetClippingRegion(0, top, totalWidth, m_lineHeight);
    // The height of one letter stands for the font's line height: 14 in a row of 20 puts the text
    // 3 pixels down. A font taller than the row starts at the top.
    const int textHeight = dc.GetTextExtent("M").y;
    const int textOffset = textHeight < m_lineHeight ? (m_lineHeight - textHeight) / 2 : 0;
    dc.SetBrush(wxBrush(record.IsInfoRow() ? colours.infoBackground : colours.itemBackground));
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (HasFlag(wxTR_FULL_ROW_HIGHLIGHT)) {
        // An info row keeps its own background even when it is selected.
        if (m_owner->IsRowSelected(row) && !record.IsInfoRow()) {
            dc.SetBrush(m_hasFocus ? m_highlightBrush : m_unfocusedHighlightBrush);
            dc.SetTextForeground(colours.selectedText);
        }
        // Starts one pixel down and leaves the top pixel row to the row line.
        dc.DrawRectangle(0, top + 1, totalWidth, m_lineHeight - 1);
    }
    // SetClippingRegion() narrows the current region instead of replacing it, so the row's region
    // has to go before the cells set theirs.
    dc.DestroyClippingRegion();
    const bool hasButtons = HasFlag(wxTR_HAS_BUTTONS) || HasFlag(wxTR_TWIST_BUTTONS);
    // A summary row's text stands in one cell and the cells after it are
    // empty: it runs on over them to the end of the row, so that it reads
    // whole however narrow its column.
    const int rowEnd = std::max(totalWidth, m_xOffset + GetClientSize().x);
    // Follows the first column actually painted, not position 0, so the margin and the button move
    // along when leading columns are hidden.
    bool firstPainted = true;
    int x = 0;
    for (int p = 0; p < columns.GetColumnCount(); ++p) {
        const qorTreeListColumnInfo& column = columns.GetColumn(p);
        if (!column.shown || column.width < 1)
            continue;
        // The position decides where the cell stands, the physical index which text it shows; they
        // differ once columns are reordered.
        const int physical = columns.GetPhysical(p);
        const int margin = firstPainted ? qorTreeList::FirstColumnMargin(scale, hasButtons, column.flag == wxALIGN_LEFT)
                                        : 0;
        const wxString text = m_owner->OnGetItemText(static_cast<int>(row), physical);
        const bool runsOn = record.IsSummary() && !text.empty();
        // A summary cell at x 100 with width 50 and a row end of 400 gets 300 pixels. The maximum
        // keeps the full column width if the column reaches past the row end.
        dc.SetClippingRegion(x, top, runsOn ? std::max(column.width, rowEnd - x) : column.width, m_lineHeight);
        const int width = dc.GetTextExtent(text).x;
        const int offset =
            qorTreeList::CellTextOffset(column.flag, column.width, width, margin, p == m_mainColumn, scale);
        dc.SetBackgroundMode(wxTRANSPARENT);
        // Physical column 0 shows the icon instead of text, except in summary rows. It is centred:
        // a 12 pixel icon in a 20 pixel column at x 0 starts at 4.
        if (physical == 0 && !record.IsSummary()) {
            const wxBitmap& icon = m_icons.Get(record.IsFolder(), scale);
            dc.DrawBitmap(icon, x + column.width / 2 - icon.GetWidth() / 2,
                          top + m_lineHeight / 2 - icon.GetHeight() / 2, true);
        } else {
            int shift = 0;
            // A row without lines has nothing to expand and gets no button. Only left-aligned text
            // is shifted to make room for it.
            if (firstPainted && record.lineCount != 0) {
                const wxRect button(x + 5, top + m_lineHeight / 2 - m_button.height / 2, m_button.width,
                                    m_button.height);
                wxRendererNative::Get().DrawTreeItemButton(this, dc, button,
                                                           record.IsExpanded() ? int(wxCONTROL_EXPANDED) : 0);
                if (column.flag == wxALIGN_LEFT)
                    shift = 15;
            }
            m_owner->DrawItemText(dc, text, x + offset + Scaled(2, scale) / 2 + Scaled(4, scale) + shift,
                                  top + textOffset);
        }
        x += column.width;
        firstPainted = false;
        dc.DestroyClippingRegion();
    }
}

void qorTreeListMainWindow::PaintLineRow(wxDC& dc, std::int64_t row, int top, int x, const Colours& colours)
{
    const int scale = qorThemes::GetDpiScalePercent();
    const int totalWidth = m_owner->GetHeaderWindow()->GetTotalWidth();
    dc.SetClippingRegion(0, top, totalWidth, m_lineHeight);
    const int textHeight = dc.GetTextExtent("M").y;
    const int textOffset = textHeight < m_lineHeight ? (m_lineHeight - textHeight) / 2 : 0;
    dc.SetBrush(wxBrush(colours.lineBackground));
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (HasFlag(wxTR_FULL_ROW_HIGHLIGHT)) {
        const bool selected = m_owner->IsRowSelected(row);
        if (selected) {
            dc.SetBrush(m_hasFocus ? m_highlightBrush : m_unfocusedHighlightBrush);
            dc.SetTextForeground(colours.selectedText);
        }
        dc.DrawRectangle(0, top, totalWidth, m_lineHeight);
        if (HasFlag(wxTR_ROW_LINES)) {
            // The rectangle above covers this row's top pixel row, where the previous row drew its
            // lower line, so the line is drawn again.
            dc.SetPen(selected ? colours.rowLine1 : colours.rowLine2);
            dc.DrawLine(Scaled(5, scale) + Scaled(4, scale), top, totalWidth, top);
        }
    }
    wxVector<HIGHLIGHTOFFSETDATA> runs;
    const int count = m_owner->OnGetLineHighlights(static_cast<int>(row), runs);
    const wxString text = m_owner->OnGetLineText(static_cast<int>(row));
    int position = 0;
    if (HasFlag(qorTLC_HIT_HIGHLIGHT) && count > 0) {
        // The reported count and the filled vector may disagree; taking the smaller keeps the copy
        // inside the vector.
        std::vector<HIGHLIGHTOFFSETDATA> used(runs.begin(), runs.begin() + std::min<size_t>(count, runs.size()));
        // Saved because the selection may have changed the text colour; each hit puts it back for
        // the plain text after it.
        const wxColour plainText = dc.GetTextForeground();
        for (const qorTreeList::TextPiece& piece : qorTreeList::SplitRuns(static_cast<int>(text.length()), used)) {
            // Mid() wants a length, so a piece from 2 to 8 takes 6 characters.
            const wxString part = text.Mid(piece.start, piece.end - piece.start);
            if (!piece.hit) {
                x = m_owner->DrawItemText(dc, part, x, top + textOffset);
            } else {
                dc.SetTextForeground(colours.hitText);
                int width = 0;
                // Measured before drawing, because the match background has to be down before the
                // text goes on top.
                m_owner->GetItemTextWidth(dc, part, &width, 0);
                dc.SetBrush(colours.hitBrush);
                dc.DrawRectangle(x, top + textOffset, width, m_lineHeight - textOffset);
                x = m_owner->DrawItemText(dc, part, x, top + textOffset);
                dc.SetTextForeground(plainText);
            }
            position = piece.end;
        }
    }
    // Draws what the pieces left over: the whole text if there were no hits, or the last two
    // characters of ten if the last piece ended at 8.
    m_owner->DrawItemText(dc, text.Mid(position), x, top + textOffset);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DestroyClippingRegion();
}
