#pragma once

#include <wx/clntdata.h>
#include <wx/treebase.h>

// The node of an action the remote tree posts itself (qorEVT_NET_TREE).
class NetTreeEventData : public wxClientData {
public:
    explicit NetTreeEventData(const wxTreeItemId& item) : m_item(item) {}
    wxTreeItemId GetItem() const { return m_item; }

private:
    wxTreeItemId m_item;
};
