// The watch over opened copies of archive entries: a copy goes back into its
// archive once its program has saved it and it holds still.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/EditedCopyWatcher.h"
#include "tests/support/TempDir.h"

namespace {

// A program that saves the moment it starts may have done so before the
// watch begins: measured against the copy as extracted, its save still goes
// back, while an untouched copy stays out of the archive.
TEST(EditedCopyWatcher, ASaveMadeBeforeTheWatchBeganGoesBack)
{
    olvex::test::TempDir dir;
    std::vector<wxString> putBack;
    EditedCopyWatcher watcher([&](const ArchiveEditRecord& record) {
        putBack.push_back(record.entryName);
        return true;
    });
    for (const char* name : {"saved.txt", "untouched.txt"}) {
        const wxString copy = wxString::FromUTF8(dir.WriteFile(name, "alpha\n"));
        const CopyStamp extracted = ReadCopyStamp(copy);
        if (std::string(name) == "saved.txt")
            dir.WriteFile(name, "alpha\nedited\n");
        watcher.Watch(std::make_unique<ArchiveEditRecord>(ArchiveEditRecord{copy, "pack.tar", name}), extracted);
    }
    // The first look sees the copies, the second finds them settled.
    watcher.Look();
    watcher.Look();
    EXPECT_EQ(putBack, std::vector<wxString>{"saved.txt"});
    watcher.Look();
    EXPECT_EQ(putBack.size(), 1u) << "a copy goes back once for each save";
}

// A put-back that fails shows a message, whose event loop may start the
// watch of another copy (an editor that handed its file on) or end the
// watcher (the frame closing): the look under way goes on from where it was,
// or stops, and never reaches freed memory.
TEST(EditedCopyWatcher, APutBackThatRunsTheEventLoopMayWatchMoreOrEndTheWatcher)
{
    olvex::test::TempDir dir;
    const wxString copy = wxString::FromUTF8(dir.WriteFile("e.txt", "alpha\n"));
    const auto record = [&] { return std::make_unique<ArchiveEditRecord>(ArchiveEditRecord{copy, "pack.tar", "e.txt"}); };
    const CopyStamp extracted = ReadCopyStamp(copy);
    dir.WriteFile("e.txt", "alpha\nedited\n");

    int calls = 0;
    EditedCopyWatcher watcher([&](const ArchiveEditRecord&) {
        if (++calls == 1)
            for (int i = 0; i < 16; ++i)
                watcher.Watch(record(), ReadCopyStamp(copy));
        return false;
    });
    watcher.Watch(record(), extracted);
    watcher.Look();
    watcher.Look();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(watcher.Count(), 17u);

    calls = 0;
    EditedCopyWatcher* ending = nullptr;
    ending = new EditedCopyWatcher([&](const ArchiveEditRecord&) {
        ++calls;
        delete ending;
        return false;
    });
    ending->Watch(record(), extracted);
    ending->Watch(record(), extracted);
    ending->Look();
    ending->Look();
    EXPECT_EQ(calls, 1) << "the look ends with its watcher";
}

// At its end the watcher puts back a save it has not yet seen settle and
// removes the copies their archives hold; a copy whose put-back failed stays.
TEST(EditedCopyWatcher, FinishPutsBackLateSavesAndRemovesTheCopiesTheArchivesHold)
{
    olvex::test::TempDir dir;
    std::vector<std::string> putBack;
    EditedCopyWatcher watcher([&](const ArchiveEditRecord& record) {
        putBack.push_back(record.entryName.utf8_string());
        return record.entryName != "failed.txt";
    });
    std::map<std::string, std::string> copies;
    for (const char* name : {"saved.txt", "untouched.txt", "failed.txt", "late.txt"}) {
        copies[name] = dir.WriteFile(std::string("open-") + name + "/" + name, "alpha\n");
        const wxString copy = wxString::FromUTF8(copies[name]);
        watcher.Watch(std::make_unique<ArchiveEditRecord>(ArchiveEditRecord{copy, "pack.tar", name}),
                      ReadCopyStamp(copy));
    }
    for (const char* name : {"saved.txt", "failed.txt"})
        dir.WriteFile(std::string("open-") + name + "/" + name, "alpha\nedited\n");
    watcher.Look();
    watcher.Look();
    ASSERT_EQ(putBack, (std::vector<std::string>{"saved.txt", "failed.txt"}));
    dir.WriteFile("open-late.txt/late.txt", "alpha\nedited late\n");

    watcher.Finish();
    EXPECT_EQ(putBack, (std::vector<std::string>{"saved.txt", "failed.txt", "late.txt"}));
    for (const auto& [name, copy] : copies)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(copy).parent_path()), name == "failed.txt") << name;
    EXPECT_EQ(olvex::test::ReadFile(copies["failed.txt"]), "alpha\nedited\n");
    EXPECT_EQ(watcher.Count(), 0u);
}

}  // namespace
