#pragma once

#include <wx/string.h>

#include "accounts/AccountProperties.h"

namespace qor {

// The network layer works on the account layer's record itself, so the
// manager hands a thread the properties of its account list unchanged.
using NetAccountProperties = AccountProperties;

// Account types by "Account Type": FTP, FTPS, SFTP, S3, Google Docs, WebDAV.
enum NetAccountType {
    NET_ACCOUNT_FTP = 0,
    NET_ACCOUNT_FTPS = 1,
    NET_ACCOUNT_SFTP = 2,
    NET_ACCOUNT_S3 = 3,
    NET_ACCOUNT_GOOGLE_DOCS = 4,
    NET_ACCOUNT_WEBDAV = 5
};

// Connection protocols by "Protocol"; "S3", "Google Docs" and "WebDAV" count as FTP.
enum NetConnectionProtocol {
    NET_PROTOCOL_FTP = 0,
    NET_PROTOCOL_FTPS_CONTROL = 1,
    NET_PROTOCOL_FTPS_DATA = 2,
    NET_PROTOCOL_FTPS_IMPLICIT = 3,
    NET_PROTOCOL_SFTP = 4
};

// Proxy types by "Proxy Type".
enum NetProxyType {
    NET_PROXY_SOCKS4 = 0,
    NET_PROXY_SOCKS4A = 1,
    NET_PROXY_SOCKS5 = 2,
    NET_PROXY_HTTP = 3,
    NET_PROXY_SYSTEM = 8,  // "Windows (Internet Explorer)": resolved to none
    NET_PROXY_NONE = 9
};

// Authentication types by "SSH Authentication Type" and "SSL Authentication Type".
enum NetAuthenticationType { NET_AUTH_PASSWORD = 0, NET_AUTH_PUBLIC_KEY = 1, NET_AUTH_PASSWORD_PUBLIC_KEY = 2 };

// "FTP" 0 ... "SFTP" 4 (values 5 to 7 and unknown texts count as FTP).
int NetConnectionProtocolFromName(const wxString& name);
// "SOCKS4" 0 ... "Windows (Internet Explorer)" 8; any other text 0.
int NetProxyTypeFromName(const wxString& name);
// "AuthenticationTypePassword" 0, "AuthenticationTypePublicKey" 1,
// "AuthenticationTypePasswordPublicKey" 2; any other text 0.
int NetAuthenticationTypeFromName(const wxString& name);

// Server types by "Server Type" whose paths are not "/" separated.
enum NetServerType { NET_SERVER_OPENVMS = 8, NET_SERVER_STRATUS_VOS = 10, NET_SERVER_TANDEM_GUARDIAN = 11 };

// "AccountTypeFTP" 0 ... "AccountTypeWebDAV" 5; any other text 0.
int NetAccountTypeFromName(const wxString& name);
// "Auto" 0 ... "MLSD" 15; any other text 0.
int NetServerTypeFromName(const wxString& name);

// What a queued-transfer notice and a URL need of an account.
struct NetAccountAddress {
    wxString accountId;
    wxString serverAddress;
    int port = 0;
    int serverType = 0;
    int accountType = NET_ACCOUNT_FTP;
};

// "sftp://" for SFTP accounts, "ftp://" otherwise, the host, ":" and the port,
// then `path` in the server type's form; a folder URL ends with exactly one
// "/", a file URL with none. A path "~" gives "/~/".
wxString BuildNetUrl(const NetAccountAddress& address, const wxString& path, bool asFolder);
// `host` without the brackets an IPv6 address may carry ("::1" of "[::1]").
wxString BareHost(const wxString& host);
// "host:port", an IPv6 address in brackets ("[::1]:21"), as URLs, the pins
// of certificates and the questions put to the user name a server.
wxString HostAndPort(const wxString& host, int port);

// The account a protocol works for: a property bag read through the few
// getters the network layer needs.
class NetAccountRecord {
public:
    explicit NetAccountRecord(const NetAccountProperties& properties) : m_properties(properties) {}

    // The value under `key`; empty when absent.
    wxString GetValue(const wxString& key) const;
    void SetValue(const wxString& key, const wxString& value) { m_properties[key] = value; }
    // Stores every key of `properties`, overwriting; other keys stay.
    void SetValues(const NetAccountProperties& properties);
    const NetAccountProperties& GetProperties() const { return m_properties; }

    // False only for the text "false" in any case; absent counts as true.
    bool GetFlag(const wxString& key) const;
    // The leading decimal digits of the value; 0 when absent or not a number.
    int GetNumber(const wxString& key) const;

    wxString GetAccountId() const { return GetValue("Account Id"); }
    int GetPort() const { return GetNumber("Port"); }
    int GetServerType() const { return NetServerTypeFromName(GetValue("Server Type")); }
    int GetAccountType() const { return NetAccountTypeFromName(GetValue("Account Type")); }
    NetAccountAddress GetAddress() const;

private:
    NetAccountProperties m_properties;
};

}  // namespace qor
