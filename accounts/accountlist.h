#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "accounts/AccountProperties.h"

namespace qor {

class Account;

// Every account by id, with the ids removed and the ids inserted or replaced
// since the list was built. A value type: copies share nothing.
class AccountList {
public:
    using AccountMap = std::map<wxString, AccountProperties>;
    using IdSet = std::set<wxString>;

    AccountList() = default;
    // The stores build their list from what they read: both sets start empty.
    explicit AccountList(AccountMap accounts) : accountData(std::move(accounts)) {}

    // Stores the record whole under its "Account Id" and marks the id changed;
    // a record without an id is refused (a toolkit assertion).
    void Insert(const AccountProperties& record);
    void InsertAccount(const Account& account);
    // False when the id is absent; else erased and marked removed.
    bool Remove(const wxString& id);
    bool Contains(const wxString& id) const { return accountData.count(id) != 0; }
    // A new account object for the id, or null; the caller deletes it.
    Account* GetAccount(const wxString& id) const;
    // The stored record, created empty when the id is absent.
    AccountProperties& GetProperties(const wxString& id) { return accountData[id]; }
    AccountProperties* FindProperties(const wxString& id);
    // Empties the accounts and keeps both sets, so a later save still sees them.
    void Clear() { accountData.clear(); }
    // Sets `names`[id] to each account's "Account Name" (an account without
    // one gets an empty entry); other entries of `names` stay.
    void GetAccountNames(std::map<wxString, wxString>& names);

    const AccountMap& GetAccounts() const { return accountData; }
    const IdSet& GetRemoved() const { return removed; }
    const IdSet& GetChanged() const { return changed; }
    // The shared-file store empties both sets once it has written them.
    void ClearChangeSets();

private:
    AccountMap accountData;
    IdSet removed;
    IdSet changed;
};

}  // namespace qor

// The (id, name) pairs ordered by name in code units, letter case included;
// equal names come out in no defined order.
std::vector<std::pair<wxString, wxString>> SortAccountNames(const std::map<wxString, wxString>& names);
