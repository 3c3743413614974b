/*
 * Finds, collects and deselects rows of a list control and turns a row back into the entry its
 * item data points to.
 */
#include "netui/RemoteListHelpers.h"

#include <wx/listctrl.h>

qor::NetFileItem* ListRowItem(wxListCtrl& list, long row)
{
    return row < 0 ? nullptr : reinterpret_cast<qor::NetFileItem*>(list.GetItemData(row));
}

void CollectSelectedListItems(wxListCtrl& list, std::vector<qor::NetFileItem>& output)
{
    // The search begins after the given row, so -1 includes row 0.
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (const qor::NetFileItem* item = ListRowItem(list, row))
            output.push_back(*item);
}

void DeselectAllListItems(wxListCtrl& list)
{
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

long FindListItemByText(wxListCtrl& list, const wxString& text)
{
    // FindItem may ignore letter case, so each hit is compared exactly. The start row is searched
    // too, hence row + 1 after a miss.
    for (long row = list.FindItem(-1, text); row != -1; row = list.FindItem(row + 1, text))
        if (list.GetItemText(row) == text)
            return row;
    return -1;
}
