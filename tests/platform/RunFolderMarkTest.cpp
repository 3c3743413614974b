#include "platform/RunFolderMark.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/protocols/SmallDisk.h"
#include "tests/support/BindMount.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithoutFileRights.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using olvex::test::BindMount;
using olvex::test::ReadFile;
using olvex::test::SmallDisk;
using olvex::test::TempDir;

constexpr char kMark[] = "Olvex.run";

using Step = platform::EndedRunFolderStep;

// A folder that run folders lie in, as the private temporary folder is; the
// names of run folders begin with "run-" here.
class EndedRunFolders : public ::testing::Test {
protected:
    // Makes `path` a folder that a run made and marked, and that run ended.
    static void MarkAndEnd(const std::string& path)
    {
        fs::create_directories(path);
        platform::RunFolderMark mark;
        EXPECT_TRUE(mark.Take(wxString::FromUTF8(path))) << path;
    }
    static std::string EndedRun(const std::string& parent, const std::string& name)
    {
        MarkAndEnd(parent + "/" + name);
        return parent + "/" + name;
    }
    std::string EndedRun(const std::string& name) const { return EndedRun(m_parent.Path(), name); }

    // Runs the removal over the parent folder; the steps it tells are kept.
    std::vector<wxString> Sweep(const std::function<bool()>& isStopped = {})
    {
        m_told.clear();
        return platform::RemoveEndedRunFolders(
            m_parent.WxPath(), [](const wxString& name) { return name.StartsWith("run-"); }, isStopped,
            [this](const wxString& folder, Step step) { m_told[folder.utf8_string()].push_back(step); });
    }
    // The steps the last Sweep told of the folder at `path`, in order.
    std::vector<Step> Told(const std::string& path) const
    {
        const auto found = m_told.find(path);
        return found == m_told.end() ? std::vector<Step>() : found->second;
    }

    // The text a mark of the folder at `path` holds.
    static std::string RecordOf(const std::string& path)
    {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0);
        return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n";
    }

    TempDir m_parent;
    TempDir m_outside;
    std::map<std::string, std::vector<Step>> m_told;
};

TEST_F(EndedRunFolders, AnEndedRunsFolderGoesWithAllItHoldsButNothingItLinksTo)
{
    const std::string keep = m_outside.WriteFile("folder/keep.txt", "precious");
    const std::string run = EndedRun("run-ended");
    // Result stores of hundreds of megabytes, read-only files, sub-folders,
    // hidden files, links of every kind and a pipe.
    fs::create_directories(run + "/Olvex_1");
    std::ofstream(run + "/Olvex_1/store.dat") << "rows";
    ASSERT_EQ(::truncate((run + "/Olvex_1/store.dat").c_str(), 400ll << 20), 0);
    std::ofstream(run + "/Olvex_1/rows.txt") << "rows";
    std::ofstream(run + "/read-only.txt") << "r";
    ::chmod((run + "/read-only.txt").c_str(), 0400);
    fs::create_directories(run + "/FTP/deeper/deepest");
    std::ofstream(run + "/FTP/deeper/deepest/.hidden") << "h";
    fs::create_directory_symlink(m_outside / "folder", run + "/FTP/link-to-folder");
    fs::create_symlink(keep, run + "/link-to-file");
    fs::create_symlink(m_outside / "nowhere", run + "/dangling");
    ASSERT_EQ(::mkfifo((run + "/pipe").c_str(), 0600), 0);

    const std::vector<wxString> removed = Sweep();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], wxString::FromUTF8(run));
    EXPECT_EQ(Told(run), (std::vector<Step>{Step::Removing, Step::Removed}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(run)));
    EXPECT_EQ(ReadFile(keep), "precious");
    EXPECT_TRUE(fs::is_empty(m_parent.Path()));
}

// What holds no mark that records it, or a mark that a running program
// holds, or is no folder of the user's, is left as it is, whatever its name.
TEST_F(EndedRunFolders, WhatIsNoEndedRunsFolderStaysAsItIs)
{
    const std::string elsewhere = EndedRun(m_outside.Path(), "run-elsewhere");
    std::ofstream(elsewhere + "/stays.txt") << "elsewhere";
    platform::RunFolderMark running;
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool asRoot = false;  // needs another user's files
    } cases[] = {
        {"run-held", [&](const std::string& path) { ASSERT_TRUE(running.Take(wxString::FromUTF8(path))); }},
        {"run-unmarked", [](const std::string&) {}},
        {"run-mark-copied",
         [&](const std::string& path) { fs::copy_file(elsewhere + "/" + kMark, path + "/" + kMark); }},
        {"run-folder-copied",
         [&](const std::string& path) {
             fs::remove(path);
             fs::copy(elsewhere, path, fs::copy_options::recursive);
         }},
        {"run-mark-linked",
         [&](const std::string& path) {
             std::ofstream(m_outside / "record") << RecordOf(path);
             fs::create_symlink(m_outside / "record", path + "/" + kMark);
         }},
        {"run-mark-a-pipe", [](const std::string& path) { ::mkfifo((path + "/" + kMark).c_str(), 0600); }},
        {"run-mark-a-folder", [](const std::string& path) { fs::create_directory(path + "/" + kMark); }},
        {"run-mark-longer",
         [](const std::string& path) { std::ofstream(path + "/" + kMark) << RecordOf(path) << "1"; }},
        {"run-mark-empty", [](const std::string& path) { std::ofstream(path + "/" + kMark) << ""; }},
        {"not-a-run-name", MarkAndEnd},
        {"run-another-users",
         [](const std::string& path) {
             MarkAndEnd(path);
             ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
         },
         true},
        {"run-mark-another-users",
         [](const std::string& path) {
             MarkAndEnd(path);
             ASSERT_EQ(::chown((path + "/" + kMark).c_str(), 65534, 65534), 0);
         },
         true},
    };
    std::vector<std::string> made;
    for (const auto& entry : cases) {
        if (entry.asRoot && ::geteuid() != 0)
            continue;
        const std::string path = m_parent / entry.name;
        fs::create_directory(path);
        entry.make(path);
        std::ofstream(path + "/mine.txt") << entry.name;
        made.push_back(path);
    }
    // A link of a run folder's name to an ended run's folder.
    fs::create_directory_symlink(elsewhere, m_parent / "run-link");

    EXPECT_TRUE(Sweep().empty());
    EXPECT_TRUE(m_told.empty()) << "no folder was started on";
    for (const std::string& path : made)
        EXPECT_EQ(ReadFile(path + "/mine.txt"), fs::path(path).filename().string()) << path;
    EXPECT_TRUE(fs::is_symlink(m_parent / "run-link"));
    EXPECT_EQ(ReadFile(elsewhere + "/stays.txt"), "elsewhere");
}

// A program the run started (the extractor, an editor) does not hold the
// run's folder: once the run has ended, its folder goes while that program
// runs on.
TEST_F(EndedRunFolders, AProgramTheRunStartedDoesNotHoldItsFolder)
{
    const std::string run = m_parent / "run-starter";
    fs::create_directory(run);
    pid_t child = -1;
    {
        platform::RunFolderMark mark;
        ASSERT_TRUE(mark.Take(wxString::FromUTF8(run)));
        char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("600"), nullptr};
        ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_EQ(Sweep().size(), 1u);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// A folder that cannot be emptied keeps a mark: the next start tries again.
TEST_F(EndedRunFolders, AFolderNotWhollyRemovedIsTriedAgainAtTheNextStart)
{
    const std::string run = EndedRun("run-stuck");
    std::ofstream(run + "/free.txt") << "goes";
    fs::create_directories(run + "/locked");
    std::ofstream(run + "/locked/inner.txt") << "stays";
    ASSERT_EQ(::chmod((run + "/locked").c_str(), 0555), 0);
    {
        const olvex::test::WithoutFileRights asAnyUser;
        EXPECT_TRUE(Sweep().empty());
    }
    EXPECT_EQ(Told(run), (std::vector<Step>{Step::Removing, Step::KeptUnremoved}));
    EXPECT_EQ(ReadFile(run + "/locked/inner.txt"), "stays");
    EXPECT_FALSE(fs::exists(run + "/free.txt"));
    ASSERT_EQ(::chmod((run + "/locked").c_str(), 0755), 0);
    EXPECT_EQ(Sweep().size(), 1u);
    EXPECT_FALSE(fs::exists(run));

    // Emptied, a folder that cannot go itself (a mount is on it) is told so.
    const std::string mountedOn = EndedRun("run-mounted-on");
    std::optional<BindMount> itself(std::in_place, mountedOn, mountedOn);
    if (!itself->IsMounted())
        GTEST_SKIP() << "a bind mount takes root";
    EXPECT_TRUE(Sweep().empty());
    EXPECT_EQ(Told(mountedOn), (std::vector<Step>{Step::Removing, Step::KeptUnremoved}));
    itself.reset();
    EXPECT_EQ(Sweep().size(), 1u);
    EXPECT_FALSE(fs::exists(mountedOn));
}

// What is mounted anywhere inside an ended run's folder (another file
// system, a folder or a file of the same one bound there) stays as it is with
// all it holds, and so does the folder, marked, until that is unmounted.
TEST_F(EndedRunFolders, WhatIsMountedInsideStaysAndSoDoesTheFolder)
{
    std::string bytes;
    for (int i = 0; i < 64 * 256; ++i)
        bytes += static_cast<char>(i);
    const std::string run = EndedRun("run-mounts");
    std::ofstream(run + "/goes.txt") << "goes";
    fs::create_directories(run + "/deep/er/disk");
    fs::create_directory(run + "/bound");
    std::ofstream(run + "/file.bin") << "under the mount";
    const std::string source = m_outside.WriteFile("source/sub/kept.bin", bytes);
    const std::string lone = m_outside.WriteFile("lone.bin", bytes);
    std::optional<SmallDisk> disk(std::in_place, run + "/deep/er/disk", 1 << 20);
    if (!disk->IsMounted())
        GTEST_SKIP() << disk->Reason();
    std::ofstream(run + "/deep/er/disk/on-disk.bin") << bytes;
    std::optional<BindMount> folder(std::in_place, m_outside / "source", run + "/bound");
    std::optional<BindMount> file(std::in_place, lone, run + "/file.bin");
    ASSERT_TRUE(folder->IsMounted() && file->IsMounted());

    EXPECT_TRUE(Sweep().empty());
    EXPECT_EQ(Told(run), (std::vector<Step>{Step::Removing, Step::KeptMounted}))
        << "the folders around the mounts stay for them, not as entries that failed";
    EXPECT_FALSE(fs::exists(run + "/goes.txt"));
    // Read through the run's folder: the mounts are there, their files whole.
    for (const char* inside : {"/deep/er/disk/on-disk.bin", "/bound/sub/kept.bin", "/file.bin"})
        EXPECT_TRUE(ReadFile(run + inside) == bytes) << inside;

    disk.reset();
    folder.reset();
    file.reset();
    EXPECT_EQ(Sweep().size(), 1u);
    EXPECT_FALSE(fs::exists(run));
    EXPECT_TRUE(ReadFile(source) == bytes && ReadFile(lone) == bytes);
}

// A removal stopped part-way (the program ends) ends there: the folder it was
// in keeps its mark, the next ended run's folder is left whole, and the next
// start removes both.
TEST_F(EndedRunFolders, ARemovalStoppedPartWayIsFinishedAtTheNextStart)
{
    const int kFiles = 300;
    const int kAsked = 50;
    const std::vector<std::string> runs = {EndedRun("run-first"), EndedRun("run-second")};
    for (const std::string& run : runs) {
        fs::create_directory(run + "/sub");
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(run + (i % 2 == 0 ? "/" : "/sub/") + std::to_string(i)) << i;
    }
    const auto filesIn = [](const std::string& run) {
        int count = 0;
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(run, missing))
            count += entry.is_regular_file() && entry.path().filename() != kMark;
        return count;
    };

    int asked = 0;
    EXPECT_TRUE(Sweep([&asked] { return ++asked > kAsked; }).empty());
    const int first = filesIn(runs[0]), second = filesIn(runs[1]);
    EXPECT_EQ(std::min(first, second) + kFiles, first + second) << "one folder is left whole";
    EXPECT_LT(std::min(first, second), kFiles) << "the removal was under way";
    EXPECT_GE(first + second, 2 * kFiles - kAsked) << "and ended when asked";
    const std::string& entered = first < second ? runs[0] : runs[1];
    EXPECT_EQ(Told(entered), (std::vector<Step>{Step::Removing, Step::KeptStopped}));
    EXPECT_EQ(m_told.size(), 1u) << "the folder not reached is not told of";
    for (const std::string& run : runs)
        EXPECT_TRUE(fs::is_regular_file(run + "/" + kMark)) << run;

    EXPECT_EQ(Sweep().size(), 2u);
    EXPECT_TRUE(fs::is_empty(m_parent.Path()));
}

// Stopped part-way through the first ended run's folder it enters, the
// removal opens no other: each is watched for being opened or read.
TEST_F(EndedRunFolders, OnceStoppedTheRemovalOpensNoFurtherFolder)
{
    const int kFiles = 100;
    const int kAsked = 20;
    std::vector<std::string> runs;
    for (const char* name : {"run-one", "run-two", "run-three"}) {
        runs.push_back(EndedRun(name));
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(runs.back() + "/" + std::to_string(i)) << i;
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    std::map<int, std::string> watched;
    for (const std::string& run : runs) {
        const int id = ::inotify_add_watch(watch, run.c_str(), IN_OPEN | IN_ACCESS);
        ASSERT_GE(id, 0) << run;
        watched[id] = run;
    }
    // The folders opened or read so far, in the order first seen.
    std::vector<std::string> entered;
    const auto look = [&] {
        alignas(inotify_event) char events[4096];
        ssize_t got = 0;
        while ((got = ::read(watch, events, sizeof events)) > 0)
            for (char* at = events; at < events + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string& run = watched[event->wd];
                if (std::find(entered.begin(), entered.end(), run) == entered.end())
                    entered.push_back(run);
                at += sizeof(inotify_event) + event->len;
            }
    };

    int askedInside = 0;
    EXPECT_TRUE(Sweep([&] {
                    look();
                    return !entered.empty() && ++askedInside > kAsked;
                }).empty());
    look();
    ::close(watch);
    ASSERT_EQ(entered.size(), 1u) << "opened after the stop: " << (entered.size() > 1 ? entered[1] : "");
    EXPECT_GT(askedInside, kAsked) << "the stop came inside the first folder";
    for (const std::string& run : runs) {
        const auto entries = std::distance(fs::directory_iterator(run), fs::directory_iterator());
        if (run == entered[0])
            EXPECT_TRUE(entries > kFiles / 2 && entries <= kFiles) << run << ": stopped part-way, " << entries;
        else
            EXPECT_EQ(entries, kFiles + 1) << run << ": left whole, its mark with it";
    }
}

// A mark is made new in a folder, never over a file of its name nor in a
// folder reached through a link.
TEST_F(EndedRunFolders, AMarkIsMadeOnlyWhereNoneIs)
{
    const std::string run = m_parent / "run-new";
    fs::create_directory(run);
    platform::RunFolderMark mark;
    ASSERT_TRUE(mark.Take(wxString::FromUTF8(run)));
    EXPECT_EQ(ReadFile(run + "/" + kMark), RecordOf(run));
    platform::RunFolderMark second;
    EXPECT_FALSE(second.Take(wxString::FromUTF8(run)));
    EXPECT_EQ(ReadFile(run + "/" + kMark), RecordOf(run));

    const std::string persons = m_parent.WriteFile(std::string("run-persons/") + kMark, "mine");
    EXPECT_FALSE(second.Take(wxString::FromUTF8(m_parent / "run-persons")));
    EXPECT_EQ(ReadFile(persons), "mine");

    fs::create_directory(m_outside / "target");
    fs::create_directory_symlink(m_outside / "target", m_parent / "run-linked");
    EXPECT_FALSE(second.Take(wxString::FromUTF8(m_parent / "run-linked")));
    EXPECT_TRUE(fs::is_empty(m_outside / "target"));
}

}  // namespace
