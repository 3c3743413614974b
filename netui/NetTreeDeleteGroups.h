#pragma once

#include <vector>

#include <wx/string.h>

#include "Net/NetFileItem.h"

namespace qor {

// The entries of one delete command: all of one account and one folder, so
// that each is deleted at its own path on its own account's connection.
struct NetDeleteGroup {
    wxString accountId;
    wxString folder;
    std::vector<NetFileItem> items;
};

// `items` grouped by account and folder, groups in the order of their
// first entry, entries in selection order.
std::vector<NetDeleteGroup> GroupForDelete(const std::vector<NetFileItem>& items);

// The delete question's text: the single or plural lead followed by four
// spaces, the name and a line feed for each entry.
wxString NetDeleteQuestion(const std::vector<NetFileItem>& items);

}  // namespace qor
