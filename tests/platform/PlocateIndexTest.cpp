/*
 * Queries a PlocateIndex over a small database built from a temporary tree. FindNamesUnder passes
 * each match to a sink and asks a second callback whether to stop, then reports Done, Stopped or
 * Failed; HoldsFolder answers whether a path is in the index. The file names are chosen to show
 * that quotes, wildcards and shell syntax are taken as plain text.
 */
#include "platform/PlocateIndex.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/PlocateDatabase.h"
#include "tests/support/TempDir.h"

namespace {

using platform::PlocateIndex;
using olvex::test::TempDir;

class PlocateIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Some names come in pairs to catch loose matching: q*r beside qxr for wildcards, abc
        // beside axc for the dot, and tree beside tree2 for a folder that merely shares the start
        // of its path.
        for (const char* file : {"tree/x.txt", "tree/a/abc.txt", "tree/a/b/ABC.log", "tree/a/axc.txt",
                                 "tree/O'Brien/q*r.txt", "tree/O'Brien/qxr.txt", "tree/$(touch pwned)/a b.txt",
                                 "other/abc.txt", "tree2/abc.txt"})
            dir.WriteFile(file, "");
        // Built last, because the database holds the names that exist at the time it is made.
        ASSERT_TRUE(olvex::test::BuildPlocateDatabase(dir.Path(), dir / "index.db"));
    }

    std::vector<std::string> Find(const std::string& folder, const wxString& name)
    {
        std::vector<std::string> found;
        const auto result = index.FindNamesUnder(
            dir / folder, name,
            [&](const wxString& path) {
                // Cuts off the temporary root and the slash after it, so expectations can be
                // written as relative paths.
                found.push_back(path.Mid(dir.Path().size() + 1).ToStdString());
                return true;
            },
            [] { return false; });
        EXPECT_EQ(result, PlocateIndex::QueryResult::Done);
        // Sorted so that the tests don't depend on the order in which the index delivers its
        // matches.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir;
    // Constructed before SetUp() has built the file, so the constructor must not need the database
    // to exist yet.
    PlocateIndex index{wxString::FromUTF8(dir / "index.db")};
};

TEST_F(PlocateIndexTest, FindsNamesContainingTheTextBelowTheFolderOnly)
{
    using V = std::vector<std::string>;
    // Letter case is ignored, hence ABC.log; the abc.txt files in other and tree2 lie outside the
    // folder.
    EXPECT_EQ(Find("tree", "abc"), (V{"tree/a/abc.txt", "tree/a/b/ABC.log"}));
    // Pattern characters in the text and in the folder are taken literally.
    EXPECT_EQ(Find("tree", "a.c"), V{});
    EXPECT_EQ(Find("tree", "q*r"), V{"tree/O'Brien/q*r.txt"});
    // An empty text matches every name below the folder, but the folder itself is not reported.
    EXPECT_EQ(Find("tree/O'Brien", ""), (V{"tree/O'Brien/q*r.txt", "tree/O'Brien/qxr.txt"}));
    EXPECT_EQ(Find("tree/$(touch pwned)", "a b"), V{"tree/$(touch pwned)/a b.txt"});
    // A folder's name is not matched, only the last component.
    EXPECT_EQ(Find("tree", "O'Br"), V{"tree/O'Brien"});
}

TEST_F(PlocateIndexTest, HoldsTheFoldersOfItsTreeOnly)
{
    EXPECT_TRUE(index.HoldsFolder(dir / "tree"));
    // A slash at the end makes no difference.
    EXPECT_TRUE(index.HoldsFolder(wxString::FromUTF8(dir / "tree/a/")));
    EXPECT_FALSE(index.HoldsFolder(dir / "tre"));
    EXPECT_FALSE(index.HoldsFolder(dir / "tree/a/ab"));  // a name that only starts so
    // A file's path is accepted too, while the shortened form on the next line is not expanded as
    // a pattern.
    EXPECT_TRUE(index.HoldsFolder(dir / "tree/O'Brien/q*r.txt"));
    EXPECT_FALSE(index.HoldsFolder(dir / "tree/O'Brien/q*"));
    EXPECT_FALSE(index.HoldsFolder(dir / "missing"));
    EXPECT_FALSE(PlocateIndex(wxString::FromUTF8(dir / "none.db")).HoldsFolder(dir / "tree"));
}

TEST_F(PlocateIndexTest, StopsWhenTheSinkOrTheCallerSaysSo)
{
    int seen = 0;
    // The sink accepts the first path and refuses the second, so the count of 2 shows that nothing
    // was delivered after the refusal.
    EXPECT_EQ(index.FindNamesUnder(
                  dir.WxPath(), "", [&](const wxString&) { return ++seen < 2; }, [] { return false; }),
              PlocateIndex::QueryResult::Stopped);
    EXPECT_EQ(seen, 2);
    // Here the sink accepts everything, so the stop can come only from the second callback.
    EXPECT_EQ(index.FindNamesUnder(
                  dir.WxPath(), "", [&](const wxString&) { return true; }, [] { return true; }),
              PlocateIndex::QueryResult::Stopped);
}

TEST_F(PlocateIndexTest, ABrokenOrMissingDatabaseFailsWithAReason)
{
    wxString error;
    const auto sink = [](const wxString&) { return true; };
    EXPECT_EQ(PlocateIndex(wxString::FromUTF8(dir / "none.db"))
                  .FindNamesUnder(dir.WxPath(), "", sink, [] { return false; }, &error),
              PlocateIndex::QueryResult::Failed);
    EXPECT_FALSE(error.empty());
    dir.WriteFile("broken.db", "not a database");
    // Cleared so that the reason from the missing database can't pass for this one's.
    error.clear();
    EXPECT_EQ(PlocateIndex(wxString::FromUTF8(dir / "broken.db"))
                  .FindNamesUnder(dir.WxPath(), "", sink, [] { return false; }, &error),
              PlocateIndex::QueryResult::Failed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
