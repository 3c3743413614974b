// What the user is told when a server refuses a folder or lists what no
// file can be.
#include <string>

#include <gtest/gtest.h>

#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"

using olvex::test::HostileFtpServer;

namespace {

// A server whose root holds one file. For other folders the callback returns no value, which the
// client sees as a 550 reply.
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
    // The parent of /gone is /, which the script does list, yet this move must fail too, because
    // the folder it starts from is refused.
    const std::pair<const char*, const char*> moves[] = {{"/", "missing"}, {"/gone", ".."}};
    for (const auto& [folder, name] : moves) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(p->ChangeDir(folder, name, wxString(), false));
        EXPECT_TRUE(p->GetLastError().Contains("550 no such folder")) << p->GetLastError();
    }
}

TEST(NetRefusalsTest, ARowWithASizeNoFileHasIsLeftOutAndCounted)
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string& folder) -> std::optional<std::string> {
        if (folder != "/")
            return std::nullopt;
        // The first size has 26 digits and does not fit in 64 bits. The second is one below the
        // largest signed 64-bit value, 9223372036854775807, and must come through exactly.
        return "-rw-r--r--   1 u  g 12345678901234567890123456 Mar  5  2021 huge.txt\r\n"
               "-rw-r--r--   1 u  g  9223372036854775806 Mar  5  2021 large.txt\r\n";
    };
    HostileFtpServer server(script);
    olvex::test::NetEventRecorder owner;
    const auto p = server.NewProtocol(&owner);
    // One unreadable row does not fail the listing as a whole.
    ASSERT_TRUE(p->List("/", wxString(), false)) << p->GetLastError();
    ASSERT_EQ(p->GetListingItems().size(), 1u);
    EXPECT_EQ(p->GetListingItems()[0].Name, "large.txt");
    EXPECT_EQ(p->GetListingItems()[0].Size, 9223372036854775806);
    // Log lines reach the recorder as events, so they are pumped before being read.
    olvex::test::PumpFor(std::chrono::milliseconds(1));
    wxString log;
    for (const auto& line : owner.logs)
        log << line->Text;
    EXPECT_TRUE(log.Contains("1 line of the listing of / could not be read and was left out.")) << log;
}

}  // namespace
