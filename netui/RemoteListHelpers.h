#pragma once

// The remote lists' rows carry a pointer to their entry as item data; these
// read the rows back.

#include <vector>

#include <wx/string.h>

#include "Net/NetFileItem.h"

class wxListCtrl;

// Appends a copy of the entry of each selected row, in row order.
void CollectSelectedListItems(wxListCtrl& list, std::vector<qor::NetFileItem>& output);
void DeselectAllListItems(wxListCtrl& list);
// The first row whose text is exactly `text`, letter case included; -1 when none.
long FindListItemByText(wxListCtrl& list, const wxString& text);
// The entry of `row`, null when the row carries none.
qor::NetFileItem* ListRowItem(wxListCtrl& list, long row);
