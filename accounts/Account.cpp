/*
 * Reads and writes one account's record, which holds text under named keys, as numbers, flags,
 * enumerations and lists. The values are parsed at each call, so a getter sees the latest
 * SetValue; only the account id is held in a member. CreateAccount is the way from a record to a
 * concrete object.
 */
#include "accounts/Account.h"

#include "accounts/AccountValueText.h"
#include "util/identifiers.h"

namespace qor {

namespace {

// Turns parsers that write through a reference into readers that return a value. Starting from 0
// keeps the result defined even if a parser leaves it untouched.
template <typename Enum>
Enum ParseWith(void (*parse)(const wxString&, Enum&), const wxString& text)
{
    Enum value = static_cast<Enum>(0);
    parse(text, value);
    return value;
}

}  // namespace

Account::Account(const AccountProperties& record) : Base(record), accountId(GetValue("Account Id"))
{
    if (accountId.empty()) {
        accountId = CreateGuidString();
        // Writes the new id back, so that the object's record and accountId agree.
        SetValue("Account Id", accountId);
    }
}

// Pure in the header, which keeps Account abstract, but a derived destructor still calls it, so it
// needs this body.
Account::~Account() = default;

int32_t Account::GetInt(const wxString& key) const { return ParseInt32(GetValue(key)); }
bool Account::GetBool(const wxString& key) const { return ParseBool(GetValue(key)); }

AccountType Account::GetAccountType() const { return ParseWith(ParseAccountType, GetValue("Account Type")); }
Protocol Account::GetProtocol() const { return ParseWith(ParseProtocol, GetValue("Protocol")); }
ServerType Account::GetServerType() const { return ParseWith(ParseServerType, GetValue("Server Type")); }
ProxyType Account::GetProxyType() const { return ParseWith(ParseProxyType, GetValue("Proxy Type")); }
TransferType Account::GetTransferMode() const { return ParseWith(ParseTransferType, GetValue("Transfer Mode")); }
FilterType Account::GetFilterType() const { return ParseWith(ParseFilterType, GetValue("Filter Type")); }

AuthenticationType Account::GetSshAuthenticationType() const
{
    return ParseWith(ParseAuthenticationType, GetValue("SSH Authentication Type"));
}

AuthenticationType Account::GetSslAuthenticationType() const
{
    return ParseWith(ParseAuthenticationType, GetValue("SSL Authentication Type"));
}

wxArrayString Account::GetRemotePathHistory() const { return SplitBarSeparated(GetValue("Remote Path History")); }
wxArrayString Account::GetRemoteFilterHistory() const { return SplitBarSeparated(GetValue("Remote Filter History")); }

void Account::SetRemotePathHistory(const wxArrayString& items)
{
    SetValue("Remote Path History", JoinBarSeparated(items));
}

void Account::SetRemoteFilterHistory(const wxArrayString& items)
{
    SetValue("Remote Filter History", JoinBarSeparated(items));
}

// Stores the number as given, while GetDisplayType narrows it: 2 is kept as "2" and reads back as
// 0.
void Account::SetDisplayType(int32_t value) { SetValue("Display Type", wxString::Format("%d", value)); }

}  // namespace qor

qor::Account* CreateAccount(const AccountProperties& record) { return new qor::AccountFTP(record); }
