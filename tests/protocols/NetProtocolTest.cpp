/*
 * Checks which protocol class the factory makes for an account type, which URLs those classes
 * build, what the file operations answer by default, and what an account change does to the
 * connection. The tests start from the same small account and vary its type. The last one uses a
 * fake protocol whose shared script records the calls it receives.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocols/NetProtocolFTP.h"
#include "protocols/NetProtocolFactory.h"
#include "tests/protocols/FakeProtocol.h"

namespace {

// The port is not a clean number on purpose: GetPort() is expected to read "22x" as 22.
qor::NetAccountProperties Account(const wxString& type)
{
    return {{"Account Id", "a1"}, {"Account Type", type}, {"Server Address", "h.example"}, {"Port", "22x"}};
}

TEST(NetProtocolFactoryTest, MakesTheClassOfTheAccountType)
{
    // The factory returns a raw pointer that the caller owns. The temporary unique_ptr lives to
    // the end of the full expression, long enough for the cast.
    auto make = [](const wxString& type) { return std::unique_ptr<qor::NetProtocol>(qor::CreateNetProtocol(Account(type), nullptr)); };
    EXPECT_NE(dynamic_cast<qor::NetProtocolFTP*>(make("AccountTypeFTP").get()), nullptr);
    EXPECT_NE(dynamic_cast<qor::NetProtocolFTPS*>(make("AccountTypeFTPS").get()), nullptr);
    EXPECT_NE(dynamic_cast<qor::NetProtocolSFTP*>(make("AccountTypeSFTP").get()), nullptr);
    // An unknown or empty type falls back to FTP, while the types in the loop below give null.
    EXPECT_NE(dynamic_cast<qor::NetProtocolFTP*>(make("AccountTypeGopher").get()), nullptr);
    EXPECT_NE(dynamic_cast<qor::NetProtocolFTP*>(make("").get()), nullptr);
    for (const wxString type : {"AccountTypeS3", "AccountTypeGoogleDocs", "AccountTypeWebDAV"})
        EXPECT_EQ(make(type), nullptr) << type;
}

TEST(NetProtocolFactoryTest, UrlsFollowTheAccountType)
{
    std::unique_ptr<qor::NetProtocol> ftps(qor::CreateNetProtocol(Account("AccountTypeFTPS"), nullptr));
    std::unique_ptr<qor::NetProtocol> sftp(qor::CreateNetProtocol(Account("AccountTypeSFTP"), nullptr));
    EXPECT_EQ(ftps->BuildUrl("h.example", 990, "/pub/a.txt", false), "ftp://h.example:990/pub/a.txt");
    // With true as last argument the path ends in exactly one slash, so "/home/u//" becomes
    // "/home/u/".
    EXPECT_EQ(sftp->BuildUrl("h.example", 22, "/home/u//", true), "sftp://h.example:22/home/u/");
    EXPECT_EQ(sftp->BuildUrl("h.example", 22, "~", true), "sftp://h.example:22/~/");
    // With false the trailing slash goes, and a relative path still gains its leading one.
    EXPECT_EQ(sftp->BuildUrl("h.example", 22, "docs/", false), "sftp://h.example:22/docs");
    // An IPv6 address takes its brackets once, however the account wrote it.
    EXPECT_EQ(ftps->BuildUrl("::1", 21, "/a", false), "ftp://[::1]:21/a");
    EXPECT_EQ(sftp->BuildUrl("[fe80::1]", 22, "/", true), "sftp://[fe80::1]:22/");
}

TEST(NetProtocolTest, OperationsAnswerFalseUntilReplaced)
{
    std::unique_ptr<qor::NetProtocol> protocol(qor::CreateNetProtocol(Account("AccountTypeFTP"), nullptr));
    auto& fileBased = dynamic_cast<qor::NetProtocolFileBased&>(*protocol);
    int kinds = 0;
    EXPECT_FALSE(fileBased.Delete("/x"));
    EXPECT_FALSE(fileBased.QueryChecksums("/", 1, kinds));
    EXPECT_EQ(fileBased.Checksum("/", "x", 1, 1), 0);
    EXPECT_FALSE(fileBased.BuildFolderIndex("/", "/l", {}, 0, 0, true, {}, {}, 0));
    EXPECT_EQ(fileBased.GetAccount()->GetPort(), 22);  // leading digits only
}

TEST(NetProtocolTest, AccountChangesEndTheConnectionAndKeepOtherKeys)
{
    auto script = std::make_shared<olvex::test::FakeScript>();
    olvex::test::FakeProtocol protocol(Account("AccountTypeSFTP"), nullptr, script);
    // Only the port is passed, so the server address checked below must survive the merge.
    protocol.UpdateAccount({{"Port", "2222"}});
    protocol.SetAccountValue("Remote Path History", "/a|/b");
    EXPECT_EQ(script->Calls(), (std::vector<std::string>{"Disconnect()", "Disconnect()"}));
    const qor::NetAccountRecord& account = *protocol.GetAccount();
    EXPECT_EQ(account.GetPort(), 2222);
    EXPECT_EQ(account.GetValue("Server Address"), "h.example");
    EXPECT_EQ(account.GetValue("Remote Path History"), "/a|/b");
    EXPECT_EQ(account.GetAccountType(), qor::NET_ACCOUNT_SFTP);
}

}  // namespace
