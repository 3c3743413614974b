// Whole-folder operations and the folder index against the loopback servers.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "FindWhat/RemoteCopyOrigin.h"
#include "Net/NetEvent.h"
#include "protocols/NetConnectionCount.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/EventPump.h"

using olvex::test::FolderItem;
using olvex::test::LoopbackServer;
using olvex::test::ReadFile;
using olvex::test::RemoteFixture;
using olvex::test::TempDir;

namespace {

const std::string kUmlaut = "Gr\xC3\xBC\xC3\x9F" "e.txt";  // "Grüße.txt"
const std::string kSub = "sub \xC3\xA9";                   // "sub é"

wxString U(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

wxArrayString ArrayOf(const std::vector<wxString>& texts)
{
    wxArrayString array;
    for (const wxString& text : texts)
        array.Add(text);
    return array;
}

wxArrayString Lines(const std::string& text)
{
    wxArrayString lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.Add(U(text.substr(start, end - start)));
    EXPECT_EQ(start, text.size()) << "a line without CR LF";
    return lines;
}

// The files below `folder` (any depth), by path.
wxArrayString FilesBelow(const wxString& folder)
{
    wxArrayString files;
    if (wxFileName::DirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    files.Sort();
    return files;
}

std::set<wxString> NamesOf(const wxArrayString& paths)
{
    std::set<wxString> names;
    for (const wxString& path : paths)
        names.insert(wxFileName(path).GetFullName());
    return names;
}

class NetFolderOperationsTest : public ::testing::TestWithParam<LoopbackServer> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(olvex::test::LoopbackServers::Get().Running()) << "the loopback servers are not running";
        fixture = std::make_unique<RemoteFixture>(GetParam());
        fixture->MakeFolder("data/" + kSub);
        fixture->Write("data/a.txt", "a");
        fixture->Write("data/b c.txt", "bc");
        fixture->Write("data/x:y.txt", "colon");
        fixture->Write("data/" + kUmlaut, "umlaut");
        fixture->Write("data/" + kSub + "/c.txt", "deep");
    }

    // The folder-index line of the remote folder `relative` named `name`.
    wxString IndexLine(const std::string& relative, const std::string& name) const
    {
        const qor::NetAccountRecord account(fixture->Account());
        return qor::BuildNetUrl(account.GetAddress(), fixture->Remote(relative), true) + "||" + U(name);
    }

    std::unique_ptr<qor::NetProtocolCurl> Protocol()
    {
        auto protocol = fixture->NewProtocol(&owner);
        protocol->SetRequestId("req");
        return protocol;
    }

    // Mirrors the tree "data" on a network thread of an account that allows
    // `connectionLimit` connections, `othersOpen` of them already open, and
    // checks the mirror and whether the walk opened more (`lanes`).
    void MirrorTree(const char* connectionLimit, int othersOpen, bool lanes);

    olvex::test::NetEventRecorder owner;
    std::unique_ptr<RemoteFixture> fixture;
};

// The option logic does not depend on the server: FTP and SFTP stand for all.
class NetFolderIndexTest : public NetFolderOperationsTest {};

// With one connection the walk downloads between its listings; with more the
// account allows beside those open, its other connections download while it
// lists.
TEST_P(NetFolderOperationsTest, MirrorsATreeThroughTheNetworkThread)
{
    const struct {
        const char* limit;
        int othersOpen;
        bool lanes;
    } cases[] = {{"1", 0, false}, {"3", 0, true}, {"2", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("connection limit ") + c.limit + ", open " + std::to_string(c.othersOpen));
        MirrorTree(c.limit, c.othersOpen, c.lanes);
    }
}

void NetFolderOperationsTest::MirrorTree(const char* connectionLimit, int othersOpen, bool lanes)
{
    TempDir root;
    qor::NetAccountProperties properties = fixture->Account();
    properties["Connection Limit"] = connectionLimit;
    std::vector<std::unique_ptr<qor::NetProtocolCurl>> others;
    for (int other = 0; other < othersOpen; ++other) {
        others.push_back(Protocol());
        ASSERT_TRUE(others.back()->Connect()) << others.back()->GetLastError();
    }
    olvex::test::PumpFor(std::chrono::milliseconds(10));
    const size_t connectionsBefore = owner.Events(qor::NET_EVENT_CONNECTION).size();
    const size_t builtBefore = owner.Events(qor::NET_EVENT_INDEX_BUILT).size();
    const wxString accountId = properties["Account Id"];
    int mostOpen = 0;
    std::unique_ptr<qor::NetThreadFileBased> thread(
        qor::CreateNetThreadForAccount(properties, &owner, qor::CreateNetProtocol, wxTHREAD_JOINABLE));
    ASSERT_NE(thread, nullptr);
    thread->Run();
    qor::NetCommandContext context;
    context.Value1 = 0x1;
    thread->QueueBuildFolderIndex(fixture->Remote(""), root.WxPath(), {FolderItem("data")}, true, "test", "req",
                                  context);
    const bool done = olvex::test::PumpUntil(
        [&] {
            mostOpen = std::max(mostOpen, qor::OpenNetConnections(accountId) - othersOpen);
            return owner.Events(qor::NET_EVENT_INDEX_BUILT).size() > builtBefore;
        },
        std::chrono::seconds(60));
    thread->Stop();
    thread->Wait();
    ASSERT_TRUE(done);
    olvex::test::PumpFor(std::chrono::milliseconds(10));
    // The walk logs in once and says so; its lanes log in beside it, as
    // helpers of the one command, without a connection notice of their own.
    EXPECT_EQ(owner.Events(qor::NET_EVENT_CONNECTION).size() - connectionsBefore, 1u);
    if (lanes)
        EXPECT_GE(mostOpen, 2);
    else
        EXPECT_EQ(mostOpen, 1);
    const qor::NetEventData& result = *owner.Events(qor::NET_EVENT_INDEX_BUILT).back();
    EXPECT_TRUE(result.Result) << result.Message;
    EXPECT_EQ(result.Items.size(), 7u);
    // Files are done once fetched; folders are entered, not fetched.
    for (const qor::NetFileItem& item : result.Items)
        EXPECT_EQ(item.Flag6, item.Kind == qor::FileItemTypeFile) << item.Name;

    // Parents before their subfolders, each line once.
    EXPECT_EQ(Lines(ReadFile(root / "folderIndex.txt")),
              ArrayOf({IndexLine("data", "data"), IndexLine("data/" + kSub, kSub)}));

    // One mirror folder per file, each file under its valid name, and an
    // entry that leads back to the true remote path.
    const wxArrayString mirrored = FilesBelow(root.WxPath() + "/req");
    ASSERT_EQ(mirrored.size(), 5u);
    EXPECT_EQ(NamesOf(mirrored),
              (std::set<wxString>{"a.txt", "b c.txt", "x_y.txt", U(kUmlaut), "c.txt"}));
    const wxString account = fixture->Account()["Account Id"];
    for (const wxString& file : mirrored) {
        EXPECT_EQ(wxFileName(file).GetDirCount(), wxFileName(root.WxPath() + "/req/guid/").GetDirCount());
        wxString remotePath;
        wxString accountId;
        ASSERT_TRUE(LookupRemoteOrigin(file, root.WxPath() + "/", remotePath, accountId)) << file;
        EXPECT_EQ(accountId, account);
        const std::string name = wxFileName(file).GetFullName().utf8_string();
        const std::string relative = name == "c.txt" ? "data/" + kSub + "/c.txt"
                                     : name == "x_y.txt" ? "data/x:y.txt"
                                                         : "data/" + name;
        EXPECT_EQ(remotePath, fixture->Remote(relative));
        EXPECT_EQ(ReadFile(file.utf8_string()), ReadFile(fixture->Local(relative)));
    }
    for (const wxString& entry : FilesBelow(root.WxPath() + "/index")) {
        struct stat st {};
        ASSERT_EQ(::stat(entry.fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << entry;
    }
}

TEST_P(NetFolderIndexTest, OptionsChooseWhatTheIndexHolds)
{
    const struct Case {
        const char* name;
        int64_t options;
        bool recursive;
        std::vector<wxString> include;
        std::set<wxString> mirrored;
        size_t indexLines;
    } cases[] = {
        {"not recursive", 0x1, false, {}, {"a.txt", "b c.txt", "x_y.txt", U(kUmlaut)}, 1},
        {"empty include list", 0x1 | 0x40 | 0x100, true, {}, {}, 2},
        {"include list", 0x1 | 0x40 | 0x100, true, {"b*", "c.txt"}, {"b c.txt", "c.txt"}, 2},
        {"shared index.dat", 0x1 | 0x2, true, {}, {"a.txt", "b c.txt", "x_y.txt", U(kUmlaut), "c.txt", "index.dat"}, 2},
    };
    for (const Case& c : cases) {
        TempDir root;
        // The shared index goes only into a folder the requester made.
        wxFileName::Mkdir(root.WxPath() + "/index/req", 0700, wxPATH_MKDIR_FULL);
        auto protocol = Protocol();
        ASSERT_TRUE(protocol->BuildFolderIndex(fixture->Remote(""), root.WxPath(), {FolderItem("data")}, c.options,
                                               0, c.recursive, ArrayOf(c.include),
                                               wxArrayString(), 0))
            << c.name;
        wxArrayString files = FilesBelow(root.WxPath() + "/req");
        for (const wxString& file : FilesBelow(root.WxPath() + "/index"))
            if (file.EndsWith("index.dat"))
                files.Add(file);
        EXPECT_EQ(NamesOf(files), c.mirrored) << c.name;
        EXPECT_EQ(Lines(ReadFile(root / "folderIndex.txt")).size(), c.indexLines) << c.name;
        if ((c.options & 0x2) != 0) {
            EXPECT_EQ(FilesBelow(root.WxPath() + "/index").size(), 1u) << "index entries beside index.dat";
            EXPECT_EQ(wxSplit(U(ReadFile(root / "index/req/index.dat")), '\n').size(), 6u);
        }
    }

    // A plain download makes the tree and gives folders their remote time;
    // it leaves no folder index among the user's files.
    const time_t stamp = 1577966400;  // 2020-01-02 12:00 UTC
    const utimbuf times{stamp, stamp};
    ASSERT_EQ(::utime(fixture->Local("data/" + kSub).c_str(), &times), 0);
    TempDir down;
    auto protocol = Protocol();
    ASSERT_TRUE(protocol->BuildFolderIndex(fixture->Remote(""), down.WxPath(), {FolderItem("data")}, 0, 0, true,
                                           wxArrayString(), wxArrayString(), 0));
    EXPECT_EQ(ReadFile(down / ("data/" + kSub + "/c.txt")), "deep");
    EXPECT_EQ(ReadFile(down / "data/x_y.txt"), "colon");
    wxDateTime modified;
    ASSERT_TRUE(wxFileName::DirName(U(down / ("data/" + kSub))).GetTimes(nullptr, &modified, nullptr));
    EXPECT_EQ(modified.GetYear(), 2020);
    EXPECT_EQ(modified.GetMonth(), wxDateTime::Jan);
    EXPECT_FALSE(std::filesystem::exists(down / "folderIndex.txt"));
}

TEST_P(NetFolderOperationsTest, UploadsAndDeletesFolders)
{
    TempDir local;
    local.WriteFile("up/x.txt", "x");
    local.WriteFile("up/inner/y.txt", "y");
    local.WriteFile("up/.hidden", "h");
    local.WriteFile("data/new.txt", "new");
    auto protocol = Protocol();
    ASSERT_TRUE(protocol->UploadFolder(fixture->Remote(""), local.WxPath(), {FolderItem("up"), FolderItem("data")}));
    EXPECT_EQ(ReadFile(fixture->Local("up/x.txt")), "x");
    EXPECT_EQ(ReadFile(fixture->Local("up/inner/y.txt")), "y");
    EXPECT_FALSE(wxFileName::FileExists(U(fixture->Local("up/.hidden"))));
    // A folder that exists remotely gets nothing inside.
    EXPECT_FALSE(wxFileName::FileExists(U(fixture->Local("data/new.txt"))));

    ASSERT_TRUE(protocol->DeleteFolder(fixture->Remote(""), {FolderItem("data")}, false));
    ASSERT_EQ(protocol->GetListingItems().size(), 1u);
    EXPECT_FALSE(protocol->GetListingItems()[0].Flag6);
    EXPECT_TRUE(wxFileName::FileExists(U(fixture->Local("data/a.txt"))));

    ASSERT_TRUE(protocol->DeleteFolder(fixture->Remote(""), {FolderItem("data"), FolderItem("up")}, true));
    for (const qor::NetFileItem& item : protocol->GetListingItems())
        EXPECT_TRUE(item.Flag6) << item.Name;
    EXPECT_FALSE(wxFileName::DirExists(U(fixture->Local("data"))));
    EXPECT_FALSE(wxFileName::DirExists(U(fixture->Local("up"))));
}

// The connection listed a folder and then deleted it, or the folder holding
// it: its folder is the one the delete worked in, which lists. A folder that
// stays (not empty, not deleted recursively) keeps the connection in it.
TEST_P(NetFolderOperationsTest, ADeletedCurrentFolderLeavesTheConnectionInTheFolderTheDeleteWorkedIn)
{
    fixture->MakeFolder("data/empty");
    fixture->MakeFolder("data/deep/er");
    fixture->Write("data/deep/er/f.txt", "f");
    auto protocol = Protocol();
    const auto listedThenDeleted = [&](const std::string& listed, const std::string& deleted, bool recursive) {
        EXPECT_TRUE(protocol->ChangeDir(fixture->Remote(listed), wxString(), wxString(), false));
        EXPECT_TRUE(protocol->DeleteFolder(fixture->Remote("data"), {FolderItem(U(deleted))}, recursive));
        return protocol->GetCurrentFolder();
    };
    const auto key = [](wxString path) {
        while (path.length() > 1 && path.EndsWith("/"))
            path.RemoveLast();
        return path;
    };
    EXPECT_EQ(key(listedThenDeleted("data/deep/er", "deep", false)), key(fixture->Remote("data/deep/er")));
    EXPECT_EQ(key(listedThenDeleted("data/empty", "empty", false)), key(fixture->Remote("data")));
    EXPECT_FALSE(wxFileName::DirExists(U(fixture->Local("data/empty"))));
    const wxString folder = listedThenDeleted("data/deep/er", "deep", true);
    EXPECT_EQ(key(folder), key(fixture->Remote("data")));
    EXPECT_TRUE(protocol->ChangeDir(folder, wxString(), wxString(), false)) << protocol->GetLastError();
}

INSTANTIATE_TEST_SUITE_P(Loopback, NetFolderOperationsTest, ::testing::ValuesIn(olvex::test::kLoopbackServers),
                         [](const ::testing::TestParamInfo<LoopbackServer>& info) { return info.param.name; });

TEST_P(NetFolderIndexTest, ACancelStopsTheWalkAtTheNextItem)
{
    TempDir root;
    auto protocol = Protocol();
    ASSERT_TRUE(protocol->Connect());
    protocol->SetAbortRequested(true);
    // A walk that did not see all it was given says so, and why.
    EXPECT_FALSE(protocol->BuildFolderIndex(fixture->Remote(""), root.WxPath(), {FolderItem("data")}, 0x1, 0, true,
                                            wxArrayString(), wxArrayString(), 0));
    EXPECT_EQ(protocol->GetLastError(), "The folder walk was cancelled; what it found before is kept.");
    EXPECT_TRUE(protocol->IsCancelled());
    EXPECT_TRUE(protocol->GetListingItems().empty());
    EXPECT_TRUE(FilesBelow(root.WxPath()).empty());
}

TEST_P(NetFolderIndexTest, TwoBuildsIntoOneRootLoseNoLine)
{
    TempDir root;
    auto build = [&](const wxString& request) {
        auto protocol = Protocol();
        protocol->SetRequestId(request);
        for (int round = 0; round < 4; ++round)
            protocol->BuildFolderIndex(fixture->Remote(""), root.WxPath(), {FolderItem("data")}, 0x1 | 0x4, 0, true,
                                       wxArrayString(), wxArrayString(), 0);
    };
    std::thread first(build, "first");
    std::thread second(build, "second");
    first.join();
    second.join();
    EXPECT_EQ(Lines(ReadFile(root / "folderIndex.txt")).size(), 16u);
}

TEST_P(NetFolderIndexTest, AListingNeverStartsWithWhatAnEarlierOneLeft)
{
    auto protocol = Protocol();
    const std::string left = "-rw-r--r--   1 u  g  9 Jan  1  2020 left";
    protocol->ListEnd(left.data(), left.size());
    ASSERT_TRUE(protocol->List(fixture->Remote("data"), wxString(), false));
    std::set<wxString> names;
    for (const qor::NetFileItem& item : protocol->GetListingItems())
        names.insert(item.Name);
    EXPECT_EQ(names, (std::set<wxString>{"a.txt", "b c.txt", "x:y.txt", U(kUmlaut), U(kSub)}));
}

INSTANTIATE_TEST_SUITE_P(Loopback, NetFolderIndexTest,
                         ::testing::Values(olvex::test::kLoopbackServers[0], olvex::test::kLoopbackServers[4]),
                         [](const ::testing::TestParamInfo<LoopbackServer>& info) { return info.param.name; });

}  // namespace
