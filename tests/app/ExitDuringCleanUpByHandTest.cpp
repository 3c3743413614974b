// A person who ends the program while, at its start, it removes the
// temporary folder a killed run left behind. The folder lies on a slow disk
// that holds the removal part-way, so that it still runs when the person
// acts, whatever the machine's speed. The program ends as soon as the entry
// it was removing has gone, and leaves the rest of the folder, still
// marked, to its next start.

#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/utils.h>

#include "config/ovConfig.h"
#include "platform/RunFolderMark.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/SlowDisk.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::EventuallyHere;
using olvex::test::Home;
using olvex::test::LogSays;
using olvex::test::Person;
using olvex::test::SlowDisk;

constexpr int kEntries = 40;

std::unique_ptr<SlowDisk>& TheTemporaryDisk()
{
    static std::unique_ptr<SlowDisk> disk;
    return disk;
}

// The private temporary folder of the program's runs, from the disk's root.
std::string RunsFolder()
{
    return "/olvex-" + std::to_string(::geteuid());
}

// The name a killed run of this user gave its folder.
std::string EndedRunsName()
{
    return "{0123ABCD-0123-4567-89AB-0123456789AB}4242" + wxGetUserId().ToStdString();
}

// What the disk holds of the ended run's folder, read past the disk.
std::string EndedRunsFolder()
{
    return Home() + "/t.disk" + RunsFolder() + "/" + EndedRunsName();
}

// The files left in the ended run's folder, its mark apart.
int FilesLeft()
{
    int files = 0;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EndedRunsFolder(), missing))
        files += entry.is_regular_file() && entry.path().filename() != "Olvex.run";
    return files;
}

// The temporary folder of the program's runs (TMPDIR, the home's "t") is on
// the slow disk, and holds the folder of a run that was killed: files, a
// sub-folder, and its mark, which no running program holds.
OLVEX_BEFORE_START(ExitDuringCleanUpByHand, TheMenusExitStopsTheRemovalAndLeavesTheRestMarked)
{
    ASSERT_TRUE(ovConfig::RunFolderNameTest()(wxString::FromUTF8(EndedRunsName())));
    TheTemporaryDisk() = std::make_unique<SlowDisk>(home + "/t", home + "/t.disk");
    const std::string runs = home + "/t.disk" + RunsFolder();
    const std::string ended = runs + "/" + EndedRunsName();
    std::filesystem::create_directories(ended + "/sub");
    ::chmod(runs.c_str(), 0700);
    for (int entry = 0; entry < kEntries; ++entry)
        olvex::test::WriteTextFile(ended + (entry % 2 == 0 ? "/" : "/sub/") + std::to_string(entry), "left\n");
    {
        // Made through the disk, as the run made it: the mark records the
        // folder as the program sees it there.
        platform::RunFolderMark mark;
        ASSERT_TRUE(mark.Take(wxString::FromUTF8(home + "/t" + RunsFolder() + "/" + EndedRunsName())));
    }
    TheTemporaryDisk()->HoldAfter(SlowDisk::Gate::Removals, 3, RunsFolder() + "/" + EndedRunsName() + "/");
}

TEST(ExitDuringCleanUpByHand, TheMenusExitStopsTheRemovalAndLeavesTheRestMarked)
{
    if (!TheTemporaryDisk()->IsMounted())
        GTEST_SKIP() << TheTemporaryDisk()->Reason();
    Person person;
    const std::string shots = "ExitDuringCleanUp";
    const std::string folder = Home() + "/t" + RunsFolder() + "/" + EndedRunsName();
    ASSERT_TRUE(EventuallyHere([&] { return LogSays("Removing the temporary folder of an ended run: " + folder); }))
        << "the program does not say it removes the folder";
    ASSERT_TRUE(TheTemporaryDisk()->WaitUntilHeld()) << "the removal never reached the disk";

    person.ChooseMenu({"File", "Exit"});
    ASSERT_TRUE(EventuallyHere([] { return LogSays("The program ends once the removal of ended runs' folders has stopped."); }))
        << person.Screenshot(shots + "-not-told");
    EXPECT_TRUE(TheTemporaryDisk()->IsHolding() && !olvex::test::ProgramHasEnded()) << "the removal ended before the person acted";
    TheTemporaryDisk()->Release();
    ASSERT_TRUE(olvex::test::WaitUntilProgramHasEnded(60s)) << person.Screenshot(shots + "-not-ended");

    EXPECT_TRUE(std::filesystem::is_regular_file(EndedRunsFolder() + "/Olvex.run")) << "the folder keeps its mark";
    EXPECT_GT(FilesLeft(), 0) << "the removal went on after the program was told to end";
    EXPECT_LT(FilesLeft(), kEntries) << "the removal had begun";
}

}  // namespace
