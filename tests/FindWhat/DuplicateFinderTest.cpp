/*
 * Runs whole duplicate searches over trees and tar archives built on disk, and compares what the
 * broker was told with what is expected. Search puts the criteria in a request, runs the finder
 * and returns the broker's reports; each report pairs a group's representative with one more
 * duplicate, so a group of n files gives n-1 reports. Labels and GroupsOf drop the order of these
 * reports, since the order of a walk is not known in advance. The later tests take the full
 * sequence of statuses and reports and check what a stop or a pause does to it.
 */
#include "FindWhat/ovFindDuplicate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <wx/thread.h>

#include "FindWhat/RemoteCopyOrigin.h"
#include "tests/FindWhat/FakeFindBroker.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithoutFileRights.h"
#include "util/ovUtil.h"

namespace {

using olvex::test::DuplicateReport;
using olvex::test::FakeFindBroker;
using olvex::test::ReadFile;
using olvex::test::TempDir;
using Groups = std::set<std::set<std::string>>;

// The options as a fresh setup panel gives them: names compared, empty and
// hidden files left out, subfolders searched.
DuplicateCriteria DefaultCriteria(const std::vector<std::string>& paths)
{
    DuplicateCriteria criteria;
    for (const std::string& path : paths)
        criteria.Paths.Add(wxString::FromUTF8(path));
    criteria.CompareName = true;
    criteria.IgnoreZeroByte = true;
    criteria.IgnoreHidden = true;
    criteria.IgnoreHiddenFolders = true;
    criteria.SearchSubfolders = true;
    return criteria;
}

std::vector<DuplicateReport> Search(const DuplicateCriteria& criteria, FakeFindBroker& broker)
{
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates = criteria;
    ovFindDuplicate finder(&broker);
    finder.Run(request, &broker);
    return broker.Reports;
}

std::vector<DuplicateReport> Search(const DuplicateCriteria& criteria)
{
    FakeFindBroker broker;
    return Search(criteria, broker);
}

// A multiset keeps the count: a group of three files gives its label twice.
std::multiset<std::string> Labels(const std::vector<DuplicateReport>& reports)
{
    std::multiset<std::string> labels;
    for (const DuplicateReport& report : reports)
        labels.insert(report.Label.utf8_string());
    return labels;
}

// The groups the window would show: the reports gathered by label, each
// group its representative and every file reported with it.
Groups GroupsOf(const std::vector<DuplicateReport>& reports, const std::string& root)
{
    // Relies on each group having a label of its own, as names and content numbers give it.
    std::map<wxString, std::set<std::string>> byLabel;
    std::set<std::string> reported;
    for (const DuplicateReport& report : reports) {
        // Cuts off the root and the slash after it, so /t/a/x.txt under /t becomes a/x.txt. The
        // root must therefore come without a trailing slash and be the start of every reported
        // path.
        const std::string first = report.Pair.First.FullPath.utf8_string().substr(root.size() + 1);
        const std::string second = report.Pair.Second.FullPath.utf8_string().substr(root.size() + 1);
        EXPECT_NE(first, second) << "a file is never its own duplicate";
        // A file may stand as the representative in many reports but as the second of a pair only
        // once.
        EXPECT_TRUE(reported.insert(second).second) << second << " reported twice";
        byLabel[report.Label].insert(first);
        byLabel[report.Label].insert(second);
    }
    Groups groups;
    for (const auto& [label, members] : byLabel)
        groups.insert(members);
    return groups;
}

void SetModified(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The defaults match DefaultCriteria, so a case names only what differs. Designated initializers
// have to follow the order of these fields, so moving a field can break the tables below.
struct Options {
    bool name = true, size = false, content = false, dates = false;
    bool ignoreCase = false, ignoreExtension = false, modified = false;
    bool ignoreZero = true, ignoreHidden = true;
    uint64_t minSize = 0;
};

DuplicateCriteria CriteriaFor(const std::string& root, const Options& o)
{
    DuplicateCriteria c = DefaultCriteria({root});
    c.CompareName = o.name;
    c.CompareSize = o.size;
    c.CompareContent = o.content;
    c.CompareDates = o.dates;
    c.CompareModified = o.modified;
    c.IgnoreCase = o.ignoreCase;
    c.IgnoreExtensions = o.ignoreExtension;
    c.IgnoreZeroByte = o.ignoreZero;
    c.IgnoreHidden = c.IgnoreHiddenFolders = o.ignoreHidden;
    c.UseMinSize = o.minSize > 0;
    c.MinSize = o.minSize;
    return c;
}

// Each case builds its own tree and compares all labels, so an empty set means that nothing may be
// reported. A label joins its criteria with a backslash. The minimum size counts only along with
// the size criterion: two files of 4 bytes are dropped there under a minimum of 100, but still
// pair by content alone.
TEST(DuplicateFinder, CriteriaGiveTheirLabels)
{
    // Both strings are 2048 bytes long and differ only in the last one, so size alone groups them
    // and content tells them apart.
    const std::string k2(2048, 'k');
    const std::string k2b = std::string(2047, 'k') + "z";
    struct Case {
        const char* name;
        Options options;
        std::map<std::string, std::string> files;
        std::multiset<std::string> labels;
    };
    const Case cases[] = {
        {"same name", {}, {{"A/x.txt", "1"}, {"B/x.txt", "2"}}, {"<Name>x.txt"}},
        {"case differs", {}, {{"A/X.TXT", "1"}, {"B/x.txt", "1"}}, {}},
        {"case ignored, label in lower case", {.ignoreCase = true}, {{"A/X.TXT", "1"}, {"B/x.Txt", "1"}}, {"<Name>x.txt"}},
        {"extension ignored", {.ignoreExtension = true}, {{"A/a.txt", "1"}, {"B/a.doc", "2"}}, {"<Name>a"}},
        {"leading dot keeps the whole name", {.ignoreExtension = true, .ignoreHidden = false},
         {{"A/.profile", "1"}, {"B/.profile", "2"}, {"C/.other", "3"}}, {"<Name>.profile"}},
        {"name and size", {.size = true}, {{"A/x.txt", k2}, {"B/x.txt", k2b}, {"C/x.txt", "short"}},
         {"<Name>x.txt\\Size<2048 bytes>"}},
        {"size only", {.name = false, .size = true}, {{"a", k2}, {"b", k2b}, {"c", "short"}}, {"Size<2048 bytes>"}},
        {"size and content", {.name = false, .size = true, .content = true}, {{"a", k2}, {"b", k2}, {"c", k2b}},
         {"Size<2048 bytes>\\<Content> Group1"}},
        {"three identical files", {.name = false, .content = true}, {{"a", "same"}, {"b", "same"}, {"c", "same"}},
         {"<Content> Group1", "<Content> Group1"}},
        {"two empty files", {.name = false, .content = true, .ignoreZero = false}, {{"a", ""}, {"b", ""}},
         {"<Content> Group1"}},
        {"empty files left out", {.name = false, .content = true}, {{"a", ""}, {"b", ""}}, {}},
        {"below the minimum with the size criterion", {.name = false, .size = true, .minSize = 100},
         {{"a", "tiny"}, {"b", "tiny"}}, {}},
        {"minimum without the size criterion", {.name = false, .content = true, .minSize = 100},
         {{"a", "tiny"}, {"b", "tiny"}}, {"<Content> Group1"}},
        {"dates without a date kind", {.name = false, .dates = true}, {{"a", "1"}, {"b", "1"}}, {}},
        {"no criterion", {.name = false}, {{"a", "1"}, {"b", "1"}}, {}},
        {"hidden files left out", {}, {{"A/.x", "1"}, {"B/.x", "1"}}, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& [path, content] : c.files)
            dir.WriteFile(path, content);
        EXPECT_EQ(Labels(Search(CriteriaFor(dir.Path(), c.options))), c.labels) << c.name;
    }
}

// All three files have the same bytes; a and b share their time, while c is 500 seconds later. By
// dates alone the label is the date itself; with content added, c still stays out and the label
// shows just the content group.
TEST(DuplicateFinder, DateCriterionComparesAndShowsTheDates)
{
    TempDir dir;
    for (const char* name : {"a", "b", "c"})
        dir.WriteFile(name, "same");
    SetModified(dir / "a", 1700000000);
    SetModified(dir / "b", 1700000000);
    SetModified(dir / "c", 1700000500);
    // Built with the local time zone and locale, so the expected text follows the machine that
    // runs the test.
    const wxString dateText = wxDateTime(static_cast<time_t>(1700000000)).Format("%c");

    Options datesOnly{.name = false, .dates = true, .modified = true};
    EXPECT_EQ(Labels(Search(CriteriaFor(dir.Path(), datesOnly))), (std::multiset<std::string>{dateText.utf8_string()}));
    Options contentAndDates{.name = false, .content = true, .dates = true, .modified = true};
    EXPECT_EQ(Labels(Search(CriteriaFor(dir.Path(), contentAndDates))), (std::multiset<std::string>{"<Content> Group1"}));
}

// Three files of one content give two reports and two of another give one, hence three. Numbers
// are checked per content, since the second report of a group must not open a new number.
TEST(DuplicateFinder, ContentGroupsKeepTheirNumbers)
{
    TempDir dir;
    dir.WriteFile("p1", "content P");
    dir.WriteFile("p2", "content P");
    dir.WriteFile("p3", "content P");
    dir.WriteFile("q1", "content Q");
    dir.WriteFile("q2", "content Q");
    const std::vector<DuplicateReport> reports = Search(CriteriaFor(dir.Path(), {.name = false, .content = true}));
    ASSERT_EQ(reports.size(), 3u);
    std::map<std::string, std::set<std::string>> labelsByContent;
    std::set<std::string> representatives;
    for (const DuplicateReport& report : reports) {
        labelsByContent[ReadFile(report.Pair.Second.FullPath.utf8_string())].insert(report.Label.utf8_string());
        representatives.insert(report.Pair.First.FullPath.utf8_string());
    }
    EXPECT_EQ(labelsByContent["content P"].size(), 1u) << "a later duplicate of a group keeps its number";
    EXPECT_EQ(labelsByContent["content Q"].size(), 1u);
    std::set<std::string> all;
    for (const auto& [content, labels] : labelsByContent)
        all.insert(labels.begin(), labels.end());
    // Which content is met first depends on the walk, so the test asks only that numbers 1 and 2
    // were both used.
    EXPECT_EQ(all, (std::set<std::string>{"<Content> Group1", "<Content> Group2"}));
    EXPECT_EQ(representatives.size(), 2u) << "each group is reported with one representative";
}

TEST(DuplicateFinder, EqualSizedRepresentativesNeverHideADuplicate)
{
    // Many files of one size and different contents, each later repeated:
    // every repeat must find its own original among them.
    TempDir dir;
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        // The fill letter repeats every 26 files, so files 0 and 26 both consist of the letter a
        // up to the last byte, which is 0 in one and 26 in the other. A comparison that ended
        // early would pair them wrongly.
        std::string content(70000, static_cast<char>('a' + i % 26));
        content[69999] = static_cast<char>(i);  // the same first block for many of them
        dir.WriteFile("first/" + std::to_string(i), content);
        dir.WriteFile("second/" + std::to_string(i), content);
    }
    DuplicateCriteria criteria = CriteriaFor(dir.Path(), {.name = false, .content = true});
    // Replaces the root by the two folders, with first ahead of second, to have the originals met
    // before their repeats.
    criteria.Paths.clear();
    criteria.Paths.Add(wxString::FromUTF8(dir / "first"));
    criteria.Paths.Add(wxString::FromUTF8(dir / "second"));
    const std::vector<DuplicateReport> reports = Search(criteria);
    ASSERT_EQ(reports.size(), static_cast<size_t>(count));
    for (const DuplicateReport& report : reports)
        EXPECT_EQ(report.Pair.First.FullPath.AfterLast('/'), report.Pair.Second.FullPath.AfterLast('/'));
}

// Entries of plain tar archives are read; compressed archives, whose entries
// are not, are files like any other.
TEST(DuplicateFinder, TarEntriesAreComparedByReadingCompressedArchivesAsFilesAndArchivesStayUntouched)
{
    TempDir dir;
    dir.WriteFile("tree/disk.txt", "shared content");
    dir.WriteFile("tree/other.txt", "something else");
    // Three entries have the bytes of disk.txt, but only docs/inner.txt may join it: .hidden is a
    // hidden file and ../escape.txt points out of the archive. The empty entry is left out like an
    // empty file, and top.txt, stored twice under one path, counts once.
    const std::string packed = olvex::test::MakeRawTar({{"docs/inner.txt", "shared content"},
                                                        {"docs/.hidden", "shared content"},
                                                        {"empty.txt", ""},
                                                        {"../escape.txt", "shared content"},
                                                        {"top.txt", "something else"},
                                                        {"top.txt", "something else"}});
    // The same bytes are written under four names. As pack.tar they are opened and give entries;
    // under the other three they are plain files, which form a group of their own without
    // pack.tar.
    dir.WriteFile("tree/pack.tar", packed);
    for (const char* name : {"tree/pack.tar.gz", "tree/pack.tgz", "tree/pack.gz"})
        dir.WriteFile(name, packed);
    dir.WriteFile("tree/a.tar.bz2", "bz2 bytes");
    dir.WriteFile("tree/b/a.tar.bz2", "bz2 bytes");
    dir.WriteFile("tree/c.bz2", "bz2 only");
    dir.WriteFile("tree/b/c.bz2", "bz2 only");
    struct stat before {};
    ::stat((dir / "tree/pack.tar").c_str(), &before);

    const Groups groups =
        GroupsOf(Search(CriteriaFor(dir / "tree", {.name = false, .content = true})), dir / "tree");
    EXPECT_EQ(groups, (Groups{{"disk.txt", "pack.tar/docs/inner.txt"},
                              {"other.txt", "pack.tar/top.txt"},
                              {"a.tar.bz2", "b/a.tar.bz2"},
                              {"pack.tar.gz", "pack.tgz", "pack.gz"},
                              {"c.bz2", "b/c.bz2"}}));

    struct stat after {};
    ::stat((dir / "tree/pack.tar").c_str(), &after);
    EXPECT_EQ(ReadFile(dir / "tree/pack.tar"), packed);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_FALSE(std::filesystem::exists(dir / "tree/packBak.tar"));
    // This is where ../escape.txt would land if it were unpacked beside the archive.
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.txt"));
}

// An entry's full path runs on from the archive into it, so ArchivePath names the file on disk and
// InnerPath the rest; size and time come from the entry, here 3 bytes for "one".
TEST(DuplicateFinder, ArchiveEntriesCarryTheirArchiveAndInnerPath)
{
    TempDir dir;
    dir.WriteFile("pack.tar", olvex::test::MakeRawTar({{"a/x.txt", "one", '0', 1700000000}, {"b/x.txt", "two"}}));
    const std::vector<DuplicateReport> reports = Search(DefaultCriteria({dir / "pack.tar"}));
    ASSERT_EQ(reports.size(), 1u);
    const DuplicateFileEntry& first = reports[0].Pair.First;
    EXPECT_EQ(reports[0].Label, "<Name>x.txt");
    EXPECT_TRUE(first.InArchive);
    EXPECT_EQ(first.Attributes, 0x20u);
    EXPECT_EQ(first.ArchivePath(), wxString::FromUTF8(dir / "pack.tar"));
    EXPECT_EQ(first.InnerPath, "a/x.txt");
    EXPECT_EQ(first.Size, 3u);
    EXPECT_EQ(first.Modified.GetTicks(), 1700000000);

    // Without subfolders an archive given as search path offers only its
    // top-level entries.
    dir.WriteFile("flat.tar",
                  olvex::test::MakeRawTar({{"x.txt", "1"}, {"y.txt", "2"}, {"d/y.txt", "3"}, {"y/x.txt", "4"}}));
    DuplicateCriteria flat = DefaultCriteria({dir / "flat.tar"});
    EXPECT_EQ(GroupsOf(Search(flat), dir.Path()), (Groups{{"flat.tar/x.txt", "flat.tar/y/x.txt"},
                                                          {"flat.tar/y.txt", "flat.tar/d/y.txt"}}));
    flat.SearchSubfolders = false;
    EXPECT_TRUE(Search(flat).empty());
}

// Every case searches the same small tree, changed only by its adjust function, and compares
// complete groups, so a file that wrongly appears fails a case just as a missing one does.
TEST(DuplicateFinder, WalkOptionsDecideWhatIsMet)
{
    struct Case {
        const char* name;
        std::function<void(DuplicateCriteria&, const std::string&)> adjust;
        Groups groups;
    };
    // An excluded folder can be given as part of its name in either letter case, so SK leaves out
    // skip, or as a full path, as for b.
    const Case cases[] = {
        {"defaults", [](DuplicateCriteria&, const std::string&) {},
         {{"a/x.txt", "b/x.txt", "skip/x.txt", "pack.tar/x.txt"}, {"a/y.doc", "b/y.doc"}}},
        {"subfolders off skips folders and archives",
         [](DuplicateCriteria& c, const std::string& root) {
             // The root has no plain files at its top level, so the two folders are given as
             // search paths themselves.
             c.SearchSubfolders = false;
             c.Paths.clear();
             c.Paths.Add(wxString::FromUTF8(root + "/a"));
             c.Paths.Add(wxString::FromUTF8(root + "/b"));
         },
         {{"a/x.txt", "b/x.txt"}, {"a/y.doc", "b/y.doc"}}},
        {"excluded folder name", [](DuplicateCriteria& c, const std::string&) { c.ExcludeFolders.Add("SK"); },
         {{"a/x.txt", "b/x.txt", "pack.tar/x.txt"}, {"a/y.doc", "b/y.doc"}}},
        {"excluded full path",
         [](DuplicateCriteria& c, const std::string& root) { c.ExcludeFolders.Add(wxString::FromUTF8(root + "/b")); },
         {{"a/x.txt", "skip/x.txt", "pack.tar/x.txt"}}},
        {"included types", [](DuplicateCriteria& c, const std::string&) { c.IncludeTypes.Add("*.doc"); },
         {{"a/y.doc", "b/y.doc"}}},
        {"excluded types win", [](DuplicateCriteria& c, const std::string&) {
             // With both lists set, the x.txt files are reported although they do not match *.doc:
             // the included types are not applied once types are excluded.
             c.IncludeTypes.Add("*.doc");
             c.ExcludeTypes.Add("DOC");
         },
         {{"a/x.txt", "b/x.txt", "skip/x.txt", "pack.tar/x.txt"}}},
        {"overlapping search paths walk each folder once",
         [](DuplicateCriteria& c, const std::string& root) {
             // The root is now given twice and one of its folders once more, with a trailing
             // slash; GroupsOf fails if that reports a file twice or against itself.
             c.Paths.Add(wxString::FromUTF8(root + "/a/"));
             c.Paths.Add(wxString::FromUTF8(root));
         },
         {{"a/x.txt", "b/x.txt", "skip/x.txt", "pack.tar/x.txt"}, {"a/y.doc", "b/y.doc"}}},
        {"a plain file as search path", [](DuplicateCriteria& c, const std::string& root) {
             c.Paths.clear();
             c.Paths.Add(wxString::FromUTF8(root + "/a/x.txt"));
         },
         {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* path : {"a/x.txt", "b/x.txt", "skip/x.txt", "a/y.doc", "b/y.doc", ".hid/x.txt"})
            dir.WriteFile(path, "data");
        dir.WriteFile("pack.tar", olvex::test::MakeRawTar({{"x.txt", "data"}}));
        // Followed, this link would offer link-to-a/x.txt as one more x.txt, which none of the
        // expected groups has.
        std::filesystem::create_directory_symlink(dir / "a", dir / "link-to-a");
        std::filesystem::create_symlink(dir / "a/x.txt", dir / "b/link.txt");
        DuplicateCriteria criteria = DefaultCriteria({dir.Path()});
        c.adjust(criteria, dir.Path());
        EXPECT_EQ(GroupsOf(Search(criteria), dir.Path()), c.groups) << c.name;
    }
}

// The walk queries each file once; what it reports and what it leaves out
// agree with asking the file itself.
TEST(DuplicateFinder, EntriesCarryTheStatusOfTheirFiles)
{
    TempDir dir;
    for (const std::string folder : {"a", "b"}) {
        for (const char* name : {"plain.txt", "locked.txt", ".hidden.txt"})
            dir.WriteFile(folder + "/" + name, "same");
        dir.WriteFile(folder + "/empty.txt", "");
        ::chmod((dir / (folder + "/locked.txt")).c_str(), 0444);
    }
    struct Case {
        bool ignore;
        Groups groups;
    };
    // Names decide the groups here, and each folder holds one file of each kind. With both ignore
    // options off, the hidden and the empty files come in as two more groups.
    const Case cases[] = {
        {true, {{"a/plain.txt", "b/plain.txt"}, {"a/locked.txt", "b/locked.txt"}}},
        {false,
         {{"a/plain.txt", "b/plain.txt"},
          {"a/locked.txt", "b/locked.txt"},
          {"a/.hidden.txt", "b/.hidden.txt"},
          {"a/empty.txt", "b/empty.txt"}}},
    };
    for (const Case& c : cases) {
        const std::vector<DuplicateReport> reports =
            Search(CriteriaFor(dir.Path(), {.ignoreZero = c.ignore, .ignoreHidden = c.ignore}));
        EXPECT_EQ(GroupsOf(reports, dir.Path()), c.groups) << c.ignore;
        for (const DuplicateReport& report : reports) {
            for (const DuplicateFileEntry* entry : {&report.Pair.First, &report.Pair.Second}) {
                struct stat st {};
                ASSERT_EQ(::stat(entry->FullPath.fn_str(), &st), 0);
                EXPECT_EQ(entry->AttributesText, ovUtil::GetAttributesText(entry->FullPath)) << entry->FullPath;
                EXPECT_EQ(entry->Size, static_cast<uint64_t>(st.st_size));
                // The date holds milliseconds, so the nanoseconds are divided down: 5 s and
                // 250000000 ns make 5250.
                EXPECT_EQ(entry->Modified.GetValue().GetValue(), st.st_mtim.tv_sec * 1000LL + st.st_mtim.tv_nsec / 1000000);
            }
        }
    }
}

// The broker hears of a file before that file is reported. The stop comes during the fifth status;
// that file is still finished, so files two to five each give a report with the first, which makes
// four.
TEST(DuplicateFinder, StopEndsTheWalkAndKeepsTheReportsMade)
{
    TempDir dir;
    for (int i = 0; i < 20; ++i)
        dir.WriteFile("f" + std::to_string(i) + "/same.txt", "x");
    FakeFindBroker broker;
    // The callback is set before the finder exists, so it goes through this pointer, which is
    // filled in before Run.
    ovFindDuplicate* running = nullptr;
    broker.OnStatus = [&] {
        if (broker.StatusTexts.size() == 5)
            running->Stop();
    };
    SearchRequest request;
    request.Duplicates = DefaultCriteria({dir.Path()});
    ovFindDuplicate finder(&broker);
    running = &finder;
    finder.Run(request, &broker);
    EXPECT_TRUE(finder.IsStopped());
    EXPECT_EQ(broker.StatusTexts.size(), 5u) << "nothing is met after the stop";
    EXPECT_EQ(broker.Reports.size(), 4u);
}

// An unreadable file is skipped without spoiling the group: a and c still pair.
TEST(DuplicateFinder, UnreadableFileIsNeverADuplicate)
{
    // A privileged user can read a file of mode 0; giving up that right for the test is what makes
    // b unreadable.
    const olvex::test::WithoutFileRights dropped;
    TempDir dir;
    dir.WriteFile("a", "same");
    dir.WriteFile("b", "same");
    dir.WriteFile("c", "same");
    ::chmod((dir / "b").c_str(), 0);
    const std::vector<DuplicateReport> reports = Search(CriteriaFor(dir.Path(), {.name = false, .content = true}));
    ::chmod((dir / "b").c_str(), 0600);
    EXPECT_EQ(GroupsOf(reports, dir.Path()), (Groups{{"a", "c"}}));
}

}  // namespace

namespace {

// The only test here that asks to leave out trashed files: the trash folders
// are looked up once per run, with the home trash placed by XDG_DATA_HOME.
TEST(DuplicateFinder, TrashedFilesAreLeftOutOnRequest)
{
    // Trash2 begins like Trash but is another folder, so the check has to compare whole folder
    // names and not just the start of the path.
    TempDir dir;
    dir.WriteFile("tree/x.txt", "1");
    dir.WriteFile("data/Trash/files/x.txt", "2");
    dir.WriteFile("data/Trash2/x.txt", "3");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold the old value after setenv.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);

    DuplicateCriteria criteria = DefaultCriteria({dir.Path()});
    EXPECT_EQ(GroupsOf(Search(criteria), dir.Path()),
              (Groups{{"tree/x.txt", "data/Trash/files/x.txt", "data/Trash2/x.txt"}}));
    criteria.IgnoreRecycleBin = true;
    EXPECT_EQ(GroupsOf(Search(criteria), dir.Path()), (Groups{{"tree/x.txt", "data/Trash2/x.txt"}}));

    if (previous != nullptr)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

namespace {

// Local copies of remote files, in the run's folder of remote copies, show
// the URL and account their index files name; a copy whose origin cannot be
// mapped stays a local file.
TEST(DuplicateFinder, LocalCopiesOfRemoteFilesShowTheirRemoteOrigin)
{
    olvex::test::TestSettings settings;
    olvex::test::AccountFiles accounts({olvex::test::FakeAccount("7")});
    qor::NetworkManager net(olvex::test::ManagerConfig(accounts));
    ASSERT_TRUE(net.EnsureAccountsLoaded());
    const std::string ftp(RemoteCopyFolder().utf8_str());
    const auto write = [&ftp](const std::string& relative, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(ftp + relative).parent_path());
        std::ofstream(ftp + relative, std::ios::binary) << content;
    };
    // Five copies with one name make one group. Each copy lies in a folder of its own, and its
    // index file repeats that folder's name under index/.
    for (const char* copy : {"a", "b", "unknown", "unindexed", "broken"})
        write(std::string("{dups}/") + copy + "/report.txt", "same");
    // An index line is the account, a bar and the remote path. This one is shown as the address of
    // account 7 followed by /pub/a/report.txt.
    write("index/{dups}/a", "7|/pub/a/report.txt\n");
    write("index/{dups}/b", "7|/pub/b/report.txt\n");
    // No account 9 is loaded, unindexed gets no index file at all, and broken has no bar to split
    // at; each of the three must stay local.
    write("index/{dups}/unknown", "9|/pub/c/report.txt\n");
    write("index/{dups}/broken", "no bar here\n");

    FakeFindBroker broker;
    broker.NetManager = &net;
    const std::vector<DuplicateReport> reports = Search(DefaultCriteria({ftp + "{dups}"}), broker);
    std::map<std::string, DuplicateFileEntry> entries;
    for (const DuplicateReport& report : reports)
        for (const DuplicateFileEntry* entry : {&report.Pair.First, &report.Pair.Second})
            entries[entry->FullPath.BeforeLast('/').AfterLast('/').utf8_string()] = *entry;  // by copy folder
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries["a"].RemoteDisplayPath, "ftp://example.org:21/pub/a/report.txt");
    EXPECT_EQ(entries["a"].AccountId, "7");
    EXPECT_EQ(entries["a"].Remote, 1);
    EXPECT_EQ(entries["b"].RemoteDisplayPath, "ftp://example.org:21/pub/b/report.txt");
    for (const char* local : {"unknown", "unindexed", "broken"}) {
        EXPECT_EQ(entries[local].Remote, 0) << local;
        EXPECT_TRUE(entries[local].RemoteDisplayPath.empty()) << local;
        EXPECT_TRUE(entries[local].AccountId.empty()) << local;
    }
    // No TempDir of this test owns the folder of remote copies, so what was written there is
    // removed by hand.
    std::filesystem::remove_all(ftp + "{dups}");
    std::filesystem::remove_all(ftp + "index/{dups}");
}

}  // namespace

namespace {

// A tree where content decides: copies spread over folders, many files of
// one size with different contents, large files that differ only in their
// last byte, empty files, an unreadable copy and links.
struct ContentTree {
    TempDir dir;
    std::set<std::string> unreadable;

    ContentTree()
    {
        // A fixed seed gives the same sizes, bytes and folders on every run, so a failure can be
        // repeated.
        std::mt19937 random(20261214);
        const auto bytes = [&random](size_t size) {
            std::string data(size, '\0');
            for (char& c : data)
                c = static_cast<char>(random() & 0xFF);
            return data;
        };
        int n = 0;
        // Scatters files over d0 to d8; the running number keeps names unique, so equal contents
        // have to be found across folders and names.
        const auto place = [&](const std::string& data) {
            return dir.WriteFile("d" + std::to_string(random() % 9) + "/f" + std::to_string(n++), data);
        };
        for (int group = 0; group < 120; ++group) {
            const std::string data = bytes(1 + random() % 3000);
            // The counter starts anywhere from 0 to 3, which gives four copies down to one, so
            // some contents are placed without a duplicate.
            for (unsigned copy = random() % 4; copy < 4; ++copy)
                place(data);
        }
        for (int i = 0; i < 150; ++i)
            place(bytes(512));  // one size, nearly all different
        const std::string large = bytes(3 * 65536 + 7);
        for (int i = 0; i < 8; ++i) {
            std::string data = large;
            // The last byte is 0, 1 or 2, so the eight files fall into groups of three, three and
            // two that only a full read can tell apart.
            data.back() = static_cast<char>(i % 3);
            place(data);
        }
        for (int i = 0; i < 3; ++i)
            place("");
        // One of three equal files is made unreadable, so the other two have to find each other
        // without it.
        const std::string locked = bytes(700);
        place(locked);
        unreadable.insert(place(locked));
        place(locked);
        ::chmod(unreadable.begin()->c_str(), 0);
        std::filesystem::create_symlink(dir / "d1", dir / "link-to-folder");
        std::filesystem::create_symlink(*unreadable.begin(), dir / "d2/link-to-file");
    }
    // Runs before the dir member is destroyed, so the mode is restored while the file still
    // exists. It relies on unreadable holding a path.
    ~ContentTree() { ::chmod(unreadable.begin()->c_str(), 0600); }
};

// Every status and report as one sequence, in the order the broker got them.
struct EventLog {
    FakeFindBroker broker;
    std::vector<std::string> events;
    std::vector<std::string> statuses;

    // The callbacks keep a pointer to this object, so an EventLog has to stay where it was made
    // and must not be copied or moved.
    EventLog()
    {
        broker.OnStatus = [this] {
            // The broker has already stored the text when it calls back, so the last one is the
            // file just met.
            statuses.push_back(broker.StatusTexts.back().utf8_string());
            events.push_back("status " + statuses.back());
        };
        broker.OnReport = [this](const wxString& label, DuplicateFilePair& pair) {
            events.push_back("report " + label.utf8_string() + " " + pair.First.FullPath.utf8_string() + " " +
                             pair.Second.FullPath.utf8_string());
        };
    }
};

// What a search by content must report, worked out from the files met, in
// the order met: each readable file with the earliest readable one of the
// same bytes, groups numbered as they are first reported.
std::vector<std::string> ExpectedEvents(const std::vector<std::string>& met, const std::set<std::string>& unreadable)
{
    std::vector<std::string> events;
    std::map<std::string, std::string> firstWithContent;
    std::map<std::string, int> groupOf;
    for (const std::string& path : met) {
        events.push_back("status " + path);
        // An unreadable file still has its status but can neither be reported nor represent a
        // group.
        if (unreadable.count(path) != 0)
            continue;
        // Emplace leaves an existing entry alone, so first points to the earliest readable file
        // with these bytes, whether or not it was just added.
        const auto [first, isNew] = firstWithContent.emplace(ReadFile(path), path);
        if (isNew)
            continue;
        // A group gets its number with its first report, not when its first file is met. The size
        // is read before the insertion, so the first group is 1; for a known group the stored
        // number comes back.
        const int group = groupOf.emplace(first->second, static_cast<int>(groupOf.size()) + 1).first->second;
        events.push_back("report <Content> Group" + std::to_string(group) + " " + first->second + " " + path);
    }
    return events;
}

// The expected events start from the statuses actually received, because the order in which a
// folder lists its files is not fixed; the set of files is checked on its own against the disk.
TEST(DuplicateFinder, ContentSearchReportsInTheOrderOfTheWalk)
{
    const olvex::test::WithoutFileRights dropped;
    const ContentTree tree;
    const DuplicateCriteria criteria = CriteriaFor(tree.dir.Path(), {.name = false, .content = true, .ignoreZero = false});
    EventLog log;
    Search(criteria, log.broker);

    // The iterator does not enter linked folders by default, and links to files are filtered out,
    // which leaves what the walk should meet.
    std::set<std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(tree.dir.Path()))
        if (item.is_regular_file() && !item.is_symlink())
            files.insert(item.path().string());
    EXPECT_EQ(std::set<std::string>(log.statuses.begin(), log.statuses.end()), files) << "links are never followed";
    EXPECT_EQ(log.statuses.size(), files.size());
    EXPECT_EQ(log.events, ExpectedEvents(log.statuses, tree.unreadable));
    // What remains after the statuses are the reports; the bound makes sure the tree gave enough
    // of them for the comparison to mean something.
    EXPECT_GT(log.events.size() - log.statuses.size(), 200u);

    // A stop in the middle ends the search there: what went out before it is
    // what the whole search sent up to that file.
    for (const size_t stopAt : {size_t{1}, size_t{150}, files.size() - 1}) {
        EventLog stopped;
        ovFindDuplicate finder(&stopped.broker);
        // The old callback is copied into previous before the new one replaces it, and it runs
        // first so that statuses counts the current file.
        stopped.broker.OnStatus = [&, previous = stopped.broker.OnStatus] {
            previous();
            if (stopped.statuses.size() == stopAt)
                finder.Stop();
        };
        SearchRequest request;
        request.Duplicates = criteria;
        finder.Run(request, &stopped.broker);
        // The stop falls in the status of file number stopAt, whose own report may still follow,
        // so the next file's status marks the end. With 1 a single status is left, as a first file
        // has nothing to match. The highest value is one below the file count so that a next file
        // exists.
        const auto next = std::find(log.events.begin(), log.events.end(), "status " + log.statuses.at(stopAt));
        EXPECT_EQ(stopped.events, std::vector<std::string>(log.events.begin(), next)) << stopAt;
    }
}

// Runs a search on a toolkit thread, the kind of thread a pause acts on.
class SearchThread : public wxThread {
public:
    // Joinable, so the test can wait for the end. The finder and broker are only referenced and
    // have to outlive the thread.
    SearchThread(ovFindDuplicate& finder, const DuplicateCriteria& criteria, FakeFindBroker& broker)
        : wxThread(wxTHREAD_JOINABLE), m_finder(finder), m_broker(broker)
    {
        m_request.Duplicates = criteria;
    }
    std::atomic<bool> finished{false};

private:
    ExitCode Entry() override
    {
        m_finder.Run(m_request, &m_broker);
        finished = true;
        return nullptr;
    }
    ovFindDuplicate& m_finder;
    FakeFindBroker& m_broker;
    SearchRequest m_request;
};

TEST(DuplicateFinder, APausedSearchRestsUntilResumed)
{
    using namespace std::chrono_literals;
    const ContentTree tree;
    // By content the hashing threads rest too; by name the walk alone.
    for (const Options& options : {Options{.name = false, .content = true}, Options{}}) {
        const DuplicateCriteria criteria = CriteriaFor(tree.dir.Path(), options);
        // The expectation is an undisturbed search of the same tree, so it does not matter here
        // whether the locked file can be read, only that both searches are treated alike.
        EventLog whole;
        Search(criteria, whole.broker);

        EventLog paused;
        ovFindDuplicate finder(&paused.broker);
        // Two flags hold the search at its 50th status until the pause was asked for; otherwise a
        // quick search could end before Pause is called.
        std::atomic<bool> reached{false}, pauseAsked{false};
        paused.broker.OnStatus = [&, previous = paused.broker.OnStatus] {
            previous();
            if (paused.statuses.size() == 50) {
                reached = true;
                while (!pauseAsked)
                    std::this_thread::sleep_for(1ms);
            }
        };
        SearchThread thread(finder, criteria, paused.broker);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        while (!reached)
            std::this_thread::sleep_for(1ms);
        // Pause only marks the thread; it rests when the search next checks for that, which is why
        // the callback may return only afterwards.
        ASSERT_EQ(thread.Pause(), wxTHREAD_NO_ERROR);
        pauseAsked = true;
        // Gives a search that ignored the pause time to finish and be caught by the next check.
        std::this_thread::sleep_for(500ms);
        EXPECT_FALSE(thread.finished) << "a paused search rests";
        thread.Resume();
        // Once the thread is joined, its events can be read here without a lock.
        thread.Wait();
        EXPECT_TRUE(thread.finished);
        EXPECT_EQ(paused.events, whole.events) << "a pause changes nothing of what is reported";
    }
}

}  // namespace
