/*
 * Keeps account records by id and notes edits in two id sets for a later save. Insert and Remove
 * each add to their own set and leave the other alone, so an id that is removed and then inserted
 * again stands in both until ClearChangeSets.
 */
#include "accounts/accountlist.h"

#include <algorithm>

#include <wx/debug.h>

#include "accounts/Account.h"

namespace qor {

void AccountList::Insert(const AccountProperties& record)
{
    const auto id_it = record.find("Account Id");
    wxCHECK_RET(id_it != record.end(), "id_it != accountData.end()");
    accountData[id_it->second] = record;
    changed.insert(id_it->second);
}

void AccountList::InsertAccount(const Account& account) { Insert(account.GetProperties()); }

bool AccountList::Remove(const wxString& id)
{
    if (accountData.erase(id) == 0)
        return false;
    // Reached only for an id that was present, so removing an unknown id leaves no mark.
    removed.insert(id);
    return true;
}

Account* AccountList::GetAccount(const wxString& id) const
{
    const auto found = accountData.find(id);
    return found == accountData.end() ? nullptr : CreateAccount(found->second);
}

// The pointer lasts until the record is erased or the list cleared. Edits made through it do not
// mark the id as changed.
AccountProperties* AccountList::FindProperties(const wxString& id)
{
    const auto found = accountData.find(id);
    return found == accountData.end() ? nullptr : &found->second;
}

void AccountList::GetAccountNames(std::map<wxString, wxString>& names)
{
    for (auto& [id, record] : accountData)
        names[id] = record["Account Name"];
}

void AccountList::ClearChangeSets()
{
    removed.clear();
    changed.clear();
}

}  // namespace qor

std::vector<std::pair<wxString, wxString>> SortAccountNames(const std::map<wxString, wxString>& names)
{
    std::vector<std::pair<wxString, wxString>> pairs(names.begin(), names.end());
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second.compare(b.second) < 0; });
    return pairs;
}
