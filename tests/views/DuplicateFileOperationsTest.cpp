/*
 * Runs the delete and rename operations on real files in temporary folders and compares the disk
 * with the row model afterwards. Deleting takes two steps: collecting picks rows and paths and
 * counts the planned deletions in their groups, then a delete call removes the files and marks the
 * rows that went. Collected row numbers stay usable as long as the model is not sorted or purged
 * in between. A global environment redirects the trash, while each test has its own folder and
 * model.
 */
#include "views/DuplicateFileOperations.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "views/DuplicateDeleteCollection.h"
#include "views/DuplicateMenuRules.h"
#include "views/DuplicateRowChecks.h"
#include "views/DuplicateRowModel.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::ReadFile;
using olvex::test::TempDir;

// GLib reads HOME and XDG_DATA_HOME once per process: this program points
// them at its own folder before any test runs.
class TrashHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_dir = std::make_unique<TempDir>();
        setenv("HOME", m_dir->Path().c_str(), 1);
        setenv("XDG_DATA_HOME", (*m_dir / "data").c_str(), 1);
    }
    void TearDown() override { m_dir.reset(); }
    static std::string Trash() { return std::string(std::getenv("XDG_DATA_HOME")) + "/Trash"; }

private:
    std::unique_ptr<TempDir> m_dir;
};
// Registered while statics are initialized, and so before the tests start; GoogleTest takes
// ownership of the object and deletes it.
const auto* const kTrashHome = ::testing::AddGlobalTestEnvironment(new TrashHome);

class DuplicateFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model.OpenRowStore(dir.WxPath() + "/fdVirtualListCtrl.txt")); }

    wxString Write(const std::string& relative, const std::string& content = "same")
    {
        return wxString::FromUTF8(dir.WriteFile(relative, content));
    }
    void AddPair(const wxString& key, const wxString& first, const wxString& second)
    {
        DuplicateFileEntry a;
        a.FullPath = first;
        a.Size = 4;
        DuplicateFileEntry b = a;
        b.FullPath = second;
        model.AddResult(key, {a, b});
    }
    // Finds the current row by path, since a sort can give the same file another number. An
    // unknown path fails the test but still returns 0, so the code after it then looks at the
    // first row.
    std::uint64_t RowOf(const wxString& path)
    {
        for (std::uint64_t row = 0; row < model.GetRowCount(); ++row) {
            const DuplicateFileEntry& entry = model.GetRowEntry(row);
            if (entry.FullPath + entry.Name == path)
                return row;
        }
        ADD_FAILURE() << path;
        return 0;
    }
    bool Removed(const wxString& path) { return (model.GetRecord(RowOf(path))->Flags & RowRemoved) != 0; }

    // The row store lies in this folder, so dir is declared first: model is destroyed before it.
    TempDir dir;
    DuplicateRowModel model;
};

TEST_F(DuplicateFiles, CheckedDuplicatesGoToTheTrashAndTheirRowsAreMarked)
{
    const wxString a1 = Write("w/a1.txt", "alpha"), a2 = Write("w/x/a2.txt", "alpha");
    const wxString b1 = Write("w/b1.txt", "beta"), b2 = Write("w/x/b2.txt", "beta");
    AddPair("a", a1, a2);
    AddPair("b", b1, b2);
    // With the rows sorted by group, CheckAllDuplicates leaves the first file of each group, a1
    // and b1, and checks a2 and b2.
    model.SortByColumn(ColGroup);
    model.SortByColumn(ColGroup);
    CheckAllDuplicates(model);

    const DuplicateDeleteCollection collection = CollectRowsToDelete(model, DupDeleteChecked, 0);
    ASSERT_EQ(collection.Rows.size(), 2u);
    // Collecting alone already counts the planned deletion in the group, before a file is touched.
    EXPECT_EQ(model.FindGroup("a")->Deletions, 1);
    EXPECT_TRUE(DeleteLocalRows(model, collection.Rows, collection.Paths, false, true));

    for (const wxString& gone : {a2, b2}) {
        EXPECT_FALSE(fs::exists(gone.utf8_string())) << gone;
        EXPECT_TRUE(Removed(gone)) << gone;
        const std::string name = fs::path(gone.utf8_string()).filename();
        // The trash keeps the file under files and its record under info. The names a2.txt and
        // b2.txt differ, so neither has to be renamed there.
        EXPECT_TRUE(fs::exists(TrashHome::Trash() + "/files/" + name)) << name;
        EXPECT_TRUE(fs::exists(TrashHome::Trash() + "/info/" + name + ".trashinfo")) << name;
    }
    for (const wxString& kept : {a1, b1}) {
        EXPECT_TRUE(fs::exists(kept.utf8_string())) << kept;
        EXPECT_FALSE(Removed(kept)) << kept;
    }
    EXPECT_EQ(model.GetRemovedCount(), 2u);
    EXPECT_EQ(model.GetCheckedCount(), 0u);

    EXPECT_FALSE(DeleteLocalRows(model, collection.Rows, collection.Paths, false, true)) << "removed rows are skipped";
}

TEST_F(DuplicateFiles, AFailedDeleteLeavesTheRowLiveAndACancelGivesTheCountsBack)
{
    const wxString a1 = Write("w/a1"), a2 = Write("w/a2");
    AddPair("a", a1, a2);
    model.CheckRow(RowOf(a2));
    // With a2 checked, the rest of its group is a1 alone.
    const DuplicateDeleteCollection collection = CollectRowsToDelete(model, DupDeleteGroupExceptChecked, RowOf(a1));
    ASSERT_EQ(collection.Rows, std::vector<std::uint64_t>{RowOf(a1)});
    EXPECT_EQ(model.FindGroup("a")->Deletions, 1);
    // The group's count goes back from 1 to 0, but the collection keeps its rows and paths and is
    // used again below.
    CancelDeletions(model, collection);
    EXPECT_EQ(model.FindGroup("a")->Deletions, 0);

    // Taking the file away beforehand makes the delete fail, so its row must stay live.
    fs::remove(a1.utf8_string());
    EXPECT_FALSE(DeleteLocalRows(model, collection.Rows, collection.Paths, true, true));
    EXPECT_FALSE(Removed(a1));
}

TEST_F(DuplicateFiles, PermanentFolderDeleteRemovesTheLinkNotItsTarget)
{
    const wxString inTop = Write("w/dup/a"), inSub = Write("w/dup/sub/a");
    const wxString beside = Write("w/dupx/a"), elsewhere = Write("x/w/dup/a");
    const std::string outside = dir.WriteFile("outside/keep.txt", "keep");
    // A delete that followed this link would remove keep.txt outside the folder.
    fs::create_directory_symlink(dir / "outside", dir / "w/dup/link");
    AddPair("g", inTop, inSub);
    AddPair("g", inTop, beside);  // a known group takes only the second file
    AddPair("h", elsewhere, wxString::FromUTF8(dir / "x/other"));

    // The folder is that of the given row. Only inTop and inSub lie under it: w/dupx/ merely
    // starts with the same letters, and x/w/dup/ has the same names further down.
    const DuplicateDeleteCollection collection = CollectRowsToDelete(model, DupDeleteFolder, RowOf(inTop));
    ASSERT_EQ(collection.Paths.size(), 1u);
    EXPECT_EQ(collection.Paths[0], wxString::FromUTF8(dir / "w/dup/"));
    EXPECT_EQ(collection.Rows.size(), 2u) << "neither w/dupx/ nor x/w/dup/ lies in w/dup/";

    ASSERT_TRUE(DeleteFolderOfRows(model, collection.Rows, collection.Paths[0], true));
    EXPECT_FALSE(fs::exists(dir / "w/dup"));
    EXPECT_EQ(ReadFile(outside), "keep") << "the link's target is untouched";
    EXPECT_TRUE(Removed(inTop));
    EXPECT_TRUE(Removed(inSub));
    EXPECT_FALSE(Removed(beside));
    EXPECT_FALSE(Removed(elsewhere));

    // The folder gone/ does not exist, so the call fails although the row itself is live.
    EXPECT_FALSE(DeleteFolderOfRows(model, {RowOf(beside)}, wxString::FromUTF8(dir / "gone/"), true));
    EXPECT_FALSE(Removed(beside)) << "rows are marked only when the folder went";
}

TEST_F(DuplicateFiles, RenameStaysInTheFolderAndNeverOverwrites)
{
    const wxString file = Write("w/a.txt", "mine");
    Write("w/taken.txt", "other");
    struct Case {
        const char* label;
        RenameResult result;
    };
    // An empty name, or one that could lead out of the folder, is refused. The file's own name
    // gives a result of its own, and a name in use must leave both files as they were. Each label
    // is also the new name tried.
    const Case cases[] = {
        {"../x.txt", RenameResult::BadName}, {"sub/x.txt", RenameResult::BadName}, {"..", RenameResult::BadName},
        {"", RenameResult::BadName},         {"a.txt", RenameResult::Unchanged},   {"taken.txt", RenameResult::NameTaken},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenameLocalFile(file, c.label), c.result) << c.label;
        EXPECT_EQ(ReadFile(dir / "w/a.txt"), "mine") << c.label;
    }
    EXPECT_EQ(ReadFile(dir / "w/taken.txt"), "other");
    EXPECT_EQ(RenameCollisionMessage(RenamedPath(file, "taken.txt")),
              "The name " + wxString::FromUTF8(dir / "w/taken.txt") +
                  " is already used in this folder. Please use a different name.");

    EXPECT_EQ(RenameLocalFile(file, "b.txt"), RenameResult::Renamed);
    EXPECT_EQ(ReadFile(dir / "w/b.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir / "w/a.txt"));
}

}  // namespace
