#include "platform/Trash.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

// GLib reads HOME and XDG_DATA_HOME once per process: this program sets them
// before its first and only trash operation.
TEST(MoveToTrash, MovesIntoTheHomeTrashWhereListingFindsIt)
{
    TempDir dir;
    setenv("HOME", dir.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const std::string file = dir.WriteFile("work/duplicate.txt", "same");

    ASSERT_TRUE(platform::MoveToTrash(wxString::FromUTF8(file)));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(olvex::test::ReadFile(dir / "data/Trash/files/duplicate.txt"), "same");
    const std::vector<wxString> folders = platform::ListTrashFolders(wxString::FromUTF8(dir / "no-mounts"));
    EXPECT_EQ(folders, std::vector<wxString>{wxString::FromUTF8(dir / "data/Trash")});

    wxString error;
    EXPECT_FALSE(platform::MoveToTrash(wxString::FromUTF8(dir / "work/missing.txt"), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
