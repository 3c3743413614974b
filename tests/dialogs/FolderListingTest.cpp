/*
 * Runs the folder listing functions on real temporary directories and checks the rows, texts and
 * sort modes they return. Two of the three fixture tests order names handed to them, and the third
 * reads the names from disk through ListFolderNames. Names and Sorted turn results into plain
 * string vectors, so whole lists can be compared at once. File times are set through SetModified,
 * so date order does not depend on how quickly the files were written.
 */
#include "dialogs/explorer/FolderListing.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <utime.h>

#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

// Keeps the order of the entries, because that order is what the sort tests compare.
std::vector<std::string> Names(const std::vector<FileListEntry>& entries)
{
    std::vector<std::string> names;
    for (const FileListEntry& entry : entries)
        names.push_back(entry.name.ToStdString());
    return names;
}

// Takes the array by value, so sorting leaves the caller's list as it was.
std::vector<std::string> Sorted(wxArrayString names)
{
    names.Sort();
    std::vector<std::string> out;
    for (const wxString& name : names)
        out.push_back(name.ToStdString());
    return out;
}

// Works in whole seconds and sets the access time along with the modification time. A failed
// assertion leaves this helper but not the test that called it.
void SetModified(const std::string& path, time_t when)
{
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// Folders "beta", "Alpha", "gamma" and files of known sizes and times; the
// two files of 5 bytes tie on size.
class SortFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"beta", "Alpha", "gamma"})
            std::filesystem::create_directory(dir / folder);
        // By date the files run C.log, a.txt, b.txt, d. By size they run d (0), the tied b.txt and
        // a.txt (5 each), then C.log (100).
        SetModified(dir.WriteFile("b.txt", std::string(5, 'x')), 3000);
        SetModified(dir.WriteFile("C.log", std::string(100, 'x')), 1000);
        SetModified(dir.WriteFile("a.txt", std::string(5, 'x')), 2000);
        SetModified(dir.WriteFile("d", ""), 4000);
    }

    TempDir dir;
};

TEST_F(SortFixture, EachModeOrdersFilesAndKeepsFoldersFirst)
{
    // A fixed enumeration order, so that ties show the sort is stable.
    const wxArrayString names = wxSplit("..,.,gamma,b.txt,beta,C.log,a.txt,Alpha,d", ',');
    struct Case {
        FileListSortMode mode;
        std::vector<std::string> expected;
    };
    // The "." row is dropped and ".." stays on top even when descending. Names compare without
    // regard to case, so C.log falls between b.txt and d. By size the folders keep the order they
    // came in, and the tie keeps b.txt before a.txt in both directions, so descending is not
    // simply ascending reversed.
    const Case cases[] = {
        {NameAscending, {"..", "Alpha", "beta", "gamma", "a.txt", "b.txt", "C.log", "d"}},
        {NameDescending, {"..", "gamma", "beta", "Alpha", "d", "C.log", "b.txt", "a.txt"}},
        {DateAscending, {"..", "gamma", "beta", "Alpha", "C.log", "a.txt", "b.txt", "d"}},
        {DateDescending, {"..", "gamma", "beta", "Alpha", "d", "b.txt", "a.txt", "C.log"}},
        {SizeAscending, {"..", "gamma", "beta", "Alpha", "d", "b.txt", "a.txt", "C.log"}},
        {SizeDescending, {"..", "gamma", "beta", "Alpha", "C.log", "b.txt", "a.txt", "d"}},
    };
    // The folders share one time, so by date they keep their order too.
    for (const char* folder : {"beta", "Alpha", "gamma"})
        SetModified(dir / folder, 500);
    for (const Case& c : cases)
        EXPECT_EQ(Names(OrderEntries(names, dir.WxPath(), c.mode)), c.expected) << c.mode;
}

TEST_F(SortFixture, EntriesCarryTypeSizeAndTime)
{
    // "vanished" does not exist on disk. It still gets a row among the files, but without a time,
    // and its size reads "Not available".
    const std::vector<FileListEntry> entries = OrderEntries(wxSplit("C.log,beta,vanished", ','), dir.WxPath(),
                                                            NameAscending);
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"beta", "C.log", "vanished"}));
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_FALSE(entries[0].hasSize);
    EXPECT_EQ(entries[1].size, 100u);
    // The file time of 1000 seconds is carried in milliseconds.
    EXPECT_EQ(entries[1].modifiedMs, 1000000);
    EXPECT_FALSE(entries[2].hasModified);
    EXPECT_EQ(FileSizeText(entries[2]), "Not available");
}

TEST_F(SortFixture, MasksFilterFilesOnlyAndListEachFileOnce)
{
    // A hidden file and a hidden folder, which should show up in just the one case that asks for
    // hidden entries.
    dir.WriteFile(".hidden.txt", "");
    std::filesystem::create_directory(dir / ".cache");
    struct Case {
        const char* filter;
        bool showHidden;
        std::vector<std::string> expected;
    };
    // Folders pass whatever the mask is, and "." and ".." are listed even with hidden entries off.
    // "*.*" and an empty filter both match "d", which has no dot.
    const Case cases[] = {
        {"*.txt;*.log", false, {"..", ".", "Alpha", "C.log", "a.txt", "b.txt", "beta", "gamma"}},
        // a.txt matches both masks and is still listed once.
        {"*.txt;a*", false, {"..", ".", "Alpha", "a.txt", "b.txt", "beta", "gamma"}},
        {"*", false, {"..", ".", "Alpha", "C.log", "a.txt", "b.txt", "beta", "d", "gamma"}},
        {"*.*", false, {"..", ".", "Alpha", "C.log", "a.txt", "b.txt", "beta", "d", "gamma"}},
        {"", false, {"..", ".", "Alpha", "C.log", "a.txt", "b.txt", "beta", "d", "gamma"}},
        {"*.txt", true, {"..", ".", ".cache", ".hidden.txt", "Alpha", "a.txt", "b.txt", "beta", "gamma"}},
    };
    for (const Case& c : cases) {
        wxArrayString names;
        ASSERT_TRUE(ListFolderNames(dir.WxPath(), c.filter, c.showHidden, names)) << c.filter;
        // A directory is read in no promised order, so both sides are sorted before comparing. The
        // copy is needed because the table is const.
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Sorted(names), expected) << c.filter << " hidden " << c.showHidden;
    }
}

TEST(FolderListing, AFolderThatCannotBeOpenedListsNothing)
{
    TempDir dir;
    const std::string file = dir.WriteFile("plain", "x");
    // An empty path, a missing folder and a regular file must all fail and leave the list empty.
    for (const std::string& path : {std::string(), dir / "missing", file}) {
        wxArrayString names;
        EXPECT_FALSE(ListFolderNames(wxString::FromUTF8(path), "", false, names)) << path;
        EXPECT_TRUE(names.empty());
    }
}

TEST(FolderListing, SizeTexts)
{
    // The unit changes exactly at 1024, and larger sizes get one decimal: 1536 / 1024 gives "1.5
    // KB".
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"}, {1023, "1023 bytes"}, {1024, "1.0 KB"}, {1536, "1.5 KB"}, {5u << 20, "5.0 MB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FileSizeText(size), text) << size;
}

TEST(FolderListing, TimeTextUsesTheTwelveHourClockOfTheCLocale)
{
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. After that, the
    // pointer serves just to tell whether TZ was set.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 2021-03-04 15:05:06 and 00:00:07 UTC.
    EXPECT_EQ(ModifiedTimeText(1614870306000LL), "04/03/2021 03:05:06 PM");
    // The hour after midnight reads as 12 AM, not 00. The day comes before the month.
    EXPECT_EQ(ModifiedTimeText(1614816007000LL), "04/03/2021 12:00:07 AM");
    TempDir dir;
    const std::string file = dir.WriteFile("f", "");
    SetModified(file, 1614870306);
    // A preset text shows that a failed call leaves its output alone.
    wxString text = "unchanged";
    EXPECT_FALSE(GetModifiedTimeText(wxString::FromUTF8(dir / "missing"), text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(GetModifiedTimeText(wxString::FromUTF8(file), text));
    EXPECT_EQ(text, "04/03/2021 03:05:06 PM");
    // An unset TZ has to be unset again, since an empty value does not mean the same thing.
    if (previous != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(FolderListing, ColumnClicksToggleTheDirection)
{
    struct Case {
        FileListSortMode from;
        int column;
        bool sorts;
        FileListSortMode to;
    };
    // A click on the column already sorted by flips the direction, and another sortable column
    // starts ascending, so SizeDescending with column 0 gives NameAscending. Columns 2, 4 and -1
    // report false and keep the mode.
    const Case cases[] = {
        {NameAscending, 0, true, NameDescending}, {NameDescending, 0, true, NameAscending},
        {NameAscending, 1, true, DateAscending},  {DateAscending, 1, true, DateDescending},
        {NameAscending, 3, true, SizeAscending},  {SizeAscending, 3, true, SizeDescending},
        {SizeDescending, 0, true, NameAscending}, {NameAscending, 2, false, NameAscending},
        {NameAscending, 4, false, NameAscending}, {NameAscending, -1, false, NameAscending},
    };
    for (const Case& c : cases) {
        FileListSortMode mode = c.from;
        EXPECT_EQ(SortModeAfterColumnClick(mode, c.column), c.sorts) << c.from << " " << c.column;
        EXPECT_EQ(mode, c.to) << c.from << " " << c.column;
    }
}

TEST(FolderListing, OnlyAnExactDotDotComponentIsTheParentRow)
{
    // The parent of the root is the root itself. Names that merely begin or end with two dots come
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/..", "/home"},
        {"/home/..", "/"},
        {"/..", "/"},
        {"/data/..data", "/data/..data"},
        {"/data/x..", "/data/x.."},
        {"/data/..data/file", "/data/..data/file"},
    };
    for (const auto& [path, resolved] : cases) {
        // Resolving changes the text of a parent row and of nothing else in the table, so the
        // expected answer follows from comparing the two columns.
        EXPECT_EQ(IsParentEntryPath(path), std::string(path) != resolved) << path;
        EXPECT_EQ(ResolveParentEntryPath(path), resolved) << path;
    }
}

}  // namespace
