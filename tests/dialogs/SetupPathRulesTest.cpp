#include <gtest/gtest.h>

#include "dialogs/SetupPathRules.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

TEST(SetupPathRules, HistoryKeepsEachTextOnceNewestFirstAndAtMostFifty)
{
    wxArrayString history;
    AddToHistory("a", history);
    AddToHistory("b", history);
    AddToHistory("a", history);
    AddToHistory("", history);
    AddToHistory("A", history);
    EXPECT_EQ(history, wxSplit("A,a,b", ','));

    history.Clear();
    for (int i = 1; i <= 51; ++i)
        AddToHistory(wxString::Format("%d", i), history);
    ASSERT_EQ(history.size(), kHistoryLimit);
    EXPECT_EQ(history.front(), "51");
    EXPECT_EQ(history.back(), "2");
}

TEST(SetupPathRules, InsideFolderComparesWholeComponentsAndCase)
{
    TempDir dir;
    const wxString file = wxString::FromUTF8(dir.WriteFile("sub/file.txt", "x"));
    const wxString sub = dir.WxPath() + "/sub";
    struct Case {
        wxString folder;
        wxString path;
        bool inside;
    };
    const Case cases[] = {
        {"/data", "/data/sub", true},
        {"/data/", "/data//sub/", true},
        {"/data", "/data", true},
        {"/data/sub", "/data", false},
        {"/Data", "/Database", false},
        {"/data", "/Data/sub", false},
        {"/", "/data", true},
        {"QORNET::7::ftp://host/data", "QORNET::7::ftp://host/data/sub", false},
        {"", "/data", false},
        {sub, file, true},
        {file, file, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
}

TEST(SetupPathRules, NormalizedPathsKeepOneEntryPerPlace)
{
    TempDir dir;
    const wxString root = dir.WxPath();
    const wxString file = wxString::FromUTF8(dir.WriteFile("data/a.txt", "x"));
    const wxString other = wxString::FromUTF8(dir.WriteFile("else/b.txt", "x"));
    bool hasRemote = true;

    // Two entries naming one folder keep one of them, never drop both.
    wxArrayString paths = wxSplit(root + "/data/sub\n" + root + "/data/\n" + root + "/data\n" + root + "/Data", '\n');
    NormalizeSearchPaths(paths, true, false, hasRemote);
    EXPECT_EQ(paths, wxSplit(root + "/Data\n" + root + "/data", '\n'));
    EXPECT_FALSE(hasRemote);

    // Without subfolders only files of a listed folder drop out.
    paths = wxSplit(root + "/data\n" + file + "\n" + other + "\n" + root + "/data/sub", '\n');
    NormalizeSearchPaths(paths, false, false, hasRemote);
    EXPECT_EQ(paths, wxSplit(root + "/data\n" + root + "/data/sub\n" + other, '\n'));

    const wxString remote = "QORNET::7::ftp://host/dir";
    paths = wxSplit(remote + "\n" + root, '\n');
    NormalizeSearchPaths(paths, true, false, hasRemote);
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_TRUE(hasRemote);
    NormalizeSearchPaths(paths, true, true, hasRemote);
    EXPECT_EQ(paths, wxArrayString(1, &root));
    EXPECT_FALSE(hasRemote);
}

}  // namespace
