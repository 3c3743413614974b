/*
 * Runs searches over real folder trees and checks which entries are reported, in what order and
 * with which warnings. A SearchHarness starts searches through its manager and gathers results,
 * warnings and the number of finished searches; the tests pump events until the end arrives,
 * because the walk runs on a thread of its own. Expected results are literal sets, the output of
 * the find command, or a plain recursive listing. The later tests stop, replace, cancel or shut
 * down searches, and there the order and timing of the calls are what is tested.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/LocalItem.h"
#include "search/TooLongPaths.h"
#include "tests/search/SearchHarness.h"
#include "tests/support/AwkwardTree.h"
#include "tests/support/WithoutFileRights.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/TooLongPathTree.h"

namespace {

using olvex::test::NameSearch;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using olvex::test::SearchHarness;
using olvex::test::TempDir;
using olvex::test::WithoutFileRights;
using Set = std::set<std::string>;

// Gives every test its own tree of six files in the folders S, S/T and .git, and a harness to
// search it. The files hold five bytes each, well below the 1000-byte limit that some tests use to
// single out a larger file, and the dot names are there for the tests that skip hidden entries.
class FolderWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"x.txt", "y.log", "S/z.txt", "S/T/w.txt", ".hidden.txt", ".git/config"})
            dir.WriteFile(file, "12345");
    }

    // An empty text puts no limit on names, so a test starts from the whole tree and narrows it by
    // changing the returned criteria.
    SearchCriteria Search(const wxString& text = wxString()) { return NameSearch({dir.Path()}, text); }

    // Members are destroyed in reverse order, so the harness goes first and the tree is still
    // there while it closes down.
    TempDir dir;
    SearchHarness search;
};

TEST_F(FolderWalkTest, ReportsAFolderBeforeItsContentsAndEveryEntryBeforeSubfolders)
{
    ASSERT_TRUE(search.Run(Search()));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log", "S/", "S/z.txt", "S/T/", "S/T/w.txt", ".hidden.txt",
                                            ".git/", ".git/config"}));
    const std::vector<std::string> order = search.Paths();
    // A path that was not reported gives the size of the list, which would pass as the larger side
    // of a comparison below. The set check above has to come first to show that every path is
    // present.
    const auto at = [&](const std::string& relative) {
        return std::find(order.begin(), order.end(), dir / relative) - order.begin();
    };
    EXPECT_LT(at("S"), at("S/z.txt"));
    // Taking the latest of the three positions makes one comparison cover them all; S itself is
    // covered by the line above.
    EXPECT_LT(std::max({at("x.txt"), at("y.log"), at(".git")}), at("S/z.txt"));
    EXPECT_LT(at("S/z.txt"), at("S/T/w.txt"));
    EXPECT_EQ(search.finished, 1);
    EXPECT_EQ(search.Manager().GetFilesFound(), 6u);
    // The folders counted are S, S/T and .git; the search path itself is neither counted nor
    // reported.
    EXPECT_EQ(search.Manager().GetFoldersFound(), 3u);
    EXPECT_TRUE(search.warnings.empty());
}

TEST_F(FolderWalkTest, OptionsOfTheWalk)
{
    SearchCriteria flat = Search();
    // The flag is widened to 64 bits before it is inverted, so that just its own bit is cleared. A
    // 32-bit unsigned complement would have zeros in its upper half once widened, and would clear
    // any flags there.
    flat.Flags &= ~std::uint64_t{SCF_SUBFOLDERS};
    ASSERT_TRUE(search.Run(flat));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log", "S/", ".hidden.txt", ".git/"}));

    SearchCriteria visible = Search();
    visible.Flags |= SCF_SKIP_HIDDEN;
    ASSERT_TRUE(search.Run(visible));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log", "S/", "S/z.txt", "S/T/", "S/T/w.txt"}));

    // An ignored folder is reported but not entered.
    SearchCriteria ignored = Search();
    ignored.Flags |= SCF_IGNORED_FOLDERS | SCF_SKIP_HIDDEN;
    // A bare name is enough to match a folder below the top level, here S/T.
    ignored.IgnoredFolders.push_back("T");
    ASSERT_TRUE(search.Run(ignored));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log", "S/", "S/z.txt", "S/T/"}));

    // Folders are left out of the results here but still walked, or S/z.txt would not be found.
    SearchCriteria filesOnly = Search("z");
    filesOnly.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    ASSERT_TRUE(search.Run(filesOnly));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"S/z.txt"}));
}

TEST_F(FolderWalkTest, FiltersOnRealFiles)
{
    dir.WriteFile("big.bin", std::string(2000, 'b'));
    const timespec old[2] = {{86400 * 365, 0}, {86400 * 365, 0}};  // 1971
    // The two times are access and modification, in that order, both one year after the epoch.
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "y.log").c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

    SearchCriteria masks = Search();
    masks.Flags |= SCF_FILE_MASKS | SCF_SKIP_HIDDEN;
    masks.FileMasks.push_back("*.TXT");
    masks.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    ASSERT_TRUE(search.Run(masks));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "S/z.txt", "S/T/w.txt"}));

    SearchCriteria ignoreMasks = masks;
    // The copy keeps the hidden and folder settings of the search above. Its FileMasks list still
    // holds *.TXT, which has no effect once the flag is off.
    ignoreMasks.Flags = (masks.Flags & ~std::uint64_t{SCF_FILE_MASKS}) | SCF_IGNORED_MASKS;
    ignoreMasks.IgnoredFileMasks.push_back("*.txt");
    ASSERT_TRUE(search.Run(ignoreMasks));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"y.log", "big.bin"}));

    SearchCriteria sizes = Search();
    sizes.Flags |= SCF_MIN_SIZE;
    // The size limit drops folders too, although the criteria still ask for them: the result is
    // the 2000-byte file alone.
    sizes.MinSize = 1000;
    ASSERT_TRUE(search.Run(sizes));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"big.bin"}));

    SearchCriteria dates = Search();
    dates.Flags |= SCF_MODIFIED_TO;
    // The limit is in milliseconds and lies on day 366, one day after the time given to y.log.
    // Everything else in the tree was just created and is far too new.
    dates.ModifiedTo = 86400000LL * 366;
    ASSERT_TRUE(search.Run(dates));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"y.log"}));

    // The same names in each syntax, with case ignored.
    for (const auto& [syntax, pattern] : {std::pair{RX_PERL, "^[XY]\\."}, {RX_UNIX, "^[XY]\\."}, {RX_EDITOR, "%[XY]."}}) {
        SearchCriteria regex = Search(pattern);
        regex.Flags |= SCF_REGEX;
        regex.RegexSyntax = syntax;
        ASSERT_TRUE(search.Run(regex));
        EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log"})) << pattern;
        // The patterns name capital X and Y while the files are in lower case, so matching case
        // has to leave nothing.
        regex.Flags |= SCF_MATCH_CASE;
        ASSERT_TRUE(search.Run(regex));
        EXPECT_EQ(search.Below(dir.Path()), Set{}) << pattern;
    }
}

// A search started as the one before it ends is told finished only after
// its own results: the end of the command before must not end it while its
// own command is being taken up. The race is narrow, so many searches.
TEST_F(FolderWalkTest, SearchesStartedBackToBackEachEndAfterTheirOwnResults)
{
    dir.WriteFile("big.bin", std::string(2000, 'b'));
    SearchCriteria large = Search();
    large.Flags |= SCF_MIN_SIZE;
    large.MinSize = 1000;
    SearchCriteria logs = Search();
    logs.Flags |= SCF_FILE_MASKS;
    logs.FileMasks.push_back("*.log");
    logs.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    // The two searches have results that do not overlap: y.log is too small for the first, and
    // big.bin fails the mask of the second. A result left over from the search before, or an end
    // that comes too early, therefore shows as a wrong set.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(search.Run(large));
        ASSERT_EQ(search.Below(dir.Path()), (Set{"big.bin"})) << "search " << 2 * i;
        ASSERT_TRUE(search.Run(logs));
        ASSERT_EQ(search.Below(dir.Path()), (Set{"y.log"})) << "search " << 2 * i + 1;
    }
}

TEST_F(FolderWalkTest, ASearchPathThatIsAFile)
{
    SearchCriteria criteria = NameSearch({dir / "S/z.txt"});
    ASSERT_TRUE(search.Run(criteria));
    ASSERT_EQ(search.results.size(), 1u);
    EXPECT_EQ(search.results[0].Kind, IK_LOCAL_FILE);
    EXPECT_EQ(search.results[0].GetFolder(), wxString::FromUTF8(dir / "S/"));
    EXPECT_EQ(search.results[0].Size, 5u);
    // With files excluded the same path gives no result, yet the search still runs to its end.
    criteria.Flags &= ~std::uint64_t{SCF_INCLUDE_FILES};
    ASSERT_TRUE(search.Run(criteria));
    EXPECT_TRUE(search.results.empty());
}

TEST_F(FolderWalkTest, AFileOfFiveGibibytesKeepsItsSize)
{
    const std::string path = dir / "huge.img";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extending the file by truncation writes no data, so it takes hardly any disk space where
    // sparse files are supported. The size needs more than 32 bits: cut to 32, five gibibytes
    // would read as one, 1073741824.
    ASSERT_EQ(::ftruncate(fd, 5368709120LL), 0);
    ::close(fd);
    ASSERT_TRUE(search.Run(Search("huge")));
    ASSERT_EQ(search.results.size(), 1u);
    EXPECT_EQ(search.results[0].Size, 5368709120ULL);
}

TEST_F(FolderWalkTest, LinksAreReportedButNeverEntered)
{
    // This link leads from S back to the top of the tree, and the next from S/T back to S, so a
    // walk that entered links would go round in circles.
    std::filesystem::create_directory_symlink("..", dir / "S/up");
    std::filesystem::create_directory_symlink(dir / "S", dir / "S/T/back");
    std::filesystem::create_symlink(dir / "x.txt", dir / "S/x-link.txt");
    SearchCriteria criteria = Search();
    criteria.Flags |= SCF_SKIP_HIDDEN;
    ASSERT_TRUE(search.Run(criteria));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"x.txt", "y.log", "S/", "S/z.txt", "S/T/", "S/T/w.txt", "S/up/",
                                            "S/T/back/", "S/x-link.txt"}));
}

// The walk reads each entry through its open folder; every item matches what
// reading the entry by its path gives.
TEST_F(FolderWalkTest, WalkedItemsMatchTheirEntriesReadByPath)
{
    // These names put dots at the start, at the end, in several places or nowhere, where splitting
    // off an extension is easiest to get wrong. One file is made read-only below so that the
    // attributes differ as well.
    for (const char* file : {"locked.txt", ".profile", "name.", "a.b.c", "noext"})
        dir.WriteFile(std::string("E/") + file, "1");
    ::chmod((dir / "E/locked.txt").c_str(), 0444);
    std::filesystem::create_directory_symlink(dir / "S", dir / "E/folder-link");
    std::filesystem::create_symlink(dir / "E/noext", dir / "E/file-link.c");
    // The target is never created. The link must still count as an entry, both in the walk and
    // when read by its path.
    std::filesystem::create_symlink(dir / "E/gone", dir / "E/.dangling");
    ASSERT_TRUE(search.Run(NameSearch({dir / "E"})));
    // Five files and three links; E itself is the search path and is not among them.
    ASSERT_EQ(search.results.size(), 8u);
    for (const SearchResultItem& walked : search.results) {
        SearchResultItem read;
        ASSERT_NE(qor::ReadLocalItem(walked.GetFullPath(), read), qor::LocalEntry::Missing) << walked.GetFullPath();
        EXPECT_EQ(walked.GetName(), read.GetName());
        EXPECT_EQ(walked.GetExtension(), read.GetExtension()) << walked.GetFullPath();
        EXPECT_EQ(walked.Attributes, read.Attributes) << walked.GetFullPath();
        EXPECT_EQ(walked.Kind, read.Kind) << walked.GetFullPath();
        EXPECT_EQ(walked.Size, read.Size) << walked.GetFullPath();
        EXPECT_EQ(walked.Modified, read.Modified);
        EXPECT_EQ(walked.Created, read.Created);
    }
}

TEST(LocalItem, CreatedIsTheBirthTimeOrNoTimeAtAll)
{
    struct statx status {};
    // A modification time is set to show that it does not stand in for a missing birth time.
    status.stx_mtime.tv_sec = 1'600'000'000;
    EXPECT_EQ(qor::BirthTimeOf(status), kInvalidTime) << "the file system keeps no birth time";
    // The mask now says that the birth time was filled in, but the value is still zero from the
    // initialisation.
    status.stx_mask = STATX_BTIME;
    EXPECT_EQ(qor::BirthTimeOf(status), kInvalidTime) << "a zero birth time is none";
    status.stx_btime.tv_sec = 1'500'000'000;
    status.stx_btime.tv_nsec = 250'000'000;
    // Seconds become milliseconds and nanoseconds are divided by a million: 1500000000 * 1000 +
    // 250 = 1500000000250.
    EXPECT_EQ(qor::BirthTimeOf(status), 1'500'000'000'250LL);

    olvex::test::TempDir dir;
    SearchResultItem item;
    const std::string path = dir.WriteFile("born.txt", "x");
    ASSERT_EQ(qor::ReadLocalItem(wxString::FromUTF8(path), item), qor::LocalEntry::File);
    struct statx real {};
    ASSERT_EQ(statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &real), 0);
    // This also holds on a file system without birth times, where both sides are kInvalidTime.
    EXPECT_EQ(item.Created, qor::BirthTimeOf(real));
    EXPECT_NE(item.Created, 0) << "never the zero time of 1970";
}

TEST_F(FolderWalkTest, AnUnreadableFolderIsAWarningAndTheWalkGoesOn)
{
    // The file has to be written before the folder loses its mode bits, since it could not be
    // created afterwards without special rights.
    dir.WriteFile("S/locked/secret.txt", "");
    ASSERT_EQ(::chmod((dir / "S/locked").c_str(), 0), 0);
    {
        // The rights must be dropped before the harness is built, because a new thread takes them
        // over from the one that starts it. The fixture's own harness already exists by now and
        // cannot be used.
        WithoutFileRights dropped;
        SearchHarness limited;  // its thread starts without the override
        ASSERT_TRUE(limited.Run(Search()));
        const Set found = limited.Below(dir.Path());
        EXPECT_TRUE(found.count("S/T/w.txt"));
        EXPECT_TRUE(found.count("S/locked/"));
        if (found.count("S/locked/secret.txt"))
            GTEST_SKIP() << "this process reads folders whatever their mode";
        ASSERT_EQ(limited.warnings.size(), 1u);
        EXPECT_TRUE(limited.warnings[0].Contains(wxString::FromUTF8(dir / "S/locked")));
    }
}

TEST_F(FolderWalkTest, AMissingSearchPathIsReportedAndTheOthersSearched)
{
    // The missing path comes first, so finding w.txt shows that the search went on to the next
    // one.
    ASSERT_TRUE(search.Run(NameSearch({dir / "missing", dir / "S"}, "w")));
    ASSERT_EQ(search.warnings.size(), 1u);
    EXPECT_EQ(search.warnings[0],
              "The following search path does not exist:\r\n  " + wxString::FromUTF8(dir / "missing"));
    EXPECT_EQ(search.Below(dir.Path()), (Set{"S/T/w.txt"}));
}

TEST_F(FolderWalkTest, RemoteFoldersComeFromTheFolderIndexFile)
{
    const std::string index = dir.WriteFile("folderIndex.txt", "\xEF\xBB\xBF/pub/docs||docs\nno marker here\n");
    // Nothing under S/T has doc in its name, so the single result must come from the index file.
    SearchCriteria criteria = NameSearch({dir / "S/T"}, "doc");
    criteria.Flags |= SCF_REMOTE;
    criteria.FolderIndexPath = wxString::FromUTF8(index);
    ASSERT_TRUE(search.Run(criteria));
    ASSERT_EQ(search.results.size(), 1u);
    EXPECT_EQ(search.results[0].Kind, IK_REMOTE_FOLDER);
    EXPECT_EQ(search.results[0].GetName(), "docs");
    // The byte order mark at the start of the index must not end up in the path of its first line.
    EXPECT_EQ(search.results[0].GetRemotePath(), "/pub/docs");
    // The search uses up the index file, so another remote search would need it written anew.
    EXPECT_FALSE(std::filesystem::exists(index));
}

// A copy of a remote file is named to suit the local disk; the search reads
// and shows the remote name that its index entry keeps, and the folder's URL
// with one slash after the port.
TEST_F(FolderWalkTest, CopiesOfRemoteFilesAreFoundAndShownByTheirRemoteNames)
{
    dir.WriteFile("M/request/copy/a -_ b.txt", "12345");
    dir.WriteFile("M/index/request/copy", "account|/pub/a -> b.txt\n");
    // The searched text is missing from the local name, a -_ b.txt, so a hit proves that the name
    // from the index was compared. The index entry lies under M/index at the same relative path as
    // the folder of the copy.
    SearchCriteria criteria = NameSearch({dir / "M/request"}, "->");
    criteria.RemotePaths.Add("ftp://host:21");
    ASSERT_TRUE(search.Run(criteria));
    ASSERT_EQ(search.results.size(), 1u);
    EXPECT_EQ(search.results[0].Kind, IK_REMOTE_FILE);
    EXPECT_EQ(search.results[0].GetName(), "a -> b.txt");
    EXPECT_EQ(search.results[0].GetRemotePath(), wxString("ftp://host:21/pub/"));
}

// Every entry `find` lists, as the walk must give it: paths too long for a
// result entry are left out with a warning.
// The order of a walk on one thread: a folder's entries as listed, then each
// of its subfolders in turn.
void ListInWalkOrder(const std::string& folder, std::vector<std::string>& out)
{
    // Subfolders are kept until the whole folder has been read, which puts all its entries ahead
    // of anything below them.
    std::vector<std::string> subfolders;
    DIR* dir = ::opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    // The order is the one the system gives, unsorted. The comparison relies on the walk getting
    // the same order, so the tree must not change in between.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        out.push_back(folder + "/" + name);
        // A link to a folder has the type DT_LNK here and is listed but not entered, as in the
        // walk.
        if (entry->d_type == DT_DIR)
            subfolders.push_back(out.back());
    }
    ::closedir(dir);
    for (const std::string& subfolder : subfolders)
        ListInWalkOrder(subfolder, out);
}

// Folders are listed ahead of the walk on other threads; what it reports, and
// in which order, is still that of the walk on one thread, and a search that
// takes only some names (files by mask) keeps the same order.
TEST(FolderWalk, AWideDeepTreeIsReportedInTheOrderOfAWalkOnOneThread)
{
    TempDir dir;
    // This makes 8 * 8 * 4 = 256 innermost folders with three files each.
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            for (int c = 0; c < 4; ++c)
                for (const char* file : {"one.txt", "two.log", "three.txt"})
                    dir.WriteFile("a" + std::to_string(a) + "/b" + std::to_string(b) + "/c" + std::to_string(c) +
                                      "/" + file,
                                  "");
    // A file next to subfolders: it has to be reported before everything inside a3/b0 to a3/b7.
    dir.WriteFile("a3/top.txt", "");
    std::vector<std::string> expected;
    ListInWalkOrder(dir.Path(), expected);
    SearchHarness all;
    ASSERT_TRUE(all.Run(NameSearch({dir.Path()})));
    EXPECT_EQ(all.Paths(), expected);

    SearchCriteria masked = NameSearch({dir.Path()});
    masked.Flags = (masked.Flags | SCF_FILE_MASKS) & ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    masked.FileMasks.push_back("*.txt");
    std::vector<std::string> texts;
    // Copying keeps the relative order, so the masked search is held to the same sequence with the
    // other entries taken out. Two files in each of 256 folders and top.txt make 513 paths.
    std::copy_if(expected.begin(), expected.end(), std::back_inserter(texts),
                 [](const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".txt"; });
    SearchHarness some;
    ASSERT_TRUE(some.Run(masked));
    EXPECT_EQ(some.Paths(), texts);
    EXPECT_EQ(some.Manager().GetFilesFound(), texts.size());
}

TEST(FolderWalk, AnAwkwardTreeIsListedLikeFind)
{
    const olvex::test::AwkwardTree tree;
    std::set<std::string> listed;
    {
        // Leaving out depth 0 drops the root, which the walk does not report either. Paths end in
        // a zero byte because a file name may contain a line break.
        FILE* find = ::popen(("find '" + tree.Root() + "' -mindepth 1 -print0").c_str(), "r");
        ASSERT_NE(find, nullptr);
        std::string path;
        // The variable is an int so that EOF stays distinct from a byte of value 255.
        for (int c; (c = std::fgetc(find)) != EOF;) {
            if (c != 0) {
                path += static_cast<char>(c);
            } else {
                if (olvex::test::AwkwardTree::TakenBySystem(path))
                    listed.insert(path);
                path.clear();
            }
        }
        // A failed find could leave a partial list, which must not serve as the reference.
        ASSERT_EQ(::pclose(find), 0);
    }
    ASSERT_TRUE(listed.count(tree / olvex::test::AwkwardTree::kBadFolder + "/inner.txt"));
    // Paths of hundreds of characters are found; only those the system
    // refuses are left out, with the warning.
    ASSERT_TRUE(listed.count(tree / olvex::test::AwkwardTree::kDeepFile));
    ASSERT_FALSE(listed.count(tree / olvex::test::AwkwardTree::kRefusedFile));
    SearchHarness search;
    ASSERT_TRUE(search.Run(NameSearch({tree.Root()})));
    const std::vector<std::string> paths = search.Paths();
    EXPECT_EQ(Set(paths.begin(), paths.end()), listed);
    // Each path reported is the entry's own.
    for (const std::string& path : paths) {
        // lstat looks at the entry itself, so a link whose target is missing still counts as
        // present.
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    }
    ASSERT_EQ(search.warnings.size(), 1u);
    EXPECT_EQ(search.warnings[0], "1 item was left out because its path is too long.");
}

// A folder, a file or a link whose path the system refuses is left out and
// counted, however deep the walk meets it, and the count is told once; a
// path it just takes is found.
TEST(FolderWalk, PathsTheSystemRefusesAreCountedAndTold)
{
    olvex::test::ExpectRefusedPathsCounted(
        [](const olvex::test::TooLongPathTree& tree) {
            SearchCriteria files = NameSearch({tree.Root()});
            files.Flags &= ~std::uint64_t{SCF_INCLUDE_FOLDERS};
            SearchHarness search;
            // The lambda returns a value, so an ASSERT, which returns without one, would not
            // compile here.
            EXPECT_TRUE(search.Run(files));
            const std::vector<std::string> paths = search.Paths();
            return olvex::test::TreeSearchOutcome{Set(paths.begin(), paths.end()), search.warnings};
        },
        qor::TooLongPathsMessage);
}

// Files and links whose names the masks refuse, and folders that are only
// walked, are passed over without a status call; a path the system refuses
// is still counted, a link the masks let through still tested, and a link to a
// folder still a folder when folders are searched for.
TEST(FolderWalk, MasksThatRefuseANameLeaveTheResultAsItWas)
{
    const olvex::test::AwkwardTree tree;
    const std::string link = tree / "link.zzz";
    std::filesystem::create_symlink(tree / olvex::test::AwkwardTree::kSparseFile, link);
    std::filesystem::create_symlink(tree / olvex::test::AwkwardTree::kSparseFile, tree / "link.txt");
    // The name passes the mask, but the target is a folder. With only files searched for, the link
    // must stay out, which takes a look at the target and not just at the name.
    std::filesystem::create_directory_symlink(tree.Root(), tree / "folder-link.zzz");
    const std::string folderLink = tree / "folder-link";
    std::filesystem::create_directory_symlink(tree.Root(), folderLink);
    SearchCriteria criteria = NameSearch({tree.Root()});
    criteria.Flags = (criteria.Flags | SCF_FILE_MASKS) & ~std::uint64_t{SCF_INCLUDE_FOLDERS};
    criteria.FileMasks.push_back("*.zzz");
    SearchHarness search;
    ASSERT_TRUE(search.Run(criteria));
    EXPECT_EQ(search.Paths(), std::vector<std::string>{link});
    ASSERT_EQ(search.warnings.size(), 1u);
    EXPECT_EQ(search.warnings[0], "1 item was left out because its path is too long.");

    criteria.Flags |= SCF_INCLUDE_FOLDERS;
    // The text narrows the result to the two folder links. The one without .zzz is found although
    // the mask is still on, so file masks do not apply to folders.
    criteria.SearchText = "folder-link";
    SearchHarness withFolders;
    ASSERT_TRUE(withFolders.Run(criteria));
    const std::vector<std::string> paths = withFolders.Paths();
    EXPECT_EQ(Set(paths.begin(), paths.end()), (Set{folderLink, tree / "folder-link.zzz"}));
}

TEST(FolderWalk, TheQueueIsBoundedAndAStopEndsTheWalkPromptly)
{
    TempDir dir;
    for (int folder = 0; folder < 10; ++folder)
        for (int file = 0; file < 30; ++file)
            dir.WriteFile("f" + std::to_string(folder) + "/n" + std::to_string(file), "");
    SearchHarness search;
    // The limit is set before the start so that it holds from the first result on; the tree has
    // 300 files, far more than fit.
    search.Manager().SetPendingLimit(10);
    search.Manager().StartSearch(NameSearch({dir.Path()}));
    ASSERT_TRUE(PumpUntil([&] { return search.Manager().GetPendingCount() == 10; }));
    // The store is not taking anything: the walk waits instead of filling memory.
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(search.Manager().GetPendingCount(), 10u);
    EXPECT_TRUE(search.Manager().IsSearching());
    EXPECT_EQ(search.finished, 0);

    search.Manager().Stop();
    // The walk is blocked on a full queue at this point, so the stop has to wake it and not just
    // be noticed at the next entry.
    ASSERT_TRUE(PumpUntil([&] { return search.finished == 1; }, std::chrono::seconds(2)));
    EXPECT_FALSE(search.Manager().IsSearching());
    EXPECT_LE(search.Manager().GetPendingCount(), 10u);
}

// A stop that comes before the thread takes the search's command, or after
// it took it but before it ran, still ends the search for the panel.
TEST(SearchManager, AStopRightAfterTheStartEndsTheSearch)
{
    TempDir dir;
    dir.WriteFile("a.txt", "");
    SearchHarness search;
    for (int run = 1; run <= 20; ++run) {
        search.Manager().StartSearch(NameSearch({dir.Path()}));
        search.Manager().Stop();
        // The finished count runs on over the whole loop, so each run waits for its own number.
        ASSERT_TRUE(PumpUntil([&] { return search.finished == run; }, std::chrono::seconds(10))) << "run " << run;
        EXPECT_FALSE(search.Manager().IsSearching());
    }
    // The extra time lets a late second end arrive, which the count below would show.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(search.finished, 20) << "one end per search";
}

TEST(FolderWalk, ANewSearchReplacesAWaitingOneAndKeepsNoneOfItsResults)
{
    TempDir dir;
    for (int file = 0; file < 50; ++file)
        dir.WriteFile("old/n" + std::to_string(file), "");
    dir.WriteFile("new/wanted.txt", "");
    SearchHarness search;
    search.Manager().SetPendingLimit(10);
    search.Manager().StartSearch(NameSearch({dir / "old"}));
    // The old folder has 50 files, so the first search is now held in the middle of its walk with
    // ten results queued.
    ASSERT_TRUE(PumpUntil([&] { return search.Manager().GetPendingCount() == 10; }));
    ASSERT_TRUE(search.Run(NameSearch({dir / "new"})));
    EXPECT_EQ(search.Paths(), std::vector<std::string>{dir / "new/wanted.txt"});
    EXPECT_EQ(search.Manager().GetFilesFound(), 1u);
    PumpFor(std::chrono::milliseconds(100));
    // Two searches were started but one end is told: the replaced search does not report its own.
    EXPECT_EQ(search.finished, 1);
}

TEST(SearchManager, ACancelDuringTheWaitForRemoteListingsRunsNoBackEnd)
{
    TempDir dir;
    dir.WriteFile("a.txt", "");
    SearchHarness search;
    // This has to be set before the start; it holds the search in its wait, which the status text
    // below makes visible.
    search.Manager().RemotePathsReady = false;
    search.Manager().StartSearch(NameSearch({dir.Path()}));
    ASSERT_TRUE(PumpUntil([&] { return search.Manager().GetStatusText() == "Downloading FTP paths..."; }));
    EXPECT_TRUE(search.Manager().IsSearching());
    search.Manager().Stop();
    ASSERT_TRUE(search.WaitFinished());
    // The file a.txt would match, so an empty result shows that no walk took place.
    EXPECT_TRUE(search.results.empty());

    // Method 1 has no back end and does not wait.
    SearchCriteria reserved = NameSearch({dir.Path()});
    reserved.SearchMethod = SM_RESERVED;
    // RemotePathsReady is still false here, so reaching the end shows that this method skips the
    // wait.
    ASSERT_TRUE(search.Run(reserved));
    EXPECT_TRUE(search.results.empty());

    // Paths that all fall out post nothing.
    SearchCriteria none = NameSearch({""});
    search.Manager().StartSearch(none);
    // Checked without pumping any events: the call itself must leave the manager idle.
    EXPECT_FALSE(search.Manager().IsSearching());
}

TEST(SearchManager, ShutdownEndsTheThreadOnce)
{
    SearchHarness search;
    search.Manager().Shutdown();
    // A second call must do no harm, since the thread may already be on its way out.
    search.Manager().Shutdown();
    ASSERT_TRUE(PumpUntil([&] { return search.Manager().IsThreadEnded(); }));
    // The thread is gone, so a start must be refused; otherwise the manager would count as
    // searching with nothing left to end it.
    search.Manager().StartSearch(NameSearch({"/"}));
    EXPECT_FALSE(search.Manager().IsSearching());
}

}  // namespace
