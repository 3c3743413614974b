/*
 * Translates account records into the key and value pairs a store keeps and back again, and
 * compares the results as plain maps. WriteOne and ReadOne each pass a single account through the
 * codec under the fixed id "{id}". The tests go from a whole record there and back to the single
 * rules: flags, enumeration numbers, the two kinds of history, and keys that go one way or
 * nowhere. No state is shared between tests.
 */
#include "accounts/AccountRecordCodec.h"

#include <gtest/gtest.h>

#include "accounts/AccountValueText.h"
#include "util/identifiers.h"

namespace {

StoredPairs WriteOne(const AccountProperties& record)
{
    StoredAccounts stored;
    WriteAccountRecord({{"{id}", record}}, stored);
    return stored["{id}"];
}

AccountProperties ReadOne(const StoredPairs& pairs)
{
    AccountRecords records;
    ReadAccountRecord({{"{id}", pairs}}, records);
    return records["{id}"];
}

wxArrayString Items(int count)
{
    wxArrayString items;
    for (int i = 0; i < count; ++i)
        items.push_back(wxString::Format("/dir%d", i));
    return items;
}

TEST(AccountRecordCodec, FullRecordRoundTrip)
{
    // Some record keys come from one stored key when read, so their values must agree here or the
    // comparison at the end fails: both SSH key paths come from "SSH Key Path", both
    // authentication types from one number, and "Account Type" from "Protocol".
    const AccountProperties record = {
        {"Account Id", "{id}"},
        {"Account Name", "Site"},
        {"Account Type", "AccountTypeSFTP"},
        {"Protocol", "SFTP"},
        {"Server Address", "host"},
        {"Port", "22"},
        {"User Name", "me"},
        {"Password", "secret"},
        {"Save Password", "true"},
        {"No Password", "false"},
        {"Cache Password", "false"},
        {"Server Type", "OpenVMS"},
        {"Transfer Mode", "TransferTypeBinary"},
        {"Passive Mode", "true"},
        {"Override Passive", "false"},
        {"Use Extended FTP Commands", "true"},
        {"Connection Limit", "3"},
        {"Filter Type", "FilterTypeLocal"},
        {"FTP LIST Filter", "-la"},
        {"Leading Character", "-"},
        {"Separator Character", "/"},
        {"Name Index", "8"},
        {"Size Index", "4"},
        {"SSH Authentication Type", "AuthenticationTypePasswordPublicKey"},
        {"SSL Authentication Type", "AuthenticationTypePasswordPublicKey"},
        {"SSH Key Requires Passphrase", "true"},
        {"SSH Private Key Path", "/k"},
        {"SSH Public Key Path", "/k"},
        {"SSH Key Format", "KeyFormatPutty"},
        {"Use SSH Compression", "true"},
        {"SSH Compression Level", "6"},
        {"Session Name", "s"},
        {"Send After Login", "SITE X"},
        {"User Account", "acct"},
        {"Local Root", "/home/me"},
        {"Initial Directory", "/pub"},
        {"Remote Last Directory", "/pub/x"},
        {"Remote Path History", JoinBarSeparated(Items(3))},
        {"Remote Filter History", JoinBarSeparated(Items(2))},
        {"Local Filter History", ""},
        {"Display Type", "1"},
        {"Use Proxy", "false"},
        {"Proxy Type", "Windows (Internet Explorer)"},
        {"Proxy Server Address", "proxy"},
        {"Proxy Port", "8080"},
        {"Proxy User", "pu"},
        {"Proxy Password", "pp"},
        {"Already Merged", "1"},
        {"Share Version", "4"},
        {"SFTP Server Fingerprint", "ab:cd"},
    };
    const StoredPairs stored = WriteOne(record);
    EXPECT_EQ(stored.at("CurrentDirectory"), "/pub/x");
    // The codec renames this key but leaves its value in plain text; the hex form seen in the
    // account files is added by the stores.
    EXPECT_EQ(stored.at("Initial Directory2"), "/pub");
    EXPECT_EQ(stored.at("SSH Key Path"), "/k");
    EXPECT_EQ(stored.at("Server Type"), "1");
    EXPECT_EQ(stored.at("Proxy Type"), "5");
    EXPECT_EQ(stored.at("Protocol"), "1");
    // Each history item gets a numbered key of its own, counted from 0, so the third of the three
    // items is number 2.
    EXPECT_EQ(stored.at("Path History New2"), StringToHex("/dir2"));
    // The account type is not stored; the round trip still returns it because reading derives it
    // from protocol number 1.
    EXPECT_EQ(stored.count("Account Type"), 0u);
    EXPECT_EQ(ReadOne(stored), record);
}

TEST(AccountRecordCodec, FlagsBothWays)
{
    // Writing gives "0" only for the word false, in these three spellings. The other values give
    // "1", even "" and "0", so a stored number must not be passed in as a record value.
    const struct {
        const char* record;
        const char* stored;
    } writes[] = {{"false", "0"}, {"FALSE", "0"}, {"False", "0"}, {"true", "1"}, {"", "1"}, {"0", "1"}};
    for (const auto& c : writes)
        EXPECT_EQ(WriteOne({{"Save Password", c.record}}).at("Save Password"), c.stored) << c.record;
    // Reading is not the mirror of writing: an empty stored value means false, although an empty
    // record value is written as "1".
    const struct {
        const char* stored;
        const char* record;
    } reads[] = {{"0", "false"}, {"", "false"}, {"1", "true"}, {"2", "true"}, {"yes", "true"}};
    for (const auto& c : reads)
        EXPECT_EQ(ReadOne({{"Use Proxy", c.stored}}).at("Use Proxy"), c.record) << c.stored;
}

TEST(AccountRecordCodec, EnumerationNumbers)
{
    // A name without a number of its own does not fail but is stored as 0: "nonsense" as a server
    // type, and "WebDAV", which thus shares the number of FTP.
    const struct {
        const char* key;
        const char* record;
        const char* stored;
    } writes[] = {
        {"Protocol", "FTP", "0"},           {"Protocol", "FTPS - Implicit", "4"}, {"Protocol", "WebDAV", "0"},
        {"Proxy Type", "FTP OPEN", "8"},    {"Filter Type", "FilterTypeRemote", "0"},
        {"Transfer Mode", "TransferTypeASCII", "0"}, {"Server Type", "UNIX", "2"},
        {"Server Type", "HP3000 MPE", "13"}, {"Server Type", "nonsense", "0"},
        {"SSH Authentication Type", "AuthenticationTypePublicKey", "1"},
    };
    for (const auto& c : writes)
        EXPECT_EQ(WriteOne({{c.key, c.record}}).at(c.key), c.stored) << c.key << " " << c.record;

    // One stored key can fill several record keys, so each row names the one to look at. Numbers
    // out of range fall back differently: protocol 9 reads as FTP, proxy type 9 as empty, transfer
    // mode 7 as binary, while the text "abc" counts as 0 and gives ASCII.
    const struct {
        const char* key;
        const char* stored;
        const char* recordKey;
        const char* record;
    } reads[] = {
        {"Protocol", "1", "Account Type", "AccountTypeSFTP"},
        {"Protocol", "3", "Protocol", "FTPS - Control + Data"},
        {"Protocol", "3", "Account Type", "AccountTypeFTPS"},
        {"Protocol", "9", "Protocol", "FTP"},
        {"Protocol", "9", "Account Type", "AccountTypeFTP"},
        {"Proxy Type", "5", "Proxy Type", "Windows (Internet Explorer)"},
        {"Proxy Type", "9", "Proxy Type", ""},
        {"Transfer Mode", "0", "Transfer Mode", "TransferTypeASCII"},
        {"Transfer Mode", "abc", "Transfer Mode", "TransferTypeASCII"},
        {"Transfer Mode", "7", "Transfer Mode", "TransferTypeBinary"},
        {"Filter Type", "1", "Filter Type", "FilterTypeLocal"},
        {"Filter Type", "2", "Filter Type", "FilterTypeRemote"},
        {"Server Type", "11", "Server Type", "Tandem Guardian"},
        {"Server Type", "16", "Server Type", "Auto"},
        {"SSH Authentication Type", "2", "SSL Authentication Type", "AuthenticationTypePasswordPublicKey"},
        {"SSH Key Path", "/a", "SSH Public Key Path", "/a"},
        {"SSH Key Path", "/a", "SSH Key Format", "KeyFormatPutty"},
    };
    for (const auto& c : reads)
        EXPECT_EQ(ReadOne({{c.key, c.stored}})[c.recordKey], c.record) << c.key << " " << c.stored;
}

TEST(AccountRecordCodec, PathHistoryKeepsTwentyItemsInNumericOrder)
{
    // Of 25 items the first 20 are kept, as numbers 0 to 19. Nothing else is stored, so the size
    // of the map is the number of items.
    const StoredPairs stored = WriteOne({{"Remote Path History", JoinBarSeparated(Items(25))}});
    EXPECT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored.count("Path History New19"), 1u);
    EXPECT_EQ(stored.count("Path History New20"), 0u);
    // Read back in index order although "…New10" sorts before "…New2" as text.
    EXPECT_EQ(SplitBarSeparated(ReadOne(stored).at("Remote Path History")), Items(20));

    // An empty slot is skipped and does not end the list: "a" and "b" come back side by side as
    // 61|62.
    StoredPairs gaps = {{"Path History New0", StringToHex("a")}, {"Path History New1", ""},
                        {"Path History New2", StringToHex("b")}};
    EXPECT_EQ(ReadOne(gaps).at("Remote Path History"), JoinBarSeparated(SplitBarSeparated("61|62")));
    // With only empty slots the history key is left out of the record, not set to an empty value.
    EXPECT_EQ(ReadOne({{"Path History New0", ""}, {"Port", "21"}}).count("Remote Path History"), 0u);
}

TEST(AccountRecordCodec, FilterHistoryEndsAtTheMarker)
{
    // A history with items gets the marker and a closing bar appended; an empty one stays empty,
    // without a marker. Reading stops at the marker, which is why 61|62 returns unchanged.
    const StoredPairs stored = WriteOne({{"Remote Filter History", "61|62"}, {"Local Filter History", ""}});
    EXPECT_EQ(stored.at("Remote Filter"), "61|62|" + StringToHex("<clear history>") + "|");
    EXPECT_EQ(stored.at("Local Filter"), "");
    EXPECT_EQ(ReadOne(stored).at("Remote Filter History"), "61|62");
    EXPECT_EQ(ReadOne(stored).at("Local Filter History"), "");
    // An item of 00 ends the list too, so 62 behind it is dropped.
    EXPECT_EQ(ReadOne({{"Remote Filter", "61|00|62|"}}).at("Remote Filter History"), "61");
}

TEST(AccountRecordCodec, WriteOnlyAndUnknownKeys)
{
    const StoredPairs stored = WriteOne({{"Account New", "true"}, {"CWD Method", "1"}, {"Date Index", "3"}});
    EXPECT_EQ(stored, (StoredPairs{{"Account New", "true"}}));
    AccountRecords records;
    // Neither account yields a key that is read, "Account New" being written only, and an account
    // without such a key gets no record at all.
    ReadAccountRecord({{"{a}", stored}, {"{b}", {{"Unknown", "x"}}}}, records);
    EXPECT_TRUE(records.empty());
}

}  // namespace
