/*
 * Draws a list of row texts itself and keeps the selection in step as rows come and go. The bound
 * SearchLocationList acts through the view methods, which change m_rows, and mouse movement goes
 * back to it for the tooltip. wxVListBox knows just an item count, so each change to the number of
 * rows must update m_rows and the count together. Messages pass through one sink shared by every
 * instance, with a message box as the fallback.
 */
#include "dialogs/SearchPathListCtrl.h"

#include <wx/dc.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"
#include "dialogs/SearchLocationList.h"
#include "dialogs/explorer/ovDropTarget.h"

namespace {

SearchPathListCtrl::MessageSink& Sink()
{
    // Built at the first call, so the sink can be set or read at any time without depending on the
    // order in which static objects start.
    static SearchPathListCtrl::MessageSink sink;
    return sink;
}

}  // namespace

SearchPathListCtrl::SearchPathListCtrl(wxWindow* owner, wxWindowID id, SearchLocationList& list)
    : wxVListBox(owner, id, wxDefaultPosition, wxDefaultSize, wxLB_MULTIPLE | wxBORDER_THEME), m_list(list),
      m_owner(owner)
{
    // The list learns of its view here and the destructor takes that back, so `list` must outlive
    // this control.
    m_list.SetView(this);
    SetDropTarget(new ovDropTarget(owner));
    Bind(wxEVT_MOTION, &SearchPathListCtrl::OnMotion, this);
    qorThemes::BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
}

void SearchPathListCtrl::OnThemeChanged()
{
    m_native.Keep(*this);
    if (qorThemes::IsSystemColorThemeActive())
        m_native.RestoreBackground(*this);
    else
        SetBackgroundColour(qorThemes::ToWxColour(m_property.background));
    Refresh();
}

SearchPathListCtrl::~SearchPathListCtrl()
{
    // Another view may have been set on the list since; that one must stay.
    if (m_list.GetView() == this)
        m_list.SetView(nullptr);
}

void SearchPathListCtrl::SetMessageSink(MessageSink sink)
{
    Sink() = std::move(sink);
}

void SearchPathListCtrl::InsertRow(size_t row, const wxString& text)
{
    // The selection moves down with the rows below the new one.
    wxArrayInt selected;
    // Indexes are collected before the row goes in, while m_rows still has its old size. With rows
    // 0 and 2 selected, an insert at 1 selects rows 0 and 3.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (IsSelected(i))
            selected.Add(i >= row ? i + 1 : i);
    m_rows.Insert(text, row);
    SetItemCount(m_rows.size());
    // The control stores its selection by index, so old marks would now sit on the wrong texts;
    // they are dropped and set again from the shifted indexes.
    DeselectAll();
    for (int i : selected)
        Select(i, true);
    Refresh();
}

void SearchPathListCtrl::DeleteRow(size_t row)
{
    wxArrayInt selected;
    // The deleted row's own mark is left out. With rows 1 and 3 selected, deleting row 1 leaves
    // row 2 selected, which is the old row 3.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (i != row && IsSelected(i))
            selected.Add(i > row ? i - 1 : i);
    m_rows.RemoveAt(row);
    SetItemCount(m_rows.size());
    DeselectAll();
    for (int i : selected)
        Select(i, true);
    Refresh();
}

void SearchPathListCtrl::DeleteAllRows()
{
    m_rows.Clear();
    SetItemCount(0);
    Refresh();
}

void SearchPathListCtrl::SetRowText(size_t row, const wxString& text)
{
    m_rows[row] = text;
    RefreshRow(row);
}

void SearchPathListCtrl::SetRowToolTip(const wxString& text)
{
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(text);
}

void ShowPathListMessage(wxWindow* owner, const wxString& text, bool error)
{
    if (Sink()) {
        Sink()(text, error);
        return;
    }
    wxMessageBox(text, "Olvex", wxOK | (error ? wxICON_ERROR : 0), error ? nullptr : owner);
}

void SearchPathListCtrl::ShowMessage(const wxString& text, bool error)
{
    ShowPathListMessage(m_owner, text, error);
}

// A selected row on the selection colour, also while the list has no focus:
// the desktop's own unfocused selection is too pale for its selection text.
void SearchPathListCtrl::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (!IsSelected(n)) {
        wxVListBox::OnDrawBackground(dc, rect, n);
        return;
    }
    const wxColour background = qorThemes::IsSystemColorThemeActive()
                                    ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)
                                    : qorThemes::ToWxColour(m_property.highlightBackground);
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
}

void SearchPathListCtrl::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (qorThemes::IsSystemColorThemeActive())
        dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                       : wxSYS_COLOUR_LISTBOXTEXT));
    else
        dc.SetTextForeground(qorThemes::ToWxColour(IsSelected(n) ? m_property.highlightText : m_property.text));
    // The offset of one pixel from the top matches the two extra pixels of height that
    // OnMeasureItem gives each row.
    dc.DrawText(m_rows[n], rect.x + 2, rect.y + 1);
    if (m_overlay)
        m_overlay(dc, rect, n);
}

wxCoord SearchPathListCtrl::OnMeasureItem(size_t /*n*/) const
{
    return GetCharHeight() + 2;
}

void SearchPathListCtrl::OnMotion(wxMouseEvent& event)
{
    // Lets the base class handle the movement too.
    event.Skip();
    // Below the last row the hit test gives wxNOT_FOUND, which is passed on like a row number.
    m_list.UpdateToolTip(VirtualHitTest(event.GetPosition().y));
}
