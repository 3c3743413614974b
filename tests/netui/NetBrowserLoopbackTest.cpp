// The remote browser against the loopback FTP and SFTP servers with an
// account from the real account store: a file and a folder downloaded into
// the local folder, a file uploaded into the remote one, and its picture.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>

#include "netui/NetBrowserDialog.h"
#include "netui/RemoteListHelpers.h"
#include "tests/support/RemoteWindowRig.h"
#include "tests/support/Screenshot.h"

namespace {

using olvex::test::ClickButton;
using olvex::test::Describe;
using olvex::test::LoopbackServers;
using olvex::test::PumpWindowsUntil;
using olvex::test::RemoteWindowRig;
using olvex::test::WaitListed;

// Earlier selections are cleared first, so the button clicked next acts on exactly the named rows.
// A name that is not listed is a fatal failure, but ASSERT_NE only returns from this helper: later
// names stay unselected and the calling test goes on.
void Select(wxListCtrl& list, std::initializer_list<const char*> names)
{
    DeselectAllListItems(list);
    for (const char* name : names) {
        const long row = FindListItemByText(list, name);
        ASSERT_NE(row, -1) << name;
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

// A transfer ends some time after the click that starts it, so the row is waited for rather than
// looked up once. False means it had not appeared within kRemoteWait.
bool Shows(wxListCtrl& list, const char* name)
{
    return PumpWindowsUntil([&] { return FindListItemByText(list, name) != -1; }, olvex::test::kRemoteWait);
}

// The browser shown, its local root holding a file to upload.
NetBrowserDialog& ShowBrowser(RemoteWindowRig& rig)
{
    // Written before the browser opens, so the file is already there when the local folder is
    // first listed; the upload step needs its row.
    rig.local.WriteFile("up.txt", "upload me");
    return rig.ShowBrowser();
}

class BrowserLoopback : public olvex::test::LoopbackWindowTest {};

TEST_P(BrowserLoopback, DownloadsAFileAndAFolderAndUploadsAFile)
{
    RemoteWindowRig rig(GetParam());
    NetBrowserDialog& browser = ShowBrowser(rig);
    EXPECT_EQ(browser.GetLocalFolder(), rig.local.WxPath()) << "the account's local root";
    EXPECT_TRUE(rig.Connect(browser)) << Describe(browser);
    EXPECT_TRUE(browser.IsConnected());
    wxListCtrl& remoteList = *browser.GetRemoteList();
    wxListCtrl& localList = *browser.GetLocalList();

    // A file and a folder share one selection, so a single click has to bring over both.
    Select(remoteList, {"notes.txt", "sub"});
    ClickButton(browser, 10088);
    ASSERT_TRUE(Shows(localList, "sub")) << browser.GetStatusBar()->GetStatusText();
    ASSERT_TRUE(Shows(localList, "notes.txt"));
    // A row proves only that the name is listed, so the contents on disk are compared as well.
    EXPECT_EQ(olvex::test::ReadFile(rig.local / "notes.txt"), "notes");
    EXPECT_EQ(olvex::test::ReadFile(rig.local / "sub/inner.txt"), "inner") << "a folder comes with its contents";
    EXPECT_FALSE(std::filesystem::exists(rig.local / "folderIndex.txt")) << "no file of the index among the user's";

    Select(localList, {"up.txt"});
    ClickButton(browser, 10089);
    ASSERT_TRUE(Shows(remoteList, "up.txt")) << browser.GetStatusBar()->GetStatusText();
    // Read straight from the server's folder on disk, so the check does not depend on what the
    // browser displays.
    EXPECT_EQ(olvex::test::ReadFile(rig.remote.Local("up.txt")), "upload me");
    ASSERT_TRUE(WaitListed(browser, rig.remote.Remote("")));
    // Asked for again while shown, it keeps its lists.
    ASSERT_TRUE(rig.manager.ShowBrowser(nullptr));
    // The list reference was taken before the second ShowBrowser, so this also relies on the same
    // control still being in place.
    EXPECT_NE(FindListItemByText(remoteList, "up.txt"), -1);
}

INSTANTIATE_TEST_SUITE_P(Servers, BrowserLoopback,
                         ::testing::Values(olvex::test::kLoopbackServers[0], olvex::test::kLoopbackServers[4]),
                         [](const auto& info) { return std::string(info.param.name); });

// This is a plain TEST without the loopback fixture, so it checks for the servers itself, before
// the rig is built.
TEST(ScreenshotNetBrowserLoopback, NetBrowserConnectedToTheLoopbackFtpServer)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
    NetBrowserDialog& browser = ShowBrowser(rig);
    EXPECT_TRUE(rig.Connect(browser)) << Describe(browser);
    Select(*browser.GetRemoteList(), {"notes.txt"});
    // A fixed size keeps the picture's dimensions from depending on the dialog's own default.
    browser.SetSize(wxSize(900, 420));
    olvex::test::SaveScreenshot(&browser, "NetBrowser");
}

}  // namespace
