/*
 * Runs platform::DeleteFolderContents on real directories below a TempDir and compares both its
 * return value and what is left on disk. True is expected when the folder ends up empty; a link
 * given as the folder, an empty path, a missing folder, a mount inside or an entry that can't be
 * removed gives false. A failure doesn't end the work, so the tests also look for siblings that
 * must be gone.
 */
#include "platform/FolderDeletion.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/protocols/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::TempDir;

TEST(DeleteFolderContents, RemovesLinksButNeverWhatTheyPointTo)
{
    TempDir dir;
    dir.WriteFile("outside/keep.txt", "precious");
    dir.WriteFile("tree/a.txt", "a");
    dir.WriteFile("tree/.hidden", "h");
    dir.WriteFile("tree/sub/deeper/b.txt", "b");
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "tree/sub/link-to-folder").c_str()), 0);
    ASSERT_EQ(symlink((dir / "outside/keep.txt").c_str(), (dir / "tree/link-to-file").c_str()), 0);
    // Nothing is created at "nowhere", so a deletion that checked for existence through the link
    // would overlook it and leave the folder non-empty.
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "tree/dangling").c_str()), 0);

    EXPECT_TRUE(platform::DeleteFolderContents(wxString::FromUTF8(dir / "tree")));
    EXPECT_TRUE(fs::is_directory(dir / "tree")) << "the folder itself stays";
    EXPECT_TRUE(fs::is_empty(dir / "tree"));
    EXPECT_EQ(olvex::test::ReadFile(dir / "outside/keep.txt"), "precious");
}

// The program's own folders (its run's at exit) as much as a folder a person
// deletes: a file system mounted below stays whole.
TEST(DeleteFolderContents, LeavesWhatIsMountedInsideAndReportsIt)
{
    TempDir dir;
    dir.WriteFile("tree/a.txt", "a");
    fs::create_directories(dir / "tree/sub/disk");
    olvex::test::SmallDisk disk(dir / "tree/sub/disk", 1 << 20);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason();
    // Written after the mount, so the file lies on the mounted file system and not in the
    // directory beneath it.
    dir.WriteFile("tree/sub/disk/kept.txt", "kept");

    EXPECT_FALSE(platform::DeleteFolderContents(wxString::FromUTF8(dir / "tree")));
    EXPECT_FALSE(fs::exists(dir / "tree/a.txt"));
    EXPECT_EQ(olvex::test::ReadFile(dir / "tree/sub/disk/kept.txt"), "kept");
}

TEST(DeleteFolderContents, RefusesALinkAndReportsWhatStays)
{
    TempDir dir;
    dir.WriteFile("outside/keep.txt", "precious");
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "link").c_str()), 0);
    EXPECT_FALSE(platform::DeleteFolderContents(wxString::FromUTF8(dir / "link")));
    EXPECT_TRUE(fs::exists(dir / "outside/keep.txt"));
    EXPECT_FALSE(platform::DeleteFolderContents(""));
    EXPECT_FALSE(platform::DeleteFolderContents(wxString::FromUTF8(dir / "missing")));

    // Root may write to a folder whatever its mode, so the locked folder below would not hold it
    // back.
    if (geteuid() != 0) {
        dir.WriteFile("tree/locked/inner.txt", "stays");
        dir.WriteFile("tree/free.txt", "goes");
        // Mode 0555 allows listing but no change: inner.txt can't be unlinked, while free.txt in
        // the parent still can.
        ASSERT_EQ(chmod((dir / "tree/locked").c_str(), 0555), 0);
        EXPECT_FALSE(platform::DeleteFolderContents(wxString::FromUTF8(dir / "tree")));
        EXPECT_FALSE(fs::exists(dir / "tree/free.txt"));
        EXPECT_TRUE(fs::exists(dir / "tree/locked/inner.txt"));
    }
}

}  // namespace
