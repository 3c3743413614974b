/*
 * Follows file-name searches all the way from the manager through its queue into the rows of a
 * result store. Search attaches the store, starts the manager and keeps asking for transfers until
 * nothing is left on the way, then returns the sorted paths. The tests run it by walking and
 * through a plocate database, first with ordinary names and then with names of any bytes.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileNameConversion.h"
#include "tests/search/SearchHarness.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/ByteNameTree.h"
#include "tests/support/EventPump.h"
#include "tests/support/PlocateDatabase.h"
#include "search/WindowsIndexQuery.h"

namespace {

using olvex::test::NameSearch;
using olvex::test::PumpUntil;

// A file-name search from start to the rows of a result store, with the
// store taking results as the setup panel's poll asks it to.
class NameSearchIntoStore : public olvex::test::StoreFixture {
protected:
    std::vector<wxString> Search(SearchCriteria criteria)
    {
        manager.AttachStore(&store);
        manager.RemotePathsReady = true;
        criteria.ResultStoreName = store.GetName();
        manager.StartSearch(criteria);
        // All three conditions are needed: a search can be over while results still wait in the
        // queue, and the queue can be empty while the store is still busy with the last ones. The
        // transfer is asked for on every pass because one request may come before there is
        // anything to take.
        EXPECT_TRUE(PumpUntil([&] {
            store.RequestTransfer();
            return !manager.IsSearching() && manager.GetPendingCount() == 0 && !store.IsStoreBusy();
        }));
        std::vector<wxString> rows = RowPaths();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(NameSearchIntoStore, WalkedAndIndexedResultsBecomeRows)
{
    for (const char* file : {"tree/a.txt", "tree/sub/b.txt", "tree/sub/c.log"})
        dir.WriteFile(file, "x");
    const wxString tree = wxString::FromUTF8(dir / "tree");
    const std::vector<wxString> expected = {tree + "/a.txt", tree + "/sub/b.txt"};

    SearchCriteria criteria = NameSearch({dir / "tree"}, ".txt");
    criteria.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    EXPECT_EQ(Search(criteria), expected);

    ASSERT_TRUE(olvex::test::BuildPlocateDatabase(dir / "tree", dir / "index.db"));
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(dir / "index.db"));
    // Without this the walked rows would still be there, and an index search that found nothing
    // would pass.
    store.ClearResults();
    criteria.SearchMethod = SM_WINDOWS_INDEX;
    EXPECT_EQ(Search(criteria), expected);
    qor::SetFileNameIndexDatabase(wxString());
}

// Names of any bytes, walked or from the index (which gives files alone),
// become rows that keep each path's own bytes.
TEST_F(NameSearchIntoStore, NamesOfAnyBytesKeepTheirOwnPathsInTheRows)
{
    const olvex::test::ByteNameTree tree;
    // A copy, since the folders are added to it while the index cases still expect the files
    // alone.
    std::set<std::string> everything = tree.Files();
    everything.insert(tree.Folders().begin(), tree.Folders().end());
    ASSERT_TRUE(olvex::test::BuildPlocateDatabase(tree.Root(), dir / "index.db"));
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(dir / "index.db"));
    const struct {
        int method;
        const char* text;
        std::set<std::string> expected;
    } cases[] = {
        {SM_FOLDER_WALK, "", everything},
        {SM_WINDOWS_INDEX, "", tree.Files()},
        {SM_WINDOWS_INDEX, "TXT", tree.Files()},
    };
    for (const auto& c : cases) {
        store.ClearResults();
        SearchCriteria criteria = NameSearch({tree.Root()}, c.text);
        criteria.SearchMethod = c.method;
        std::set<std::string> rows;
        // Compared as bytes, because names that are not valid UTF-8 must come back as they are on
        // the disk.
        for (const wxString& path : Search(criteria))
            rows.insert(platform::FileNameBytes(path));
        EXPECT_EQ(rows, c.expected) << "method " << c.method << ", text " << c.text;
    }
    // Reached even when a comparison fails: the ASSERT stands before the database is set, and the
    // checks after it are EXPECTs.
    qor::SetFileNameIndexDatabase(wxString());
}

}  // namespace
