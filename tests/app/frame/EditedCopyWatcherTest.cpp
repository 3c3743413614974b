// The watch over opened copies of archive entries: a copy goes back into its
// archive once its program has saved it and it holds still.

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

}  // namespace
