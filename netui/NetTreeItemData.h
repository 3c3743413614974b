#pragma once

#include <cstdint>

#include <wx/treebase.h>

#include "Net/NetFileItem.h"

// What a node of the remote tree shows: its remote entry and the account's
// display type when the node was made.
class NetTreeItemData : public wxTreeItemData {
public:
    NetTreeItemData(const qor::NetFileItem& item, int32_t displayType) : m_item(item), m_displayType(displayType) {}

    qor::NetFileItem& GetItem() { return m_item; }
    const qor::NetFileItem& GetItem() const { return m_item; }
    int32_t GetDisplayType() const { return m_displayType; }
    void SetDisplayType(int32_t value) { m_displayType = value; }

private:
    qor::NetFileItem m_item;
    int32_t m_displayType;
};
