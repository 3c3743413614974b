#pragma once

// What the account manager's controls show for one account, without the
// window: the dialog reads its controls into this record and writes it back,
// and the conversion to and from the account record lives here.

#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "accounts/AccountProperties.h"

namespace qor {
class AccountList;
}

struct AccountControls {
    // General
    wxString name;
    wxString protocol = "FTP";  // the protocol choice's text
    wxString server;
    wxString port = "21";
    wxString user;
    wxString password;
    bool savePassword = true;
    bool noPassword = false;
    bool cachePassword = true;
    // Protocol: Connection
    wxString serverType = "Auto";
    bool ascii = false;
    bool extendedCommands = false;
    bool passive = true;
    bool overridePassive = true;
    wxString connectionLimit = "4";
    bool cwdSingle = false;
    // Protocol: Parsing and Filtering
    bool filterRemote = false;  // else "Local - Perl regular expressions"
    wxString listFilter;
    wxString leadingCharacter = "/";
    wxString separator = "/";
    wxString nameIndex = "-1";
    wxString sizeIndex = "-1";
    wxString dateIndex = "-1";
    // Protocol: SSH
    int sshAuthentication = 0;  // row of "Password Only", "Public/Private Key Only", "Password && ..."
    bool sshKeyPassphrase = false;
    wxString privateKeyPath;
    wxString publicKeyPath;
    bool sshCompression = false;
    int compressionLevel = 0;
    // Protocol: SSL
    int sslAuthentication = 0;
    bool sslPassphrase = false;
    wxString certificatePath;
    // Protocol: Advanced
    wxString sessionName;
    wxString sendAfterLogin;
    wxString userAccount;
    wxString initialDirectory;
    wxString localRoot;
    // Proxy
    bool useProxy = false;
    wxString proxyServer;
    wxString proxyPort;
    wxString proxyUser;
    wxString proxyPassword;
    int proxyType = 3;  // the row number is the proxy type's number

    bool operator==(const AccountControls&) const = default;
};

// The choices of the protocol, server type and proxy type controls, in order.
const wxArrayString& AccountProtocolChoices();
const wxArrayString& AccountServerTypeChoices();
// Untranslated; the dialog translates them for display.
const wxArrayString& AccountProxyTypeChoices();

// "21", "990" for "FTPS - Implicit", "22" for "SFTP"; "21" for any other text.
wxString DefaultPortText(const wxString& protocolText);

// Fills `controls` from `record`; a value that is empty or names no choice
// keeps what `controls` held. An empty "Protocol" becomes "FTP" in `record`.
void RecordToControls(AccountProperties& record, AccountControls& controls);
// Sets every key the controls show; the other keys of `record` stay.
void ControlsToRecord(const AccountControls& controls, AccountProperties& record);

// "New Account n" for the first n from 1 that no row has, letter case ignored.
wxString NewAccountName(const wxArrayString& rows);
// A new account's record, with its new "Account Id".
AccountProperties NewAccountRecord(const wxString& name);

// One row of the account list: the shown name and the account id.
struct AccountRow {
    wxString name;
    wxString id;
};
// Every account of `accounts`; an account without a name shows as "(no name)"
// so that it can still be edited or removed.
std::vector<AccountRow> AccountListRows(qor::AccountList& accounts);

// Whether the server type's listing takes no LIST filter and ASCII transfers.
bool ServerTypeClearsListFilter(const wxString& serverType);
