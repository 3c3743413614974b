// The local folders the remote browser's navigation reaches.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "netui/NetBrowserRules.h"

namespace {

// A trailing slash makes no difference: "/a/b/" and "/a/b" both give "/a/". The root is its own
// parent, so going up repeatedly ends there.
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
    // Normalised folders end in a slash, which the home directory may lack, so it is added before
    // comparing.
    wxString home = wxGetHomeDir();
    if (!home.EndsWith("/"))
        home += "/";
    const wxString homeParent = qor::LocalParentFolder(home);
    wxSetEnv("OLVEX_BROWSER_TEST", "/tmp");
    // In the third case the variable becomes "/tmp", "." drops out and "b/.." cancels, leaving
    // "/tmp/a/c/".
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
    // The separator is added only when the folder lacks one.
    EXPECT_EQ(qor::LocalChildPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(qor::LocalChildPath("/a", "b.txt"), "/a/b.txt");
}

}  // namespace
