/*
 * Converts account records, with their descriptive keys and texts, to the key and value pairs of
 * the stored files and back. A single rule table drives both directions: it pairs a record key
 * with a stored key and names the form of the value, and WriteOne and ReadOne switch on that form.
 * Enumerations are stored as numbers of the files' own order, histories as hexadecimal items. Keys
 * without a rule are passed over both ways.
 */
#include "accounts/AccountRecordCodec.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <wx/intl.h>

#include "accounts/AccountValueText.h"
#include "config/ConfigValueText.h"
#include "util/identifiers.h"

const char kPathHistoryKeyPrefix[] = "Path History New";

namespace {

// The form decides both directions of a conversion. A new form needs a case in WriteOne and
// ReadOne, as their default branches take it for a numbered enumeration.
enum class Form {
    Text,
    WriteOnly,   // written, never read back
    Flag,        // "1" / "0"
    Protocol,    // number; reading also sets "Account Type"
    ProxyType,   // number
    FilterType,  // number
    Transfer,    // number
    SshAuth,     // number; reading sets the SSH and the SSL authentication type
    ServerType,  // number, in the files' own order
    SshKeyPath,  // reading sets both key paths and the key format
    PathHistory, // one numbered key per item
    FilterList,  // hex items, each followed by "|", ended by the end marker
};

struct Rule {
    const char* recordKey;
    const char* storedKey;
    Form form;
};

// The two keys mostly agree but not always: "Remote Last Directory" is stored as
// "CurrentDirectory" and "Initial Directory" as "Initial Directory2". The order of the rules is
// shared with KeysOfRules, which is read by the same index.
const Rule kRules[] = {
    {"Account New", "Account New", Form::WriteOnly},
    {"Account Id", "Account Id", Form::Text},
    {"Account Name", "Account Name", Form::Text},
    {"Cache Password", "Cache Password", Form::Flag},
    {"Connection Limit", "Connection Limit", Form::Text},
    {"Remote Last Directory", "CurrentDirectory", Form::Text},
    {"Filter Type", "Filter Type", Form::FilterType},
    {"SFTP Server Fingerprint", "SFTP Server Fingerprint", Form::Text},
    {"Initial Directory", "Initial Directory2", Form::Text},
    {"Leading Character", "Leading Character", Form::Text},
    {"FTP LIST Filter", "FTP LIST Filter", Form::Text},
    {"Local Root", "Local Root", Form::Text},
    {"Send After Login", "Send After Login", Form::Text},
    {"Name Index", "Name Index", Form::Text},
    {"No Password", "No Password", Form::Flag},
    {"Override Passive", "Override Passive", Form::Flag},
    {"Passive Mode", "Passive Mode", Form::Flag},
    {"SSH Key Requires Passphrase", "SSH Key Requires Passphrase", Form::Flag},
    {"Password", "Password", Form::Text},
    {"Port", "Port", Form::Text},
    {"Already Merged", "Already Merged", Form::Text},
    {"Protocol", "Protocol", Form::Protocol},
    {"Proxy Password", "Proxy Password", Form::Text},
    {"Proxy Port", "Proxy Port", Form::Text},
    {"Proxy Server Address", "Proxy Server Address", Form::Text},
    {"Proxy Type", "Proxy Type", Form::ProxyType},
    {"Proxy User", "Proxy User", Form::Text},
    {"Save Password", "Save Password", Form::Flag},
    {"Separator Character", "Separator Character", Form::Text},
    {"Server Address", "Server Address", Form::Text},
    {"Server Type", "Server Type", Form::ServerType},
    {"Session Name", "Session Name", Form::Text},
    {"Share Version", "Share Version", Form::Text},
    {"Size Index", "Size Index", Form::Text},
    {"SSH Authentication Type", "SSH Authentication Type", Form::SshAuth},
    {"SSH Compression Level", "SSH Compression Level", Form::Text},
    {"SSH Private Key Path", "SSH Key Path", Form::SshKeyPath},
    {"Transfer Mode", "Transfer Mode", Form::Transfer},
    {"Use SSH Compression", "Use SSH Compression", Form::Flag},
    {"Use Extended FTP Commands", "Use Extended FTP Commands", Form::Flag},
    {"Use Proxy", "Use Proxy", Form::Flag},
    {"User Name", "User Name", Form::Text},
    {"User Account", "User Account", Form::Text},
    {"Display Type", "Display Type", Form::Text},
    {"Remote Path History", kPathHistoryKeyPrefix, Form::PathHistory},
    {"Local Filter History", "Local Filter", Form::FilterList},
    {"Remote Filter History", "Remote Filter", Form::FilterList},
};

constexpr size_t kMaxPathHistory = 20;
const char kClearHistory[] = "<clear history>";

// Record texts by stored number.
const std::vector<const char*> kProtocolByNumber = {"FTP", "SFTP", "FTPS - Control Only", "FTPS - Control + Data",
                                                    "FTPS - Implicit"};
// "Windows (Internet Explorer)" is 5 here, while ProxyTypeSystem is 8.
const std::vector<const char*> kProxyByNumber = {"SOCKS4",   "SOCKS4A",  "SOCKS5",  "HTTP", "Relay",
                                                 "Windows (Internet Explorer)", "FTP USER", "FTP SITE", "FTP OPEN"};
const std::vector<const char*> kFilterByNumber = {"FilterTypeRemote", "FilterTypeLocal"};
// The reverse of the TransferType enumeration, where binary is 0.
const std::vector<const char*> kTransferByNumber = {"TransferTypeASCII", "TransferTypeBinary"};
const std::vector<const char*> kAuthByNumber = {"AuthenticationTypePassword", "AuthenticationTypePublicKey",
                                                "AuthenticationTypePasswordPublicKey"};
// Again an order of its own: "UNIX" is 2 here and 13 in ServerType.
const std::vector<const char*> kServerByNumber = {
    "Auto",  "OpenVMS", "UNIX",  "AIX",                    "Stratus VOS",     "File Name Only", "BS2000",     "MVS",
    "OS9000", "AS400",  "HP3000/VeSoft Security", "Tandem Guardian", "Tandem OSS", "HP3000 MPE", "VShell", "MLSD"};

const std::vector<const char*>& NumberTable(Form form)
{
    switch (form) {
    case Form::Protocol: return kProtocolByNumber;
    case Form::ProxyType: return kProxyByNumber;
    case Form::FilterType: return kFilterByNumber;
    case Form::Transfer: return kTransferByNumber;
    case Form::SshAuth: return kAuthByNumber;
    // Serves Form::ServerType. A new enumeration form without a case above would silently use the
    // server names.
    default: return kServerByNumber;
    }
}

// The stored number of an enumeration text, or -1 when it names none.
int NumberOf(Form form, const wxString& text)
{
    const std::vector<const char*>& table = NumberTable(form);
    for (size_t i = 0; i < table.size(); ++i) {
        if (text == table[i])
            return static_cast<int>(i);
    }
    // These protocols have no number in the files and are written as 0, which reads back as "FTP".
    if (form == Form::Protocol && (text == "S3" || text == "Google Docs" || text == "WebDAV"))
        return 0;
    // The record reads a server type it does not know as "Auto".
    return form == Form::ServerType ? 0 : -1;
}

// Looked up at each call, so the marker follows the language in use at that moment.
wxString EndMarker() { return wxGetTranslation(kClearHistory); }

// The keys of the rules as wide texts, in the rules' order, made once: a
// wide text compared with a narrow one converts it at every comparison, and
// every key of every account is compared with every rule.
struct RuleKeys {
    std::vector<wxString> record;
    std::vector<wxString> stored;
};

const RuleKeys& KeysOfRules()
{
    // Built on the first call; C++ makes the initialization of a local static happen once even
    // with several threads.
    static const RuleKeys keys = [] {
        RuleKeys made;
        for (const Rule& rule : kRules) {
            made.record.emplace_back(rule.recordKey);
            made.stored.emplace_back(rule.storedKey);
        }
        return made;
    }();
    return keys;
}

wxString WriteFilterList(const wxString& value)
{
    // An empty list is stored as an empty value, without the end marker.
    if (value.empty())
        return wxString();
    wxString stored;
    // Two items become four parts: the hexadecimal text of each item and then of the marker, each
    // followed by a bar. The encoding keeps a bar within an item from being taken for a separator.
    for (const wxString& item : SplitBarSeparated(value))
        stored << StringToHex(item) << '|';
    stored << StringToHex(EndMarker()) << '|';
    return stored;
}

wxString ReadFilterList(const wxString& stored)
{
    const wxString marker = EndMarker();
    wxArrayString items;
    for (const wxString& token : SplitPieces(stored, '|')) {
        const wxString item = HexToString(token);
        // Reading ends at the marker in the current language, at the untranslated one, or at a
        // bare "00". Whatever follows is dropped, and a list without a marker is read to its end.
        if (token == "00" || item == marker || item == kClearHistory)
            break;
        items.push_back(item);
    }
    return JoinBarSeparated(items);
}

// Puts into `pairs` what one record value becomes: usually one pair, for a path history one per
// item, and none for an enumeration text without a number.
void WriteOne(const Rule& rule, const wxString& value, StoredPairs& pairs)
{
    switch (rule.form) {
    case Form::Text:
    case Form::WriteOnly:
    case Form::SshKeyPath:
        pairs[rule.storedKey] = value;
        break;
    case Form::Flag:
        pairs[rule.storedKey] = ParseBool(value) ? "1" : "0";
        break;
    case Form::PathHistory: {
        const wxArrayString items = SplitBarSeparated(value);
        // At most the first 20 items are written, under "Path History New0" to "Path History
        // New19".
        for (size_t i = 0; i < items.size() && i < kMaxPathHistory; ++i)
            pairs[wxString::Format("%s%d", kPathHistoryKeyPrefix, static_cast<int>(i))] = StringToHex(items[i]);
        break;
    }
    case Form::FilterList:
        pairs[rule.storedKey] = WriteFilterList(value);
        break;
    default: {
        const int number = NumberOf(rule.form, value);
        // An unknown text writes nothing, so a number already stored under the key stays as it is.
        if (number >= 0)
            pairs[rule.storedKey] = wxString::Format("%d", number);
        break;
    }
    }
}

// Reads a stored enumeration number into the record. The forms differ in what an unknown number
// gives, so each case picks its own fallback before or instead of indexing the table.
void ReadNumber(Form form, const wxString& value, AccountProperties& record)
{
    const int32_t number = ParseInt32(value);
    const std::vector<const char*>& table = NumberTable(form);
    const bool known = number >= 0 && static_cast<size_t>(number) < table.size();
    switch (form) {
    case Form::Protocol: {
        const int32_t protocol = known ? number : 0;
        record["Protocol"] = table[protocol];
        // The account type follows from the protocol number: 1 is SFTP, 2 to 4 are the kinds of
        // FTPS, and 0 or an unknown number is FTP.
        record["Account Type"] = protocol == 1 ? "AccountTypeSFTP" : protocol >= 2 ? "AccountTypeFTPS" : "AccountTypeFTP";
        break;
    }
    // An unknown number gives an empty text rather than a default proxy type.
    case Form::ProxyType: record["Proxy Type"] = known ? table[number] : ""; break;
    // Any number but 1 means remote, so the index stays within the table.
    case Form::FilterType: record["Filter Type"] = table[number == 1 ? 1 : 0]; break;
    // Any number but 0 means binary.
    case Form::Transfer: record["Transfer Mode"] = table[number == 0 ? 0 : 1]; break;
    case Form::SshAuth:
        // An unknown number leaves both keys out of the record.
        if (known) {
            record["SSH Authentication Type"] = table[number];
            record["SSL Authentication Type"] = table[number];
        }
        break;
    default: record["Server Type"] = known ? table[number] : "Auto"; break;
    }
}

// A history key's index, for ordering the items: "Path History New10" after 9.
int HistoryIndex(const wxString& key)
{
    // The prefix is cut off and the rest read as a number: "Path History New10" gives 10.
    return ParseInt32(key.Mid(wxStrlen(kPathHistoryKeyPrefix)));
}

// Stores one value under the keys its rule gives. Path history items are only collected in
// `history`, as ReadAccountRecord has to order them before joining.
void ReadOne(const Rule& rule, const wxString& key, const wxString& value, AccountProperties& record,
             std::vector<std::pair<int, wxString>>& history)
{
    switch (rule.form) {
    case Form::Text: record[rule.recordKey] = value; break;
    case Form::WriteOnly: break;
    // Any non-empty value other than "0" counts as set. The record holds "true" or "false", the
    // form that IsPasswordSaved compares with.
    case Form::Flag: record[rule.recordKey] = !value.empty() && value != "0" ? "true" : "false"; break;
    case Form::SshKeyPath:
        // The files keep one key path, so both paths in the record come from it, and the format is
        // set to a fixed text.
        record["SSH Private Key Path"] = value;
        record["SSH Public Key Path"] = value;
        record["SSH Key Format"] = "KeyFormatPutty";
        break;
    case Form::PathHistory:
        // Empty items are skipped, so they leave no blank entry in the joined history.
        if (!value.empty())
            history.emplace_back(HistoryIndex(key), HexToString(value));
        break;
    case Form::FilterList: record[rule.recordKey] = ReadFilterList(value); break;
    default: ReadNumber(rule.form, value, record); break;
    }
}

}  // namespace

bool IsPasswordSaved(const AccountProperties& record)
{
    const auto save = record.find("Save Password");
    // A missing key counts as saved; only the exact text "false" turns saving off.
    return save == record.end() || save->second != "false";
}

// Merges the records into `stored`: pairs with the same key are replaced and the others of an
// account stay. That is why a password that is not to be saved must be overwritten and not merely
// left out.
void WriteAccountRecord(const AccountRecords& records, StoredAccounts& stored)
{
    for (const auto& [id, record] : records) {
        if (!IsPasswordSaved(record))
            stored[id]["Password"] = wxString();
        for (const auto& [key, value] : record) {
            for (size_t i = 0; i < std::size(kRules); ++i) {
                if (key != KeysOfRules().record[i])
                    continue;
                const Rule& rule = kRules[i];
                // Collected apart from `stored`, so that the password check applies to each pair
                // before it is merged.
                StoredPairs pairs;
                WriteOne(rule, value, pairs);
                for (const auto& [storedKey, storedValue] : pairs)
                    if (storedKey != "Password" || IsPasswordSaved(record))
                        stored[id][storedKey] = storedValue;
            }
        }
    }
}

// Builds a new record for each stored account and puts it in place of one with the same id, so
// properties held only by the old record do not survive.
void ReadAccountRecord(const StoredAccounts& stored, AccountRecords& records)
{
    for (const auto& [id, pairs] : stored) {
        AccountProperties record;
        std::vector<std::pair<int, wxString>> history;
        for (const auto& [key, value] : pairs) {
            for (size_t i = 0; i < std::size(kRules); ++i) {
                const Rule& rule = kRules[i];
                const wxString& storedKey = KeysOfRules().stored[i];
                // History keys carry an index after the prefix, so they match by their beginning;
                // other keys must be equal.
                const bool matches = rule.form == Form::PathHistory ? key.StartsWith(storedKey) : key == storedKey;
                if (matches)
                    ReadOne(rule, key, value, record, history);
            }
        }
        if (!history.empty()) {
            // Ordered by number, because as texts "Path History New10" sorts before "Path History
            // New2". The stable sort keeps items of equal index in the order they were read.
            std::stable_sort(history.begin(), history.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            wxArrayString items;
            for (const auto& item : history)
                items.push_back(item.second);
            record["Remote Path History"] = JoinBarSeparated(items);
        }
        // An account none of whose pairs gave a property adds nothing, and a record already held
        // under its id stays.
        if (!record.empty())
            records[id] = record;
    }
}
