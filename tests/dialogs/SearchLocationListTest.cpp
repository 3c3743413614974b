#include <gtest/gtest.h>

#include "dialogs/SearchLocationList.h"
#include "tests/dialogs/AccountNetManager.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/dialogs/RecordingLocationView.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::AccountNetManager;
using olvex::test::RecordingLocationView;
using olvex::test::TempDir;
using olvex::test::TestSettings;

const wxString kMissing = "The path specified does not exist.";
const wxString kMissingFolder = "The folder path specified does not exist.";
const wxString kDuplicate = "Duplicate folder path. Please add another path.";

// A list bound to a recording view over a folder with a file, archives and
// a sub-folder, in the search mode the test chooses.
class SearchLocationListTest : public ::testing::Test {
protected:
    SearchLocationListTest()
    {
        list.SetView(&view);
        list.SetNetManager(&net);
        folder = dir.WxPath() + "/data";
        file = wxString::FromUTF8(dir.WriteFile("data/notes.txt", "x"));
        zip = wxString::FromUTF8(dir.WriteFile("pack.zip", "x"));
        tarball = wxString::FromUTF8(dir.WriteFile("pack.tar.gz", "x"));
        rar = wxString::FromUTF8(dir.WriteFile("pack.rar", "x"));
    }

    void SetMode(int mode) { settings->Setmode(mode); }
    wxString LastMessage() const { return view.messages.empty() ? wxString() : view.messages.back().first; }

    TestSettings settings;
    TempDir dir;
    RecordingLocationView view;
    AccountNetManager net;
    SearchLocationList list;
    wxString folder, file, zip, tarball, rar;
};

TEST_F(SearchLocationListTest, CheckPathByModeAndKind)
{
    list.AddPath(folder);
    struct Case {
        int mode;
        wxString candidate;
        wxString refusal;  // empty when accepted
    };
    const wxString remote = "QORNET::7::ftp://host/dir";
    const Case cases[] = {
        {0, dir.WxPath(), ""},
        {0, file, ""},
        {0, zip, ""},
        {0, rar, ""},
        {0, remote, ""},
        {0, dir.WxPath() + "/missing", kMissing},
        {0, "", kMissing},
        {0, folder, kDuplicate},
        {0, folder + "/", kDuplicate},
        {0, dir.WxPath() + "//data", kDuplicate},
        {0, dir.WxPath() + "/Data", kMissing},
        {1, dir.WxPath(), ""},
        {1, zip, ""},
        {1, tarball, ""},
        {1, remote, ""},
        {1, rar, kMissingFolder},
        {1, file, kMissingFolder},
        {1, dir.WxPath() + "/missing.zip", kMissingFolder},
        {1, dir.WxPath() + "//data/", kDuplicate},
    };
    for (const Case& c : cases) {
        SetMode(c.mode);
        view.messages.clear();
        EXPECT_EQ(list.CheckPath(c.candidate, true), c.refusal.empty()) << c.mode << " " << c.candidate;
        EXPECT_EQ(LastMessage(), c.refusal) << c.mode << " " << c.candidate;
        view.messages.clear();
        EXPECT_EQ(list.CheckPath(c.candidate, false), c.refusal.empty());
        EXPECT_TRUE(view.messages.empty()) << "a quiet check tells nothing";
    }
    EXPECT_EQ(list.GetPaths().size(), 1u);
}

TEST_F(SearchLocationListTest, AddPathStoresWithoutTrailingSeparatorInTheModesList)
{
    SetMode(1);
    list.AddPath(folder + "/");
    list.AddPath("/");
    EXPECT_EQ(list.GetPaths(), wxSplit("/\n" + folder, '\n'));
    EXPECT_EQ(settings->GetSearchFDPaths(), list.GetPaths());
    EXPECT_TRUE(settings->GetSearchFWPaths().empty());
    EXPECT_EQ(view.rows, list.GetPaths());
    EXPECT_EQ(view.SelectedRows(), std::vector<size_t>{0});

    SetMode(0);
    list.Reset();
    EXPECT_TRUE(settings->GetSearchFWPaths().empty());
    EXPECT_EQ(view.GetRowCount(), 0u);
    EXPECT_EQ(list.GetSelectionState(), SearchLocationList::stateEmpty);
}

// Each way into the list stores a local path without its trailing separator
// and keeps a remote folder's "/", which says it is searched as a folder: a
// typed or pasted address, a path handed over from the command line, an
// edited row and the saved list of either mode.
TEST_F(SearchLocationListTest, OnlyLocalPathsLoseTheirTrailingSeparator)
{
    net.Accounts = {{"ftp://files.example.org", "12"}};
    struct Case {
        wxString typed;
        wxString stored;
        bool duplicates;  // a place to look for duplicates too
    };
    const Case cases[] = {
        {folder + "/", folder, true},
        {file + "/", file, false},
        {"/", "/", true},
        {"ftp://files.example.org/pub/tree/", "QORNET::12::ftp://files.example.org/pub/tree/", true},
        {"ftp://files.example.org/pub/a.txt", "QORNET::12::ftp://files.example.org/pub/a.txt", true},
    };
    for (const int mode : {0, 1}) {
        SetMode(mode);
        for (const Case& c : cases) {
            if (mode == 1 && !c.duplicates)
                continue;
            SCOPED_TRACE(wxString::Format("mode %d, %s", mode, c.typed).utf8_string());
            const wxString given = list.AddUrlPath(c.typed);
            const wxArrayString stored(1, &c.stored);
            list.Reset();
            ASSERT_TRUE(list.CheckPath(given, true)) << LastMessage();
            list.AddPath(given);
            EXPECT_EQ(list.GetPaths(), stored) << "typed or handed over";
            EXPECT_FALSE(list.CheckPath(given, false)) << "listed once";

            list.Reset();
            list.AddPath(dir.WxPath());
            list.ReplaceAt(0, given);
            EXPECT_EQ(list.GetPaths(), stored) << "edited";

            if (mode == 0) {
                settings->SetSearchFWPaths(wxArrayString(1, &given));
                list.LoadFindFilesPaths();
            } else {
                settings->SetSearchFDPaths(wxArrayString(1, &given));
                list.LoadFindDuplicatesPaths();
            }
            EXPECT_EQ(list.GetPaths(), stored) << "saved";
        }
    }
}

TEST_F(SearchLocationListTest, UrlsBecomeRemotePathsWithoutPassword)
{
    net.Accounts = {{"ftp://files.example.org", "12"}, {"sftp://", "3"}};
    EXPECT_EQ(list.AddUrlPath("ftp://files.example.org/pub"), "QORNET::12::ftp://files.example.org/pub");
    EXPECT_EQ(list.AddUrlPath("ftp://files.example.org/pub"), "QORNET::12::ftp://files.example.org/pub");
    EXPECT_EQ(list.AddUrlPath("sftp://ann:secret@host:22/home/a@b"), "QORNET::3::sftp://ann@host:22/home/a@b");
    EXPECT_EQ(list.AddUrlPath("FTP://files.example.org/pub"), "FTP://files.example.org/pub");
    EXPECT_EQ(list.AddUrlPath("/local/path"), "/local/path");
    EXPECT_TRUE(view.messages.empty());

    EXPECT_EQ(list.AddUrlPath("ftps://other.example.org/x"), "");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, "Unable to find an FTP account that matches this server:\n\nother.example.org"
                                      "\n\nPlease correct the url or add an FTP account that uses this server.");
    EXPECT_TRUE(view.messages[0].second);

    const wxString remote = "QORNET::12::ftp://files.example.org/pub";
    list.AddPath(remote);
    EXPECT_EQ(view.rows[0], "ftp://files.example.org/pub");
    EXPECT_EQ(SearchLocationList::GetDisplayText("QORNET::12"), "12");
    EXPECT_FALSE(list.BeginEditItem(0));
}

TEST_F(SearchLocationListTest, RemotePickIsCheckedAndAdded)
{
    list.AddRemotePath();
    ASSERT_EQ(net.Dialogs.size(), 1u);
    EXPECT_EQ(net.Dialogs[0].ButtonFlags, 3);
    EXPECT_EQ(net.Dialogs[0].OptionFlags, 0x1E);
    EXPECT_EQ(net.Dialogs[0].OpenLabel, "Add");
    EXPECT_TRUE(list.GetPaths().empty()) << "a cancelled dialog adds nothing";

    SetMode(1);
    net.ChosenAccountId = "5";
    net.ChosenPath = "/pub";
    list.AddRemotePath();
    list.AddRemotePath();
    EXPECT_EQ(net.Dialogs.back().OptionFlags, 0x1C);
    EXPECT_EQ(list.GetPaths(), wxArrayString(1, "QORNET::5::ftp://user@example.org/pub"));
    // A picked remote folder keeps the "/" that marks it as a folder.
    net.ChosenPath = "/pub/docs/";
    list.AddRemotePath();
    EXPECT_EQ(list.GetPaths()[0], "QORNET::5::ftp://user@example.org/pub/docs/");
    EXPECT_EQ(LastMessage(), kDuplicate);
}

TEST_F(SearchLocationListTest, LoadingSortsShowsNewestOnTopAndWritesNothing)
{
    settings->SetSearchFWPaths(wxSplit("b,A,c", ','));
    settings->SetSearchFDPaths(wxSplit("/z,/y/", ','));
    SetMode(2);
    list.LoadFindFilesPaths();
    EXPECT_EQ(list.GetPaths(), wxSplit("c,b,A", ','));
    EXPECT_EQ(view.rows, list.GetPaths());
    EXPECT_EQ(settings->GetSearchFDPaths(), wxSplit("/z,/y/", ',')) << "another mode's list stays";
    list.LoadFindDuplicatesPaths();
    EXPECT_EQ(view.rows, wxSplit("/z,/y", ','));
}

TEST_F(SearchLocationListTest, RemovingRowsMovesTheSelection)
{
    for (const char* path : {"/d", "/c", "/b", "/a"})
        list.AddPath(path);
    view.SelectRow(0, false);
    EXPECT_EQ(list.GetSelectionState(), SearchLocationList::stateNoneSelected);
    list.RemoveSelected();
    EXPECT_EQ(list.GetPaths().size(), 4u);
    EXPECT_EQ(view.SelectedRows(), std::vector<size_t>{0});
    EXPECT_EQ(list.GetSelectionState(), SearchLocationList::stateSomeSelected);

    view.SelectRow(0, false);
    view.SelectRow(1, true);
    view.SelectRow(3, true);
    list.RemoveSelected();
    EXPECT_EQ(list.GetPaths(), wxSplit("/a,/c", ','));
    EXPECT_EQ(view.SelectedRows(), std::vector<size_t>{1}) << "the new last row";
    EXPECT_EQ(settings->GetSearchFWPaths(), list.GetPaths());

    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_FALSE(list.RemoveAt(-1));
    view.toolTip = "tip";
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(view.toolTip, "");
    EXPECT_TRUE(settings->GetSearchFWPaths().empty());
}

TEST_F(SearchLocationListTest, EditingAndRefittingRows)
{
    const wxString deep = "/one/two/three/four/five";
    list.AddPath(deep);
    list.RefitItems(200);
    EXPECT_EQ(view.rows[0], "/one/(...)/five");
    list.UpdateToolTip(0);
    EXPECT_EQ(view.toolTip, deep);
    list.UpdateToolTip(-1);
    EXPECT_EQ(view.toolTip, "");
    EXPECT_TRUE(list.BeginEditItem(0));
    EXPECT_EQ(view.rows[0], deep);
    EXPECT_FALSE(list.BeginEditItem(1));

    EXPECT_TRUE(list.ReplaceAt(0, "/other/"));
    EXPECT_EQ(list.GetPath(0), "/other");
    EXPECT_EQ(view.rows[0], "/other");
    EXPECT_EQ(settings->GetSearchFWPaths(), list.GetPaths());
    EXPECT_EQ(list.GetPath(5), "");

    EXPECT_TRUE(list.Enable(false));
    EXPECT_FALSE(list.Enable(false));
}

TEST_F(SearchLocationListTest, OffFixedDrivesSeesRemotePathsOnlyInFindFilesMode)
{
    settings->SetSearchFWPaths(wxSplit(file + "\n" + dir.WxPath() + "/missing", '\n'));
    EXPECT_FALSE(SearchLocationList::HasPathsOffFixedDrives());
    settings->SetSearchFWPaths(wxSplit(file + "\nQORNET::1::ftp://host/", '\n'));
    EXPECT_TRUE(SearchLocationList::HasPathsOffFixedDrives());
    SetMode(1);
    EXPECT_FALSE(SearchLocationList::HasPathsOffFixedDrives());
}

}  // namespace
