// The content scan of Perl-syntax expressions: the file's header, lines and
// footer in each mode, and what each mode adds to the search's counters.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/ovFile.h"
#include "tests/FindWhat/RecordingLineSink.h"
#include "tests/FindWhat/RecordingReporter.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

using olvex::test::RecordingLineSink;
using olvex::test::RecordingReporter;
using olvex::test::TempDir;

namespace {

// Options shared by the scans here; a test adds one mode flag to them with |, so each difference
// in the rows or counters comes from that flag.
constexpr std::uint64_t kPerl = FindOption::PerlOutputFlag | FindOption::RegularExpression | FindOption::FindAll;
constexpr char kText[] = "alpha\nbeta gamma beta\n\nomega\n";

// What one scan returned, wrote and counted, copied out because the sink and the parameters end
// with Scan.
struct PerlScan {
    std::uint64_t matches = 0;
    std::vector<std::string> lines;
    int filesFound = 0;
    int hitsFound = 0;
    int noMatchLinesFound = 0;
};

// Scans `text` (UTF-8) written in `encoding`, shown under the path "P".
PerlScan Scan(const std::string& text, const std::string& pattern, std::uint64_t options,
              std::int32_t encoding = kEncodingUtf8, bool documentText = false, int stopAfterChecks = -1)
{
    // Declared before the file, so the directory is destroyed after it.
    const TempDir dir;
    const bool wide = encoding == kEncodingUtf16LE;
    // The byte-order mark is put in front by hand, and only for UTF-16LE.
    const std::string bytes = (wide ? "\xFF\xFE" : "") + ConvertToBytes(wxString::FromUTF8(text), encoding);
    ovFile file;
    EXPECT_TRUE(file.Open(wxString::FromUTF8(dir.WriteFile("f.txt", bytes))));
    file.SetEncoding(encoding);

    FindParams params;
    params.Options = options | (wide ? FindOption::Unicode : 0);
    params.SetFindText(wxString::FromUTF8(pattern));
    params.SetEncoding(encoding);
    // A value no scan would leave by chance: the check for 0 below shows that each scan resets the
    // counter, also one that is stopped or whose expression is refused.
    params.LinesScanned = 99;
    RecordingReporter reporter;
    reporter.stopAfterChecks = stopAfterChecks;
    RecordingLineSink sink;
    PerlScan result;
    // The encoding picks the entry point, so a test that loops over both encodings holds the two
    // scans to the same rows and counters.
    result.matches = wide ? FileScanWide(file, "P", params, documentText, reporter, sink)
                          : FileScan(file, "P", params, documentText, reporter, sink);
    EXPECT_EQ(params.LinesScanned, 0);
    result.lines = sink.lines;
    result.filesFound = params.FilesFound;
    result.hitsFound = params.HitsFound;
    result.noMatchLinesFound = params.NoMatchLinesFound;
    return result;
}

TEST(PerlContentScanTest, MatchingFilesAreFramedAndCounted)
{
    const std::vector<std::string> expected{"2001|P|-1|P", "2009|P|2|2: beta gamma beta", "2009|P|4|4: omega",
                                            "2121|P|-1|3"};
    for (const std::int32_t encoding : {kEncodingUtf8, kEncodingUtf16LE}) {
        const PerlScan scan = Scan(kText, "BETA|om.ga", kPerl, encoding);
        EXPECT_EQ(scan.lines, expected) << encoding;
        EXPECT_EQ(scan.matches, 3u);
        EXPECT_EQ(scan.filesFound, 1);
        EXPECT_EQ(scan.hitsFound, 3);
        EXPECT_EQ(scan.noMatchLinesFound, 0);
    }
    // With the case, with a document's text, and without a match.
    EXPECT_EQ(Scan(kText, "BETA|om.ga", kPerl | FindOption::MatchCase).lines,
              (std::vector<std::string>{"2001|P|-1|P", "2009|P|4|4: omega", "2121|P|-1|1"}));
    // A document's row keeps its line number in the third field, but its text lacks the "2: "
    // prefix.
    EXPECT_EQ(Scan(kText, "gamma", kPerl, kEncodingUtf8, true).lines,
              (std::vector<std::string>{"2001|P|-1|P", "2009|P|2|beta gamma beta", "2121|P|-1|1"}));
    const PerlScan none = Scan(kText, "zeta", kPerl);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.filesFound + none.hitsFound, 0);
}

TEST(PerlContentScanTest, NonMatchingLinesAreTheResultOfTheirMode)
{
    const PerlScan scan = Scan(kText, "beta|omega", kPerl | FindOption::NonMatchingLines);
    EXPECT_EQ(scan.lines, (std::vector<std::string>{"2001|P|-1|P", "2009|P|1|1: alpha", "2009|P|3|3:",
                                                    "2121|P|-1|2"}));
    EXPECT_EQ(scan.noMatchLinesFound, 2);
    EXPECT_EQ(scan.hitsFound, 0);
    // Every scanned file counts, also one whose every line matches.
    EXPECT_EQ(scan.filesFound, 1);
    // With no row to show, the header and footer are left out too.
    const PerlScan full = Scan("beta\nbeta\n", "beta", kPerl | FindOption::NonMatchingLines);
    EXPECT_TRUE(full.lines.empty());
    EXPECT_EQ(full.filesFound, 1);
    EXPECT_EQ(full.noMatchLinesFound, 0);
}

TEST(PerlContentScanTest, ListingFilesWithoutAMatchCountsOnlyThose)
{
    // In this mode the scan itself writes no rows, whether or not the file matches; only
    // filesFound tells the two cases apart.
    const PerlScan matching = Scan(kText, "beta", kPerl | FindOption::ListNonMatchingFiles);
    EXPECT_TRUE(matching.lines.empty());
    EXPECT_EQ(matching.filesFound, 0);
    const PerlScan other = Scan(kText, "zeta", kPerl | FindOption::ListNonMatchingFiles);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_EQ(other.filesFound, 1);
    EXPECT_EQ(other.hitsFound, 0);
}

TEST(PerlContentScanTest, AnExpressionTheEngineRefusesFindsNothing)
{
    // The unclosed group gives the same result as an expression without a match.
    const PerlScan scan = Scan(kText, "(beta", kPerl);
    EXPECT_TRUE(scan.lines.empty());
    EXPECT_EQ(scan.matches, 0u);
    EXPECT_EQ(scan.filesFound + scan.hitsFound, 0);
}

TEST(PerlContentScanTest, AStopEndsTheScanOfALargeFileWithinAWindow)
{
    // About 300 KB of text in UTF-8 and twice that in UTF-16, with a match on each line, so a scan
    // that ignored the stop would write over 20000 rows.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "beta line " + std::to_string(i) + "\n";
    for (const std::int32_t encoding : {kEncodingUtf8, kEncodingUtf16LE}) {
        const PerlScan scan = Scan(text, "beta", kPerl, encoding, false, 5);
        // A stopped scan returns 0 and adds nothing to the counters, although rows written before
        // the stop stay in the sink.
        EXPECT_EQ(scan.matches, 0u) << encoding;
        // More than the header alone: at least one matching line was reported before the stop.
        EXPECT_GT(scan.lines.size(), 1u);
        EXPECT_LT(scan.lines.size(), 10000u);
        EXPECT_NE(scan.lines.back().rfind("2121|", 0), 0u) << "no footer after a stop";
        EXPECT_EQ(scan.filesFound + scan.hitsFound, 0);
    }
}

}  // namespace
