#include "platform/RunningLock.h"

#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "tests/support/TempDir.h"

namespace {

// Every case points the private temporary folder at a folder of its own, so
// that no running Olvex and no other test takes part.
class RunningLockTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("TMPDIR", temp.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }

    olvex::test::TempDir temp;
};

TEST_F(RunningLockTest, HeldExactlyWhileSomeHolderKeepsIt)
{
    EXPECT_FALSE(platform::RunningLock::IsHeld());  // no lock file yet
    {
        platform::RunningLock first;
        platform::RunningLock second;
        ASSERT_TRUE(first.Take());
        EXPECT_TRUE(platform::RunningLock::IsHeld());
        ASSERT_TRUE(second.Take());  // two programs may run at once
        first.Release();
        EXPECT_TRUE(platform::RunningLock::IsHeld());
    }
    // The file stays behind; an unheld file is no running program.
    EXPECT_TRUE(wxFileExists(platform::GetRunningLockPath()));
    EXPECT_FALSE(platform::RunningLock::IsHeld());
}

TEST_F(RunningLockTest, APlantedLinkIsNeverTakenNorFollowed)
{
    const std::string target = temp.WriteFile("elsewhere", "x");
    const wxString path = platform::GetRunningLockPath();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(::symlink(target.c_str(), path.fn_str()), 0);
    platform::RunningLock lock;
    EXPECT_FALSE(lock.Take());
    EXPECT_FALSE(platform::RunningLock::IsHeld());
}

}  // namespace
