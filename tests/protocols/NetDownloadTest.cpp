// Downloads from a server that misstates what it sends, and into a local
// disk that refuses what arrives.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Net/NetEvent.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/FileSizeLimit.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"

using olvex::test::HostileFtpServer;
using olvex::test::ReadFile;

namespace {

class NetDownloadTest : public ::testing::Test {
protected:
    std::vector<const qor::NetEventData*> Progress()
    {
        olvex::test::PumpFor(std::chrono::milliseconds(20));
        return owner.Events(qor::NET_EVENT_PROGRESS);
    }

    olvex::test::NetEventRecorder owner;
    olvex::test::TempDir local;
};

// The size comes from the reply that opens the transfer or, where that
// states none, from SIZE.
TEST_F(NetDownloadTest, ADownloadShorterThanTheServerAnnouncedFailsAndKeepsTheTarget)
{
    HostileFtpServer::Script script;
    script.files["/short.bin"] = {std::string(1000, 's'), 1000000};
    script.files["/short by SIZE.bin"] = {std::string(1000, 's'), 1000000, true, false, false};
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);
    for (const char* name : {"short.bin", "short by SIZE.bin"}) {
        SCOPED_TRACE(name);
        const size_t finished = owner.Events(qor::NET_EVENT_TRANSFER_FINISHED).size();
        local.WriteFile(name, "the copy from before");
        EXPECT_FALSE(p->Download("/", name, local / name, nullptr));
        EXPECT_EQ(p->GetLastError(), "The server announced 1000000 bytes but sent only 1000; the file was not copied.");
        EXPECT_EQ(ReadFile(local / name), "the copy from before");
        ASSERT_TRUE(olvex::test::PumpUntil(
            [&] { return owner.Events(qor::NET_EVENT_TRANSFER_FINISHED).size() > finished; }));
        EXPECT_FALSE(owner.Events(qor::NET_EVENT_TRANSFER_FINISHED).back()->Result);
    }
}

// FTP gives a download's size in the reply that opens it, where it gives it
// at all: progress counts against that size, and pulses without one.
TEST_F(NetDownloadTest, FtpDownloadsReportProgressAgainstTheAnnouncedSizeOrPulse)
{
    constexpr size_t kSize = 4000000;
    HostileFtpServer::Script script;
    script.files["/sized.bin"] = {std::string(kSize, 'x')};
    script.files["/unsized.bin"] = {std::string(kSize, 'y'), -1, false};
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);

    ASSERT_TRUE(p->Download("/", "sized.bin", local / "sized.bin", nullptr)) << p->GetLastError();
    const auto sized = Progress();
    ASSERT_GE(sized.size(), 2u);
    for (size_t i = 0; i < sized.size(); ++i) {
        EXPECT_EQ(sized[i]->BytesTotal, kSize);
        EXPECT_LT(sized[i]->BytesDone, kSize);
        EXPECT_TRUE(i == 0 || sized[i]->BytesDone > sized[i - 1]->BytesDone);
    }

    ASSERT_TRUE(p->Download("/", "unsized.bin", local / "unsized.bin", nullptr)) << p->GetLastError();
    EXPECT_EQ(ReadFile(local / "unsized.bin").size(), kSize);
    const auto all = Progress();
    ASSERT_GT(all.size(), sized.size());
    for (size_t i = sized.size(); i < all.size(); ++i) {
        EXPECT_EQ(all[i]->BytesTotal, 0);
        EXPECT_GT(all[i]->BytesDone, 0);
    }
}

// The cause of a local failure is the system's, with the path it concerns.
TEST_F(NetDownloadTest, ALocalFileThatCannotBeWrittenSaysWhyAndWhere)
{
    HostileFtpServer::Script script;
    script.files["/big.bin"] = {std::string(300000, 'b')};
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);

    // A folder on the way that is a file.
    local.WriteFile("plain.txt", "a file");
    EXPECT_FALSE(p->Download("/", "big.bin", local / "plain.txt/big.bin", nullptr));
    EXPECT_TRUE(p->GetLastError().Contains(wxString::FromUTF8(local / "plain.txt/big.bin"))) << p->GetLastError();
    EXPECT_TRUE(p->GetLastError().Contains(std::strerror(ENOTDIR))) << p->GetLastError();

    // A disk that takes no more than 100,000 bytes of a file.
    {
        const olvex::test::FileSizeLimit small(100000);
        ASSERT_TRUE(small.IsSet());
        EXPECT_FALSE(p->Download("/", "big.bin", local / "big.bin", nullptr));
    }
    EXPECT_TRUE(p->GetLastError().Contains(wxString::FromUTF8(local / "big.bin"))) << p->GetLastError();
    EXPECT_TRUE(p->GetLastError().Contains(std::strerror(EFBIG))) << p->GetLastError();
}

}  // namespace
