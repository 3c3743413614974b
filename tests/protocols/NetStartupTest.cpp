/*
 * Checks which temporary folder the network layer settles on when it starts. Each case hands
 * NetInitialize a folder, reads the outcome through GetNetTempFolder and compares it with that
 * folder or with the private base. The layer holds this state between calls, so it is cleaned up
 * before the next start.
 */
#include "protocols/NetStartup.h"

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include "platform/PrivateTempFolder.h"
#include "tests/support/TempDir.h"

namespace {

// lstat does not follow a link, so a link would show its own mode; the mask keeps the sticky and
// set-id bits.
mode_t ModeOf(const wxString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.fn_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class NetStartupTest : public ::testing::Test {
protected:
    // Also runs after a case that cleaned up by itself, so a repeated NetCleanup must return true
    // as well.
    void TearDown() override { EXPECT_TRUE(qor::NetCleanup()); }
};

TEST_F(NetStartupTest, APrivateFolderOfTheUserIsUsedUnchanged)
{
    olvex::test::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);
    EXPECT_TRUE(qor::NetInitialize(dir.WxPath()));
    EXPECT_EQ(qor::GetNetTempFolder(false), dir.WxPath());
    EXPECT_EQ(qor::GetNetTempFolder(true), dir.WxPath() + "/");
}

// No folder, a missing one, one that others may write to or a link: the
// layer makes its own private folder inside the user's private base.
TEST_F(NetStartupTest, OtherFoldersGiveANewPrivateFolder)
{
    olvex::test::TempDir dir;
    const std::string shared = dir / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string link = dir / "link";
    ASSERT_EQ(::symlink(dir.Path().c_str(), link.c_str()), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);

    const wxString base = platform::GetPrivateTempBase();
    wxString user = wxGetUserId();
    user.Replace("/", "");
    user.Replace("\\", "");
    // A GUID in braces, the process id, then the user id without slashes; QuoteMeta keeps a dot in
    // that id literal.
    const wxRegEx name("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}" +
                       wxString::Format("%d", static_cast<int>(::getpid())) + wxRegEx::QuoteMeta(user) + "$");
    for (const wxString& given : {wxString(), wxString("/no/such/folder"), wxString::FromUTF8(shared),
                                 wxString::FromUTF8(link), wxFileName::GetTempDir()}) {
        EXPECT_TRUE(qor::NetInitialize(given));
        const wxString made = qor::GetNetTempFolder(false);
        EXPECT_EQ(wxFileName(made).GetPath(), base) << given;
        EXPECT_TRUE(name.Matches(wxFileName(made).GetFullName())) << made;
        EXPECT_EQ(ModeOf(made), 0700u) << made;
        EXPECT_TRUE(qor::NetCleanup());
        ::rmdir(made.fn_str());
    }
}

}  // namespace
