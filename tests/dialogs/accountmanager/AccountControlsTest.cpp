#include <gtest/gtest.h>

#include "accounts/accountlist.h"
#include "dialogs/accountmanager/AccountControls.h"

namespace {

// The record a load and a store of `record` over fresh controls give.
AccountProperties RoundTrip(AccountProperties record, AccountControls controls = {})
{
    RecordToControls(record, controls);
    ControlsToRecord(controls, record);
    return record;
}

TEST(AccountControls, KeysLoadAndStoreByTheConversionRules)
{
    struct Case {
        AccountProperties stored;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {{{"CWD Method", "1"}}, "CWD Method", "1"},
        {{{"CWD Method", "2"}}, "CWD Method", "0"},
        {{}, "CWD Method", "0"},
        {{{"Protocol", "SFTP"}, {"Filter Type", "FilterTypeRemote"}}, "Filter Type", "FilterTypeLocal"},
        {{{"Filter Type", "FilterTypeLocal"}}, "Filter Type", "FilterTypeLocal"},
        {{{"Filter Type", "filtertypelocal"}}, "Filter Type", "FilterTypeRemote"},
        {{{"Protocol", "SFTP"}}, "Port", "22"},
        // Data connections go to the control connection's address unless the account says otherwise.
        {{}, "Override Passive", "true"},
        {{{"Override Passive", "false"}}, "Override Passive", "false"},
        {{{"Protocol", "FTPS - Implicit"}}, "Port", "990"},
        {{}, "Port", "21"},
        {{{"Port", "2121"}}, "Port", "2121"},
        {{}, "Protocol", "FTP"},
        {{{"Protocol", "sftp"}}, "Protocol", "SFTP"},
        {{{"Protocol", "FTPS - Control + Data"}}, "Account Type", "AccountTypeFTPS"},
        {{{"Protocol", "SFTP"}}, "Account Type", "AccountTypeSFTP"},
        {{{"Save Password", "no"}}, "Save Password", "true"},
        {{{"Save Password", "false"}}, "Save Password", "false"},
        {{{"No Password", "TRUE"}}, "No Password", "false"},
        {{{"Transfer Mode", "TransferTypeASCII"}}, "Transfer Mode", "TransferTypeASCII"},
        {{{"Transfer Mode", "ascii"}}, "Transfer Mode", "TransferTypeBinary"},
        {{{"Server Type", "unix"}}, "Server Type", "UNIX"},
        {{{"Server Type", "Plan 9"}}, "Server Type", "Auto"},
        {{{"SSH Compression Level", "7"}}, "SSH Compression Level", "7"},
        {{{"SSH Compression Level", "12x"}}, "SSH Compression Level", "9"},
        {{{"SSH Compression Level", "x"}}, "SSH Compression Level", "0"},
        {{{"Proxy Type", "SOCKS5"}}, "Proxy Type", "SOCKS5"},
        {{{"Proxy Type", "Windows (Internet Explorer)"}}, "Proxy Type", "Windows (Internet Explorer)"},
        {{{"Proxy Type", "Gopher"}}, "Proxy Type", "HTTP"},
        {{{"SSH Authentication Type", "AuthenticationTypePasswordPublicKey"}}, "SSH Authentication Type",
         "AuthenticationTypePasswordPublicKey"},
        {{{"SSL Authentication Type", "AuthenticationTypePublicKey"}}, "SSL Authentication Type",
         "AuthenticationTypePublicKey"},
        {{{"SSH Authentication Type", "key"}}, "SSH Authentication Type", "AuthenticationTypePassword"},
        {{{"Connection Limit", ""}}, "Connection Limit", "4"},
        {{{"Name Index", "3"}}, "Name Index", "3"},
        {{{"Proxy Password", "s3cret"}}, "Proxy Password", "s3cret"},
        {{{"SSH Public Key Path", "/k.pub"}}, "SSH Public Key Path", "/k.pub"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.stored)[c.key], c.expected) << c.key << " from " << c.stored.size() << " keys";
}

TEST(AccountControls, EmptyValuesKeepWhatTheControlsShowedAndOtherKeysStay)
{
    AccountControls shown;
    shown.connectionLimit = "8";
    shown.leadingCharacter = "#";
    shown.serverType = "MVS";
    shown.compressionLevel = 5;
    shown.proxyType = 0;
    const AccountProperties stored = RoundTrip({{"Display Type", "1"}, {"Account New", "true"}}, shown);
    EXPECT_EQ(stored.at("Connection Limit"), "8");
    EXPECT_EQ(stored.at("Leading Character"), "#");
    EXPECT_EQ(stored.at("Server Type"), "MVS");
    EXPECT_EQ(stored.at("SSH Compression Level"), "5");
    EXPECT_EQ(stored.at("Proxy Type"), "SOCKS4");
    EXPECT_EQ(stored.at("Display Type"), "1");
    EXPECT_EQ(stored.at("Account New"), "true");
}

TEST(AccountControls, AFullRecordComesBackUnchanged)
{
    const AccountProperties full = RoundTrip({{"Account Name", "Box"},
                                              {"Protocol", "FTPS - Control Only"},
                                              {"Server Address", "127.0.0.1"},
                                              {"Port", "2121"},
                                              {"User Name", "me"},
                                              {"Password", "pw"},
                                              {"Save Password", "false"},
                                              {"CWD Method", "1"},
                                              {"Use Proxy", "true"},
                                              {"Proxy Type", "FTP SITE"}});
    EXPECT_EQ(RoundTrip(full), full);
    AccountProperties copy = full;
    AccountControls controls;
    RecordToControls(copy, controls);
    EXPECT_EQ(controls.protocol, "FTPS - Control Only");
    EXPECT_FALSE(controls.savePassword);
    EXPECT_TRUE(controls.cwdSingle);
    EXPECT_EQ(controls.proxyType, 6);
}

TEST(AccountControls, DefaultPortsFollowTheProtocolText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FTP", "21"}, {"SFTP", "22"}, {"FTPS - Implicit", "990"}, {"FTPS - Control Only", "21"},
        {"FTPS - Control + Data", "21"}, {"Gopher", "21"}, {"", "21"}};
    for (const auto& [protocol, port] : cases)
        EXPECT_EQ(DefaultPortText(protocol), port) << protocol;
}

TEST(AccountControls, NewAccountNamesTakeTheFirstNumberNoRowHasWhateverTheCase)
{
    EXPECT_EQ(NewAccountName({}), "New Account 1");
    wxArrayString rows;
    rows.Add("new account 1");
    rows.Add("New Account 3");
    EXPECT_EQ(NewAccountName(rows), "New Account 2");
    rows.Add("NEW ACCOUNT 2");
    EXPECT_EQ(NewAccountName(rows), "New Account 4");

    const AccountProperties record = NewAccountRecord("New Account 4");
    EXPECT_EQ(record.at("Account Id").length(), 38u);
    EXPECT_EQ(record.at("FTP LIST Filter"), "-al");
    EXPECT_EQ(record.at("Account New"), "true");
    EXPECT_EQ(record.at("Display Type"), "1");
    EXPECT_EQ(RoundTrip(record).at("Override Passive"), "true");
    EXPECT_NE(NewAccountRecord("x").at("Account Id"), record.at("Account Id"));
}

TEST(AccountControls, AnAccountWithoutANameStillGetsARow)
{
    qor::AccountList accounts;
    accounts.Insert({{"Account Id", "{a}"}, {"Account Name", "Alpha"}});
    accounts.Insert({{"Account Id", "{b}"}});
    const std::vector<AccountRow> rows = AccountListRows(accounts);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Alpha");
    EXPECT_EQ(rows[1].name, "(no name)");
    EXPECT_EQ(rows[1].id, "{b}");
}

TEST(AccountControls, OnlyThreeServerTypesClearTheListFilter)
{
    for (const wxString& type : AccountServerTypeChoices())
        EXPECT_EQ(ServerTypeClearsListFilter(type),
                  type == "OpenVMS" || type == "Stratus VOS" || type == "Tandem Guardian")
            << type;
}

}  // namespace
