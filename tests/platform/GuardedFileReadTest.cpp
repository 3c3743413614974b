/*
 * Feeds platform::ReadRegularFile one path of each kind, built as real FIFOs, links, folders and
 * sockets in a TempDir, and compares the result code and the bytes handed back. The same codes
 * then go to RefusedFileText, which turns a refusal into the sentence shown to the user.
 */
#include "platform/GuardedFileRead.h"

#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using platform::FileReadResult;

// Whatever lies at a path, reading it whole neither waits for it nor takes
// more than the limit: only a regular file within the limit is read.
TEST(GuardedFileRead, ReadsOnlyARegularFileWithinTheLimit)
{
    olvex::test::TempDir dir;
    // The text is 12 bytes long, so a limit of 12 reads it and 11 gives TooLarge: the limit itself
    // is still allowed.
    const std::string file = dir.WriteFile("file.txt", "twelve bytes");
    const std::string fifo = dir / "fifo";
    // Opening a FIFO for reading blocks until a writer comes, so a plain open here would hang the
    // test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    std::filesystem::create_directory(dir / "folder");
    const std::string socketPath = dir / "socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // string::copy adds no terminator; the zeroed structure and the one byte held back supply it.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        std::string path;
        std::size_t limit;
        FileReadResult result;
        std::string bytes;
    } cases[] = {
        {"regular", file, 12, FileReadResult::Read, "twelve bytes"},
        {"one byte over the limit", file, 11, FileReadResult::TooLarge, ""},
        {"missing", dir / "missing", 100, FileReadResult::Missing, ""},
        {"dangling link", dir / "dangling", 100, FileReadResult::Missing, ""},
        {"FIFO without a writer", fifo, 100, FileReadResult::NotRegular, ""},
        {"link to /dev/zero", dir / "zero", 100, FileReadResult::NotRegular, ""},
        {"folder", dir / "folder", 100, FileReadResult::NotRegular, ""},
        {"socket", socketPath, 100, FileReadResult::NotRegular, ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a refused read must empty the string, not merely leave it
        // alone.
        std::string bytes = "left from before";
        EXPECT_EQ(platform::ReadRegularFile(wxString::FromUTF8(c.path), c.limit, bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    ::close(listener);

    // The user is told which file was not read, and why.
    const wxString path = wxString::FromUTF8(fifo);
    EXPECT_EQ(platform::RefusedFileText(path, FileReadResult::NotRegular, 100),
              "The file \"" + path + "\" was not read: it is not a regular file.");
    // 4u << 20 is 4194304 bytes and reads as 4.0 MB, so a megabyte counts as 1024 * 1024 here.
    EXPECT_EQ(platform::RefusedFileText(path, FileReadResult::TooLarge, 4u << 20),
              "The file \"" + path + "\" was not read: it is larger than 4.0 MB.");
    EXPECT_EQ(platform::RefusedFileText(path, FileReadResult::Read, 100), "");
}

}  // namespace
