// This program replaces the system's close, fsync and rename with wrappers
// that watch and, on request, fail; the wrappers call through to the real ones.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TextFileWriter.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/support/ImageDisk.h"
#include "tests/support/OwnTemporaryFolder.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithoutUnnamedFiles.h"

namespace {

// Plain data only: the wrappers run before and after every constructor.
// The files flushed to disk, as device and inode.
struct SyncedFile {
    dev_t device;
    ino_t inode;
};
SyncedFile g_synced[256];
std::atomic<int> g_syncedCount{0};
int g_renamedFiles = 0;
int g_renamedUnsynced = 0;  // files that replaced another before they reached the disk
// A flush or a close of a descriptor of a file whose path starts with this
// fails with the error number given, as a full or failing disk makes it.
char g_failPrefix[4096];
int g_failFsync = 0;
int g_failClose = 0;
// A rename ends the process, as a save killed between naming its copy and
// putting it in place.
bool g_killAtRename = false;

template <typename Fn>
Fn Real(const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

bool Watched(int fd)
{
    if (g_failPrefix[0] == '\0')
        return false;
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return length > 0 && std::strncmp(path, g_failPrefix, std::strlen(g_failPrefix)) == 0;
}

bool WasSynced(const struct stat& status)
{
    const int count = std::min(g_syncedCount.load(), static_cast<int>(std::size(g_synced)));
    return std::any_of(g_synced, g_synced + count, [&](const SyncedFile& synced) {
        return synced.device == status.st_dev && synced.inode == status.st_ino;
    });
}

}  // namespace

extern "C" int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    if (g_failFsync != 0 && Watched(fd)) {
        errno = g_failFsync;
        return -1;
    }
    const int result = real(fd);
    struct stat status {};
    if (result == 0 && ::fstat(fd, &status) == 0)
        g_synced[g_syncedCount++ % std::size(g_synced)] = {status.st_dev, status.st_ino};
    return result;
}

extern "C" int close(int fd)
{
    static const auto real = Real<int (*)(int)>("close");
    const bool fail = g_failClose != 0 && Watched(fd);
    const int result = real(fd);
    if (fail) {
        errno = g_failClose;
        return -1;
    }
    return result;
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    if (g_killAtRename)
        ::raise(SIGKILL);
    struct stat status {};
    if (::lstat(from, &status) == 0 && S_ISREG(status.st_mode)) {
        ++g_renamedFiles;
        g_renamedUnsynced += !WasSynced(status);
    }
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;
using olvex::test::NamesIn;
using olvex::test::ReadFile;

std::string Lines(const char* word, size_t bytes)
{
    std::string text;
    for (int line = 0; text.size() < bytes; ++line)
        text += std::string(word) + " line " + std::to_string(line) + "\r\n";
    text.resize(bytes);
    return text;
}

platform::WriteOutcome Save(const std::string& path, const std::string& text)
{
    return platform::WriteTextFile(wxString::FromUTF8(path), wxString::FromUTF8(text));
}

// What a folder holds, each entry as its kind and what it holds or names:
// compared before and after a save, byte for byte.
using Entries = std::map<std::string, std::string>;

Entries Snapshot(const std::string& folder)
{
    Entries entries;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(folder).string();
        if (entry->is_symlink(error))
            entries[name] = "link to " + fs::read_symlink(entry->path()).string();
        else if (entry->symlink_status(error).type() == fs::file_type::regular)
            entries[name] = "file: " + ReadFile(entry->path());
        else
            entries[name] = "other";
    }
    return entries;
}

// The entries that differ, shortly; empty when none does.
std::string Difference(const Entries& expected, const Entries& found)
{
    std::string difference;
    const auto shown = [](const Entries& entries, const std::string& name) {
        const auto entry = entries.find(name);
        if (entry == entries.end())
            return std::string("nothing");
        return entry->second.size() <= 40 ? entry->second
                                          : entry->second.substr(0, 30) + "... (" +
                                                std::to_string(entry->second.size()) + " bytes)";
    };
    Entries all = expected;
    all.insert(found.begin(), found.end());
    for (const auto& [name, ignored] : all) {
        const auto wanted = expected.find(name);
        const auto there = found.find(name);
        const bool same = (wanted == expected.end()) == (there == found.end()) &&
                          (wanted == expected.end() || wanted->second == there->second);
        if (!same)
            difference += name.substr(0, 40) + ": " + shown(found, name) + " in place of " + shown(expected, name) +
                          "\n";
    }
    return difference;
}

ino_t InodeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(TextFileWriter, TheNewTextReachesTheDiskBeforeItReplacesTheOldFile)
{
    olvex::test::TempDir dir;
    const std::string path = dir.WriteFile("results.txt", "old\r\n");
    g_renamedFiles = g_renamedUnsynced = 0;
    ASSERT_TRUE(Save(path, "new\r\n").written);
    EXPECT_EQ(g_renamedFiles, 1);
    EXPECT_EQ(g_renamedUnsynced, 0) << "the copy replaced the file before it was on the disk";
    EXPECT_EQ(ReadFile(path), "new\r\n");
}

// A flush or a close that fails is told with the system's own reason. A
// staged save keeps the older file and leaves nothing beside it; a file
// written where it is (a second hard link) is said to hold part of the text.
TEST(TextFileWriter, AFailedFlushOrCloseIsToldWithTheSystemsReason)
{
    const struct {
        int* step;
        int error;
    } failures[] = {{&g_failFsync, EIO}, {&g_failClose, ENOSPC}, {&g_failClose, EDQUOT}};
    for (const auto& failure : failures) {
        for (const bool hardLinked : {false, true}) {
            olvex::test::TempDir dir;
            const std::string path = dir.WriteFile("results.txt", "old\r\n");
            if (hardLinked)
                fs::create_hard_link(path, dir / "second.txt");
            const auto before = Snapshot(dir.Path());
            std::snprintf(g_failPrefix, sizeof g_failPrefix, "%s/", dir.Path().c_str());
            *failure.step = failure.error;
            const platform::WriteOutcome saved = Save(path, "new\r\n");
            *failure.step = 0;
            g_failPrefix[0] = '\0';
            const std::string what = std::strerror(failure.error) + std::string(hardLinked ? ", in place" : "");
            EXPECT_FALSE(saved.written) << what;
            EXPECT_EQ(saved.error, failure.error) << what;
            EXPECT_EQ(saved.partial, hardLinked) << what;
            EXPECT_FALSE(saved.readFailed) << what;
            if (!hardLinked) {
                EXPECT_EQ(Difference(before, Snapshot(dir.Path())), "") << what;
            }
        }
    }
}

// The kinds of target a person may save over, each written as the person
// keeps it, on disks with room, with room for one copy of the text but not
// two, filling up during the save, full, and read-only.
struct TargetKind {
    const char* name;
    // Makes the target in `folder` (an older text in its file, where it has
    // one); the path saved to.
    std::function<std::string(const std::string& folder)> make;
    const char* file;  // what gets the text, within the folder
    bool inPlace;      // written where it is
};

const std::string kOld = Lines("old", 64 * 1024);
const std::string kNew = Lines("new", 128 * 1024);

// Writes the older text to `path`; the path.
std::string WriteOld(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(file != nullptr && std::fwrite(kOld.data(), 1, kOld.size(), file) == kOld.size()) << path;
    if (file != nullptr)
        std::fclose(file);
    return path;
}

const std::string kName250(250, 'n');
const std::string kName255 = std::string(251, 'o') + ".txt";

const TargetKind kKinds[] = {
    {"a new file", [](const std::string& f) { return f + "/new.txt"; }, "new.txt", false},
    {"a file", [](const std::string& f) { return WriteOld(f + "/file.txt"); }, "file.txt", false},
    {"a link to a file",
     [](const std::string& f) {
         WriteOld(f + "/real.txt");
         fs::create_symlink("real.txt", f + "/link.txt");
         return f + "/link.txt";
     },
     "real.txt", false},
    {"a chain of links",
     [](const std::string& f) {
         WriteOld(f + "/real.txt");
         fs::create_directory(f + "/sub");
         fs::create_symlink("../real.txt", f + "/sub/up");
         fs::create_symlink("sub/up", f + "/chain");
         fs::create_symlink(f + "/chain", f + "/absolute");
         return f + "/absolute";
     },
     "real.txt", false},
    {"a link to nothing",
     [](const std::string& f) {
         fs::create_symlink("made.txt", f + "/dangling");
         return f + "/dangling";
     },
     "made.txt", false},
    {"a second hard link",
     [](const std::string& f) {
         fs::create_hard_link(WriteOld(f + "/first.txt"), f + "/second.txt");
         return f + "/second.txt";
     },
     "first.txt", true},
    {"a new 250-character name", [](const std::string& f) { return f + "/" + kName250; }, kName250.c_str(), false},
    {"a 250-character name", [](const std::string& f) { return WriteOld(f + "/" + kName250); }, kName250.c_str(), false},
    {"a new 255-character name", [](const std::string& f) { return f + "/" + kName255; }, kName255.c_str(), false},
    {"a 255-character name", [](const std::string& f) { return WriteOld(f + "/" + kName255); }, kName255.c_str(), false},
};

enum class Disk { Room, OneCopy, Filling, Full, ReadOnly };

// How a writer knows the size of its text before it writes.
enum class Size {
    Told,                 // told first, as WriteTextFile tells it
    ToldWithoutReserving, // the same, on a file system that reserves no room
    Unknown,              // not known until the text ends
};

const char* NameOf(Size size)
{
    switch (size) {
    case Size::Told:
        return "size told";
    case Size::ToldWithoutReserving:
        return "size told, no room reserved";
    case Size::Unknown:
        return "size unknown";
    }
    return "";
}

// Writes `text` to `path` as a writer that knows its size as `size` says.
platform::WriteOutcome SaveSized(const std::string& path, const std::string& text, Size size)
{
    platform::WriteOutcome outcome;
    switch (size) {
    case Size::Told:
        return Save(path, text);
    case Size::ToldWithoutReserving:
        EXPECT_TRUE(olvex::test::OnRuledThread(olvex::test::RefuseReservations, [&] { outcome = Save(path, text); }));
        return outcome;
    case Size::Unknown: {
        platform::TextFileWriter writer;
        if (!writer.Open(wxString::FromUTF8(path)))
            return writer.NotWritten();
        writer.WriteBytes(text);
        return writer.Commit();
    }
    }
    return outcome;
}

// A file written where it is whose text's size is known is written only
// once the disk has room for all of it; where it has none, the file is
// refused as it was. One whose size is not known may hold part of it.
TEST(TextFileWriter, EveryKindOfTargetKeepsWhatThePersonKeepsOnEveryDisk)
{
    const struct {
        Disk disk;
        const char* name;
        size_t room;  // left free before the save
    } disks[] = {{Disk::Room, "with room", 0},
                 {Disk::OneCopy, "with room for one copy", kNew.size() - kOld.size() + 16 * 1024},
                 {Disk::Filling, "filling", 32 * 1024},
                 {Disk::Full, "full", 0},
                 {Disk::ReadOnly, "read-only", 0}};
    for (const auto& disk : disks) {
        for (const TargetKind& kind : kKinds) {
            // A file written where it is, each way its size may be known.
            const std::vector<Size> sizes =
                kind.inPlace ? std::vector<Size>{Size::Told, Size::ToldWithoutReserving, Size::Unknown}
                             : std::vector<Size>{Size::Told};
            for (const Size size : sizes) {
                const std::string row = std::string(kind.name) + ", " + disk.name + ", " + NameOf(size);
                olvex::test::TempDir dir;
                fs::create_directory(dir / "disk");
                const olvex::test::SmallDisk small(dir / "disk", 1024 * 1024);
                if (!small.IsMounted() && disk.disk != Disk::Room)
                    continue;  // only the plain folder without root; the reason is told below
                const std::string folder = dir / "disk";
                const std::string path = kind.make(folder);
                if (disk.disk == Disk::ReadOnly) {
                    ASSERT_TRUE(small.MakeReadOnly()) << row;
                } else if (disk.disk != Disk::Room) {
                    ASSERT_TRUE(small.FillLeaving(disk.room)) << row;
                }
                const auto before = Snapshot(folder);

                const platform::WriteOutcome saved = SaveSized(path, kNew, size);
                auto expected = before;
                expected[kind.file] = "file: " + kNew;
                const bool whole = disk.disk == Disk::Room || (disk.disk == Disk::OneCopy && kind.inPlace);
                if (whole) {
                    EXPECT_TRUE(saved.written) << row << ": " << std::strerror(saved.error);
                    if (kind.inPlace)
                        expected["second.txt"] = expected[kind.file];
                    EXPECT_EQ(Difference(expected, Snapshot(folder)), "") << row;
                    continue;
                }
                EXPECT_FALSE(saved.written) << row;
                EXPECT_EQ(saved.error, disk.disk == Disk::ReadOnly ? EROFS : ENOSPC) << row;
                EXPECT_FALSE(saved.readFailed) << row;
                const bool cut = kind.inPlace && disk.disk != Disk::ReadOnly && size == Size::Unknown;
                EXPECT_EQ(saved.partial, cut) << row;
                if (!cut) {
                    EXPECT_EQ(Difference(before, Snapshot(folder)), "")
                        << row << ": the older file kept, nothing beside it";
                    continue;
                }
                const std::string left = ReadFile(folder + "/" + kind.file);
                EXPECT_EQ(left, kNew.substr(0, left.size())) << row << ": part of the new text, no older one";
            }
        }
    }
    olvex::test::TempDir probe;
    const olvex::test::SmallDisk small(probe.Path(), 64 * 1024);
    if (!small.IsMounted())
        GTEST_SKIP() << "only the disk with room was tried: " << small.Reason();
}

// On a file system that reserves no room (ext2, ext3: blocks of 1 KB, 256
// to a map block), a file written where it is is written only when the disk
// has room for the text and for the blocks that map it, less the one block
// of text the file holds; with a block less, it is refused as it was under
// both its names, and the person is told. A block of the file's extended
// attributes stays the file's: it is no room for the text.
TEST(TextFileWriter, AFileWrittenWhereItIsIsRefusedUnlessTheDiskHoldsItsTextAndItsMap)
{
    const struct {
        const char* name;
        size_t bytes;
        std::uint64_t mapBlocks;
        size_t attribute;  // bytes of an extended attribute of the older file
    } texts[] = {
        {"12 blocks, none mapped", 12 * 1024, 0, 0},
        {"13 blocks, one indirect", 12 * 1024 + 1, 1, 0},
        {"41 blocks", 41 * 1024, 1, 0},
        {"41 blocks over a file with a block of attributes", 41 * 1024, 1, 500},
        {"268 blocks, the indirect one full", (12 + 256) * 1024, 1, 0},
        {"269 blocks, a double indirect one", (12 + 256) * 1024 + 1, 3, 0},
    };
    for (const char* type : {"ext2", "ext3"}) {
        for (const auto& text : texts) {
            for (const bool room : {false, true}) {
                const std::string row =
                    std::string(type) + ", " + text.name + (room ? ", with room" : ", a block short");
                olvex::test::TempDir dir;
                const std::string folder = dir / "disk";
                fs::create_directory(folder);
                const olvex::test::ImageDisk disk(folder, dir / "image", type, 2 * 1024 * 1024);
                if (!disk.IsMounted())
                    GTEST_SKIP() << disk.Reason();
                const std::string files = folder + "/files";  // a folder of their own: the filler lies outside
                fs::create_directory(files);
                const std::string path = files + "/first.txt";
                std::FILE* file = std::fopen(path.c_str(), "wb");
                ASSERT_TRUE(file != nullptr && std::fputs("old\r\n", file) >= 0) << row;
                std::fclose(file);
                fs::create_hard_link(path, files + "/second.txt");
                if (text.attribute > 0) {
                    const std::string value(text.attribute, 'a');
                    ASSERT_EQ(::setxattr(path.c_str(), "user.note", value.data(), value.size(), 0), 0) << row;
                }
                struct stat status {};
                ASSERT_EQ(::stat(path.c_str(), &status), 0);
                ASSERT_EQ(status.st_blocks, text.attribute > 0 ? 4 : 2) << row << ": blocks of 1 KB the file holds";
                const std::uint64_t needed = (text.bytes + 1023) / 1024 + text.mapBlocks - 1;
                ASSERT_TRUE(disk.FillLeaving(room ? needed : needed - 1)) << row << ": " << disk.FreeBlocks();
                const auto before = Snapshot(files);

                const std::string newText = Lines("new", text.bytes);
                const platform::WriteOutcome saved = Save(path, newText);
                if (room) {
                    EXPECT_TRUE(saved.written) << row << ": " << std::strerror(saved.error);
                    auto expected = before;
                    expected["first.txt"] = expected["second.txt"] = "file: " + newText;
                    EXPECT_EQ(Difference(expected, Snapshot(files)), "") << row;
                    continue;
                }
                EXPECT_FALSE(saved.written) << row;
                EXPECT_EQ(saved.error, ENOSPC) << row << ": " << std::strerror(saved.error);
                EXPECT_FALSE(saved.partial) << row;
                EXPECT_EQ(Difference(before, Snapshot(files)), "") << row << ": the older file kept, nothing beside it";
            }
        }
    }
}

// A pipe is written where it is: its reader gets the text; with no reader
// the save is refused at once, never waited on; a reader that stops taking
// the text, or goes away, gives the save up within the set time, told.
TEST(TextFileWriter, APipesReaderGetsTheTextAndNoReaderIsNeverWaitedFor)
{
    olvex::test::TempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string text = Lines("piped", 300 * 1024);
    const auto timed = [&](std::chrono::milliseconds stall) {
        const auto start = std::chrono::steady_clock::now();
        platform::TextFileWriter writer;
        writer.SetStallLimit(stall);
        platform::WriteOutcome outcome = writer.NotWritten();
        if (writer.Open(wxString::FromUTF8(pipe))) {
            writer.WriteBytes(text);
            outcome = writer.Commit();
        } else {
            outcome = writer.NotWritten();
        }
        return std::make_pair(outcome, std::chrono::steady_clock::now() - start);
    };

    const auto [unread, unreadTime] = timed(std::chrono::seconds(10));
    EXPECT_FALSE(unread.written);
    EXPECT_EQ(unread.error, ENXIO);
    EXPECT_FALSE(unread.partial) << "nothing was written";
    EXPECT_LT(unreadTime, std::chrono::seconds(2));

    // A reader that takes `wanted` bytes at most, then goes.
    const auto withReader = [&](size_t wanted, std::chrono::milliseconds stall, std::string& got) {
        const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        std::thread reader([&] {
            char buffer[65536];
            while (got.size() < wanted) {
                pollfd ready{fd, POLLIN, 0};
                if (::poll(&ready, 1, 20000) <= 0)
                    break;
                const ssize_t read = ::read(fd, buffer, std::min(sizeof buffer, wanted - got.size()));
                if (read > 0)
                    got.append(buffer, static_cast<size_t>(read));
                else if (read == 0 || errno != EAGAIN)
                    break;
            }
            if (wanted > 0)
                ::close(fd);
        });
        const auto result = timed(stall);
        reader.join();
        if (wanted == 0)
            ::close(fd);
        return result;
    };
    std::string whole;
    const auto [read, readTime] = withReader(text.size() + 1, std::chrono::seconds(10), whole);
    EXPECT_TRUE(read.written) << std::strerror(read.error);
    EXPECT_EQ(whole, text);

    std::string none;
    const auto [stalled, stalledTime] = withReader(0, std::chrono::milliseconds(300), none);
    EXPECT_FALSE(stalled.written);
    EXPECT_EQ(stalled.error, ETIMEDOUT);
    EXPECT_TRUE(stalled.partial);
    EXPECT_LT(stalledTime, std::chrono::seconds(5));

    std::string some;
    const auto [gone, goneTime] = withReader(1000, std::chrono::seconds(10), some);
    EXPECT_FALSE(gone.written) << "the program lives on: no signal ends it";
    EXPECT_EQ(gone.error, EPIPE);
    EXPECT_TRUE(gone.partial);
    EXPECT_EQ(some, text.substr(0, 1000));
    struct stat status {};
    ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe stays a pipe";
}

// A device is written where it is and stays a device; one that takes
// nothing tells its reason. A loop of links is told, nothing made.
TEST(TextFileWriter, ADeviceIsWrittenWhereItIsAndALoopIsTold)
{
    olvex::test::TempDir dir;
    const auto device = [&dir](const char* name, dev_t number, const char* otherwise) {
        const std::string path = dir / name;
        if (::mknod(path.c_str(), S_IFCHR | 0666, number) != 0)
            fs::create_symlink(otherwise, path);  // without root: the system's own
        return path;
    };
    const std::string null = device("null", makedev(1, 3), "/dev/null");
    const std::string full = device("full", makedev(1, 7), "/dev/full");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    const auto before = Snapshot(dir.Path());

    EXPECT_TRUE(Save(null, kNew).written);
    const platform::WriteOutcome refused = Save(full, kNew);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.error, ENOSPC);
    EXPECT_TRUE(refused.partial);
    const platform::WriteOutcome looped = Save(dir / "loop1", kNew);
    EXPECT_FALSE(looped.written);
    EXPECT_EQ(looped.error, ELOOP);
    EXPECT_FALSE(looped.partial);
    EXPECT_EQ(Difference(before, Snapshot(dir.Path())), "");
    struct stat status {};
    ASSERT_EQ(::stat(null.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// What a save of `path` run as an ordinary user (65534, in `groups`) answered.
platform::WriteOutcome SavedAsOrdinaryUser(const std::string& path, const std::vector<gid_t>& groups)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, errno};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        platform::WriteOutcome outcome{false, -1};
        if (::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
            ::setresuid(65534, 65534, 65534) == 0)
            outcome = Save(path, kNew);
        const bool told = ::write(channel[1], &outcome, sizeof outcome) == sizeof outcome;
        ::_exit(told ? 0 : 1);
    }
    ::close(channel[1]);
    platform::WriteOutcome outcome{false, -2};
    const bool told = ::read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(told) << "the child answered";
    return outcome;
}

// Whose a file is and what it keeps. Root keeps every file's owner, group,
// mode and extended attributes through a staged copy; where an ordinary user
// cannot give a copy the owner or group, or the folder takes no new files,
// the file is written where it is, keeping them; a file such a user may not
// write, in a folder of theirs, is refused as it is.
TEST(TextFileWriter, AFileOfAnotherOwnerOrInAFolderThatRefusesNewFilesKeepsWhatItHas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of other owners are made by root";
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t owner;  // of the file; none when 0
        gid_t group;
        mode_t mode;
        std::vector<gid_t> groups;  // of the ordinary user; root saves when empty and `asRoot`
        bool asRoot;
        int error;
        bool replaced;  // by a staged copy, a new inode
    } cases[] = {
        {"another's file, saved by root", 0755, 0, 1234, 4321, 02640, {}, true, 0, true},
        {"another's group-writable file", 0777, 0, 1234, 4321, 0664, {4321}, false, 0, false},
        {"another's 0666 file in a sticky folder", 01777, 0, 1234, 1234, 0666, {}, false, 0, false},
        {"one's own file in a 0555 folder", 0555, 65534, 65534, 65534, 0644, {}, false, 0, false},
        {"a new file in a 0555 folder", 0555, 65534, 0, 0, 0, {}, false, EACCES, false},
        {"another's read-only file in an open folder", 0777, 0, 1234, 1234, 0644, {}, false, EACCES, false},
    };
    for (const auto& c : cases) {
        olvex::test::TempDir dir;
        ::chmod(dir.Path().c_str(), 0755);
        const std::string folder = dir / "folder";
        fs::create_directory(folder);
        const std::string path = folder + "/file.txt";
        if (c.owner != 0) {
            WriteOld(path);
            ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            ASSERT_EQ(::setxattr(path.c_str(), "user.note", "kept", 4, 0), 0) << std::strerror(errno);
        }
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const ino_t inode = InodeOf(path);

        const platform::WriteOutcome saved = c.asRoot ? Save(path, kNew) : SavedAsOrdinaryUser(path, c.groups);
        EXPECT_EQ(saved.error, c.error) << c.name << ": " << std::strerror(saved.error);
        EXPECT_EQ(saved.written, c.error == 0) << c.name;
        EXPECT_FALSE(saved.partial) << c.name;
        if (c.owner == 0) {
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{}) << c.name;
            continue;
        }
        EXPECT_EQ(ReadFile(path), c.error == 0 ? kNew : kOld) << c.name;
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"file.txt"}) << c.name;
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, c.owner) << c.name;
        EXPECT_EQ(status.st_gid, c.group) << c.name;
        EXPECT_EQ(status.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(status.st_ino != inode, c.replaced) << c.name;
        char note[8] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.note", note, sizeof note), 4) << c.name;
        EXPECT_STREQ(note, "kept") << c.name;
    }
}

// A save killed part-way leaves nothing where the file system makes files
// without names; where it makes none, and where it is killed once its copy
// has a name but before the copy is put in place, the copy it left beside
// the file, of any name the folder takes, is taken away by the next save.
TEST(TextFileWriter, AKilledSaveLeavesNothingOrWhatTheNextSaveTakesAway)
{
    // Any save of the user's takes away what killed saves left, those of the
    // tests that run beside this one too: its saves keep their records in a
    // temporary folder of their own.
    const olvex::test::OwnTemporaryFolder temporary;
    enum class Killed { Writing, WritingNamed, Renaming };
    for (const std::string& name : {std::string("Output.txt"), kName255}) {
        for (const Killed killed : {Killed::Writing, Killed::WritingNamed, Killed::Renaming}) {
            olvex::test::TempDir dir;
            const std::string path = WriteOld(dir / name);
            const pid_t child = ::fork();
            if (child == 0) {
                if (killed == Killed::WritingNamed && !olvex::test::RefuseUnnamedFiles())
                    ::_exit(1);
                g_killAtRename = killed == Killed::Renaming;
                platform::TextFileWriter writer;
                writer.Open(wxString::FromUTF8(path));
                const std::string block = Lines("killed", 1024 * 1024);
                for (int i = 0; i < 8; ++i)
                    writer.WriteBytes(block);
                if (killed == Killed::Renaming)
                    writer.Commit(false);
                ::raise(SIGKILL);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << name.size();
            const std::vector<std::string> left = NamesIn(dir.Path());
            ASSERT_EQ(left.size(), killed == Killed::Writing ? 1u : 2u) << "only a named copy is left";
            if (killed != Killed::Writing) {
                const std::string copy = left[0] == name ? left[1] : left[0];
                EXPECT_GT(fs::file_size(dir / copy), 1024u * 1024) << copy;
            }
            EXPECT_EQ(ReadFile(path), kOld);

            ASSERT_TRUE(Save(path, kNew).written);
            EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{name}) << name.size();
            EXPECT_EQ(ReadFile(path), kNew);
        }
    }
}

// A file written where it is loses nothing while nothing has been written:
// a reading that fails before the first block leaves it as it was, whether
// its size was told or not.
TEST(TextFileWriter, AReadingThatFailsBeforeTheFirstBlockLeavesAFileWrittenInPlaceAsItWas)
{
    for (const bool told : {false, true}) {
        olvex::test::TempDir dir;
        const std::string path = WriteOld(dir / "first.txt");
        fs::create_hard_link(path, dir / "second.txt");
        {
            platform::TextFileWriter writer;
            ASSERT_TRUE(writer.Open(wxString::FromUTF8(path)));
            if (told) {
                ASSERT_TRUE(writer.Reserve(kNew.size()));
            }
            writer.WriteBytes(kNew);
            const platform::WriteOutcome outcome = writer.NotRead(EIO);
            EXPECT_TRUE(outcome.readFailed);
            EXPECT_EQ(outcome.error, EIO);
            EXPECT_FALSE(outcome.partial) << told;
        }
        EXPECT_EQ(ReadFile(path), kOld) << told;
        platform::TextFileWriter writer;
        ASSERT_TRUE(writer.Open(wxString::FromUTF8(path)));
        writer.WriteBytes(Lines("more", 2 * 1024 * 1024));  // a block goes out
        EXPECT_TRUE(writer.NotRead(EIO).partial) << "the file may now hold part of the text";
    }
}

// A file written where it is holds the new text and none of the older one,
// however much longer that was: whether the text's size was told (the file
// is then not emptied before it is written, but cut where the text ends) or
// not; and a write of a told size given up part-way ends where its writing
// stopped.
TEST(TextFileWriter, AFileWrittenWhereItIsKeepsNoneOfALongerOlderText)
{
    const std::string longer = Lines("old", 3 * 1024 * 1024);
    const std::string shorter = Lines("new", 1000);
    for (const Size size : {Size::Told, Size::ToldWithoutReserving, Size::Unknown}) {
        olvex::test::TempDir dir;
        const std::string path = dir.WriteFile("first.txt", longer);
        fs::create_hard_link(path, dir / "second.txt");
        EXPECT_TRUE(SaveSized(path, shorter, size).written) << NameOf(size);
        EXPECT_TRUE(ReadFile(path) == shorter) << NameOf(size) << ": " << ReadFile(path).size() << " bytes";
        EXPECT_TRUE(ReadFile(dir / "second.txt") == shorter) << NameOf(size);
    }
    olvex::test::TempDir dir;
    const std::string path = dir.WriteFile("first.txt", longer);
    fs::create_hard_link(path, dir / "second.txt");
    const std::string block = Lines("given up", 2 * 1024 * 1024);
    {
        platform::TextFileWriter writer;
        ASSERT_TRUE(writer.Open(wxString::FromUTF8(path)));
        ASSERT_TRUE(writer.Reserve(2 * block.size()));
        writer.WriteBytes(block);  // goes out: more than the writer holds
        EXPECT_TRUE(writer.NotRead(EIO).partial);
    }
    EXPECT_TRUE(ReadFile(dir / "second.txt") == block) << ReadFile(path).size() << " bytes";
}

// A write asked to stop (a close of the program) is given up where that
// leaves the person's file as it was: a staged copy at any point, a file
// written where it is before its first block went out. A file written
// where it is and changed already is written to its end: given up, it
// would be left cut.
TEST(TextFileWriter, AWriteAskedToStopIsGivenUpOnlyWhereThatLeavesTheFileWhole)
{
    const std::string first = Lines("first", 2 * 1024 * 1024);  // more than the writer holds: it goes out
    const std::string rest = Lines("rest", 1024 * 1024);
    const struct {
        const char* name;
        bool secondLink;       // written where it is
        bool stopAfterFirst;   // else before anything is written
        bool givenUp;
    } cases[] = {
        {"a staged copy, stopped before a byte", false, false, true},
        {"a staged copy, stopped part-way", false, true, true},
        {"a second hard link, stopped before a byte", true, false, true},
        {"a second hard link, stopped part-way", true, true, false},
    };
    for (const auto& c : cases) {
        olvex::test::TempDir dir;
        const std::string path = WriteOld(dir / "first.txt");
        if (c.secondLink)
            fs::create_hard_link(path, dir / "second.txt");
        const Entries before = Snapshot(dir.Path());
        std::atomic<bool> stop{false};
        platform::WriteOutcome outcome;
        {
            platform::TextFileWriter writer;
            writer.SetStop(&stop);
            ASSERT_TRUE(writer.Open(wxString::FromUTF8(path))) << c.name;
            if (!c.stopAfterFirst)
                stop = true;
            writer.WriteBytes(first);
            // A file changed where it is counts as such until it is closed:
            // a process that ends meanwhile would leave it cut.
            EXPECT_EQ(platform::InPlaceFile::ChangesUnderWay(), c.secondLink && c.stopAfterFirst ? 1 : 0) << c.name;
            stop = true;
            writer.WriteBytes(rest);
            EXPECT_EQ(writer.IsWriting(), !c.givenUp) << c.name;
            outcome = writer.Commit();
        }
        EXPECT_EQ(platform::InPlaceFile::ChangesUnderWay(), 0) << c.name;
        EXPECT_EQ(outcome.givenUp, c.givenUp) << c.name;
        EXPECT_EQ(outcome.written, !c.givenUp) << c.name;
        EXPECT_FALSE(outcome.partial) << c.name;
        EXPECT_EQ(outcome.error, 0) << c.name;
        Entries expected = before;
        if (!c.givenUp)
            expected["first.txt"] = expected["second.txt"] = "file: " + first + rest;
        EXPECT_EQ(Difference(expected, Snapshot(dir.Path())), "") << c.name;
    }
}

// A slow disk takes a write part by part, and a write cut short by the
// process's end leaves whatever part it took: a file written where it is
// counts as changing from the start of its first write, even one told its
// text's size, which keeps its older text until then, so that an end that
// waits for such files waits for it too. A staged copy never counts.
TEST(TextFileWriter, AFileWrittenWhereItIsCountsAsChangingFromTheStartOfItsFirstWrite)
{
    const std::string text = Lines("slow", 2 * 1024 * 1024);
    for (const bool secondLink : {true, false}) {
        SCOPED_TRACE(secondLink ? "a second hard link" : "a staged copy");
        olvex::test::TempDir dir;
        olvex::test::SlowDisk disk(dir / "disk", dir / "backing");
        if (!disk.IsMounted())
            GTEST_SKIP() << disk.Reason();
        const std::string path = WriteOld(dir / "disk/first.txt");
        if (secondLink)
            fs::create_hard_link(path, dir / "disk/second.txt");
        // The disk takes the first part of the first block, then holds.
        disk.HoldAfter(olvex::test::SlowDisk::Gate::Writes, 1);
        platform::WriteOutcome outcome;
        std::thread save([&] {
            platform::TextFileWriter writer;
            if (writer.Open(wxString::FromUTF8(path)) && writer.Reserve(text.size())) {
                writer.WriteBytes(text);
                outcome = writer.Commit();
            }
        });
        EXPECT_TRUE(disk.WaitUntilHeld());
        EXPECT_EQ(platform::InPlaceFile::ChangesUnderWay(), secondLink ? 1 : 0);
        disk.Release();
        save.join();
        EXPECT_TRUE(outcome.written);
        EXPECT_TRUE(ReadFile(path) == text);
        EXPECT_EQ(platform::InPlaceFile::ChangesUnderWay(), 0);
    }
}

// Two saves onto one file written where it is (the results being saved to
// a second hard link or a pipe while the person saves the Messages page
// onto it) never mix: the second is refused while the first writes, and
// the file, or the pipe's reader, ends holding the first whole.
TEST(TextFileWriter, AFileBeingWrittenWhereItIsRefusesASecondWrite)
{
    const std::string text = Lines("results", 2 * 1024 * 1024);
    {
        olvex::test::TempDir dir;
        const std::string path = WriteOld(dir / "first.txt");
        fs::create_hard_link(path, dir / "second.txt");
        platform::TextFileWriter first;
        ASSERT_TRUE(first.Open(wxString::FromUTF8(path)));
        first.WriteBytes(text.substr(0, text.size() / 2));
        for (const char* name : {"first.txt", "second.txt"}) {
            const platform::WriteOutcome second = Save(dir / name, "the messages\r\n");
            EXPECT_FALSE(second.written) << name;
            EXPECT_EQ(second.error, EBUSY) << name;
            EXPECT_FALSE(second.partial) << name;
        }
        first.WriteBytes(text.substr(text.size() / 2));
        EXPECT_TRUE(first.Commit().written);
        EXPECT_TRUE(ReadFile(path) == text) << ReadFile(path).size() << " bytes";
        EXPECT_TRUE(Save(dir / "second.txt", "the messages\r\n").written) << "free again once the first has ended";
        EXPECT_EQ(ReadFile(path), "the messages\r\n");
    }
    olvex::test::TempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string piped = Lines("piped", 16 * 1024);  // within what the pipe holds
    {
        platform::TextFileWriter first;
        ASSERT_TRUE(first.Open(wxString::FromUTF8(pipe)));
        const platform::WriteOutcome second = Save(pipe, "the messages\r\n");
        EXPECT_FALSE(second.written);
        EXPECT_EQ(second.error, EBUSY);
        first.WriteBytes(piped);
        EXPECT_TRUE(first.Commit().written);
    }
    std::string got(piped.size() + 100, '\0');
    const ssize_t read = ::read(reader, got.data(), got.size());
    ::close(reader);
    got.resize(read > 0 ? static_cast<size_t>(read) : 0);
    EXPECT_TRUE(got == piped) << got.size() << " bytes read";
}

// Another program, which holds a lock taken by `lock` on `path` (opened to
// read and write, as a pipe's reader too) while the object lives.
class OtherProgramsLock {
public:
    OtherProgramsLock(const std::string& path, int (*lock)(int fd))
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            const char held = fd >= 0 && lock(fd) == 0 ? 'y' : 'n';
            if (::write(channel[1], &held, 1) == 1)
                ::pause();
            ::_exit(0);
        }
        char held = 'n';
        m_held = m_child > 0 && ::read(channel[0], &held, 1) == 1 && held == 'y';
        ::close(channel[0]);
        ::close(channel[1]);
    }
    ~OtherProgramsLock() { LetGo(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;

    bool IsHeld() const { return m_held; }
    // The program ends, and its lock with it.
    void LetGo()
    {
        if (m_child > 0)
            olvex::test::StopServerProcess(m_child);
        m_child = -1;
    }

private:
    pid_t m_child = -1;
    bool m_held = false;
};

int FcntlLock(int fd, int command, short type, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, command, &lock);
}

// A lock that another program holds on a file written where it is (a second
// hard link, a pipe) refuses the save as a save of this program does, until
// that program lets it go: a record lock of fcntl or lockf, read or write,
// of the whole file or of a part of it, and a lock of an open file
// description. A lock of flock is of another kind, which the save neither
// takes nor sees.
TEST(TextFileWriter, ALockAnotherProgramHoldsOnAFileWrittenWhereItIsRefusesTheSave)
{
    const std::string text = "the messages\r\n";
    const struct {
        const char* name;
        int (*lock)(int fd);
        bool refuses;
    } locks[] = {
        {"fcntl, write, the whole file", [](int fd) { return FcntlLock(fd, F_SETLK, F_WRLCK, 0, 0); }, true},
        {"fcntl, read, ten bytes far in", [](int fd) { return FcntlLock(fd, F_SETLK, F_RDLCK, 1 << 20, 10); }, true},
        {"lockf", [](int fd) { return ::lockf(fd, F_TLOCK, 0); }, true},
        {"open file description, read", [](int fd) { return FcntlLock(fd, F_OFD_SETLK, F_RDLCK, 0, 0); }, true},
        {"flock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }, false},
    };
    for (const auto& lock : locks) {
        olvex::test::TempDir dir;
        const std::string file = WriteOld(dir / "first.txt");
        fs::create_hard_link(file, dir / "second.txt");
        const std::string pipe = dir / "pipe";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        for (const std::string& path : {file, pipe}) {
            const std::string row = std::string(lock.name) + ", " + fs::path(path).filename().string();
            OtherProgramsLock other(path, lock.lock);
            ASSERT_TRUE(other.IsHeld()) << row;
            const platform::WriteOutcome refused = Save(path, text);
            EXPECT_EQ(refused.written, !lock.refuses) << row;
            EXPECT_EQ(refused.error, lock.refuses ? EBUSY : 0) << row;
            EXPECT_FALSE(refused.partial) << row;
            if (path == file) {
                EXPECT_TRUE(ReadFile(file) == (lock.refuses ? kOld : text)) << row;
            }
            other.LetGo();
        }
        EXPECT_TRUE(Save(file, text).written) << lock.name << ": free once the program has ended";
        EXPECT_EQ(ReadFile(dir / "second.txt"), text) << lock.name;
    }
}

}  // namespace
