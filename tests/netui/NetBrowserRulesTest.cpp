// The remote browser's list menus and the local folders its navigation reaches.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "netui/NetBrowserRules.h"

namespace {

using Entry = qor::NetTreeMenuEntry;

std::vector<int> Ids(const std::vector<Entry>& menu)
{
    std::vector<int> ids;
    for (const Entry& entry : menu)
        ids.push_back(entry.kind == Entry::Separator ? 0 : entry.id);
    return ids;
}

TEST(NetBrowserMenu, ItemsFollowTheSideAndTheSelection)
{
    const struct {
        bool local;
        size_t selected;
        std::vector<int> ids;
    } cases[] = {
        {true, 0, {10014, 10015}},
        {false, 0, {10002, 10003}},
        {true, 1, {10011, 0, 10014, 10015, 0, 10016, 10017}},
        {false, 1, {10000, 0, 10002, 10003, 0, 10004, 10005}},
        {true, 3, {10011, 0, 10014, 10015, 0, 10016}},
        {false, 2, {10000, 0, 10002, 10003, 0, 10004}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(qor::NetBrowserListMenu(c.local, c.selected)), c.ids) << c.local << " " << c.selected;
    EXPECT_STREQ(qor::NetBrowserListMenu(true, 1)[0].label, "&Upload");
    EXPECT_STREQ(qor::NetBrowserListMenu(false, 1)[5].label, "D&elete");
}

TEST(NetBrowserLocalFolders, UpGoesOneLevelAndStopsAtTheRoot)
{
    const struct {
        const char* folder;
        const char* parent;
    } cases[] = {
        {"/x/", "/"}, {"/x", "/"}, {"/", "/"}, {"/a/b/", "/a/"}, {"/a/b", "/a/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::LocalParentFolder(c.folder), c.parent) << c.folder;
}

TEST(NetBrowserLocalFolders, TypedFoldersAreNormalised)
{
    wxString home = wxGetHomeDir();
    if (!home.EndsWith("/"))
        home += "/";
    const wxString homeParent = qor::LocalParentFolder(home);
    wxSetEnv("OLVEX_BROWSER_TEST", "/tmp");
    const struct {
        wxString typed;
        wxString folder;
    } cases[] = {
        {"$HOME/..", homeParent},
        {"~", home},
        {"${OLVEX_BROWSER_TEST}/a/./b/../c", "/tmp/a/c/"},
        {"/", "/"},
        {"relative", wxFileName::GetCwd() + "/relative/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::NormalizeLocalFolder(c.typed), c.folder) << c.typed;
    EXPECT_EQ(qor::LocalChildPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(qor::LocalChildPath("/a", "b.txt"), "/a/b.txt");
}

}  // namespace
