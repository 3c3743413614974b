// What the user is told when a server or the account's code page refuses a
// folder or a listing.
#include <string>

#include <gtest/gtest.h>

#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/NetEventRecorder.h"

using olvex::test::HostileFtpServer;

namespace {

HostileFtpServer::Script OneFolder()
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string& folder) -> std::optional<std::string> {
        if (folder != "/")
            return std::nullopt;
        return "-rw-r--r--   1 u  g     5 Mar  5  2021 a.txt\r\n";
    };
    return script;
}

TEST(NetRefusalsTest, AFolderTheServerRefusesIsReportedWithItsReply)
{
    HostileFtpServer server(OneFolder());
    olvex::test::NetEventRecorder owner;
    const auto p = server.NewProtocol(&owner);
    const std::pair<const char*, const char*> moves[] = {{"/", "missing"}, {"/gone", ".."}};
    for (const auto& [folder, name] : moves) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(p->ChangeDir(folder, name, wxString(), false));
        EXPECT_TRUE(p->GetLastError().Contains("550 no such folder")) << p->GetLastError();
    }
}

}  // namespace
