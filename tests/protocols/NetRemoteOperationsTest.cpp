// Single-item operations, listing and navigation against every loopback
// server, over a folder whose names hold blanks, quotes, a colon and
// non-ASCII letters.
#include <cstdlib>
#include <set>
#include <string>
#include <utime.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/uri.h>

#include "Net/NetEvent.h"
#include "protocols/NetStartup.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/EventPump.h"

using olvex::test::LoopbackServer;
using olvex::test::ReadFile;
using olvex::test::RemoteFixture;

namespace {

// The literal is split before the "e" because a hex escape takes every hex digit that follows:
// "\x9Fe" would be read as one escape too large for a char.
const std::string kUmlaut = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC.txt";  // "Grüße €.txt"

// Names are kept here as UTF-8 bytes. Converting them explicitly keeps the result independent of
// the locale the tests run in.
wxString U(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

// A set makes the comparison independent of the order the server lists in. It also merges equal
// names, so a row listed twice would not show here.
std::set<wxString> Names(const std::vector<qor::NetFileItem>& items)
{
    std::set<wxString> names;
    for (const qor::NetFileItem& item : items)
        names.insert(item.Name);
    return names;
}

// Counts the files directly in the folder, hidden ones included. Without wxDIR_DIRS the search
// does not descend into subfolders.
size_t EntriesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// Each test runs once for every loopback server, with a freshly filled remote folder and a new
// protocol object. The tests may therefore rename and delete these files freely, but must expect
// exactly the names written in SetUp.
class NetRemoteOperationsTest : public ::testing::TestWithParam<LoopbackServer> {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the bodies can use
        // fixture and protocol without checking them.
        ASSERT_TRUE(olvex::test::LoopbackServers::Get().Running()) << "the loopback servers are not running";
        fixture = std::make_unique<RemoteFixture>(GetParam());
        fixture->Write("my file.txt", "mine");
        // This is the first word of "my file.txt". A command that cut the name at the blank would
        // hit this file, and its content would show it.
        fixture->Write("my", "decoy");
        fixture->Write("say \"hi\".txt", "quoted");
        fixture->Write("a:b.txt", "colon");
        fixture->Write(kUmlaut, "umlaut");
        fixture->MakeFolder("sub dir");
        fixture->Write("sub dir/c.txt", "deep");
        protocol = fixture->NewProtocol(&owner);
        ASSERT_NE(protocol, nullptr);
    }

    // The events of `id` that arrived so far.
    size_t Count(int id)
    {
        // Events are delivered through the event loop. Without this pump those still waiting would
        // be missing from the count.
        olvex::test::PumpFor(std::chrono::milliseconds(1));
        return owner.Events(id).size();
    }

    // Members are destroyed in reverse order, so the recorder outlives the protocol, which was
    // given its address. Keep it declared before protocol.
    olvex::test::NetEventRecorder owner;
    std::unique_ptr<RemoteFixture> fixture;
    std::unique_ptr<qor::NetProtocolCurl> protocol;
    olvex::test::TempDir local;
};

// The steps build on each other: the uploaded file is the one renamed twice, and the removal
// notices are read right after each removal.
TEST_P(NetRemoteOperationsTest, ListsDownloadsUploadsRenamesAndDeletesAwkwardNames)
{
    qor::NetProtocolCurl& p = *protocol;
    ASSERT_TRUE(p.List(fixture->Remote(""), wxString(), false)) << p.GetLastError();
    EXPECT_EQ(Names(p.GetListingItems()),
              (std::set<wxString>{"my file.txt", "my", "say \"hi\".txt", "a:b.txt", U(kUmlaut), "sub dir"}));
    for (const qor::NetFileItem& item : p.GetListingItems())
        EXPECT_EQ(item.Kind, item.Name == "sub dir" ? qor::FileItemTypeDirectory : qor::FileItemTypeFile) << item.Name;

    // kUmlaut is passed as a C string because the elements of a braced list must share one type,
    // here const char*.
    for (const std::string name : {"my file.txt", "say \"hi\".txt", "a:b.txt", kUmlaut.c_str()}) {
        const std::string target = local / name;
        EXPECT_TRUE(p.Download(fixture->Remote(""), U(name), U(target), nullptr)) << name << ": " << p.GetLastError();
        EXPECT_EQ(ReadFile(target), ReadFile(fixture->Local(name))) << name;
    }

    // The local file is called "source", so the name found on the server can only come from the
    // remote path.
    const std::string uploaded = "up \xC3\x9F \"q\".txt";
    EXPECT_TRUE(p.Upload(fixture->Remote(uploaded), U(local.WriteFile("source", "sent up")))) << p.GetLastError();
    EXPECT_EQ(ReadFile(fixture->Local(uploaded)), "sent up");

    // Rename is given bare names, so the folder they belong to is listed first.
    ASSERT_TRUE(p.List(fixture->Remote(""), wxString(), false));
    // Two renames put an awkward name once on the old side and once on the new side of the
    // command.
    EXPECT_TRUE(p.Rename(U(uploaded), "middle.txt")) << p.GetLastError();
    EXPECT_TRUE(p.Rename("middle.txt", U("renamed \xC3\xA9.txt"))) << p.GetLastError();
    EXPECT_EQ(ReadFile(fixture->Local("renamed \xC3\xA9.txt")), "sent up");
    EXPECT_FALSE(wxFileName::FileExists(U(fixture->Local(uploaded))));

    // The whole name goes to the server: the decoy "my" stays.
    EXPECT_TRUE(p.Delete("/" + fixture->Remote("my file.txt"))) << p.GetLastError();
    EXPECT_FALSE(wxFileName::FileExists(U(fixture->Local("my file.txt"))));
    EXPECT_EQ(ReadFile(fixture->Local("my")), "decoy");
    // Its notices name the file removed, as the queue shows them.
    const auto lastRemoval = [&] {
        // Called only for its pumping; the count is dropped. back() below needs at least one event
        // of each kind, so this helper may only be used after a removal.
        Count(qor::NET_EVENT_TRANSFER_FINISHED);
        const wxString started = owner.Events(qor::NET_EVENT_TRANSFER_QUEUED).back()->Url;
        const wxString ended = owner.Events(qor::NET_EVENT_TRANSFER_FINISHED).back()->Url;
        EXPECT_EQ(started, ended);
        // The notices carry escaped URLs, in which a blank is %20, so they are unescaped before
        // being compared with plain names.
        return wxURI::Unescape(ended);
    };
    EXPECT_TRUE(lastRemoval().EndsWith(fixture->Remote("my file.txt"))) << lastRemoval();

    EXPECT_TRUE(p.MakeDir(fixture->Remote("new dir"))) << p.GetLastError();
    EXPECT_TRUE(wxFileName::DirExists(U(fixture->Local("new dir"))));
    ASSERT_TRUE(p.List(fixture->Remote(""), wxString(), false));
    EXPECT_TRUE(p.RemoveDir("new dir")) << p.GetLastError();
    EXPECT_FALSE(wxFileName::DirExists(U(fixture->Local("new dir"))));
    // A removed folder is named with a trailing slash, unlike a removed file.
    EXPECT_TRUE(lastRemoval().EndsWith("/new dir/")) << lastRemoval();
}

// SFTP carries names whole: one with a line break is listed and fetched as
// any other. An FTP listing cannot tell the break from a line end: the row
// it cuts names nothing on the server and is left out, never made up.
TEST_P(NetRemoteOperationsTest, NamesWithLineBreaksAreListedWholeOrLeftOut)
{
    const std::string broken = "a\nb.txt";
    fixture->Write(broken, "needle");
    qor::NetProtocolCurl& p = *protocol;
    ASSERT_TRUE(p.List(fixture->Remote(""), wxString(), false)) << p.GetLastError();
    std::set<wxString> expected{"my file.txt", "my", "say \"hi\".txt", "a:b.txt", U(kUmlaut), "sub dir"};
    if (fixture->IsSftp())
        expected.insert(U(broken));
    // Over FTP neither the full name nor the "a" before the break may appear, so the set must
    // equal the usual one.
    EXPECT_EQ(Names(p.GetListingItems()), expected);
    if (!fixture->IsSftp())
        return;
    const std::string target = local / "fetched";
    EXPECT_TRUE(p.Download(fixture->Remote(""), U(broken), U(target), nullptr)) << p.GetLastError();
    EXPECT_EQ(ReadFile(target), "needle");
}

// Each download here targets the same existing local file, and each must fail. The file's old
// content shows that nothing is written over it before a transfer has succeeded.
TEST_P(NetRemoteOperationsTest, FailedCancelledAndRefusedOperationsKeepEveryFileWhole)
{
    qor::NetProtocolCurl& p = *protocol;
    const std::string kept = local.WriteFile("kept.txt", "precious");

    EXPECT_FALSE(p.DownloadToFile(fixture->Remote("missing.txt"), U(kept), nullptr));
    EXPECT_EQ(ReadFile(kept), "precious");

    // No name: refused before the local file is touched, with an end notice.
    const size_t ends = Count(qor::NET_EVENT_TRANSFER_FINISHED);
    EXPECT_FALSE(p.DownloadToFile(fixture->Remote("sub dir/"), U(kept), nullptr));
    EXPECT_EQ(p.GetLastError(), "A filename was not specified.");
    EXPECT_EQ(ReadFile(kept), "precious");
    // A fatal check, because the next line takes the last event and reads its result.
    ASSERT_EQ(Count(qor::NET_EVENT_TRANSFER_FINISHED), ends + 1);
    EXPECT_FALSE(owner.Events(qor::NET_EVENT_TRANSFER_FINISHED).back()->Result);

    // 4 << 20 is 4194304 bytes, so the transfer has real content to leave behind if it were cut
    // halfway.
    fixture->Write("big.bin", std::string(4 << 20, 'x'));
    // Connecting first means the stop request meets the download and not the login.
    ASSERT_TRUE(p.Connect());
    p.SetAbortRequested(true);
    EXPECT_FALSE(p.DownloadToFile(fixture->Remote("big.bin"), U(kept), nullptr));
    EXPECT_TRUE(p.IsCancelled());
    // The request stays set until it is cleared, and the same protocol object is used again below.
    // IsCancelled() is read before that.
    p.SetAbortRequested(false);
    EXPECT_EQ(ReadFile(kept), "precious");
    // The folder holds only kept.txt. A temporary file next to it would make the count 2.
    EXPECT_EQ(EntriesIn(local.WxPath()), 1u) << "a partial download was left behind";

    // Creating a name that exists would have emptied it.
    ASSERT_TRUE(p.List(fixture->Remote(""), wxString(), false));
    EXPECT_FALSE(p.CreateFile("my"));
    EXPECT_EQ(ReadFile(fixture->Local("my")), "decoy");
    EXPECT_TRUE(p.CreateFile("fresh.txt")) << p.GetLastError();
    // Existence is checked by itself, so the empty content read next is known to belong to a real
    // file.
    EXPECT_TRUE(wxFileName::FileExists(U(fixture->Local("fresh.txt"))));
    EXPECT_EQ(ReadFile(fixture->Local("fresh.txt")), "");
}

TEST_P(NetRemoteOperationsTest, NavigatesFoldersAndOpensItems)
{
    qor::NetProtocolCurl& p = *protocol;
    fixture->MakeFolder("PASSWORDS");
    // The folder name begins with the letters of FTP's PASS command and must still be treated as
    // an ordinary name.
    EXPECT_TRUE(p.ChangeDir(fixture->Remote(""), "PASSWORDS", wxString(), false)) << p.GetLastError();
    EXPECT_TRUE(p.GetCurrentFolder().StartsWith(fixture->Remote("PASSWORDS"))) << p.GetCurrentFolder();

    fixture->MakeFolder("home/user");
    EXPECT_TRUE(p.ChangeDir(fixture->Remote("home/user"), "..", wxString(), false)) << p.GetLastError();
    EXPECT_TRUE(p.GetLastUrl().EndsWith(fixture->Remote("home") + "/")) << p.GetLastUrl();
    // Going up from the root stays at the root and counts as success. The URL must then end right
    // after the port, as in ":2121/" for a server on port 2121.
    EXPECT_TRUE(p.ChangeDir("/", "..", wxString(), false)) << p.GetLastError();
    EXPECT_TRUE(p.GetLastUrl().EndsWith(":" + U(olvex::test::LoopbackServers::Get()[GetParam().portKey]) + "/"))
        << p.GetLastUrl();

    // The counts taken here are compared after OpenItem has run with true as its last argument:
    // the call must report a file without queuing a transfer or leaving a copy in the temp folder.
    const size_t before = EntriesIn(qor::GetNetTempFolder(false));
    const size_t starts = Count(qor::NET_EVENT_TRANSFER_QUEUED);
    EXPECT_TRUE(p.OpenItem(fixture->Remote(""), "my", wxString(), true));
    // In this test 5 is the result for a file and 6 the one for a folder.
    EXPECT_EQ(p.GetOpenResult(), 5);
    EXPECT_EQ(Count(qor::NET_EVENT_TRANSFER_QUEUED), starts);
    EXPECT_EQ(EntriesIn(qor::GetNetTempFolder(false)), before);

    // Opening a folder lists it, so the items now are those of "sub dir" and no longer those of
    // its parent.
    EXPECT_TRUE(p.OpenItem(fixture->Remote(""), "sub dir", wxString(), false));
    EXPECT_EQ(p.GetOpenResult(), 6);
    EXPECT_EQ(Names(p.GetListingItems()), std::set<wxString>{"c.txt"});

    // With false the file is fetched into the temp folder. Its copy must keep the extension; the
    // rest of the local name is left open.
    EXPECT_TRUE(p.OpenItem(fixture->Remote(""), U(kUmlaut), wxString(), false));
    EXPECT_EQ(p.GetOpenResult(), 5);
    const wxString copy = p.GetLastLocalPath();
    EXPECT_TRUE(copy.StartsWith(qor::GetNetTempFolder(true))) << copy;
    EXPECT_TRUE(copy.EndsWith(".txt")) << copy;
    EXPECT_EQ(ReadFile(copy.utf8_string()), "umlaut");
}

// GoogleTest accepts only letters, digits and underscores in these suffixes and needs them to be
// unique, which binds the names in kLoopbackServers.
INSTANTIATE_TEST_SUITE_P(Loopback, NetRemoteOperationsTest, ::testing::ValuesIn(olvex::test::kLoopbackServers),
                         [](const ::testing::TestParamInfo<LoopbackServer>& info) { return info.param.name; });

// Modification times and sizes that FTP servers report.
class NetFtpDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(olvex::test::LoopbackServers::Get().Running()) << "the loopback servers are not running";
        const char* zone = std::getenv("TZ");
        // Copied at once, because a later setenv may invalidate the pointer getenv returned.
        // hadZone tells an unset variable from an empty one, which a string alone cannot.
        savedZone = zone != nullptr ? zone : "";
        hadZone = zone != nullptr;
    }
    // TZ belongs to the whole process, so without this later tests would run in the last zone set.
    // It also runs when an assertion ends the test early. tzset makes the C library read the
    // restored value.
    void TearDown() override
    {
        if (hadZone)
            ::setenv("TZ", savedZone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    std::string savedZone;
    bool hadZone = false;
    olvex::test::NetEventRecorder owner;
};

// The same file is queried under three local zones, and both the single query and the listing must
// give the same second each time.
TEST_F(NetFtpDetailsTest, ModificationTimesAreUtcWhateverTheLocalZone)
{
    RemoteFixture fixture(olvex::test::kLoopbackServers[0], "mdtm");
    const std::string file = fixture.Write("dated.txt", "12345");
    const time_t stamp = 1267799400;  // 2010-03-05 14:30:00 UTC
    const utimbuf times{stamp, stamp};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    // POSIX zone strings count westwards: "IST-5:30" is ahead of UTC and "EST5EDT" behind it. If
    // the server's 14:30 were taken as local time, the result would be off by 19800 or 18000
    // seconds.
    for (const char* zone : {"UTC0", "IST-5:30", "EST5EDT"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        qor::NetAccountProperties account = fixture.Account();
        account["Use Extended FTP Commands"] = "true";
        auto protocol = fixture.NewProtocol(&owner);
        protocol->UpdateAccount(account);
        wxDateTime time;
        bool unsupported = false;
        ASSERT_TRUE(protocol->QueryModificationTime(fixture.Remote("dated.txt"), time, unsupported)) << zone;
        // GetTicks() counts seconds since the epoch, so the comparison does not depend on the zone
        // now set.
        EXPECT_EQ(time.GetTicks(), stamp) << zone;
        ASSERT_TRUE(protocol->List(fixture.Remote(""), wxString(), false)) << protocol->GetLastError();
        ASSERT_EQ(protocol->GetListingItems().size(), 1u);
        EXPECT_EQ(protocol->GetListingItems()[0].Modified.GetTicks(), stamp) << zone;
        EXPECT_EQ(protocol->GetListingItems()[0].Size, 5);
        // GetLastError() also carries the closing message of a success. The detail queries must
        // not leave a message of their own in its place.
        EXPECT_EQ(protocol->GetLastError(), "Directory listing completed successfully.");
    }
}

// A folder's time the server will not give ends that query's connection
// (the folder lists first, a file's queries follow on a new login);
// the listing still knows the folder it listed, not the one a new login
// starts in.
TEST_F(NetFtpDetailsTest, AListingWithAFolderKnowsItsFolderAfterTheDetailQueries)
{
    RemoteFixture fixture(olvex::test::kLoopbackServers[0], "details");
    fixture.MakeFolder("sub/first");
    fixture.Write("sub/later.txt", "x");
    qor::NetAccountProperties account = fixture.Account();
    account["Use Extended FTP Commands"] = "true";
    auto protocol = fixture.NewProtocol(&owner);
    protocol->UpdateAccount(account);
    ASSERT_TRUE(protocol->List(fixture.Remote("sub"), wxString(), false)) << protocol->GetLastError();
    EXPECT_EQ(protocol->GetListingItems().size(), 2u);
    wxString folder = protocol->GetCurrentFolder();
    // Accepts the folder with or without trailing slashes. The loop also ends on an empty string,
    // which ends with no slash.
    while (folder.EndsWith("/"))
        folder.RemoveLast();
    EXPECT_TRUE(folder.EndsWith("/sub")) << folder;
    // The reported folder must also work as the starting point of a move, which a wrong folder
    // would make fail.
    EXPECT_TRUE(protocol->ChangeDir(protocol->GetCurrentFolder(), "first", wxString(), false))
        << protocol->GetLastError();
}

// QueryChecksums is used in two ways: with 2 it fills in the kinds on offer, and with 3 it takes
// one kind and stores the results in the listed items. The folder must therefore be listed first.
TEST_F(NetFtpDetailsTest, ChecksumsOfTheListedFiles)
{
    RemoteFixture fixture(olvex::test::kLoopbackServers[0], "checksums");
    fixture.Write("one.txt", "hello over ftp\n");
    fixture.Write("empty.txt", "");
    fixture.MakeFolder("folder");
    auto protocol = fixture.NewProtocol(&owner);
    ASSERT_TRUE(protocol->List(fixture.Remote(""), wxString(), false)) << protocol->GetLastError();
    // Starts at a value the call must replace; the expected set is 1 + 2 + 4 + 8 = 15.
    int kinds = -1;
    EXPECT_TRUE(protocol->QueryChecksums(fixture.Remote(""), 2, kinds));
    EXPECT_EQ(kinds, 1 | 2 | 4 | 8);
    kinds = 2;
    EXPECT_TRUE(protocol->QueryChecksums(fixture.Remote(""), 3, kinds));
    // Only the file with content gets a checksum. The empty file and the folder keep an empty
    // string.
    for (const qor::NetFileItem& item : protocol->GetListingItems())
        EXPECT_EQ(item.Checksum, item.Name == "one.txt" ? "338868C251392117250E7241A89221BA" : "") << item.Name;
}

}  // namespace
