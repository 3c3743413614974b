// One level of a local folder as the remote browser lists it.
#include <map>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "Net/SingleDirTraverser.h"
#include "tests/support/TempDir.h"

namespace {

// Walks a small temporary folder with wxDir::Traverse, lets the traverser append what it finds to
// a deque, and checks the items by name, because directory order is not fixed.
TEST(SingleDirTraverser, ListsOneLevelWithoutDotNamesWithSizesAndKinds)
{
    olvex::test::TempDir dir;
    dir.WriteFile("small.txt", std::string(1023, 'a'));
    dir.WriteFile("noext", "x");
    dir.WriteFile(".hidden", "secret");
    dir.WriteFile("sub/deep.txt", "deep");
    dir.WriteFile(".git/config", "x");

    std::deque<qor::NetFileItem> items;
    qor::SingleDirTraverser traverser(&items);
    // wxDIR_HIDDEN makes the walk offer .hidden and .git as well, so their absence below is the
    // traverser's doing and not wxDir's.
    wxDir(dir.WxPath()).Traverse(traverser, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);

    std::map<wxString, qor::NetFileItem> byName;
    for (const qor::NetFileItem& item : items)
        byName[item.Name] = item;
    ASSERT_EQ(byName.size(), 3u) << "dot names are left out and the walk stays on one level";
    const qor::NetFileItem& file = byName.at("small.txt");
    EXPECT_EQ(file.Kind, qor::FileItemTypeFile);
    EXPECT_EQ(file.KindText, "File");
    EXPECT_EQ(file.Size, 1023);
    EXPECT_EQ(file.Folder, dir.WxPath());
    EXPECT_EQ(file.FullPath, dir.WxPath() + "/small.txt");
    EXPECT_TRUE(file.Modified.IsValid());
    EXPECT_EQ(file.ModifiedText, file.Modified.Format("%x"));
    const qor::NetFileItem& folder = byName.at("sub");
    EXPECT_EQ(folder.Kind, qor::FileItemTypeDirectory);
    EXPECT_EQ(folder.KindText, "Folder");
    EXPECT_EQ(folder.Size, 0);
    // A folder's Folder is its own path without the closing separator and its FullPath the same
    // with it, whereas a file's Folder is the one that holds it.
    EXPECT_EQ(folder.Folder, dir.WxPath() + "/sub");
    EXPECT_EQ(folder.FullPath, dir.WxPath() + "/sub/");
    EXPECT_EQ(byName.at("noext").Size, 1);
}

}  // namespace
