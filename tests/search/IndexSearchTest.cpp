/*
 * Holds searches through a file-name index against walks of the same folders. The fixture builds a
 * plocate database for one tree, leaves a second tree out of it, and points the search at that
 * database until TearDown clears the setting. WalkAndIndex runs the same criteria by both methods
 * for comparison; the other tests cover folders without an index, the automatic choice that mixes
 * both methods, and the direct query that hands its hits to a Searcher.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "search/WindowsIndexQuery.h"
#include "tests/search/SearchHarness.h"
#include "tests/support/EventPump.h"
#include "tests/support/PlocateDatabase.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::NameSearch;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using olvex::test::SearchHarness;
using olvex::test::TempDir;
using Set = std::set<std::string>;

// A fixture tree "indexed" with its own database, and a tree beside it that
// the database does not hold.
class IndexSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"indexed/report.doc", "indexed/Reports/q1.txt", "indexed/Reports/old/q0.txt",
                                 "indexed/O'Brien/note.txt", "indexed/.cache/report.tmp", "indexed/a*b.txt"})
            dir.WriteFile(file, "text");
        ASSERT_TRUE(olvex::test::BuildPlocateDatabase(dir / "indexed", dir / "index.db"));
        for (const char* file : {"plain/report.txt", "plain/other.txt"})
            dir.WriteFile(file, "text");
        qor::SetFileNameIndexDatabase(wxString::FromUTF8(dir / "index.db"));
    }
    void TearDown() override { qor::SetFileNameIndexDatabase(wxString()); }

    // The files that a search of `path` finds, by walking and through the index.
    std::pair<Set, Set> WalkAndIndex(SearchCriteria criteria)
    {
        // The index gives files alone, so folders found by the walk would make the two sets
        // differ. Widening the flag before the complement keeps the other bits of the 64-bit mask
        // set.
        criteria.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
        criteria.SearchMethod = SM_FOLDER_WALK;
        EXPECT_TRUE(search.Run(criteria));
        const Set walked = search.Below(dir.Path());
        criteria.SearchMethod = SM_WINDOWS_INDEX;
        EXPECT_TRUE(search.Run(criteria));
        EXPECT_TRUE(search.warnings.empty());
        return {walked, search.Below(dir.Path())};
    }

    TempDir dir;
    SearchHarness search;
};

TEST_F(IndexSearchTest, FindsTheSameFilesAsTheWalk)
{
    const std::string indexed = dir / "indexed";
    // Only agreement with the walk is asked here. "a*b" holds a character that plocate reads as a
    // wildcard, and "o'b" occurs in a folder's name but in no file's name, which tells matching
    // names from matching whole paths.
    for (const char* text : {"", "rep", "Q", "a*b", "o'b"}) {
        SCOPED_TRACE(text);
        const auto [walked, found] = WalkAndIndex(NameSearch({indexed}, text));
        EXPECT_EQ(found, walked);
    }
    // Both files with a q in their names lie in subfolders, so an index search that ignored the
    // cleared flag would differ from a walk that honours it.
    SearchCriteria options = NameSearch({indexed}, "q");
    options.Flags &= ~std::uint64_t{SCF_SUBFOLDERS};
    auto [walked, found] = WalkAndIndex(options);
    EXPECT_EQ(found, walked);

    options = NameSearch({indexed});
    // Each option drops something: the hidden .cache goes with report.tmp, the ignored "old" takes
    // q0.txt, and the mask "*.txt" leaves out report.doc. Three of the six files remain.
    options.Flags |= SCF_SKIP_HIDDEN | SCF_IGNORED_FOLDERS | SCF_FILE_MASKS;
    options.IgnoredFolders.push_back("old");
    options.FileMasks.push_back("*.txt");
    std::tie(walked, found) = WalkAndIndex(options);
    EXPECT_EQ(found, (Set{"indexed/Reports/q1.txt", "indexed/O'Brien/note.txt", "indexed/a*b.txt"}));
    EXPECT_EQ(found, walked);

    // The anchor applies to the file name and not to the path, so old/q0.txt matches although
    // "old/" stands before it.
    SearchCriteria perl = NameSearch({dir / "indexed/Reports"}, "^q\\d\\.");
    perl.Flags |= SCF_REGEX;
    perl.RegexSyntax = RX_PERL;
    std::tie(walked, found) = WalkAndIndex(perl);
    EXPECT_EQ(found, (Set{"indexed/Reports/q1.txt", "indexed/Reports/old/q0.txt"}));
    EXPECT_EQ(found, walked);
}

TEST_F(IndexSearchTest, FoldersOutsideTheIndexAreReported)
{
    // "gone" is never created, while "plain" exists but is not in the database: the two get
    // different warnings, in the order of the search paths.
    SearchCriteria criteria = NameSearch({dir / "plain", dir / "gone"});
    criteria.SearchMethod = SM_WINDOWS_INDEX;
    ASSERT_TRUE(search.Run(criteria));
    EXPECT_TRUE(search.results.empty());
    ASSERT_EQ(search.warnings.size(), 2u);
    EXPECT_EQ(search.warnings[0], wxString::FromUTF8(dir / "plain") + "/ is not indexed.\r\n");
    EXPECT_EQ(search.warnings[1], "The following search path does not exist: \r\n" + wxString::FromUTF8(dir / "gone"));

    // With a database file that was never built, even the folder that was indexed before counts as
    // not indexed, and Run still returns true.
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(dir / "no.db"));
    criteria.SearchPaths = wxArrayString();
    criteria.SearchPaths.push_back(wxString::FromUTF8(dir / "indexed"));
    ASSERT_TRUE(search.Run(criteria));
    EXPECT_TRUE(search.results.empty());
    EXPECT_EQ(search.warnings.back(), wxString::FromUTF8(dir / "indexed") + "/ is not indexed.\r\n");
}

TEST_F(IndexSearchTest, AutomaticChoiceAsksTheIndexFirstAndFinishesAfterTheWalk)
{
    // "plain" is listed first, yet its file must come last in the results: the index answers for
    // "indexed" before the walk of "plain" delivers anything.
    SearchCriteria criteria = NameSearch({dir / "plain", dir / "indexed"}, "report");
    criteria.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    criteria.SearchMethod = SM_AUTOMATIC;
    // One result fills the queue: the index command ends, the walk command
    // waits for room, and the search is still on.
    search.Manager().SetPendingLimit(1);
    search.Manager().StartSearch(criteria);
    ASSERT_TRUE(PumpUntil([&] { return search.Manager().GetPendingCount() == 1; }));
    // Gives a finish event sent too early, when only the index command has ended, the time to
    // arrive before the count is checked.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(search.Manager().IsSearching());
    EXPECT_EQ(search.finished, 0);
    search.Manager().SetPendingLimit(1000);
    ASSERT_TRUE(search.WaitFinished());
    EXPECT_FALSE(search.Manager().IsSearching());
    EXPECT_EQ(search.Below(dir.Path()), (Set{"indexed/report.doc", "indexed/.cache/report.tmp", "plain/report.txt"}));
    EXPECT_EQ(search.Paths().back(), dir / "plain/report.txt");
    // Two commands ran, but the owner must hear of one finish; a second event would arrive during
    // this wait.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(search.finished, 1);
}

// Takes .doc files for itself by returning true from ProcessItem, so that only the other matches
// should reach ReportItem and the set.
class Collector : public qor::Searcher {
public:
    bool IsStopRequested() override { return false; }
    bool ProcessItem(qor::SearcherItem& item) override { return item.FullPath.EndsWith(".doc"); }
    void ReportItem(qor::SearcherItem& item) override { reported.insert(item.FullPath.ToStdString()); }
    Set reported;
};

TEST_F(IndexSearchTest, FindInFilesAsksTheIndexByNameAndExtension)
{
    // The extensions are patterns in which % stands for any run of characters and _ for a single
    // one, whatever the case: "%.d_c" fits report.doc and "%.TXT" fits note.txt. The "o" must be
    // in the file's own name, so Reports/old/q0.txt stays out, and report.tmp fails both
    // extensions.
    Collector collector;
    wxArrayString extensions;
    extensions.push_back("%.TXT");
    extensions.push_back("%.d_c");
    ASSERT_TRUE(qor::QueryWindowsIndex(wxString::FromUTF8(dir / "indexed"), "o", extensions, &collector));
    // report.doc matched but the worker dealt with it itself.
    EXPECT_EQ(collector.reported, (Set{dir / "indexed/O'Brien/note.txt"}));
    EXPECT_TRUE(qor::IsPathIndexed(wxString::FromUTF8(dir / "indexed/Reports/")));
    EXPECT_FALSE(qor::IsPathIndexed(wxString::FromUTF8(dir / "plain")));
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(dir / "no.db"));
    EXPECT_FALSE(qor::QueryWindowsIndex(wxString::FromUTF8(dir / "indexed"), "r", extensions, &collector));
}

}  // namespace
