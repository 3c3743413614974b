#include "platform/StagedFile.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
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

// A replaced regular file keeps its mode; nothing else at the target lends
// one: a link to a device, or to a file of another mode, is replaced by a
// file of the mode the umask gives.
TEST(StagedFile, OnlyARegularFileLendsItsModeToItsReplacement)
{
    olvex::test::TempDir dir;
    const mode_t previous = ::umask(077);
    const std::string own = dir.WriteFile("own", "old");
    ASSERT_EQ(::chmod(own.c_str(), 0640), 0);
    const std::string shared = dir.WriteFile("shared", "old");
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    std::filesystem::create_symlink("/dev/null", dir / "device");
    std::filesystem::create_symlink(shared, dir / "link");
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"own", 0640}, {"device", 0600}, {"link", 0600}};
    for (const auto& c : cases) {
        platform::StagedFile file(wxString::FromUTF8(dir / c.name));
        ASSERT_TRUE(file.IsOk());
        file.Stream().Write("new", 3);
        ASSERT_TRUE(file.Finish() && file.Commit()) << c.name;
        struct stat st {};
        ASSERT_EQ(::lstat((dir / c.name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    }
    ::umask(previous);
    EXPECT_EQ(ModeOf(shared), 0666u);
}

// A process killed while it writes leaves its copy; removing stale copies
// takes that one and leaves a copy still being written, and every other file.
TEST(StagedFile, OnlyCopiesNoLiveStagedFileHoldsAreStale)
{
    olvex::test::TempDir dir;
    const wxString target = wxString::FromUTF8(dir / "target");
    const pid_t child = ::fork();
    if (child == 0) {
        platform::StagedFile killed(target);
        killed.Write("half", 4);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto names = [&dir] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    ASSERT_EQ(names().size(), 1u) << "the killed write left its copy";
    const std::string killedCopy = *names().begin();

    const char* const others[] = {"target.backup", "target.staged-abc", "other.staged-abcdef"};
    for (const char* name : others)
        dir.WriteFile(name, "mine");
    platform::StagedFile live(target);
    platform::StagedFile::RemoveStaleCopies(target);
    const std::set<std::string> left = names();
    EXPECT_FALSE(left.count(killedCopy));
    EXPECT_EQ(left.size(), std::size(others) + 1) << "the other files and the live copy stay";
    for (const char* name : others)
        EXPECT_TRUE(left.count(name)) << name;
    ASSERT_TRUE(live.Finish() && live.Commit()) << "the live copy is still committed";
}

// In a folder of files of one kind, the stale copies of every file of that
// kind go, whether the file is there or not; a live copy, the copies of other
// files and the user's files of like names stay.
TEST(StagedFile, StaleCopiesOfAKindGoFromTheirFolder)
{
    olvex::test::TempDir dir;
    dir.WriteFile("Mine.bn-theme", "mine");
    const auto names = [&dir] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    const pid_t child = ::fork();
    if (child == 0) {
        platform::StagedFile existing(wxString::FromUTF8(dir / "Mine.bn-theme"));
        platform::StagedFile created(wxString::FromUTF8(dir / "New.bn-theme"));
        platform::StagedFile otherKind(wxString::FromUTF8(dir / "notes.txt"));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(names().size(), 4u) << "the killed saves left their copies";
    for (const char* name : {"Old.bn-theme.staged-abc", "Old.bn-theme.staged-abc_de", "Old.bn-theme.staged-abcdef.bak",
                             "Old.bn-theme.bak", "Old.bn-theme.staged-abcdef.staged-"})
        dir.WriteFile(name, "mine");
    platform::StagedFile live(wxString::FromUTF8(dir / "Live.bn-theme"));
    const std::set<std::string> before = names();

    platform::StagedFile::RemoveStaleCopiesIn(dir.WxPath(), [](const std::string& targetName) {
        return targetName.ends_with(".bn-theme");
    });
    const std::set<std::string> left = names();
    std::vector<std::string> gone;
    std::set_difference(before.begin(), before.end(), left.begin(), left.end(), std::back_inserter(gone));
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0].rfind("Mine.bn-theme.staged-", 0), 0u) << gone[0];
    EXPECT_EQ(gone[1].rfind("New.bn-theme.staged-", 0), 0u) << gone[1];
    EXPECT_EQ(olvex::test::ReadFile(dir / "Mine.bn-theme"), "mine");
    ASSERT_TRUE(live.Finish() && live.Commit()) << "the live copy is still committed";
}

}  // namespace
