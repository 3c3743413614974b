/*
 * Converts between an account's record of named text values and the typed values the account
 * manager's controls show, and supplies the choices, default port, new records and list rows that
 * go with them. Loading goes through RecordToControls, which lays a record over values the caller
 * already holds; storing goes through ControlsToRecord, which writes its keys over an existing
 * record. The choice texts are also the stored values, so the two directions must agree on their
 * spelling. Nothing here touches a window.
 */
#include "dialogs/accountmanager/AccountControls.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/log.h>

#include "accounts/AccountEnums.h"
#include "accounts/accountlist.h"
#include "util/identifiers.h"

namespace {

// The position in this table is the row of the radio button, for SSH and SSL alike.
// LoadAuthentication and AuthenticationText both rely on that order.
const char* const kAuthenticationNames[] = {"AuthenticationTypePassword", "AuthenticationTypePublicKey",
                                            "AuthenticationTypePasswordPublicKey"};

wxArrayString MakeChoices(std::initializer_list<const char*> names)
{
    wxArrayString choices;
    for (const char* name : names)
        choices.Add(name);
    return choices;
}

wxString Value(const AccountProperties& record, const char* key)
{
    // A missing key reads as an empty text. Looking it up with operator[] would add the key to the
    // record.
    const auto found = record.find(key);
    return found != record.end() ? found->second : wxString();
}

wxString FlagText(bool value) { return value ? "true" : "false"; }

// The row whose text equals `text` without regard to case; -1 when none.
int FindChoice(const wxArrayString& choices, const wxString& text)
{
    for (size_t row = 0; row < choices.size(); ++row)
        if (choices[row].IsSameAs(text, false))
            return static_cast<int>(row);
    return -1;
}

// An empty value keeps the control's text.
void SetUnlessEmpty(const wxString& value, wxString& control)
{
    if (!value.empty())
        control = value;
}

void LoadAuthentication(const wxString& value, int& row)
{
    // A text that matches none of the names leaves `row` as the caller set it.
    for (int i = 0; i < 3; ++i)
        if (value == kAuthenticationNames[i])
            row = i;
}

// The clamp keeps the index inside the table: -1 gives the first name and 7 the third.
wxString AuthenticationText(int row) { return kAuthenticationNames[std::clamp(row, 0, 2)]; }

Protocol ProtocolOf(const wxString& text)
{
    // Starts below the real protocols, so that a text which sets no value can be told apart by
    // DefaultPortText.
    Protocol value = static_cast<Protocol>(-1);
    ParseProtocol(text, value);
    return value;
}

}  // namespace

const wxArrayString& AccountProtocolChoices()
{
    // Built once and handed out by reference. The texts are data as well as labels: other code
    // here tests for "SFTP" and for texts that begin with "FTPS", so a changed spelling changes
    // the account type and the filter rules too.
    static const wxArrayString choices =
        MakeChoices({"FTP", "SFTP", "FTPS - Control Only", "FTPS - Control + Data", "FTPS - Implicit"});
    return choices;
}

const wxArrayString& AccountServerTypeChoices()
{
    // "Auto" has to stay among these texts, as it is the default server type in AccountControls.
    static const wxArrayString choices =
        MakeChoices({"AIX", "AS400", "Auto", "BS2000", "File Name Only", "HP3000 MPE", "HP3000/VeSoft Security", "MVS",
                     "OpenVMS", "OS9000", "Stratus VOS", "Tandem Guardian", "Tandem OSS", "UNIX", "VShell", "MLSD"});
    return choices;
}

const wxArrayString& AccountProxyTypeChoices()
{
    // The order matters, because the row is used as the ProxyType number. Row 3, "HTTP", is the
    // default in AccountControls.
    static const wxArrayString choices =
        MakeChoices({"SOCKS 4", "SOCKS 4A", "SOCKS 5", "HTTP", "Relay", "FTP USER", "FTP SITE", "FTP OPEN",
                     "Windows (Internet Explorer)"});
    return choices;
}

wxString DefaultPortText(const wxString& protocolText)
{
    const Protocol protocol = ProtocolOf(protocolText);
    return protocol < ProtocolFTP ? wxString("21") : DefaultPortForProtocol(protocol);
}

void RecordToControls(AccountProperties& record, AccountControls& controls)
{
    controls.name = Value(record, "Account Name");
    const wxString protocol = Value(record, "Protocol");
    if (protocol.empty()) {
        // Written into the record as well, because the port default further down reads the
        // protocol from there.
        record["Protocol"] = "FTP";
        controls.protocol = "FTP";
    } else if (const int row = FindChoice(AccountProtocolChoices(), protocol); row >= 0) {
        // Takes the spelling from the choices, not from the record: a stored "sftp" becomes
        // "SFTP", which the exact comparisons below and in ControlsToRecord need.
        controls.protocol = AccountProtocolChoices()[row];
    }
    controls.server = Value(record, "Server Address");
    const wxString port = Value(record, "Port");
    // An empty port follows the protocol, so a record with "FTPS - Implicit" and no port shows
    // "990".
    controls.port = port.empty() ? DefaultPortText(Value(record, "Protocol")) : port;
    controls.user = Value(record, "User Name");
    controls.password = Value(record, "Password");
    // Flags are read in two ways. A test against "false" makes a missing value count as true, and
    // a test against "true" makes it count as false, so the form chosen for each flag is its
    // default.
    controls.savePassword = Value(record, "Save Password") != "false";
    controls.noPassword = Value(record, "No Password") == "true";
    controls.cachePassword = Value(record, "Cache Password") != "false";
    if (const int row = FindChoice(AccountServerTypeChoices(), Value(record, "Server Type")); row >= 0)
        controls.serverType = AccountServerTypeChoices()[row];
    controls.ascii = Value(record, "Transfer Mode") == "TransferTypeASCII";
    controls.passive = Value(record, "Passive Mode") != "false";
    // A passive reply may name any host: unless the account says to trust
    // it, data connections go to the address the control connection has.
    controls.overridePassive = Value(record, "Override Passive") != "false";
    controls.extendedCommands = Value(record, "Use Extended FTP Commands") == "true";
    SetUnlessEmpty(Value(record, "Connection Limit"), controls.connectionLimit);
    controls.cwdSingle = Value(record, "CWD Method") == "1";
    // Depends on controls.protocol, so it must come after the protocol has been set. Except with
    // SFTP, a missing "Filter Type" counts as remote.
    controls.filterRemote = controls.protocol != "SFTP" && Value(record, "Filter Type") != "FilterTypeLocal";
    controls.listFilter = Value(record, "FTP LIST Filter");
    SetUnlessEmpty(Value(record, "Leading Character"), controls.leadingCharacter);
    SetUnlessEmpty(Value(record, "Separator Character"), controls.separator);
    SetUnlessEmpty(Value(record, "Name Index"), controls.nameIndex);
    SetUnlessEmpty(Value(record, "Size Index"), controls.sizeIndex);
    SetUnlessEmpty(Value(record, "Date Index"), controls.dateIndex);
    LoadAuthentication(Value(record, "SSH Authentication Type"), controls.sshAuthentication);
    controls.sshKeyPassphrase = Value(record, "SSH Key Requires Passphrase") == "true";
    controls.privateKeyPath = Value(record, "SSH Private Key Path");
    controls.publicKeyPath = Value(record, "SSH Public Key Path");
    controls.sshCompression = Value(record, "Use SSH Compression") == "true";
    // A level that does not begin with a number keeps the slider where it is.
    wxString digits;
    // Just the leading digits count: "7abc" gives 7, "12" is cut to 9, and "x5" or "-3" gives no
    // digits and changes nothing.
    for (const wxUniChar c : Value(record, "SSH Compression Level")) {
        if (c < '0' || c > '9')
            break;
        digits += c;
    }
    long level = 0;
    // The digits can fail to convert only by being too large for a long, and such a number counts
    // as 9, the slider's top.
    if (!digits.empty())
        controls.compressionLevel = digits.ToLong(&level) ? static_cast<int>(std::min(level, 9L)) : 9;
    LoadAuthentication(Value(record, "SSL Authentication Type"), controls.sslAuthentication);
    controls.sslPassphrase = Value(record, "SSL Certificate Requires Passphrase") == "true";
    controls.certificatePath = Value(record, "SSL Certificate Path");
    controls.sessionName = Value(record, "Session Name");
    controls.sendAfterLogin = Value(record, "Send After Login");
    controls.userAccount = Value(record, "User Account");
    controls.localRoot = Value(record, "Local Root");
    controls.initialDirectory = Value(record, "Initial Directory");
    controls.useProxy = Value(record, "Use Proxy") == "true";
    controls.proxyServer = Value(record, "Proxy Server Address");
    controls.proxyPort = Value(record, "Proxy Port");
    controls.proxyUser = Value(record, "Proxy User");
    controls.proxyPassword = Value(record, "Proxy Password");
    ProxyType proxy = ProxyTypeNone;
    ParseProxyType(Value(record, "Proxy Type"), proxy);
    // A type above ProxyTypeSystem has no row in the choice, so the control keeps its row.
    if (proxy <= ProxyTypeSystem)
        controls.proxyType = proxy;
}

void ControlsToRecord(const AccountControls& controls, AccountProperties& record)
{
    record["Account Name"] = controls.name;
    record["Protocol"] = controls.protocol;
    const bool sftp = controls.protocol == "SFTP";
    // The account type is not a control of its own but follows from the protocol text: "FTPS -
    // Implicit" gives "AccountTypeFTPS", and a text that is neither SFTP nor FTPS gives
    // "AccountTypeFTP".
    record["Account Type"] = sftp ? "AccountTypeSFTP"
                             : controls.protocol.StartsWith("FTPS") ? "AccountTypeFTPS"
                                                                     : "AccountTypeFTP";
    record["Server Address"] = controls.server;
    record["Port"] = controls.port;
    record["User Name"] = controls.user;
    record["Password"] = controls.password;
    record["Save Password"] = FlagText(controls.savePassword);
    record["No Password"] = FlagText(controls.noPassword);
    record["Cache Password"] = FlagText(controls.cachePassword);
    record["Server Type"] = controls.serverType;
    record["Transfer Mode"] = controls.ascii ? "TransferTypeASCII" : "TransferTypeBinary";
    record["Passive Mode"] = FlagText(controls.passive);
    record["Override Passive"] = FlagText(controls.overridePassive);
    record["Use Extended FTP Commands"] = FlagText(controls.extendedCommands);
    record["Connection Limit"] = controls.connectionLimit;
    record["CWD Method"] = controls.cwdSingle ? "1" : "0";
    // SFTP is stored as local filtering whatever the radio button says, which matches how
    // RecordToControls reads it back.
    record["Filter Type"] = !sftp && controls.filterRemote ? "FilterTypeRemote" : "FilterTypeLocal";
    record["FTP LIST Filter"] = controls.listFilter;
    record["Leading Character"] = controls.leadingCharacter;
    record["Separator Character"] = controls.separator;
    record["Name Index"] = controls.nameIndex;
    record["Size Index"] = controls.sizeIndex;
    record["Date Index"] = controls.dateIndex;
    record["SSH Authentication Type"] = AuthenticationText(controls.sshAuthentication);
    record["SSH Key Requires Passphrase"] = FlagText(controls.sshKeyPassphrase);
    record["SSH Private Key Path"] = controls.privateKeyPath;
    record["SSH Public Key Path"] = controls.publicKeyPath;
    record["Use SSH Compression"] = FlagText(controls.sshCompression);
    record["SSH Compression Level"] = wxString::Format("%d", controls.compressionLevel);
    record["SSL Authentication Type"] = AuthenticationText(controls.sslAuthentication);
    record["SSL Certificate Requires Passphrase"] = FlagText(controls.sslPassphrase);
    record["SSL Certificate Path"] = controls.certificatePath;
    record["Session Name"] = controls.sessionName;
    record["Send After Login"] = controls.sendAfterLogin;
    record["User Account"] = controls.userAccount;
    record["Local Root"] = controls.localRoot;
    record["Initial Directory"] = controls.initialDirectory;
    record["Use Proxy"] = FlagText(controls.useProxy);
    record["Proxy Server Address"] = controls.proxyServer;
    record["Proxy Port"] = controls.proxyPort;
    record["Proxy User"] = controls.proxyUser;
    record["Proxy Password"] = controls.proxyPassword;
    wxString proxyType;
    ProxyTypeToText(static_cast<ProxyType>(controls.proxyType), proxyType);
    record["Proxy Type"] = proxyType;
}

wxString NewAccountName(const wxArrayString& rows)
{
    for (int n = 1;; ++n) {
        const wxString name = wxString::Format("%s%d", _("New Account "), n);
        // Ends at the latest one past the number of rows. With "new account 1" and "New Account 3"
        // present, the result is "New Account 2".
        if (std::none_of(rows.begin(), rows.end(), [&](const wxString& row) { return row.IsSameAs(name, false); }))
            return name;
    }
}

AccountProperties NewAccountRecord(const wxString& name)
{
    // Holds just a few keys. The protocol, the port and the flags get their defaults when
    // RecordToControls reads the record.
    AccountProperties record;
    record["Account Id"] = CreateGuidString();
    wxLogDebug("Account ID: %s", record["Account Id"]);
    record["Account Name"] = name;
    record["FTP LIST Filter"] = "-al";
    record["Account New"] = "true";
    record["Display Type"] = "1";
    return record;
}

std::vector<AccountRow> AccountListRows(qor::AccountList& accounts)
{
    std::map<wxString, wxString> names;
    accounts.GetAccountNames(names);
    std::vector<AccountRow> rows;
    // The map is keyed by account id, so the rows come out in the order of the ids; sorting by
    // name is left to the control that shows them.
    for (const auto& [id, name] : names)
        rows.push_back({name.empty() ? _("(no name)") : name, id});
    return rows;
}

bool ServerTypeClearsListFilter(const wxString& serverType)
{
    // With this start value, a text that sets no type gives the answer false.
    ServerType type = ServerTypeAuto;
    ParseServerType(serverType, type);
    return type == ServerTypeOpenVMS || type == ServerTypeStratusVOS || type == ServerTypeTandemGuardian;
}
