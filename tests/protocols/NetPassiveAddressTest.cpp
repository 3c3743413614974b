// Where an FTP account's data connections go when a server names an address
// of its choosing in its passive reply.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/accountmanager/AccountControls.h"
#include "protocols/NetProtocolFactory.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/TestAccount.h"

using olvex::test::HostileFtpServer;

namespace {

const char kListed[] = "-rw-r--r--   1 u  g     5 Mar  5  2021 listed.txt\r\n";

HostileFtpServer::Script ServerNamingAnotherHost()
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string& folder) -> std::optional<std::string> {
        if (folder != "/")
            return std::nullopt;
        return kListed;
    };
    script.passiveAddress = "127.0.0.2";
    script.trapData = "-rw-r--r--   1 u  g     5 Mar  5  2021 from another host.txt\r\n";
    return script;
}

// An account that a user makes in the account manager, filling in only the
// server, port, user and password, as the manager stores it.
qor::NetAccountProperties NewAccountOfTheManager(int port)
{
    AccountProperties record = NewAccountRecord("passive");
    AccountControls controls;
    RecordToControls(record, controls);
    controls.server = "127.0.0.1";
    controls.port = wxString::Format("%d", port);
    controls.user = "user";
    controls.password = "password";
    ControlsToRecord(controls, record);
    return record;
}

// The control connection's address is used unless the account says to use
// the server's ("Do not use IP address returned by server" left off): so for
// a new account of the account manager, which has the box on.
TEST(NetPassiveAddressTest, DataConnectionsGoToTheControlAddressUnlessTheAccountTrustsTheServer)
{
    const auto testAccount = [](const char* overridePassive) {
        return [overridePassive](int port) {
            qor::NetAccountProperties account =
                olvex::test::TestAccount("passive", "user", "password", {{"Port", wxString::Format("%d", port)}});
            if (overridePassive != nullptr)
                account["Override Passive"] = overridePassive;
            else
                account.erase("Override Passive");
            return account;
        };
    };
    const struct {
        const char* name;
        std::function<qor::NetAccountProperties(int port)> account;
        const char* listed;
        int trapped;
    } cases[] = {
        {"key missing", testAccount(nullptr), "listed.txt", 0},
        {"do not use the server's address", testAccount("true"), "listed.txt", 0},
        {"use the server's address", testAccount("false"), "from another host.txt", 1},
        {"a new account of the account manager", NewAccountOfTheManager, "listed.txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostileFtpServer server(ServerNamingAnotherHost());
        olvex::test::NetEventRecorder owner;
        const qor::NetAccountProperties account = c.account(server.Port());
        const std::unique_ptr<qor::NetProtocolCurl> p(
            dynamic_cast<qor::NetProtocolCurl*>(qor::CreateNetProtocol(account, &owner)));
        ASSERT_TRUE(p->List("/", wxString(), false)) << p->GetLastError();
        ASSERT_EQ(p->GetListingItems().size(), 1u);
        EXPECT_EQ(p->GetListingItems()[0].Name, c.listed);
        EXPECT_EQ(server.TrapConnections(), c.trapped);
    }
}

TEST(NetPassiveAddressTest, AClosedDataPortIsNamedWithItsHostAndPort)
{
    HostileFtpServer::Script script = ServerNamingAnotherHost();
    script.passiveAddress.clear();
    script.closedDataPort = true;
    HostileFtpServer server(script);
    olvex::test::NetEventRecorder owner;
    const auto p = server.NewProtocol(&owner);
    EXPECT_FALSE(p->List("/", wxString(), false));
    const wxString error = p->GetLastError();
    EXPECT_TRUE(error.Contains(wxString::Format("127.0.0.1:%d", server.PassivePort()))) << error;
    EXPECT_FALSE(error.Contains(wxString::Format("%d", server.Port()))) << error;
}

}  // namespace
