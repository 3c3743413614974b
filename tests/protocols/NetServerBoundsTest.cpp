// A server that sends without end: a listing that never finishes, folders
// that always hold more folders, downloads that trickle. Each ends at its
// bound with a message that names it and the setting that raises it,
// whatever the time-outs (the server never stalls).
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "protocols/FolderIndexFiles.h"
#include "protocols/NetLimits.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/protocols/ScriptedSftpServer.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"

using olvex::test::HostileFtpServer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// How each bound's message ends: where the user raises it.
std::string Raise(const char* unit, const char* setting)
{
    return std::string(" A larger limit in ") + unit + " can be set as \"" + setting +
           "\" under [Software\\Qorsoft\\Olvex\\Network] in the registry file.";
}

// Stops `protocol`'s work after `bound`, as a user's Stop would: a fault that
// lets a walk run on still ends the test, which then fails on what it reads.
class Watchdog {
public:
    Watchdog(qor::NetProtocolCurl& protocol, std::chrono::seconds bound)
        : m_thread([this, &protocol, bound] {
              std::unique_lock lock(m_lock);
              if (!m_changed.wait_for(lock, bound, [this] { return m_done; }))
                  protocol.SetAbortRequested(true);
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_lock);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

class NetServerBoundsTest : public ::testing::Test {
protected:
    void TearDown() override { qor::SetNetLimits(qor::NetLimits()); }

    olvex::test::NetEventRecorder owner;
    olvex::test::TempDir local;
};

TEST_F(NetServerBoundsTest, AListingEndsAtItsEntryOrByteBound)
{
    const std::string row = "-rw-r--r--   1 u  g     5 Mar  5  2021 again.txt\r\n";
    std::string rows;
    for (int n = 0; n < 1500; ++n)
        rows += "-rw-r--r--   1 u  g     5 Mar  5  2021 " + std::to_string(n) + ".txt\r\n";
    const std::string tooMuch =
        "The listing was stopped: it ran past its limit of 1048576 bytes." + Raise("bytes", "Listing Byte Limit");
    const struct {
        const char* what;
        std::string text;
        bool endless;  // the text is sent again and again
        std::string message;
    } cases[] = {
        {"rows without end", row, true, tooMuch},
        {"one endless line", std::string(65536, 'x'), true, tooMuch},
        // Read only once it has ended, the listing meets its entry bound then.
        {"entries of a listing that ends", rows, false,
         "The listing was stopped: it ran past its limit of 1000 entries." + Raise("entries", "Listing Entry Limit")},
    };
    qor::NetLimits limits;
    limits.listingEntryLimit = 1000;
    limits.listingByteLimit = 1 << 20;
    qor::SetNetLimits(limits);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileFtpServer::Script script;
        script.listing = [&](const std::string&) -> std::optional<std::string> { return c.text; };
        script.endlessListings = c.endless;
        HostileFtpServer server(script);
        const auto p = server.NewProtocol(&owner);
        EXPECT_FALSE(p->List("/", wxString(), false));
        EXPECT_EQ(p->GetLastError(), c.message);
        EXPECT_TRUE(p->GetListingItems().empty());
    }
    // The unfinished line held when the bound struck is no row: it is let
    // go, never read (reading it took ten times its bytes).
    olvex::test::PumpFor(std::chrono::milliseconds(1));
    for (const auto& line : owner.logs)
        EXPECT_FALSE(line->Text.Contains("could not be read")) << line->Text;
}

// Empty names, which name no entry, count against the listing's bounds as
// any entry does: a server that sends them by the thousand meets its byte
// bound, and the listing holds no more of them than of other entries.
TEST_F(NetServerBoundsTest, EmptyNamesByTheThousandEndAtTheListingsByteBound)
{
    qor::NetLimits limits;
    limits.listingByteLimit = 64 << 10;
    qor::SetNetLimits(limits);
    using Entry = olvex::test::ScriptedSftpServer::Entry;
    olvex::test::ScriptedSftpServer server({{"/many", std::vector<Entry>(20000, Entry{"", false, "x"})}});
    ASSERT_TRUE(server.Failure().empty()) << server.Failure();
    const auto p = server.NewProtocol(&owner);
    EXPECT_FALSE(p->List("/many", wxString(), false));
    EXPECT_EQ(p->GetLastError(),
              "The listing was stopped: it ran past its limit of 65536 bytes." + Raise("bytes", "Listing Byte Limit"));
}

// One byte every 0.4 seconds stays above the low-speed limit: only the
// listing's own time ends it.
TEST_F(NetServerBoundsTest, ATricklingListingEndsAtItsTimeBound)
{
    qor::NetLimits limits;
    limits.listingSeconds = 2;
    qor::SetNetLimits(limits);
    HostileFtpServer::Script script;
    script.listing = [](const std::string&) -> std::optional<std::string> {
        return "-rw-r--r--   1 u  g     5 Mar  5  2021 slow.txt\r\n"
               "-rw-r--r--   1 u  g     5 Mar  5  2021 slower.txt\r\n";
    };
    script.trickle = std::chrono::milliseconds(400);
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(p->List("/", wxString(), false));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(p->GetLastError(), "The listing was stopped: it ran past its time limit of 2 seconds." +
                                     Raise("seconds", "Listing Time Limit"));
    EXPECT_TRUE(p->GetListingItems().empty());
}

// Inside a walk the walk's time may run out first: its message names the
// walk's bound, not the listing's.
TEST_F(NetServerBoundsTest, AListingCutByTheWalksTimeNamesTheWalksBound)
{
    qor::NetLimits limits;
    limits.folderWalkSeconds = 2;
    qor::SetNetLimits(limits);
    HostileFtpServer::Script script;
    script.listing = [](const std::string&) -> std::optional<std::string> {
        return "-rw-r--r--   1 u  g     5 Mar  5  2021 slow.txt\r\n";
    };
    script.trickle = std::chrono::milliseconds(400);
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(p->BuildFolderIndex("/", local.WxPath(), {olvex::test::FolderItem("a")}, 0x1 | 0x4, 0, true, {}, {},
                                     0));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(p->GetLastError(), "The folder walk stopped at its time limit of 2 seconds; what it found before is "
                                 "kept." + Raise("seconds", "Folder Walk Time Limit"));
}

// One byte every 0.4 seconds stays above the low-speed limit: a download
// that trickles so ends at the walk's time, on the walk's own connection
// and on the lanes beside it. What was copied is kept, and the cut copy
// has no failure of its own: the walk's message tells it.
TEST_F(NetServerBoundsTest, ATricklingDownloadEndsTheWalkAtItsTimeBound)
{
    const struct {
        const char* what;
        const char* connections;  // the account's "Connection Limit"
    } cases[] = {{"the walk's own connection", "1"}, {"lanes beside the walk", "3"}};
    qor::NetLimits limits;
    limits.folderWalkSeconds = 3;
    qor::SetNetLimits(limits);
    HostileFtpServer::Script script;
    script.listing = [](const std::string& folder) -> std::optional<std::string> {
        if (folder != "/data")
            return std::string();
        return "-rw-r--r--   1 u  g     6 Mar  5  2021 fast.txt\r\n"
               "-rw-r--r--   1 u  g  1000 Mar  5  2021 slow.txt\r\n";
    };
    script.files["/data/fast.txt"] = {"quick\n"};
    script.files["/data/slow.txt"].content = std::string(1000, 's');
    script.files["/data/slow.txt"].trickle = std::chrono::milliseconds(400);
    script.concurrent = true;
    HostileFtpServer server(script);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        olvex::test::TempDir root;
        const auto p = server.NewProtocol(&owner, {{"Connection Limit", c.connections}});
        const Clock::time_point start = Clock::now();
        bool built = true;
        {
            const Watchdog watchdog(*p, 60s);
            built = p->BuildFolderIndex("/", root.WxPath(), {olvex::test::FolderItem("data")}, 0x1, 0, true, {}, {},
                                        0);
        }
        EXPECT_LT(Clock::now() - start, 20s);
        EXPECT_FALSE(built);
        EXPECT_EQ(p->GetLastError(), "The folder walk stopped at its time limit of 3 seconds; what it found before "
                                     "is kept." + Raise("seconds", "Folder Walk Time Limit"));
        std::map<wxString, std::pair<bool, wxString>> outcomes;
        for (const qor::NetFileItem& item : p->GetListingItems())
            if (item.Kind == qor::FileItemTypeFile)
                outcomes[item.Name] = {item.Flag6, item.Text9};
        const std::map<wxString, std::pair<bool, wxString>> expected{{"fast.txt", {true, wxString()}},
                                                                     {"slow.txt", {false, wxString()}}};
        EXPECT_EQ(outcomes, expected);
    }
}

// Every folder holds twenty more with long names: deep down, each entry's
// paths repeat every folder above it. The walk stops at the bytes it holds,
// and still says which folder it could not list.
TEST_F(NetServerBoundsTest, AWideAndDeepTreeEndsTheWalkAtItsByteBound)
{
    const auto name = [](int i) { return std::string(150, static_cast<char>('a' + i)); };
    const std::string unlisted = "/a/" + name(0) + "/" + name(0) + "/" + name(0);
    HostileFtpServer::Script script;
    script.listing = [&](const std::string& folder) -> std::optional<std::string> {
        if (folder == unlisted)
            return std::nullopt;
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += "drwxr-xr-x   2 u  g  4096 Mar  5  2021 " + name(i) + "\r\n";
        return text;
    };
    qor::NetLimits limits;
    limits.folderDepthLimit = 12;
    limits.folderWalkBytes = 1 << 20;
    limits.folderWalkSeconds = 120;
    qor::SetNetLimits(limits);
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);
    olvex::test::TempDir root;
    EXPECT_FALSE(p->BuildFolderIndex("/", root.WxPath(), {olvex::test::FolderItem("a")}, 0x1 | 0x4, 0, true, {}, {},
                                     0));
    EXPECT_EQ(p->GetLastError(),
              "The folder walk stopped at its limit of 1048576 bytes held; what it found before is kept." +
                  Raise("bytes", "Folder Walk Byte Limit"));
    // Far too many entries to spell out again: the result keeps those the
    // walk could not handle, whole: the folder the server would not list,
    // and the one whose listing met the bound, if the bound was met while
    // listing rather than between entries.
    const std::vector<qor::NetFileItem> found = p->GetListingItems();
    ASSERT_TRUE(found.size() == 1 || found.size() == 2) << found.size();
    EXPECT_EQ(found[0].FullPath, wxString::FromUTF8(unlisted + "/"));
    EXPECT_EQ(found[0].Folder, wxString::FromUTF8("/a/" + name(0) + "/" + name(0) + "/"));
    if (found.size() == 2) {
        EXPECT_EQ(found[1].Text9, p->GetLastError());
    }
    for (const qor::NetFileItem& item : found) {
        EXPECT_FALSE(item.Flag6);
        EXPECT_FALSE(item.Text9.empty());
    }
}

// Every folder below the depth bound would otherwise add a line with its
// whole path: thousands a listing on a server that makes up folders.
TEST_F(NetServerBoundsTest, OnlyTheFirstFolderTooDeepToEnterIsLogged)
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string&) -> std::optional<std::string> {
        return "drwxr-xr-x   2 u  g  4096 Mar  5  2021 deeper\r\n"
               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 other\r\n";
    };
    qor::NetLimits limits;
    limits.folderDepthLimit = 2;
    qor::SetNetLimits(limits);
    HostileFtpServer server(script);
    const auto p = server.NewProtocol(&owner);
    EXPECT_FALSE(p->BuildFolderIndex("/", local.WxPath(), {olvex::test::FolderItem("deeper")}, 0x4, 0, true, {}, {},
                                     0));
    EXPECT_EQ(p->GetLastError(),
              "Folders more than 2 levels below the start were not entered." + Raise("levels", "Folder Depth Limit"));
    olvex::test::PumpFor(std::chrono::milliseconds(1));
    size_t lines = 0;
    for (const auto& line : owner.logs)
        lines += line->Text.Contains("Folder not entered, deeper than 2 levels: ") ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
