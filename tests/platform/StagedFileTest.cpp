#include "platform/StagedFile.h"

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Staging a new file reads the umask but never changes it, so a file that
// another thread creates meanwhile gets the mode the umask gives it.
TEST(StagedFile, NewFilesFollowTheUmaskWhichStagingNeverChanges)
{
    olvex::test::TempDir dir;
    const mode_t previous = ::umask(027);
    std::atomic<bool> staging{true};
    int worldWritable = 0;
    std::thread creator([&] {
        for (int i = 0; staging || i < 100; ++i) {
            const std::string path = dir / ("other" + std::to_string(i % 50));
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 0002) != 0)
                ++worldWritable;
            ::close(fd);
            ::unlink(path.c_str());
        }
    });
    for (int i = 0; i < 2000; ++i) {
        platform::StagedFile file(wxString::FromUTF8(dir / "target"));
        ASSERT_TRUE(file.IsOk());
    }
    staging = false;
    creator.join();

    platform::StagedFile file(wxString::FromUTF8(dir / "new"));
    ASSERT_TRUE(file.Finish() && file.Commit());
    ::umask(previous);
    EXPECT_EQ(worldWritable, 0);
    EXPECT_EQ(ModeOf(dir / "new"), 0640u);
}

}  // namespace
