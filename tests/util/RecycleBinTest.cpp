/*
 * Checks that trash folders found through XDG_DATA_HOME are remembered between queries until
 * RefreshRecycleBin looks again.
 */
#include "util/RecycleBin.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

TEST(RecycleBin, ATrashMadeDuringTheRunCountsOnceRefreshed)
{
    olvex::test::TempDir data;
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    const wxString inTrash = wxString::FromUTF8(data / "Trash/files/old.txt");
    EXPECT_FALSE(IsInRecycleBin(inTrash)) << "no trash yet";
    data.WriteFile("Trash/files/old.txt", "x");
    EXPECT_FALSE(IsInRecycleBin(inTrash)) << "the folders are kept between searches";
    RefreshRecycleBin();
    EXPECT_TRUE(IsInRecycleBin(inTrash));
    // "Trash2" begins with the same letters as the real folder, so a plain prefix comparison
    // without a separator would wrongly accept it.
    EXPECT_FALSE(IsInRecycleBin(wxString::FromUTF8(data / "Trash2/files/old.txt")));
    EXPECT_FALSE(IsInRecycleBin(""));
}

}  // namespace
