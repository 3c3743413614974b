// A server that sends without end: a listing that never finishes, and folders
// that always hold more folders. Each ends at its bound with a message that
// names it, whatever the time-outs (the server never stalls).
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "protocols/FolderIndexFiles.h"
#include "protocols/NetLimits.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/TempDir.h"

using olvex::test::HostileFtpServer;
using Clock = std::chrono::steady_clock;

namespace {

class NetServerBoundsTest : public ::testing::Test {
protected:
    void TearDown() override { qor::SetNetLimits(qor::NetLimits()); }

    olvex::test::NetEventRecorder owner;
    olvex::test::TempDir local;
};

TEST_F(NetServerBoundsTest, AnEndlessListingEndsAtItsEntryOrByteBound)
{
    const struct {
        const char* what;
        std::string text;  // sent again and again
        const char* message;
    } cases[] = {
        {"entries", "-rw-r--r--   1 u  g     5 Mar  5  2021 again.txt\r\n",
         "The listing was stopped: it ran past its limit of 1000 entries."},
        {"one endless line", std::string(65536, 'x'),
         "The listing was stopped: it ran past its limit of 1048576 bytes."},
    };
    qor::NetLimits limits;
    limits.listingEntryLimit = 1000;
    limits.listingByteLimit = 1 << 20;
    qor::SetNetLimits(limits);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileFtpServer::Script script;
        script.listing = [&](const std::string&) -> std::optional<std::string> { return c.text; };
        script.endlessListings = true;
        HostileFtpServer server(script);
        const auto p = server.NewProtocol(&owner);
        EXPECT_FALSE(p->List("/", wxString(), false));
        EXPECT_EQ(p->GetLastError(), c.message);
        EXPECT_TRUE(p->GetListingItems().empty());
    }
}

// Every folder holds three more: a walk without its bounds would not end
// before the depth limit, three to the power of nine listings later.
TEST_F(NetServerBoundsTest, AnEndlessTreeEndsTheWalkAtItsEntryOrTimeBoundAndKeepsWhatWasFound)
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string&) -> std::optional<std::string> {
        return "drwxr-xr-x   2 u  g  4096 Mar  5  2021 a\r\n"
               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 b\r\n"
               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 c\r\n";
    };
    const struct {
        const char* what;
        long entries;
        long seconds;
        const char* message;
    } cases[] = {
        {"entries", 50, 3600, "The folder walk stopped at its limit of 50 entries; what it found before is kept."},
        {"time", 1000000, 1, "The folder walk stopped at its time limit of 1 seconds; what it found before is kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qor::NetLimits limits;
        limits.folderDepthLimit = 9;
        limits.folderEntryLimit = c.entries;
        limits.folderWalkSeconds = c.seconds;
        qor::SetNetLimits(limits);
        HostileFtpServer server(script);
        const auto p = server.NewProtocol(&owner);
        olvex::test::TempDir root;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(p->BuildFolderIndex("/", root.WxPath(), {olvex::test::FolderItem("a")}, 0x1 | 0x4, 0, true, {},
                                         {}, 0));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(c.seconds + 5));
        EXPECT_EQ(p->GetLastError(), c.message);
        EXPECT_FALSE(p->GetListingItems().empty());
        EXPECT_LE(p->GetListingItems().size(), static_cast<size_t>(c.entries));
        EXPECT_TRUE(wxFileName::FileExists(qor::FolderIndexPath(root.WxPath())));
    }
}

}  // namespace
