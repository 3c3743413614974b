#pragma once

// Where the accounts persist. A store is made from a locator for one load or
// save and deleted right after; it keeps no file open between calls and
// reports failures only through its results.

#include <atomic>

#include <wx/string.h>

#include "accounts/accountlist.h"

namespace qor {

class AccountStore {
public:
    virtual ~AccountStore() = default;
    // Fills `list` from the storage; the copies that saves killed part-way
    // left of its files go first.
    virtual bool Load(AccountList& list) = 0;
    // Writes `list` to the storage.
    virtual bool Save(AccountList& list) = 0;
};

}  // namespace qor

// Lets the next load of the shared store take over the accounts that only the
// older account file holds. Set by the caller around that load only.
extern std::atomic<bool> AllowAccountFileMerge;

// The store a locator names, or null: "file://" + path (configuration file),
// "utf16://" + UTF-16 path + "+" + older path (shared files), "legacy://" +
// path (older INI file), tried in that order anywhere in the text, so a prefix
// such as "shared+" changes nothing. The caller deletes the store.
qor::AccountStore* CreateAccountStore(const wxString& locator);

// The locator of the shared files under the maker's common folder of
// `appDataDir` ("Qorsoft/Common/FTP Accounts/"), by default the user's XDG
// configuration folder.
wxString BuildDefaultAccountLocator(const wxString& appDataDir);
wxString BuildDefaultAccountLocator();
