#pragma once

#include <cstdint>

#include <wx/clntdata.h>
#include <wx/string.h>

#include "accounts/accountlist.h"

namespace qor {

// The payload of qorEVT_NET_ACCOUNT: a whole account list (11000) or one
// property of one account (11001). Owned by the event; copied for each
// receiver when forwarded.
class AccountEventData : public wxClientData {
public:
    explicit AccountEventData(int32_t eventId) : EventId(eventId) {}

    AccountList GetAccountList() const { return accountList; }
    void SetAccountList(const AccountList& list) { accountList = list; }

    int32_t EventId;
    wxString AccountId;
    wxString Key;
    wxString Value;

private:
    AccountList accountList;
};

}  // namespace qor
