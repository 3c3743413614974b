// This program replaces the system's close and fsync with wrappers that
// count and, on request, fail; the wrappers call through to the real ones.
#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/TextFileWriter.h"
#include "tests/support/TempDir.h"

namespace {

int g_fsyncCalls = 0;
// Closing a descriptor of a file whose path starts with this fails, as a
// delayed write error on a network file system makes it.
std::string g_failClosePrefix;

template <typename Fn>
Fn Real(const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

std::string PathOf(int fd)
{
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd)
{
    ++g_fsyncCalls;
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int close(int fd)
{
    static const auto real = Real<int (*)(int)>("close");
    const bool fail = !g_failClosePrefix.empty() && PathOf(fd).rfind(g_failClosePrefix, 0) == 0;
    const int result = real(fd);
    if (fail) {
        errno = EIO;
        return -1;
    }
    return result;
}

namespace {

namespace fs = std::filesystem;
using olvex::test::ReadFile;

platform::WriteOutcome Export(const std::string& path, const wxString& text)
{
    return platform::WriteTextFile(wxString::FromUTF8(path), text);
}

TEST(TextFileWriter, AnExportReachesTheDiskBeforeItReplacesTheOldFile)
{
    olvex::test::TempDir dir;
    const std::string path = dir.WriteFile("results.txt", "old\r\n");
    g_fsyncCalls = 0;
    ASSERT_TRUE(Export(path, "new\r\n").written);
    EXPECT_GE(g_fsyncCalls, 1);
    EXPECT_EQ(ReadFile(path), "new\r\n");
}

TEST(TextFileWriter, AFailedCloseKeepsTheOldFileAndReportsFailure)
{
    olvex::test::TempDir dir;
    const std::string path = dir.WriteFile("results.txt", "old\r\n");
    g_failClosePrefix = dir.Path() + "/";  // the staged copy too, named or not
    const platform::WriteOutcome exported = Export(path, "new\r\n");
    g_failClosePrefix.clear();
    EXPECT_FALSE(exported.written);
    EXPECT_EQ(exported.error, EIO) << "the reason the person is told";
    EXPECT_EQ(ReadFile(path), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

}  // namespace
