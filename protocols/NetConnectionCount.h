#pragma once

#include <wx/string.h>

namespace qor {

// The connections each account holds open in this process: a folder walk
// opens more of them only while the account's "Connection Limit" leaves
// room beside the windows' and the other walks' connections.

// Changes by `change` (+1 or -1) the connections `accountId` holds.
void CountNetConnection(const wxString& accountId, int change);
int OpenNetConnections(const wxString& accountId);

}  // namespace qor
