/*
 * Checks which files a loaded filter set accepts by date, size and attributes, using real files in
 * a temporary directory. Each test fills a Settings, loads it into an ovFWFilters, gives a file
 * the times, length or permissions under test, and asks for the verdict through Accepts. A changed
 * Settings is loaded again before the next question. Paths that do not exist show what happens
 * when a property cannot be read.
 */
#include "FindWhat/ovFWFilters.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using olvex::test::TempDir;

namespace {

// Sets the file's access and modification times to the given local time.
void SetTimes(const std::string& path, const wxDateTime& access, const wxDateTime& modified)
{
    // Splits milliseconds since 1970 into seconds and nanoseconds: 1500 ms gives 1 s and 500000000
    // ns. Times before 1970 would give a negative remainder; the dates used here are all later.
    const auto toTimespec = [](const wxDateTime& t) {
        const wxLongLong ms = t.GetValue();
        return timespec{static_cast<time_t>((ms / 1000).GetValue()), static_cast<long>((ms % 1000).GetValue()) * 1000000};
    };
    // utimensat takes the access time first and the modification time second; swapped, the tests
    // would check the wrong one.
    const timespec times[2] = {toTimespec(access), toTimespec(modified)};
    // A failure here leaves only this helper, so the calling test still runs on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string FileOfSize(const TempDir& dir, const std::string& name, off_t size)
{
    const std::string path = dir.WriteFile(name, "");
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(::truncate(path.c_str(), size), 0);  // sparse: no disk space used
    return path;
}

bool Accepts(const ovFWFilters& filters, const std::string& path)
{
    return filters.IsAccepted(wxString::FromUTF8(path));
}

TEST(FWFiltersTest, ModificationDatesBetweenTwoDaysIncludeTheWholeLastDay)
{
    const TempDir dir;
    ovFWFilters::Settings settings;
    settings.dateFilter = true;
    // Kind 1 tests the modification time, and range kind 1 takes the span from firstDate to
    // lastDate.
    settings.dateKind = 1;
    settings.dateRangeKind = 1;
    settings.firstDate = "2024-01-01";
    settings.lastDate = "2024-01-31";
    ovFWFilters filters;
    filters.Load(settings);

    // Lies after the range, so a filter that read the access time by mistake would reject the rows
    // that should pass.
    const wxDateTime recent = wxDateTime::Now();
    // Both end days count in full: 31 January passes up to its last millisecond, and midnight of 1
    // February is already outside.
    const struct {
        wxDateTime modified;
        bool accepted;
    } cases[] = {
        {wxDateTime(31, wxDateTime::Jan, 2024, 23, 59, 59), true},
        {wxDateTime(31, wxDateTime::Jan, 2024, 23, 59, 59, 999), true},
        {wxDateTime(1, wxDateTime::Feb, 2024, 0, 0, 0), false},
        {wxDateTime(1, wxDateTime::Jan, 2024, 0, 0, 0), true},
        {wxDateTime(31, wxDateTime::Dec, 2023, 23, 59, 59), false},
    };
    const std::string path = dir.WriteFile("f.txt", "x");
    for (const auto& c : cases) {
        SetTimes(path, recent, c.modified);
        EXPECT_EQ(Accepts(filters, path), c.accepted) << c.modified.FormatISOCombined();
    }
    EXPECT_FALSE(Accepts(filters, dir / "missing.txt"));

    // The same range on the access time.
    settings.dateKind = 2;
    filters.Load(settings);
    // The two times now trade places: first only the access time is in the range, then only the
    // modification time.
    SetTimes(path, wxDateTime(15, wxDateTime::Jan, 2024, 12, 0, 0), recent);
    EXPECT_TRUE(Accepts(filters, path));
    SetTimes(path, recent, wxDateTime(15, wxDateTime::Jan, 2024, 12, 0, 0));
    EXPECT_FALSE(Accepts(filters, path));
}

TEST(FWFiltersTest, TheLastDaysCountBackFromToday)
{
    const TempDir dir;
    const wxDateTime now(15, wxDateTime::Jun, 2024, 12, 0, 0);
    const std::string path = dir.WriteFile("f.txt", "x");
    // Whole calendar days count, not spans of 24 hours: with now at noon on 15 June, 0 covers all
    // of that day, even 23:59:59, and 1 reaches back to 14 June 00:00. Tomorrow is outside.
    const struct {
        int lastDays;
        wxDateTime modified;
        bool accepted;
    } cases[] = {
        {0, wxDateTime(15, wxDateTime::Jun, 2024, 0, 0, 0), true},
        {0, wxDateTime(15, wxDateTime::Jun, 2024, 23, 59, 59), true},
        {0, wxDateTime(14, wxDateTime::Jun, 2024, 23, 59, 59), false},
        {1, wxDateTime(14, wxDateTime::Jun, 2024, 0, 0, 0), true},
        {1, wxDateTime(13, wxDateTime::Jun, 2024, 23, 59, 59), false},
        {0, wxDateTime(16, wxDateTime::Jun, 2024, 0, 0, 0), false},
    };
    for (const auto& c : cases) {
        ovFWFilters::Settings settings;
        settings.dateFilter = true;
        settings.dateKind = 1;
        settings.dateRangeKind = 0;
        settings.lastDays = c.lastDays;
        ovFWFilters filters;
        // Passing a fixed now keeps the result independent of the day the test runs.
        filters.Load(settings, now);
        SetTimes(path, now, c.modified);
        EXPECT_EQ(Accepts(filters, path), c.accepted) << c.lastDays << " " << c.modified.FormatISOCombined();
    }
}

TEST(FWFiltersTest, ADateFilterWithoutAKindOrARangeTestsNoDate)
{
    const TempDir dir;
    const std::string path = dir.WriteFile("f.txt", "x");
    // Older than every start date below, so a start date that was applied would reject the file.
    SetTimes(path, wxDateTime(1, wxDateTime::Jan, 2000), wxDateTime(1, wxDateTime::Jan, 2000));
    const struct {
        int dateKind, rangeKind;
        const char* firstDate;
    } cases[] = {{120, 1, "2024-01-01"}, {1, 120, "2024-01-01"}, {1, 1, "not a date"}};
    for (const auto& c : cases) {
        ovFWFilters::Settings settings;
        settings.dateFilter = true;
        settings.dateKind = c.dateKind;
        settings.dateRangeKind = c.rangeKind;
        settings.firstDate = c.firstDate;
        settings.lastDate = "2024-12-31x";
        ovFWFilters filters;
        filters.Load(settings);
        EXPECT_TRUE(Accepts(filters, path)) << c.dateKind << " " << c.rangeKind;
    }
}

TEST(FWFiltersTest, ACreationDateFilterSeesANewFileAsMadeToday)
{
    const TempDir dir;
    const std::string path = dir.WriteFile("f.txt", "x");
    ovFWFilters::Settings settings;
    settings.dateFilter = true;
    // Kind 0 is the creation time, which utimensat cannot set, so the only case is a file made
    // just now.
    settings.dateKind = 0;
    settings.dateRangeKind = 0;
    ovFWFilters filters;
    filters.Load(settings);
    EXPECT_TRUE(Accepts(filters, path));
}

TEST(FWFiltersTest, SizeLimitsFromNumberAndUnit)
{
    // Units step by 1024, so 1.5 MB is 1.5 * 1048576 = 1572864. Fractions of a byte are cut off,
    // text and negative numbers give 0, and a value too large for 64 bits stops at UINT64_MAX.
    const struct {
        const char* value;
        const char* unit;
        std::uint64_t bytes;
    } cases[] = {
        {"1", "KB", 1024},
        {"1.5", "MB", 1572864},
        {"5", "GB", 5368709120ULL},
        {"10", "B", 10},
        {"2.7", "", 2},
        {"abc", "KB", 0},
        {"", "KB", 0},
        {"-3", "KB", 0},
        {"1e30", "GB", UINT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ovFWFilters::SizeLimit(c.value, c.unit), c.bytes) << c.value << " " << c.unit;
}

TEST(FWFiltersTest, SizeFilterKeepsFilesWithinItsLimits)
{
    const TempDir dir;
    ovFWFilters::Settings settings;
    settings.sizeFilter = true;
    settings.minSize = true;
    settings.minSizeValue = "1";
    settings.minSizeUnit = "KB";
    settings.maxSize = true;
    settings.maxSizeValue = "5";
    settings.maxSizeUnit = "GB";
    ovFWFilters filters;
    filters.Load(settings);
    // Both limits are inclusive: 1023 bytes fail and 1024 pass, exactly 5 GB passes and one byte
    // more fails.
    EXPECT_FALSE(Accepts(filters, FileOfSize(dir, "a", 1023)));
    EXPECT_TRUE(Accepts(filters, FileOfSize(dir, "b", 1024)));
    // 4.5 GB, a size that does not fit in 32 bits. The LL keeps the product from overflowing int.
    EXPECT_TRUE(Accepts(filters, FileOfSize(dir, "c", 4608LL * 1024 * 1024)));
    EXPECT_TRUE(Accepts(filters, FileOfSize(dir, "d", 5LL * 1024 * 1024 * 1024)));
    EXPECT_FALSE(Accepts(filters, FileOfSize(dir, "e", 5LL * 1024 * 1024 * 1024 + 1)));
    // A size that cannot be read counts as the largest.
    EXPECT_FALSE(Accepts(filters, dir / "missing"));

    // Limits that are switched off test nothing; the size filter's own
    // switch turns both off.
    settings.maxSize = false;
    filters.Load(settings);
    // With only the minimum left, the unreadable size, taken as the largest, passes.
    EXPECT_TRUE(Accepts(filters, dir / "missing"));
    settings.sizeFilter = false;
    filters.Load(settings);
    // minSize is still set and 10 bytes are below 1 KB, so only the main switch lets this file
    // through.
    EXPECT_TRUE(Accepts(filters, FileOfSize(dir, "f", 10)));
}

TEST(FWFiltersTest, RequiredAttributesMustAllBeSet)
{
    const TempDir dir;
    const std::string plain = dir.WriteFile("plain", "x");
    const std::string readOnly = dir.WriteFile("ro", "x");
    const std::string hiddenReadOnly = dir.WriteFile(".hidden-ro", "x");
    // Replaces the whole mode, leaving no write permission for anyone; the leading dot of the
    // second name is what makes it hidden.
    for (const std::string& path : {readOnly, hiddenReadOnly})
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);

    // Attributes not asked for are ignored, and those asked for must hold together: a read-only
    // file with a plain name fails when hidden is required too. A missing file fails.
    const struct {
        bool readOnly, hidden;
        std::string path;
        bool accepted;
    } cases[] = {
        {false, false, plain, true},  {true, false, plain, false},         {true, false, readOnly, true},
        {true, true, readOnly, false}, {true, true, hiddenReadOnly, true}, {false, true, plain, false},
        {true, false, dir / "missing", false},
    };
    for (const auto& c : cases) {
        ovFWFilters::Settings settings;
        settings.attrFilter = true;
        settings.readOnly = c.readOnly;
        settings.hidden = c.hidden;
        ovFWFilters filters;
        filters.Load(settings);
        EXPECT_EQ(Accepts(filters, c.path), c.accepted) << c.path << " " << c.readOnly << c.hidden;
    }
}

}  // namespace
