#pragma once

#include "accounts/AccountStore.h"

namespace qor {

// The accounts in a configuration file of the toolkit's format: one group per
// account id, one entry per record key, the record's own texts. Both
// passwords are enciphered (marked by "Encrypted Password"=1); files that hold
// the password only hex-encoded are still read. Every save writes the whole
// file anew, in id and key order.
class AccountStoreConfig : public AccountStore {
public:
    explicit AccountStoreConfig(const wxString& path) : path(path) {}

    // True when the file is missing (the list left as given) or was read.
    bool Load(AccountList& list) override;
    // False when a password cannot be enciphered or the file cannot be
    // written; the old file then stays whole. The change sets are not used.
    bool Save(AccountList& list) override;

private:
    wxString path;
};

}  // namespace qor
