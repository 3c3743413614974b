/*
 * These tests fix the text forms of account settings and the way an account object reads them from
 * its string record. The enumeration tests drive pairs of parse and to-text functions through
 * tables whose order is the numeric order of the values. The value-text tests cover booleans and
 * bar-separated lists, which the typed getters then rely on. The account tests build objects with
 * CreateAccount and check ids, concrete class, getters, setters and the copying of records.
 */
#include "accounts/Account.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/regex.h>

#include "accounts/AccountValueText.h"

namespace {

// Every enumeration's names in value order, then one value past the table.
template <typename Enum>
void ExpectRoundTrip(void (*parse)(const wxString&, Enum&), void (*toText)(Enum, wxString&),
                     const std::vector<const char*>& names)
{
    // The position in names is the expected numeric value, so reordering an enumeration or its
    // table breaks the match.
    for (size_t i = 0; i < names.size(); ++i) {
        wxString text;
        toText(static_cast<Enum>(i), text);
        EXPECT_EQ(text, names[i]);
        // The start value is the mirrored index, so parse has to write its result: with six names,
        // i = 0 starts from 5 and must end at 0.
        Enum value = static_cast<Enum>(names.size() - 1 - i);
        parse(names[i], value);
        EXPECT_EQ(value, static_cast<int>(i)) << names[i];
    }
    // One value past the table and -1 are both out of range, and toText must leave the caller's
    // string alone for either.
    wxString untouched = "before";
    toText(static_cast<Enum>(names.size()), untouched);
    toText(static_cast<Enum>(-1), untouched);
    EXPECT_EQ(untouched, "before");
}

TEST(AccountEnums, NamesReadAndWriteBothWays)
{
    ExpectRoundTrip(ParseAccountType, AccountTypeToText,
                    {"AccountTypeFTP", "AccountTypeFTPS", "AccountTypeSFTP", "AccountTypeS3", "AccountTypeGoogleDocs",
                     "AccountTypeWebDAV"});
    ExpectRoundTrip(ParseProtocol, ProtocolToText,
                    {"FTP", "FTPS - Control Only", "FTPS - Control + Data", "FTPS - Implicit", "SFTP", "S3",
                     "Google Docs", "WebDAV"});
    ExpectRoundTrip(ParseProxyType, ProxyTypeToText,
                    {"SOCKS4", "SOCKS4A", "SOCKS5", "HTTP", "Relay", "FTP USER", "FTP SITE", "FTP OPEN",
                     "Windows (Internet Explorer)"});
    ExpectRoundTrip(ParseAuthenticationType, AuthenticationTypeToText,
                    {"AuthenticationTypePassword", "AuthenticationTypePublicKey",
                     "AuthenticationTypePasswordPublicKey"});
    ExpectRoundTrip(ParseFilterType, FilterTypeToText, {"FilterTypeRemote", "FilterTypeLocal"});
    ExpectRoundTrip(ParseTransferType, TransferTypeToText, {"TransferTypeBinary", "TransferTypeASCII"});

    // Only the direction to text is checked for this enumeration, so it has its own loop instead
    // of ExpectRoundTrip, which needs a parse function as well.
    const std::vector<const char*> kinds = {"FileItemTypeAccount",   "FileItemTypeUpDir",
                                            "FileItemTypeStatus",    "FileItemTypeDirectory",
                                            "FileItemTypeLink",      "FileItemTypeLinkFile",
                                            "FileItemTypeLinkDirectory", "FileItemTypeFile"};
    for (size_t i = 0; i < kinds.size(); ++i) {
        wxString text;
        FileItemTypeToText(static_cast<FileItemType>(i), text);
        EXPECT_EQ(text, kinds[i]);
    }
}

TEST(AccountEnums, UnknownNamesLeaveTheValueButServerTypeFallsBackToAuto)
{
    // The start values are not the first of their enumerations, so a parser that reset its output
    // to zero on an unknown name would be caught.
    Protocol protocol = ProtocolSFTP;
    ParseProtocol("sftp", protocol);  // letter case counts
    EXPECT_EQ(protocol, ProtocolSFTP);
    AccountType type = AccountTypeWebDAV;
    ParseAccountType("", type);
    EXPECT_EQ(type, AccountTypeWebDAV);

    const std::vector<const char*> servers = {
        "Auto",   "AIX",        "AS400",       "BS2000",          "File Name Only", "HP3000 MPE",
        "HP3000/VeSoft Security", "MVS",       "OpenVMS",         "OS9000",         "Stratus VOS",
        "Tandem Guardian", "Tandem OSS", "UNIX",  "VShell",         "MLSD"};
    for (size_t i = 0; i < servers.size(); ++i) {
        // Starting from the last value makes a parser that writes nothing visible: "Auto" has to
        // bring 15 down to 0.
        ServerType value = ServerTypeMLSD;
        ParseServerType(servers[i], value);
        EXPECT_EQ(value, static_cast<int>(i)) << servers[i];
        wxString text;
        ServerTypeToText(value, text);
        EXPECT_EQ(text, servers[i]);
    }
    // Server names are case-sensitive too, so "unix" is unknown. Unlike the other parsers, this
    // one overwrites the value, and the UNIX set beforehand becomes Auto.
    for (const char* unknown : {"", "unix", "Linux"}) {
        ServerType value = ServerTypeUNIX;
        ParseServerType(unknown, value);
        EXPECT_EQ(value, ServerTypeAuto) << unknown;
    }
    // Sixteen names take the values 0 to 15, so 16 is the first one outside. The text is replaced
    // by "Auto" here, where the other converters would leave "before" standing.
    for (int outside : {16, -1}) {
        wxString text = "before";
        ServerTypeToText(static_cast<ServerType>(outside), text);
        EXPECT_EQ(text, "Auto");
    }
}

TEST(AccountEnums, FreeHelpers)
{
    EXPECT_EQ(AccountTypeFromName("AccountTypeSFTP"), AccountTypeSFTP);
    EXPECT_EQ(AccountTypeFromName(""), AccountTypeFTP);
    // "FTP" is a protocol name, not an account type name, so it reaches FTP through the same
    // fallback as the empty string.
    EXPECT_EQ(AccountTypeFromName("FTP"), AccountTypeFTP);
    EXPECT_EQ(AccountTypeFromName("AccountTypeWebDAV"), AccountTypeWebDAV);

    // The index is the protocol value and the ports are text. Implicit FTPS (3) gets 990 and SFTP
    // (4) gets 22. Index 8 lies past the eight protocols and still gets the common 21.
    const char* const ports[] = {"21", "21", "21", "990", "22", "21", "21", "21", "21"};
    for (int protocol = 0; protocol < 9; ++protocol)
        EXPECT_EQ(DefaultPortForProtocol(static_cast<Protocol>(protocol)), ports[protocol]) << protocol;

    // Only the plain directory (3) and the link to a directory (6) count. The up-directory entry
    // (1) and a link not yet told apart as file or directory (4) do not.
    for (int kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(IsDirectoryItemType(static_cast<FileItemType>(kind)), kind == 3 || kind == 6) << kind;
}

// Letter case is ignored but blanks are not trimmed, so " false" reads true. Empty text and "0"
// read true as well, which decides what a missing or numeric setting means to the boolean getters.
TEST(AccountValueText, ParseBoolIsFalseOnlyForFalse)
{
    for (const char* text : {"false", "FALSE", "fAlSe"})
        EXPECT_FALSE(ParseBool(text)) << text;
    for (const char* text : {"", "0", "true", "no", " false"})
        EXPECT_TRUE(ParseBool(text)) << text;
}

TEST(AccountValueText, BarSeparatedListsKeepInnerEmptyItems)
{
    // Each item is stored as the hexadecimal of its UTF-8 bytes, so "a" becomes 61 and a bar
    // inside an item becomes 7C, which cannot be mistaken for a separator. Reading drops an empty
    // item at the end: "61|" gives back only "a". A list holding one empty item and an empty list
    // are both stored as empty text, and both read back as no items.
    const struct {
        std::vector<wxString> items;
        const char* stored;
        std::vector<wxString> readBack;
    } cases[] = {
        {{"a", "", "b"}, "61||62", {"a", "", "b"}},
        {{"a", ""}, "61|", {"a"}},
        {{""}, "", {}},
        {{}, "", {}},
        {{wxString::FromUTF8("\xC3\xA9|x")}, "C3A97C78", {wxString::FromUTF8("\xC3\xA9|x")}},
    };
    for (const auto& c : cases) {
        wxArrayString items;
        for (const wxString& item : c.items)
            items.push_back(item);
        EXPECT_EQ(JoinBarSeparated(items), c.stored);
        const wxArrayString read = SplitBarSeparated(c.stored);
        EXPECT_EQ(std::vector<wxString>(read.begin(), read.end()), c.readBack) << c.stored;
    }
}

TEST(Account, MintsAnIdInItsOwnCopyOnly)
{
    const AccountProperties record = {{"Account Name", "site"}};
    std::unique_ptr<qor::Account> first(CreateAccount(record));
    std::unique_ptr<qor::Account> second(CreateAccount(record));
    // A minted id is 36 upper-case hexadecimal digits or hyphens in braces. It must also be
    // visible as the "Account Id" value, and two accounts made from the same record must not share
    // one.
    EXPECT_TRUE(wxRegEx("^\\{[0-9A-F-]{36}\\}$").Matches(first->GetAccountId())) << first->GetAccountId();
    EXPECT_EQ(first->GetValue("Account Id"), first->GetAccountId());
    EXPECT_NE(first->GetAccountId(), second->GetAccountId());
    EXPECT_EQ(record.count("Account Id"), 0u);

    // The id is fixed at construction.
    first->SetValue("Account Id", "{other}");
    EXPECT_NE(first->GetAccountId(), "{other}");

    // An id already in the record is kept as it is, whatever its form.
    std::unique_ptr<qor::Account> kept(CreateAccount({{"Account Id", "{given}"}}));
    EXPECT_EQ(kept->GetAccountId(), "{given}");
}

TEST(Account, EveryTypeGivesTheOneConcreteClass)
{
    // The type text does not choose the class: even an unknown name yields an AccountFTP, and a
    // record without a type reports AccountTypeFTP.
    for (const char* type : {"AccountTypeSFTP", "AccountTypeWebDAV", "nonsense"}) {
        std::unique_ptr<qor::Account> account(CreateAccount({{"Account Type", type}}));
        EXPECT_NE(dynamic_cast<qor::AccountFTP*>(account.get()), nullptr) << type;
    }
    std::unique_ptr<qor::Account> untyped(CreateAccount({}));
    EXPECT_NE(dynamic_cast<qor::AccountFTP*>(untyped.get()), nullptr);
    EXPECT_EQ(untyped->GetAccountType(), AccountTypeFTP);
}

TEST(Account, TypedGettersReadTheRecord)
{
    // The record mixes clean values with awkward ones, and leaves some keys out so that the
    // getters' defaults show as well.
    std::unique_ptr<qor::Account> account(CreateAccount({
        {"Account Id", "{a}"},
        {"Account Type", "AccountTypeSFTP"},
        {"Protocol", "SFTP"},
        {"Server Address", "host.example"},
        {"Port", " 2222 trailing"},
        {"Connection Limit", "-3"},
        {"Proxy Port", "99999999999"},
        {"Save Password", "FALSE"},
        {"Passive Mode", "0"},
        {"Server Type", "Stratus VOS"},
        {"Proxy Type", "HTTP"},
        {"SSH Authentication Type", "AuthenticationTypePublicKey"},
        {"Filter Type", "FilterTypeLocal"},
        {"Transfer Mode", "TransferTypeASCII"},
    }));
    EXPECT_EQ(account->GetServerAddress(), "host.example");
    // Number parsing skips leading blanks and stops at the first character that is no digit, so "
    // 2222 trailing" gives 2222.
    EXPECT_EQ(account->GetPort(), 2222);
    EXPECT_EQ(account->GetConnectionLimit(), -3);
    // 99999999999 does not fit in 32 bits and reads as 0, not as the largest value. The missing
    // number on the next line is 0 too.
    EXPECT_EQ(account->GetProxyPort(), 0);
    EXPECT_EQ(account->GetCwdMethod(), 0);
    EXPECT_FALSE(account->GetSavePassword());
    // The stored text is "0", which is not "false" and therefore reads true.
    EXPECT_TRUE(account->GetPassiveMode());
    EXPECT_TRUE(account->GetNoPassword());  // absent reads true
    EXPECT_EQ(account->GetAccountType(), AccountTypeSFTP);
    EXPECT_EQ(account->GetProtocol(), ProtocolSFTP);
    EXPECT_EQ(account->GetServerType(), ServerTypeStratusVOS);
    EXPECT_EQ(account->GetProxyType(), ProxyTypeHTTP);
    EXPECT_EQ(account->GetSshAuthenticationType(), AuthenticationTypePublicKey);
    // With no SSL entry in the record, the getter answers with the first value of the enumeration,
    // independently of the SSH entry, which is set.
    EXPECT_EQ(account->GetSslAuthenticationType(), AuthenticationTypePassword);
    EXPECT_EQ(account->GetFilterType(), FilterTypeLocal);
    EXPECT_EQ(account->GetTransferMode(), TransferTypeASCII);
    EXPECT_TRUE(account->GetRemotePathHistory().empty());

    // The getter yields only 0 or 1. The text is parsed as a number first, so " 1x" counts as 1,
    // while 2 and -1 fall back to 0.
    for (const auto& [text, expected] : std::vector<std::pair<const char*, int>>{
             {"1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"", 0}, {" 1x", 1}}) {
        account->SetValue("Display Type", text);
        EXPECT_EQ(account->GetDisplayType(), expected) << text;
    }
    account->SetDisplayType(1);
    EXPECT_EQ(account->GetValue("Display Type"), "1");

    wxArrayString history;
    history.push_back("/pub");
    history.push_back("/home/u");
    account->SetRemotePathHistory(history);
    // This is the bar-separated form again: "/pub" is 2F 70 75 62, and the slashes of a path need
    // no escaping.
    EXPECT_EQ(account->GetValue("Remote Path History"), "2F707562|2F686F6D652F75");
    EXPECT_EQ(account->GetRemotePathHistory(), history);
}

TEST(Base, SetValuesMergesAndGetPropertiesCopies)
{
    std::unique_ptr<qor::Account> account(CreateAccount({{"Account Id", "{a}"}, {"Port", "21"}, {"User Name", "u"}}));
    // A merge replaces Port, adds Password and leaves User Name alone. An empty value still
    // creates its key, which is why the count below is 1.
    account->SetValues({{"Port", "2121"}, {"Password", ""}});
    AccountProperties copy = account->GetProperties();
    EXPECT_EQ(copy["Port"], "2121");
    EXPECT_EQ(copy["User Name"], "u");
    EXPECT_EQ(copy.count("Password"), 1u);
    copy["Port"] = "1";
    EXPECT_EQ(account->GetValue("Port"), "2121");
    // A missing key reads as empty text, so GetValue alone cannot tell it from a key stored empty.
    EXPECT_EQ(account->GetValue("Missing"), "");
}

}  // namespace
