/*
 * Checks the helpers for private temporary storage by creating real folders, files and links in a
 * TempDir and reading back their modes. Folders are expected to have mode 0700 and new files 0600,
 * and a link in the place of either is refused. One test has many threads ensure the same folder
 * at once.
 */
#include "platform/PrivateTempFolder.h"

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

mode_t ModeOf(const std::string& path)
{
    // lstat describes a link itself and not its target. The mask drops the file type and keeps the
    // permission bits with setuid, setgid and sticky.
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(PrivateTempBase, IsAPrivateFolderOfTheUser)
{
    olvex::test::TempDir tmp;
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    const wxString base = platform::GetPrivateTempBase();
    ::unsetenv("TMPDIR");
    ASSERT_FALSE(base.empty());
    EXPECT_TRUE(base.StartsWith(tmp.WxPath()));
    EXPECT_EQ(ModeOf(base.ToStdString()), 0700u);
}

TEST(EnsurePrivateFolder, TightensAnOpenFolderAndRefusesLinksAndFiles)
{
    olvex::test::TempDir tmp;
    const std::string open = tmp / "open";
    // The umask cuts the mode given to mkdir, so the chmod after it is what really opens the
    // folder to everyone.
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ::chmod(open.c_str(), 0777);
    EXPECT_TRUE(platform::EnsurePrivateFolder(open));
    EXPECT_EQ(ModeOf(open), 0700u);

    const std::string link = tmp / "link";
    ASSERT_EQ(::symlink(open.c_str(), link.c_str()), 0);
    // The target has just been accepted, so the refusal can only be due to the link.
    EXPECT_FALSE(platform::EnsurePrivateFolder(link));

    const std::string file = tmp.WriteFile("file", "x");
    EXPECT_FALSE(platform::EnsurePrivateFolder(file));
}

// The scanning threads ensure one shared folder for their documents' text
// files. A path converted by many threads at once must lose nothing: a buffer
// lost there is a leak the sanitizer reports at exit.
TEST(EnsurePrivateFolder, OneFolderSharedByManyThreadsIsEnsuredByEach)
{
    olvex::test::TempDir tmp;
    constexpr int kRounds = 200;
    constexpr int kThreads = 8;
    for (int round = 0; round < kRounds; ++round) {
        // A new name each round, so the eight threads compete to create the folder every time. Its
        // length keeps the text out of a string's built-in buffer.
        const wxString shared =
            tmp.WxPath() + wxString::Format("/documents-%03d-a-name-too-long-for-the-string-itself", round);
        std::vector<std::thread> threads;
        // char and not bool: vector<bool> packs its elements into shared words, and threads
        // writing neighbouring ones would race.
        std::vector<char> ensured(kThreads, 0);
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&shared, &ensured, t] { ensured[t] = platform::EnsurePrivateFolder(shared); });
        for (std::thread& thread : threads)
            thread.join();
        // Read after all threads have been joined; a thread that finds the folder already made by
        // another must still report success.
        for (int t = 0; t < kThreads; ++t)
            EXPECT_TRUE(ensured[t]) << "round " << round << ", thread " << t;
    }
}

TEST(CreateExclusiveFile, RefusesExistingFilesAndPlantedLinks)
{
    olvex::test::TempDir tmp;
    const std::string path = tmp / "new";
    const int fd = platform::CreateExclusiveFile(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(platform::CreateExclusiveFile(path), -1);
    // errno is checked at once, before another call can overwrite it.
    EXPECT_EQ(errno, EEXIST);

    const std::string target = tmp / "target";
    const std::string planted = tmp / "planted";
    // The target does not exist, so a create that followed the link would make it; the access()
    // check below would then find it.
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
    EXPECT_EQ(platform::CreateExclusiveFile(planted), -1);
    EXPECT_NE(::access(target.c_str(), F_OK), 0) << "the link was followed";
}

}  // namespace
