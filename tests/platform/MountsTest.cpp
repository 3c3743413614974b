/*
 * Gives ReadMounts, ListFixedVolumes and ListTrashFolders mount tables written to a temporary file
 * in place of the system's own, so the results don't depend on the machine's mounts.
 * ListTrashFolders combines two sources: the trash below XDG_DATA_HOME and the trash folders at
 * the mount points in the table. Its test therefore sets that variable and builds real folders
 * before it makes the call.
 */
#include "platform/Mounts.h"

#include <gtest/gtest.h>

#include "platform/Trash.h"
#include "tests/support/TempDir.h"

namespace {

using namespace platform;
using olvex::test::TempDir;

TEST(ReadMounts, DecodesEscapedBlanks)
{
    TempDir dir;
    const std::string table = dir.WriteFile("mounts",
                                            "/dev/sda1 / ext4 rw 0 0\n"
                                            "/dev/sdb1 /media/My\\040Disk vfat rw 0 0\n"
                                            "short line\n");
    // The file holds a backslash and the octal digits 040, which stand for a blank since blanks
    // separate the fields. The last line has two fields only and is dropped, leaving two entries.
    const std::vector<MountEntry> entries = ReadMounts(wxString::FromUTF8(table));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].device, "/dev/sdb1");
    EXPECT_EQ(entries[1].mountPoint, "/media/My Disk");
    EXPECT_EQ(entries[1].type, "vfat");
    // A table that can't be found gives an empty list, not a failure.
    EXPECT_TRUE(ReadMounts(wxString::FromUTF8(dir / "missing")).empty());
}

TEST(ListFixedVolumes, KeepsDiskFileSystemsOnBlockDevicesOnly)
{
    TempDir dir;
    const std::string table = dir.WriteFile("mounts",
                                            "overlay / overlay rw 0 0\n"
                                            "proc /proc proc rw 0 0\n"
                                            "tmpfs /tmp tmpfs rw 0 0\n"
                                            "/dev/olvex-test-disk1 /data ext4 rw 0 0\n"
                                            "/dev/olvex-test-disk2 /srv/x xfs rw 0 0\n"
                                            "/dev/olvex-test-disk1 /data ext4 rw 0 0\n"
                                            "server:/export /net nfs4 rw 0 0\n"
                                            "//host/share /mnt/share cifs rw 0 0\n"
                                            "/dev/fuse /mnt/fuse fuse.sshfs rw 0 0\n"
                                            "/dev/loop3 /snap/core squashfs ro 0 0\n");
    // The root stays although its device is just "overlay", and /data, listed twice, appears once.
    // A device path below /dev is not enough by itself: the fuse.sshfs and squashfs lines have one
    // and are still left out.
    EXPECT_EQ(ListFixedVolumes(wxString::FromUTF8(table)), (std::vector<wxString>{"/", "/data", "/srv/x"}));
}

TEST(ListTrashFolders, ListsTrashFoldersThatHoldItems)
{
    TempDir dir;
    const std::string uid = std::to_string(getuid());
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    dir.WriteFile("data/Trash/files/old.txt", "x");
    dir.WriteFile("data/Trash/info/old.txt.trashinfo", "[Trash Info]\n");
    // A volume can keep a user's trash in two places, .Trash-<uid> or .Trash/<uid>; this folder
    // and the next cover one each.
    dir.WriteFile("full/.Trash-" + uid + "/files/a", "");
    dir.WriteFile("shared/.Trash/" + uid + "/files/b", "");
    // Only info has an entry here and there is no files folder, so this trash counts as empty.
    dir.WriteFile("empty/.Trash-" + uid + "/info/x", "");
    dir.WriteFile("other/.Trash-99999/files/c", "");
    dir.WriteFile("target/.Trash-" + uid + "/files/d", "");
    ASSERT_EQ(symlink((dir / "target").c_str(), (dir / "linked").c_str()), 0);
    dir.WriteFile("linked2/placeholder", "");
    // The .Trash of this volume is itself a link, and nothing is to be listed through it.
    ASSERT_EQ(symlink((dir / "target/.Trash-" + uid).c_str(), (dir / "linked2/.Trash").c_str()), 0);
    // "full" is mounted twice in the table but must be listed once.
    const std::string table = dir.WriteFile("mounts", "/dev/a " + (dir / "full") + " ext4 rw 0 0\n" +
                                                          "/dev/b " + (dir / "shared") + " ext4 rw 0 0\n" +
                                                          "/dev/c " + (dir / "empty") + " ext4 rw 0 0\n" +
                                                          "/dev/d " + (dir / "other") + " ext4 rw 0 0\n" +
                                                          "/dev/e " + (dir / "linked2") + " ext4 rw 0 0\n" +
                                                          "/dev/a " + (dir / "full") + " ext4 rw 0 0\n");

    // The order matters too: the trash in the data folder comes first, then the volumes in table
    // order.
    EXPECT_EQ(ListTrashFolders(wxString::FromUTF8(table)),
              (std::vector<wxString>{wxString::FromUTF8(dir / "data/Trash"),
                                     wxString::FromUTF8(dir / "full/.Trash-" + uid),
                                     wxString::FromUTF8(dir / "shared/.Trash/" + uid)}));

    // With neither a data folder nor a mount table the answer is an empty list.
    setenv("XDG_DATA_HOME", (dir / "nothing-here").c_str(), 1);
    EXPECT_TRUE(ListTrashFolders(wxString::FromUTF8(dir / "no-mounts")).empty());
}

}  // namespace
