/*
 * Pins down which paths a search leaves out because of its ignored folders. The first test runs a
 * table of plain path strings against bare names and absolute folders; the second covers the
 * helpers that count steps below a folder and look for whole path components, with a real file for
 * the case where a file stands for its folder.
 */
#include <gtest/gtest.h>

#include "search/IgnoredFolders.h"
#include "tests/support/TempDir.h"

namespace {

wxArrayString Folders(std::initializer_list<const char*> names)
{
    wxArrayString folders;
    for (const char* name : names)
        folders.Add(name);
    return folders;
}

TEST(IgnoredFoldersTest, BareNamesAndAbsoluteFolders)
{
    struct Case {
        const char* path;
        const char* root;
        const char* ignored;
        bool under;
    };
    // Below the root "/a" the path "/a/b/c" has the components b and c, so the bare name "b" hits
    // and "a" does not. An absolute entry must end where a component ends: "/a/b" does not cover
    // "/a/bc/d".
    const Case cases[] = {
        {"/a/b/c", "/a", "b", true},
        {"/a/b/c", "/a", "c", true},   // the path's own last component counts
        {"/a/b/c", "/a", "a", false},  // only components below the root
        {"/a/b/c", "/a", "/a", false},  // the root itself is never ignored
        {"/a/b/c", "/a/", "/a/", false},
        {"/a/b/c", "/a", "/a/b", true},
        {"/a/b/c", "/a", "/a/b/", true},
        {"/a/bc/d", "/a", "/a/b", false},
        {"/a/b/c", "/a", "/x/b", false},
        {"/a/b/c", "/a", "B", false},  // file names are case-sensitive
        {"/a", "/a", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUnderIgnoredFolder(c.path, c.root, Folders({c.ignored})), c.under)
            << c.path << " root " << c.root << " ignoring " << c.ignored;
    EXPECT_TRUE(IsUnderIgnoredFolder("/a/b/c", "/a", Folders({"/a", "x", "b"})));
    EXPECT_FALSE(IsUnderIgnoredFolder("/a/b/c", "/a", Folders({})));
}

TEST(IgnoredFoldersTest, PathStepsAndFilesTakenByTheirFolder)
{
    olvex::test::TempDir dir;
    const std::string file = dir.WriteFile("sub/f.txt", "x");
    const wxString sub = wxString::FromUTF8(dir / "sub");

    EXPECT_TRUE(IsPathUnder(dir.WxPath(), wxString::FromUTF8(file), true)) << "a file counts as its folder";
    EXPECT_TRUE(IsPathUnder(sub, wxString::FromUTF8(file), false));
    EXPECT_TRUE(IsPathUnder("/a", "/a/b", true));
    // With true as the last argument one step down is the limit, and this path lies two below
    // "/a". The file sub/f.txt passes above because it is taken as sub, one step below.
    EXPECT_FALSE(IsPathUnder("/a", "/a/b/c", true));
    EXPECT_TRUE(IsPathUnder("/a", "/a/b/c", false));
    EXPECT_FALSE(IsPathUnder("/a/b", "/a", false));
    EXPECT_FALSE(IsPathUnder("a", "/a/b", false));

    wxString relative;
    EXPECT_TRUE(RelativePathComponents("/a", "/a/b//c", relative));
    EXPECT_EQ(relative, "b//c/");
    // The string still holds "b//c/" from the call before, so the root itself has to empty it.
    EXPECT_TRUE(RelativePathComponents("/a", "/a", relative));
    EXPECT_TRUE(relative.empty());
    EXPECT_FALSE(RelativePathComponents("/a/x", "/a/b", relative));

    EXPECT_TRUE(HasPathComponent("b//c/", "c"));
    EXPECT_FALSE(HasPathComponent("bc/", "b"));
}

}  // namespace
