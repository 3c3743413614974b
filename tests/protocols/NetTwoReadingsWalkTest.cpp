// A folder walk over a server whose rows read two ways: it asks the server
// once which reading they take, copies on as many connections as the account
// allows, and says what a link's name cost it by kind and name.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/ListingChecks.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::HostileFtpServer;

std::string YearAndTime(const std::string& mode, const std::string& name)
{
    return mode + "   2 u  g     7 Jan 15 2010 08:05 " + name + "\r\n";
}

size_t CountCommands(const HostileFtpServer& server, const std::string& start, const std::string& holding = "")
{
    const std::vector<std::string> commands = server.Commands();
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(), [&](const std::string& command) {
        return command.starts_with(start) && command.find(holding) != std::string::npos;
    }));
}

// Whether `commands`, those of one connection, hold one that starts with `start`.
bool Sent(const std::vector<std::string>& commands, const std::string& start)
{
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& command) { return command.starts_with(start); });
}

// A walk at `connections` connections over a server dating by year and time
// that refuses a folder it lacks with `refusal`: three folders of six files
// below a folder, each listing the folder's own rows too.
void WalkAServerDatingByYearAndTime(const std::string& refusal, int connections)
{
    constexpr int kFolders = 3;
    constexpr int kFiles = 6;
    HostileFtpServer::Script script;
    script.concurrent = true;
    script.missingFolderReply = [refusal](const std::string& folder) { return refusal + " " + folder + ": none"; };
    std::string files;
    for (int file = 0; file < kFiles; ++file)
        files += YearAndTime("-rw-r--r--", "f" + std::to_string(file) + ".txt");
    const std::string dots = YearAndTime("drwxr-xr-x", ".") + YearAndTime("drwxr-xr-x", "..");
    std::string top = dots;
    for (int folder = 0; folder < kFolders; ++folder) {
        top += YearAndTime("drwxr-xr-x", "d" + std::to_string(folder));
        for (int file = 0; file < kFiles; ++file)
            script.files["/data/d" + std::to_string(folder) + "/f" + std::to_string(file) + ".txt"] = {"needle\n"};
    }
    script.listing = [top, folder = dots + files](const std::string& path) -> std::optional<std::string> {
        if (path == "/")
            return YearAndTime("drwxr-xr-x", "data");
        if (path == "/data")
            return top;
        if (path.starts_with("/data/d") && path.find(' ') == std::string::npos)
            return folder;
        return std::nullopt;
    };
    HostileFtpServer server(script);
    olvex::test::NetEventRecorder owner;
    olvex::test::TempDir root;
    // Without MDTM, which this server does not know: a refused MDTM ends
    // the connection, and the walk would log in anew after each listing.
    const auto p = server.NewProtocol(
        &owner, {{"Connection Limit", std::to_string(connections)}, {"Use Extended FTP Commands", "false"}});
    ASSERT_TRUE(p->BuildFolderIndex("/", root.WxPath(), {olvex::test::FolderItem("data")}, 0x1, 0, true, {}, {}, 0))
        << p->GetLastError();
    std::vector<wxString> copied;
    for (const qor::NetFileItem& item : p->GetListingItems())
        if (item.Kind == qor::FileItemTypeFile && item.Flag6)
            copied.push_back(item.Name);
    EXPECT_EQ(copied.size(), static_cast<size_t>(kFolders * kFiles));
    EXPECT_EQ(CountCommands(server, "RETR "), static_cast<size_t>(kFolders * kFiles)) << "a file copied twice";
    EXPECT_EQ(CountCommands(server, "CWD ", "08:05"), 1u) << "the server was asked more than once";
    // The walk lists on its one connection; the lanes beside it list
    // nothing and copy every file, several side by side where the account
    // allows it. Without lanes the walk copies them itself.
    const std::vector<std::vector<std::string>> byConnection = server.CommandsByConnection();
    ASSERT_FALSE(byConnection.empty());
    EXPECT_TRUE(Sent(byConnection.front(), "LIST"));
    EXPECT_EQ(Sent(byConnection.front(), "RETR "), connections == 1) << "the walk copied files beside its lanes";
    const auto lanes = std::count_if(byConnection.begin() + 1, byConnection.end(), [](const auto& commands) {
        return !Sent(commands, "LIST") && Sent(commands, "RETR ");
    });
    EXPECT_EQ(static_cast<size_t>(lanes) + 1, byConnection.size()) << "a connection besides the walk's did not copy";
    if (connections > 2) {
        EXPECT_GT(lanes, 1) << "the files were not copied on lanes side by side";
    }
}

// Every row of a server dating by year and time reads two ways, the
// folder's own among them: the walk asks whether a folder of a time-led
// name is there once, and no more of its folders, whatever code the server
// refuses a folder it lacks with. Its files are copied on lanes beside it,
// each once, where the account allows more than one connection.
TEST(NetTwoReadingsWalkTest, AServerDatingByYearAndTimeIsAskedOnceAndCopiedOnLanes)
{
    for (const int connections : {1, 2, 4}) {
        for (const char* refusal : {"550", "450", "501", "530", "553"}) {
            SCOPED_TRACE(std::string(refusal) + " at " + std::to_string(connections) + " connections");
            WalkAServerDatingByYearAndTime(refusal, connections);
        }
    }
}

// A link row that names a file or a folder of the listing leaves that entry
// out: the walk would follow the link. The listing's log names each such
// entry and its kind, and its count says how many of each kind.
TEST(NetTwoReadingsWalkTest, EntriesLeftOutForALinksNameAreToldByKindAndName)
{
    HostileFtpServer::Script script;
    script.listing = [](const std::string& path) -> std::optional<std::string> {
        if (path != "/")
            return std::nullopt;
        return "-rw-r--r--   1 u  g     7 Mar  5  2021 a.txt\r\n"
               "drwxr-xr-x   2 u  g  4096 Mar  5  2021 sub\r\n"
               "lrwxrwxrwx   1 u  g     8 Mar  5  2021 a.txt -> elsewhere\r\n"
               "lrwxrwxrwx   1 u  g     8 Mar  5  2021 sub -> elsewhere\r\n"
               "-rw-r--r--   1 u  g     7 Mar  5  2021 b.txt\r\n";
    };
    HostileFtpServer server(script);
    olvex::test::NetEventRecorder owner;
    const auto p = server.NewProtocol(&owner);
    ASSERT_TRUE(p->List("/", wxString(), false)) << p->GetLastError();
    const std::map<wxString, std::pair<int, int64_t>> listed{{"a.txt", {qor::FileItemTypeLink, 8}},
                                                             {"sub", {qor::FileItemTypeLink, 8}},
                                                             {"b.txt", {qor::FileItemTypeFile, 7}}};
    EXPECT_EQ(olvex::test::Listed(*p), listed);
    const wxString log = olvex::test::LogText(owner);
    for (const char* told : {"File left out, listed also as a link: /a.txt\n",
                             "Folder left out, listed also as a link: /sub/\n",
                             "1 file of the listing of / is listed also as a link and was left out.",
                             "1 folder of the listing of / is listed also as a link and was left out."})
        EXPECT_TRUE(log.Contains(told)) << told << "\n" << log;
}

}  // namespace
