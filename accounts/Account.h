#pragma once

#include <cstdint>

#include <wx/arrstr.h>

#include "accounts/AccountEnums.h"
#include "accounts/Base.h"

namespace qor {

// One remote account with typed readers of its record. Its id is the record's
// "Account Id" when it was made; a record without one gets a new id in the
// object's own copy (the record passed in is never changed).
class Account : public Base {
public:
    explicit Account(const AccountProperties& record);
    ~Account() override = 0;

    wxString GetAccountId() const { return accountId; }

    wxString GetServerAddress() const { return GetValue("Server Address"); }
    wxString GetUserName() const { return GetValue("User Name"); }
    wxString GetPassword() const { return GetValue("Password"); }
    wxString GetUserAccount() const { return GetValue("User Account"); }
    wxString GetInitialDirectory() const { return GetValue("Initial Directory"); }
    wxString GetLocalRoot() const { return GetValue("Local Root"); }
    wxString GetRemoteLastDirectory() const { return GetValue("Remote Last Directory"); }
    wxString GetRemoteLastFilter() const { return GetValue("Remote Last Filter"); }
    wxString GetFtpListFilter() const { return GetValue("FTP LIST Filter"); }
    wxString GetSeparatorCharacter() const { return GetValue("Separator Character"); }
    wxString GetSshPrivateKeyPath() const { return GetValue("SSH Private Key Path"); }
    wxString GetSslCertificatePath() const { return GetValue("SSL Certificate Path"); }
    wxString GetProxyServerAddress() const { return GetValue("Proxy Server Address"); }
    wxString GetProxyUser() const { return GetValue("Proxy User"); }
    wxString GetProxyPassword() const { return GetValue("Proxy Password"); }

    // Numbers read as wcstol reads them; 0 without a number or beyond 32 bits.
    int32_t GetPort() const { return GetInt("Port"); }
    int32_t GetConnectionLimit() const { return GetInt("Connection Limit"); }
    int32_t GetCwdMethod() const { return GetInt("CWD Method"); }
    int32_t GetNameIndex() const { return GetInt("Name Index"); }
    int32_t GetSizeIndex() const { return GetInt("Size Index"); }
    int32_t GetDateIndex() const { return GetInt("Date Index"); }
    int32_t GetProxyPort() const { return GetInt("Proxy Port"); }
    // 1 for the number 1, else 0.
    int32_t GetDisplayType() const { return GetInt("Display Type") == 1 ? 1 : 0; }

    // False only for "false" in any letter case; an absent key reads true.
    bool GetSavePassword() const { return GetBool("Save Password"); }
    bool GetNoPassword() const { return GetBool("No Password"); }
    bool GetCachePassword() const { return GetBool("Cache Password"); }
    bool GetPassiveMode() const { return GetBool("Passive Mode"); }
    bool GetOverridePassive() const { return GetBool("Override Passive"); }
    bool GetUseExtendedFtpCommands() const { return GetBool("Use Extended FTP Commands"); }
    bool GetUseProxy() const { return GetBool("Use Proxy"); }
    bool GetSshKeyRequiresPassphrase() const { return GetBool("SSH Key Requires Passphrase"); }
    bool GetSslCertificateRequiresPassphrase() const { return GetBool("SSL Certificate Requires Passphrase"); }

    // A text that names no value reads as the first value of the table
    // (for the server type: "Auto").
    AccountType GetAccountType() const;
    Protocol GetProtocol() const;
    ServerType GetServerType() const;
    ProxyType GetProxyType() const;
    TransferType GetTransferMode() const;
    FilterType GetFilterType() const;
    AuthenticationType GetSshAuthenticationType() const;
    AuthenticationType GetSslAuthenticationType() const;

    wxArrayString GetRemotePathHistory() const;
    wxArrayString GetRemoteFilterHistory() const;
    void SetRemotePathHistory(const wxArrayString& items);
    void SetRemoteFilterHistory(const wxArrayString& items);
    void SetRemoteLastFilter(const wxString& text) { SetValue("Remote Last Filter", text); }
    void SetDisplayType(int32_t value);

private:
    int32_t GetInt(const wxString& key) const;
    bool GetBool(const wxString& key) const;

    wxString accountId;
};

// The one concrete account class, used for every account type.
class AccountFTP : public Account {
public:
    explicit AccountFTP(const AccountProperties& record) : Account(record) {}
    ~AccountFTP() override = default;
};

}  // namespace qor

// A new account made from a copy of `record`, whatever its type; the caller
// deletes it.
qor::Account* CreateAccount(const AccountProperties& record);
