/*
 * Joins a header window and a main window into one control: column calls go to the header and its
 * model, item and scrolling calls to the main window. Create makes both and must succeed first,
 * because the forwarding methods use the pointers without a test; layout, painting, focus and
 * style calls do test them. The row hooks answer as for a control without rows. Column arguments
 * are either display positions or physical indexes, as their names tell, and the two differ once
 * columns are reordered.
 */
#include "views/qortreelistctrl.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "QORThemes/theme_library.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistmainwindow.h"

int CalculateHeaderHeight(wxWindow* window)
{
    // The DC belongs to the window, so the character height follows that window's font.
    wxClientDC dc(window);
    return qorTreeList::HeaderHeightFor(wxRendererNative::Get().GetHeaderButtonHeight(window), dc.GetCharHeight());
}

bool qorTreeListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
{
    SetThemeStyle(5);
    // The scroll styles are kept off the outer control and reach the main window instead, which
    // does the scrolling below the header. The validator also goes to the main window.
    if (!wxControl::Create(parent, id, pos, size, style & ~(wxHSCROLL | wxVSCROLL), wxDefaultValidator, name))
        return false;
    // The border is removed here because the outer control has it already. wxWANTS_CHARS lets the
    // window receive keys such as Tab and Enter itself.
    m_main = new qorTreeListMainWindow(this, wxID_ANY, wxPoint(0, 0), size,
                                       (style & ~long(wxBORDER_MASK)) | wxWANTS_CHARS, validator,
                                       "qorTreeListMainWindow");
    // The header is handed the main window, so that one has to be made first.
    m_header = new qorTreeListHeaderWindow(this, wxID_ANY, m_main);
    Bind(wxEVT_SIZE, &qorTreeListCtrl::OnSize, this);
    const int height = CalculateHeaderHeight(m_header);
    // A height equal to the stored one needs no layout here; later size events lay out with the
    // same value.
    if (height != m_headerHeight) {
        m_headerHeight = height;
        DoHeaderLayout();
    }
    return true;
}

// The rows of a control that no class answers: there are none.
bool qorTreeListCtrl::GetRow(const std::int64_t&, OutputRow&) { return false; }
bool qorTreeListCtrl::IsItemRow(int, std::int64_t*) { return false; }
void qorTreeListCtrl::ExpandRow(int) {}
void qorTreeListCtrl::Expand(const wxTreeItemId&) {}
void qorTreeListCtrl::CollapseRow(int) {}
// Items belong to the main window, so this call has a target even without rows.
void qorTreeListCtrl::Collapse(const wxTreeItemId& item) { m_main->Collapse(item); }
wxString qorTreeListCtrl::OnGetItemText(int, int) const { return wxString(); }
wxString qorTreeListCtrl::OnGetItemText(wxTreeItemData*, int) const { return wxString(); }
wxString qorTreeListCtrl::OnGetLineText(int) const { return wxString(); }
int qorTreeListCtrl::OnGetLineHighlights(int, wxVector<HIGHLIGHTOFFSETDATA>&) { return 0; }

int qorTreeListCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b, int column)
{
    // Cmp compares case-sensitively and as text: "Z" comes before "a", and "10" before "9".
    return GetItemText(a, column).Cmp(GetItemText(b, column));
}

int qorTreeListCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    return OnCompareItems(a, b, 0);
}

int qorTreeListCtrl::DrawItemText(wxDC& dc, const wxString& text, int x, int y)
{
    // Returns where the next piece of text can start: text 40 wide drawn at 10 gives 50, and empty
    // text leaves x as it was.
    if (text.empty())
        return x;
    dc.DrawText(text, x, y);
    return x + dc.GetTextExtent(text).x;
}

int qorTreeListCtrl::GetItemTextWidth(wxDC& dc, const wxString& text, int* width, int)
{
    const int w = text.empty() ? 0 : dc.GetTextExtent(text).x;
    // Adds to the caller's sum instead of setting it, so the sum must be started first: from 0,
    // texts 30 and 20 wide leave 50 there, while each call returns its own width.
    if (width)
        *width += w;
    return w;
}

// By default each row counts as an info row, matching IsItemRow, which accepts none as an item.
bool qorTreeListCtrl::IsInfoRow(int) { return true; }
int qorTreeListCtrl::GetSortItemCount() { return 0; }
void qorTreeListCtrl::PrepareRows(const std::int64_t&, const std::int64_t&) {}
bool qorTreeListCtrl::IsRowExpanded(const std::int64_t&) { return false; }
std::int64_t qorTreeListCtrl::GetRowCount() { return 0; }
bool qorTreeListCtrl::GetItemRow(const std::int64_t&, OutputRow&) { return false; }
void qorTreeListCtrl::ClearSelection() {}
void qorTreeListCtrl::SelectRow(const std::int64_t&, const bool&, const bool&) {}
void qorTreeListCtrl::DeselectRow(const std::int64_t&) {}
bool qorTreeListCtrl::IsRowSelected(const std::int64_t&) { return false; }
bool qorTreeListCtrl::IsBusy() { return false; }

void qorTreeListCtrl::AddColumn(const qorTreeListColumnInfo& column)
{
    m_header->AddColumn(column);
    DoHeaderLayout();
}

int qorTreeListCtrl::GetColumnCount() const
{
    return m_header->GetColumnCount();
}

qorTreeListColumnInfo qorTreeListCtrl::GetColumn(int physical) const
{
    return m_header->GetByPsuedoColumn(physical);
}

void qorTreeListCtrl::SetColumnShown(int physical, bool shown)
{
    // GetColumn returns a copy, so the flag takes effect only once SetColumn stores it.
    qorTreeListColumnInfo column = GetColumn(physical);
    column.shown = shown;
    m_header->SetColumn(physical, column);
    m_header->Refresh();
}

void qorTreeListCtrl::SetColumnOrder(const wxArrayInt& order)
{
    // An order that is no permutation resets the model to the order of adding, so the repaint
    // below is needed whether or not it was accepted.
    m_header->GetModel().SetOrder(std::vector<int>(order.begin(), order.end()));
    m_header->Refresh();
    m_main->MarkDirty();
}

wxString qorTreeListCtrl::GetColumnText(int position) const
{
    return m_header->GetColumnText(position);
}

int qorTreeListCtrl::GetColumnWidth(int position) const
{
    return m_header->GetColumnWidth(position);
}

void qorTreeListCtrl::SetColumnWidth(int position, int width)
{
    m_header->SetColumnWidth(position, width);
}

bool qorTreeListCtrl::IsColumnShown(int position) const
{
    return m_header->IsColumnShown(position);
}

bool qorTreeListCtrl::GetColumnSortDescending(int position) const
{
    return m_header->GetModel().GetSortDescending(position);
}

void qorTreeListCtrl::BeginSort()
{
    // BeginSort is paired with either EndSort or CancelSort, which lift the busy state again.
    m_header->SetSortBusy(true);
}

void qorTreeListCtrl::EndSort()
{
    // The direction turns only when the sort has ended, so the flag keeps its old value while
    // sorting and CancelSort has nothing to undo.
    m_header->GetModel().FlipSortDirection();
    m_header->SetSortBusy(false);
    m_header->Refresh();
    m_main->MarkDirty();
}

void qorTreeListCtrl::CancelSort()
{
    m_header->SetSortBusy(false);
    m_header->Refresh();
}

int qorTreeListCtrl::GetSortColumn() const
{
    const qorTreeListColumnModel& model = m_header->GetModel();
    // The model holds a display position, which is turned into a physical index here: with order
    // {2, 0, 1} and sort position 0 the result is 2. Without a sort column it is -1.
    return model.GetPhysical(model.GetSortPosition());
}

int qorTreeListCtrl::GetPhysicalColumn(int position) const
{
    return m_header->GetModel().GetPhysical(position);
}

bool qorTreeListCtrl::IsSortDescending(int physical) const
{
    // Takes a physical index, as GetSortColumn returns; GetColumnSortDescending takes a display
    // position.
    return m_header->GetModel().IsDescending(physical);
}

void qorTreeListCtrl::BlockMouseEvents()
{
    m_header->SetMouseBlocked(true);
}

void qorTreeListCtrl::UnblockMouseEvents()
{
    m_header->SetMouseBlocked(false);
}

wxTreeItemId qorTreeListCtrl::AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data)
{
    return m_main->AddRoot(text, image, selectedImage, data);
}

wxString qorTreeListCtrl::GetItemText(const wxTreeItemId& item) const
{
    return m_main->GetItemText(item, 0);
}

wxString qorTreeListCtrl::GetItemText(const wxTreeItemId& item, int column) const
{
    return m_main->GetItemText(item, column);
}

void qorTreeListCtrl::AdjustMyScrollbars()
{
    m_main->AdjustMyScrollbars();
}

void qorTreeListCtrl::EnsureRowVisible(const int& row)
{
    // A row of -1 means no row and leaves the scroll position alone.
    if (row != -1)
        m_main->EnsureRowVisible(row);
}

void qorTreeListCtrl::ResetRows()
{
    m_main->ResetRows();
    m_header->ToggleSortOrder();
}

void qorTreeListCtrl::SelectSingleRow(int row)
{
    // Clearing first leaves the given row as the only one selected. Both selection hooks do
    // nothing by default, but the current row moves even then.
    ClearSelection();
    SelectRow(row, false, false);
    m_main->Refresh();
    m_main->SetCurrentRow(row);
    m_main->MarkDirty();
}

const OutputRow* qorTreeListCtrl::GetCachedRow(std::int64_t row) const
{
    return m_main->GetCachedRow(row);
}

int qorTreeListCtrl::GetCurrentRow() const
{
    return m_main->GetCurrentRow();
}

void qorTreeListCtrl::InvalidateRows(int)
{
    // The row argument is ignored: the whole main window is marked.
    m_main->MarkDirty();
}

void qorTreeListCtrl::DoHeaderLayout()
{
    // A layout can be asked for before both child windows exist.
    if (!m_header || !m_main)
        return;
    const wxSize client = GetClientSize();
    m_header->SetSize(0, 0, client.x, m_headerHeight, wxSIZE_AUTO);
    m_header->Refresh();
    // The height is held at 0 or more: 19 pixels of client height under a header of 20 would give
    // -1, which wxWidgets reads as a request for the default size.
    m_main->SetSize(0, m_headerHeight, client.x, std::max(client.y - m_headerHeight, 0), wxSIZE_AUTO);
}

void qorTreeListCtrl::OnSize(wxSizeEvent&)
{
    DoHeaderLayout();
}

wxSize qorTreeListCtrl::DoGetBestSize() const
{
    if (!m_header || !m_main)
        return wxControl::DoGetBestSize();
    const wxSize header = m_header->GetBestSize();
    const wxSize main = m_main->GetBestSize();
    // The windows are stacked, so the wider one sets the width and the heights add up: 300 by 20
    // over 200 by 150 gives 300 by 170.
    return wxSize(std::max(header.x, main.x), header.y + main.y);
}

void qorTreeListCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (m_main)
        m_main->Refresh(eraseBackground, rect);
    if (m_header)
        m_header->Refresh(eraseBackground, rect);
}

bool qorTreeListCtrl::SetBackgroundColour(const wxColour& colour)
{
    // Colours only the rows and returns false before Create; the outer control's own background is
    // set in OnThemeChanged.
    return m_main && m_main->SetBackgroundColour(colour);
}

void qorTreeListCtrl::SetFocus()
{
    // Keyboard input belongs to the rows, so the focus is passed on to them.
    if (m_main)
        m_main->SetFocus();
}

long qorTreeListCtrl::GetWindowStyleFlag() const
{
    // Adds the main window's styles, so the scroll flags that Create kept off the outer control
    // are still reported.
    return wxControl::GetWindowStyleFlag() | (m_main ? m_main->GetWindowStyleFlag() : 0);
}

void qorTreeListCtrl::OnThemeChanged()
{
    if (qorThemes::IsSystemColorThemeActive()) {
        // The base class is named here and below because the override above would colour the main
        // window instead of this one.
        wxControl::SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    } else {
        const qorThemes::Color& c = m_property.background;
        wxControl::SetBackgroundColour(wxColour(c.red, c.green, c.blue));
    }
    Refresh(false);
}
