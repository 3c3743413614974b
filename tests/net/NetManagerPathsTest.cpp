// The network manager's account lookups and remote path helpers.
#include <gtest/gtest.h>

#include "Net/manager/NetAccountPaths.h"
#include "tests/net/NetManagerFixture.h"

using olvex::test::FakeAccount;

namespace {

// Gives each test a manager that has loaded the accounts below. The files are declared before the
// manager because its configuration needs their locator, and the constructor's body runs once both
// exist.
class NetManagerPaths : public ::testing::Test {
protected:
    NetManagerPaths() { manager.EnsureAccountsLoaded(); }

    // The first three share a host and differ in port or protocol, so a lookup by host alone would
    // mix them up. {4} has a user name with URL separators in it, {5} has none, and the last four
    // differ in server type, which decides how paths are split.
    olvex::test::AccountFiles files{{
        FakeAccount("{1}", "1", {{"Server Address", "ftp.example.org"}}),
        FakeAccount("{2}", "1", {{"Server Address", "ftp.example.org"}, {"Port", "22"}, {"Protocol", "SFTP"}}),
        FakeAccount("{3}", "1", {{"Server Address", "ftp.example.org"}, {"Port", "2121"}}),
        FakeAccount("{4}", "1", {{"User Name", "a@b:c"}}),
        FakeAccount("{5}", "1", {{"User Name", ""}}),
        FakeAccount("{vms}", "1", {{"Server Type", "OpenVMS"}, {"Server Address", "host.example.net"}}),
        FakeAccount("{vos}", "1", {{"Server Type", "Stratus VOS"}, {"Server Address", "host.example.net"}}),
        FakeAccount("{guardian}", "1", {{"Server Type", "Tandem Guardian"}, {"Server Address", "host.example.net"}}),
        FakeAccount("{mvs}", "1", {{"Server Type", "MVS"}, {"Server Address", "host.example.net"}}),
    }};
    qor::NetworkManager manager{olvex::test::ManagerConfig(files)};
};

// An empty id means that no account matched. Near misses stand beside the matches: another user,
// another port, and a host that is only part of a stored one.
TEST_F(NetManagerPaths, AnAccountIsFoundByItsExactHostPortUserAndKind)
{
    const struct {
        const char* url;
        const char* id;
    } cases[] = {
        {"ftp://anna@ftp.example.org:21/pub/", "{1}"},
        {"ftp://anna@FTP.Example.ORG/pub/", "{1}"},  // the scheme's port; host names ignore case
        {"sftp://anna@ftp.example.org:22/home/", "{2}"},
        {"ftp://anna@ftp.example.org:22/", ""},  // an FTP URL never takes the SFTP account
        {"ftp://anna@ftp.example.org:2121/", "{3}"},
        {"ftp://anna@example.org:21/", ""},  // "ftp.example.org" merely contains the host
        {"ftp://anna@ftp.example:21/", ""},
        {"ftp://bob@ftp.example.org:21/", ""},
        {"ftp://a%40b%3Ac@example.org:21/", "{4}"},
        {"not a url", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.FindAccountIdForURL(c.url), c.id) << c.url;
}

// The user name goes into the URL before the host, with "@" as %40 and ":" as %3A so that neither
// reads as a separator. An empty user adds no "@", and an unknown account gives an empty path.
TEST_F(NetManagerPaths, QualifiedPathsNameTheAccountAndItsEncodedUser)
{
    const struct {
        const char* id;
        const char* url;
        const char* qualified;
    } cases[] = {
        {"{1}", "ftp://ftp.example.org:21/pub/", "QORNET::{1}::ftp://anna@ftp.example.org:21/pub/"},
        {"{2}", "sftp://ftp.example.org:22/home/", "QORNET::{2}::sftp://anna@ftp.example.org:22/home/"},
        {"{4}", "ftp://example.org:21/x", "QORNET::{4}::ftp://a%40b%3Ac@example.org:21/x"},
        {"{5}", "ftp://example.org:21/x", "QORNET::{5}::ftp://example.org:21/x"},
        {"{unknown}", "ftp://example.org:21/x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.MakeQualifiedPath(c.id, c.url), c.qualified) << c.id;
}

// The result and the names are checked apart, since they can disagree: the Guardian path returns
// false and still fills in three names. For the VMS path the file after the bracket is left out,
// while the VOS path keeps its last part.
TEST_F(NetManagerPaths, RemotePathsSplitByTheAccountsServerType)
{
    const struct {
        const char* id;
        const char* path;
        std::vector<wxString> names;
        bool split;
    } cases[] = {
        {"{1}", "/pub/data/report.txt", {"pub", "data"}, true},
        {"{1}", "/pub/skip/", {"pub", "skip"}, true},
        {"{vms}", "DISK:[DIR1.DIR2]FILE.TXT;1", {"DIR1", "DIR2"}, true},
        {"{vos}", "a>b>c", {"a", "b", "c"}, true},
        {"{guardian}", "\\SYS.$VOL.SUBVOL.FILE", {"\\SYS", "$VOL", "SUBVOL"}, false},
        {"{mvs}", "'USER.DATA'", {}, false},
        {"{unknown}", "/pub/x", {}, false},
    };
    for (const auto& c : cases) {
        // A fresh array for each row, so names from one case cannot pass for the result of the
        // next.
        wxArrayString names;
        EXPECT_EQ(manager.SplitRemotePath(c.id, c.path, names), c.split) << c.path;
        EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()), c.names) << c.path;
    }

    // An unknown account must leave both outputs as they were; comparing the two joined together
    // checks them at once.
    wxString folder = "kept", name = "kept";
    manager.SplitFolderAndName("{unknown}", "/a/b", folder, name);
    EXPECT_EQ(folder + name, "keptkept");
    manager.SplitFolderAndName("{1}", "/pub/data/report.txt", folder, name);
    EXPECT_EQ(folder, "/pub/data");
    EXPECT_EQ(name, "report.txt");
    // Puts together again what the split above took apart, with the slash between folder and name
    // added.
    EXPECT_EQ(manager.ComposeRemotePath("{1}", "/pub/data", "report.txt", false), "/pub/data/report.txt");
    EXPECT_EQ(manager.ComposeRemotePath("{unknown}", "/pub", "x", false), "");
    // The URL has the account's scheme, host and port but no user name, unlike a qualified path.
    EXPECT_EQ(manager.GetAccountURL("{2}", "/home/a.txt"), "sftp://ftp.example.org:22/home/a.txt");
    EXPECT_EQ(manager.GetAccountURL("{unknown}", "/x"), "");
}

}  // namespace
