/*
 * Carries out the row operations that SearchLocationList asks for on a wxListCtrl, casting the
 * interface's size_t rows to the control's long item indexes. It keeps no row data of its own:
 * texts, selection and count are read back from the control. The control is held by reference,
 * also by the measurer, and must outlive this object.
 */
#include "dialogs/ListCtrlLocationView.h"

#include <wx/listctrl.h>

#include "dialogs/SearchPathListCtrl.h"

ListCtrlLocationView::ListCtrlLocationView(wxListCtrl& list, wxWindow* owner)
    : m_list(list), m_owner(owner), m_measurer(list)
{
}

int ListCtrlLocationView::FontMeasurer::GetTextWidth(const wxString& text) const
{
    return m_list.GetTextExtent(text).x;
}

size_t ListCtrlLocationView::GetRowCount() const
{
    return static_cast<size_t>(m_list.GetItemCount());
}

void ListCtrlLocationView::InsertRow(size_t row, const wxString& text)
{
    m_list.InsertItem(static_cast<long>(row), text);
}

void ListCtrlLocationView::DeleteRow(size_t row)
{
    m_list.DeleteItem(static_cast<long>(row));
}

void ListCtrlLocationView::DeleteAllRows()
{
    m_list.DeleteAllItems();
}

wxString ListCtrlLocationView::GetRowText(size_t row) const
{
    return m_list.GetItemText(static_cast<long>(row));
}

void ListCtrlLocationView::SetRowText(size_t row, const wxString& text)
{
    m_list.SetItemText(static_cast<long>(row), text);
}

bool ListCtrlLocationView::IsRowSelected(size_t row) const
{
    // The mask limits the answer to the selection bit, so a row that only has the focus counts as
    // unselected.
    return m_list.GetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED) != 0;
}

void ListCtrlLocationView::SelectRow(size_t row, bool selected)
{
    // The last argument names the bits to change: with selected false the selection is cleared
    // while the row's other states stay.
    m_list.SetItemState(static_cast<long>(row), selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void ListCtrlLocationView::SetRowToolTip(const wxString& text)
{
    if (text.empty())
        m_list.UnsetToolTip();
    else
        m_list.SetToolTip(text);
}

bool ListCtrlLocationView::EnableRows(bool enable)
{
    // wxWindow returns false when the control already was in the requested state.
    return m_list.Enable(enable);
}

int ListCtrlLocationView::GetAverageCharWidth() const
{
    return m_list.GetCharWidth();
}

void ListCtrlLocationView::ShowMessage(const wxString& text, bool error)
{
    ShowPathListMessage(m_owner, text, error);
}
