/*
 * Checks the text that a result row shows in each column, by filling an OutputRow by hand and
 * comparing what FormatResultCell returns. FileRow supplies a plain local file, and the tests
 * change a few fields of it to reach the summary, remote and missing-value cases. Dates depend on
 * the process's time zone, so those checks run inside a TimeZone scope and take their expected
 * text from LocalC, which reads the same zone.
 */
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "views/FormatResultCell.h"

namespace {

OutputRow FileRow()
{
    OutputRow row;
    row.item.SetName("file.txt");
    row.item.SetFullPath("/data/dir/file.txt");
    row.item.Size = 1536;
    row.item.MatchCount = 7;
    row.item.Attributes = 0x3;
    return row;
}

// With this flag set the occurrence count is shown; the other columns are checked under the same
// options.
const ResultCellOptions kShow{true};

TEST(FormatResultCell, SizesNamesPathsAttributes)
{
    struct Case {
        std::uint64_t size;
        const char* text;
    };
    // Units step at 1024: 1023 stays in bytes, while 1536 / 1024 gives 1.5 KB. The largest 64-bit
    // value is shown as a dash and not as a size.
    for (const Case& c : {Case{0, "0 B"}, Case{1023, "1023 B"}, Case{1536, "1.5 KB"}, Case{UINT64_MAX, "-"}}) {
        OutputRow row = FileRow();
        row.item.Size = c.size;
        EXPECT_EQ(FormatResultCell(row, RC_SIZE, kShow), c.text) << c.size;
    }
    const OutputRow row = FileRow();
    EXPECT_EQ(FormatResultCell(row, RC_NAME, kShow), "file.txt");
    EXPECT_EQ(FormatResultCell(row, RC_PATH, kShow), "/data/dir/");
    EXPECT_EQ(FormatResultCell(row, RC_ICON, kShow), "");
    // Six fixed places in the order ACEHRS, with a blank for a bit that is not set. 0x3 sets 0x2
    // and 0x1, which fill the fourth and fifth places.
    EXPECT_EQ(FormatResultCell(row, RC_ATTRIBUTES, kShow), "   HR ");
    EXPECT_EQ(FormatAttributes(0x20 | 0x800 | 0x4000 | 0x2 | 0x1 | 0x4), "ACEHRS");
    OutputRow plain = FileRow();
    plain.item.Attributes = 0x10;  // a folder bit alone shows none of the six
    EXPECT_EQ(FormatResultCell(plain, RC_ATTRIBUTES, kShow), "-");
}

// A name whose bytes are not all UTF-8 is shown with a replacement mark for
// each such byte; the row keeps the path that reaches the file.
TEST(FormatResultCell, BytesThatAreNotUtf8AreShownAsReplacementMarks)
{
    OutputRow row = FileRow();
    // Both odd characters are 0x100000 plus a byte, here 0xFF and 0xE9, the private-use form in
    // which the path carries bytes that did not decode.
    const wxString path(wxString("/data/d") + wxUniChar(0x1000FF) + "/caf" + wxUniChar(0x1000E9) + ".txt");
    row.item.SetFullPath(path);
    EXPECT_EQ(FormatResultCell(row, RC_NAME, kShow), wxString::FromUTF8("caf\uFFFD.txt"));
    EXPECT_EQ(FormatResultCell(row, RC_PATH, kShow), wxString::FromUTF8("/data/d\uFFFD/"));
    EXPECT_EQ(row.item.GetFullPath(), path);
}

// The first call shows the count; the other three change one argument each, and each change alone
// is enough to leave the cell empty.
TEST(FormatResultCell, OccurrencesOnlyAfterAContentSearchForText)
{
    const OutputRow row = FileRow();
    EXPECT_EQ(FormatResultCell(row, RC_OCCURRENCES, ResultCellOptions::From(0, "needle", false)), "7");
    EXPECT_EQ(FormatResultCell(row, RC_OCCURRENCES, ResultCellOptions::From(1, "needle", false)), "");
    EXPECT_EQ(FormatResultCell(row, RC_OCCURRENCES, ResultCellOptions::From(0, "", false)), "");
    EXPECT_EQ(FormatResultCell(row, RC_OCCURRENCES, ResultCellOptions::From(0, "needle", true)), "");
    OutputRow big = FileRow();
    // Above 4294967295, so a count cut to 32 bits would show another number.
    big.item.MatchCount = 5'000'000'000ULL;
    EXPECT_EQ(FormatResultCell(big, RC_OCCURRENCES, kShow), "5000000000");
}

TEST(FormatResultCell, SummaryAndRemoteRows)
{
    OutputRow summary = FileRow();
    // The summary keeps the size, path and attributes from FileRow, so the empty cells come from
    // the flag and not from missing data.
    summary.item.Summary = 1;
    summary.item.SetName("Summary");
    EXPECT_EQ(FormatResultCell(summary, RC_NAME, kShow), "Summary");
    for (int column : {RC_OCCURRENCES, RC_PATH, RC_SIZE, RC_MODIFIED, RC_ATTRIBUTES})
        EXPECT_EQ(FormatResultCell(summary, column, kShow), "") << column;

    OutputRow folder = FileRow();
    folder.item.Kind = IK_REMOTE_FOLDER;
    folder.item.SetName("pub");
    // Remote rows show this path as it stands, ending in a slash. The local full path from FileRow
    // is still set and must not be used.
    folder.item.SetRemotePath("ftp://example.org/pub/");
    EXPECT_EQ(FormatResultCell(folder, RC_NAME, kShow), "pub");
    EXPECT_EQ(FormatResultCell(folder, RC_PATH, kShow), "ftp://example.org/pub/");
    OutputRow file = FileRow();
    file.item.Kind = IK_REMOTE_FILE;
    file.item.SetRemotePath("ftp://example.org/dir/");
    EXPECT_EQ(FormatResultCell(file, RC_NAME, kShow), "file.txt");
    EXPECT_EQ(FormatResultCell(file, RC_PATH, kShow), "ftp://example.org/dir/");
}

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // The value is copied at once, because the pointer from getenv may not survive the setenv
        // that follows.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        // m_old stays empty when TZ was not set, and then the variable is removed again. Either
        // way tzset must follow, or the C library keeps using the test's zone.
        if (m_old.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", m_old.c_str(), 1);
        ::tzset();
    }

private:
    std::string m_old;
};

// The date in the locale's own format, in the zone set at the moment of the call, so it must be
// called while the TimeZone object lives.
wxString LocalC(std::time_t seconds)
{
    std::tm tm{};
    localtime_r(&seconds, &tm);
    char text[128];
    std::strftime(text, sizeof text, "%c", &tm);
    return text;
}

TEST(FormatResultCell, EachDateColumnShowsItsOwnDate)
{
    // In seconds, as LocalC takes it; the item's fields hold milliseconds, hence the factor of
    // 1000.
    const std::time_t later = 1'600'000'000;
    {
        const TimeZone zone("EST5");  // the zero time is 31 December 1969, 19:00
        OutputRow row = FileRow();
        // Five hours behind UTC, zero falls in 1969 and is shown as a dash, the same as
        // kInvalidTime. The three columns get different values so that a mixed-up column would be
        // noticed.
        row.item.Created = 0;
        row.item.Modified = later * 1000;
        row.item.Accessed = kInvalidTime;
        EXPECT_EQ(FormatResultCell(row, RC_CREATED, kShow), "-");
        EXPECT_EQ(FormatResultCell(row, RC_MODIFIED, kShow), LocalC(later));
        EXPECT_EQ(FormatResultCell(row, RC_ACCESSED, kShow), "-");
        row.item.Created = 86'400'000;  // 1 January 1970, 19:00
        EXPECT_EQ(FormatResultCell(row, RC_CREATED, kShow), LocalC(86'400));
    }
    {
        const TimeZone zone("UTC0");  // here the zero time is 1 January 1970
        OutputRow row = FileRow();
        // The same zero is a real date in this zone, so the dash depends on the local year and not
        // on the value being zero.
        row.item.Created = 0;
        row.item.Modified = kInvalidTime;
        EXPECT_EQ(FormatResultCell(row, RC_CREATED, kShow), LocalC(0));
        EXPECT_EQ(FormatResultCell(row, RC_MODIFIED, kShow), "-");
    }
}

}  // namespace
