#include "FindWhat/PerFileSearch.h"

#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FindWhat/FileScanOutcome.h"
#include "FindWhat/ovFind.h"
#include "tests/FindWhat/PerFileSearchSetup.h"
#include "tests/FindWhat/Utf16Fixture.h"
#include "tests/docconv/WordDocumentWriter.h"
#include "tests/support/RunningOlvexMark.h"
#include "tests/support/TempDir.h"

using olvex::test::ReadFile;
using olvex::test::TempDir;
using olvex::test::Utf16Le;
using olvex::test::WordDocumentOf;

namespace {

// Documents go through the real extractor, which runs only beside a running
// Olvex.
class PerFileSearchTest : public ::testing::Test, public olvex::test::PerFileSearchSetup {
protected:
    olvex::test::RunningOlvexMark olvex;
};

TEST_F(PerFileSearchTest, MatchingLinesOfEachEncodingAreReported)
{
    params.SetFindText("needle");
    const std::string plain = docs.WriteFile("plain.txt", "hay\na needle\n");
    const std::string wide = docs.WriteFile("wide.txt", Utf16Le("hay\r\nNEEDLE!\r\n"));
    const std::string latin = docs.WriteFile("latin.txt", "caf\xE9 needle\n");
    for (const std::string& path : {plain, wide, latin, plain})
        EXPECT_TRUE(Search(path));
    const std::vector<std::string> expected{
        "2001|" + plain + "|-1|" + plain, "2009|" + plain + "|2|2: a needle", "2121|" + plain + "|-1|1",
        "2001|" + wide + "|-1|" + wide,   "2009|" + wide + "|2|2: NEEDLE!",   "2121|" + wide + "|-1|1",
        "2001|" + latin + "|-1|" + latin, "2009|" + latin + "|1|1: caf\xC3\xA9 needle", "2121|" + latin + "|-1|1",
        "2001|" + plain + "|-1|" + plain, "2009|" + plain + "|2|2: a needle", "2121|" + plain + "|-1|1",
    };
    EXPECT_EQ(sink.lines, expected);
    EXPECT_EQ(params.FilesFound, 4);
    EXPECT_EQ(params.HitsFound, 4);
    // The UTF-16 file was read as such, and the flag did not stay set.
    EXPECT_EQ(params.Options & FindOption::Unicode, 0u);
    EXPECT_EQ(reporter.pulses, 4);
    EXPECT_EQ(reporter.statuses.back(), std::make_pair(std::int64_t{0x4000}, wxString::FromUTF8(plain)));
}

TEST_F(PerFileSearchTest, AnEmptyFindTextListsEveryAcceptedFile)
{
    const std::string a = docs.WriteFile("a.txt", "x");
    const std::string doc = docs.WriteFile("Notes.DOCX", WordDocumentOf(u"inside\r"));
    const std::string big = docs.WriteFile("big.txt", std::string(5000, 'x'));
    ovFWFilters::Settings settings;
    settings.sizeFilter = true;
    settings.maxSize = true;
    settings.maxSizeValue = "4";
    settings.maxSizeUnit = "KB";
    filters.Load(settings);
    for (const std::string& path : {a, doc, big})
        EXPECT_TRUE(Search(path));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + a + "|-1|" + a, "2001|" + doc + "|-1|" + doc}));
    EXPECT_EQ(params.HitsFound, 2);
    // The document was still extracted first, and its text file removed.
    EXPECT_EQ(reporter.statuses.front().first, 0x4000);
    EXPECT_FALSE(wxFileExists(temp.WxPath() + "/Notes.DOCX.txt"));
}

TEST_F(PerFileSearchTest, DocumentsAreSearchedThroughTheirTextUnderTheirOwnPath)
{
    params.SetFindText("needle");
    const std::string doc = docs.WriteFile("report.doc", WordDocumentOf(u"first\ra needle\r"));
    EXPECT_TRUE(Search(doc));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + doc + "|-1|" + doc, "2009|" + doc + "|-1|a needle",
                                                    "2121|" + doc + "|-1|1"}));
    EXPECT_FALSE(wxFileExists(temp.WxPath() + "/report.doc.txt"));

    // Files without a match are listed under their own path.
    sink.lines.clear();
    params.Options |= FindOption::ListNonMatchingFiles;
    const std::string other = docs.WriteFile("other.doc", WordDocumentOf(u"nothing\r"));
    EXPECT_TRUE(Search(other));
    EXPECT_TRUE(Search(doc));
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].substr(0, 5 + other.size()), "2001|" + other);
}

TEST_F(PerFileSearchTest, EachDocumentIsSearchedInItsOwnTextOnlyAfterASuccessfulExtraction)
{
    params.SetFindText("needle");
    // A text file of the same name left by someone else is never read.
    const std::string stale = temp.WriteFile("x.doc.txt", Utf16Le("stale needle\r\n"));
    const std::string failed = docs.WriteFile("one/x.doc", WordDocumentOf(u""));
    const std::string good = docs.WriteFile("two/x.doc", WordDocumentOf(u"the needle\r"));
    EXPECT_TRUE(Search(failed));
    EXPECT_TRUE(Search(good));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + good + "|-1|" + good, "2009|" + good + "|-1|the needle",
                                                    "2121|" + good + "|-1|1"}));
    EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{0x100, wxString::FromUTF8(failed)}}));
    // Only the stranger's file is left.
    EXPECT_EQ(ReadFile(stale), Utf16Le("stale needle\r\n"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

// A file with more than three zero bytes has no converter: the find text has
// no form in it, so it matches nothing in any syntax (an empty pattern would
// match every line) and counts as a file without a match. A line with fewer
// zero bytes is reported with its whole text.
TEST_F(PerFileSearchTest, ZeroBytesGiveTheSameResultInEverySyntax)
{
    const std::string binary = docs.WriteFile("a.dat", std::string("one\0\0\0\0 line\ntwo\n", 18));
    const std::string text = docs.WriteFile("b.txt", std::string("ab\0\0cd two\nnone\n", 17));
    const struct {
        std::uint64_t options;
        int type;
    } syntaxes[] = {{0, 0}, {FindOption::RegularExpression, 0}, {FindOption::RegularExpression, 1},
                    {FindOption::RegularExpression, 2}};
    for (const auto& syntax : syntaxes) {
        for (const char* findText : {"ZZZ", "two"}) {
            const std::string label = findText + std::to_string(syntax.options) + std::to_string(syntax.type);
            sink.lines.clear();
            params.Options = FindOption::PerlOutputFlag | FindOption::FindAll | syntax.options;
            params.RegexType = syntax.type;
            params.SetFindText(findText);
            params.CompileLegacyPattern();
            search.SetExpressionCheckPending(false);
            EXPECT_TRUE(Search(binary));
            EXPECT_TRUE(Search(text));
            std::vector<std::string> expected;
            if (findText == std::string("two"))
                expected = {"2001|" + text + "|-1|" + text, "2009|" + text + "|1|1: ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd two",
                            "2121|" + text + "|-1|1"};
            EXPECT_EQ(sink.lines, expected) << label;

            sink.lines.clear();
            params.Options |= FindOption::ListNonMatchingFiles;
            EXPECT_TRUE(Search(binary));
            ASSERT_EQ(sink.lines.size(), 1u) << label;
            EXPECT_EQ(sink.lines[0].substr(0, 5 + binary.size()), "2001|" + binary) << label;
        }
    }
}

// A line longer than the Perl engine's largest window is searched in pieces:
// its matches and those of the lines after it are found, without a notice.
TEST_F(PerFileSearchTest, ALineLongerThanThePerlEnginesLargestWindowIsSearchedToo)
{
    params.Options |= FindOption::RegularExpression | FindOption::FindAll;
    params.SetFindText("ne+dle");
    search.SetExpressionCheckPending(true);
    const size_t largest = ovFind::kInitialWindow << ovFind::kMaxWindowGrowth;
    const std::string huge = docs.WriteFile("huge.txt", "needle " + std::string(largest, 'x') + "\nneedle 2\n");
    EXPECT_TRUE(Search(huge));
    EXPECT_FALSE(search.IsExpressionCheckPending());
    EXPECT_TRUE(reporter.Outcomes().empty());
    ASSERT_EQ(sink.lines.size(), 4u);
    EXPECT_EQ(sink.lines[1].rfind("2009|" + huge + "|1|1: needle xxx", 0), 0u);
    EXPECT_EQ(sink.lines[2], "2009|" + huge + "|2|2: needle 2");
    EXPECT_EQ(sink.lines[3], "2121|" + huge + "|-1|2");
}

// Matching too complex for the engine on a line of the first file neither
// ends the search nor drops the rest of that file: a notice names the file.
TEST_F(PerFileSearchTest, MatchingTooComplexForThePerlEngineLeavesOutOnlyThatLine)
{
    params.Options |= FindOption::RegularExpression | FindOption::FindAll;
    params.SetFindText("(a*)*(a*)*b|needle");
    search.SetExpressionCheckPending(true);
    const std::string complex = docs.WriteFile("complex.txt", std::string(2000, 'a') + "\nneedle\n");
    const std::string text = docs.WriteFile("text.txt", "a needle\n");
    EXPECT_TRUE(Search(complex));
    EXPECT_FALSE(search.IsExpressionCheckPending());
    EXPECT_TRUE(Search(text));
    EXPECT_EQ(reporter.Outcomes(),
              (std::vector<std::pair<std::int64_t, wxString>>{{0x1000, wxString::FromUTF8(complex)}}));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + complex + "|-1|" + complex,
                                                    "2009|" + complex + "|2|2: needle", "2121|" + complex + "|-1|1",
                                                    "2001|" + text + "|-1|" + text, "2009|" + text + "|1|1: a needle",
                                                    "2121|" + text + "|-1|1"}));
}

// Zero bytes in the sample of an ASCII file do not make it UTF-16, however
// short the file: its lines are found as text, as grep finds them.
TEST_F(PerFileSearchTest, StrayZeroBytesLeaveAnAsciiFileText)
{
    std::string lines;
    for (int i = 1; i <= 1000; ++i)
        lines += "line " + std::to_string(i) + " of plain text\n";
    const struct {
        std::string content;
        std::vector<size_t> zeros;
        std::string row;
    } cases[] = {
        {"needle \n", {6}, "1|1: needle"},
        {lines.substr(0, 901) + "the needle\n", {501}, "42|42: line 42 the needle"},
        {lines.substr(0, 1901) + "the needle\n", {11, 1030}, "87|87: line 87 of plain tthe needle"},
        {lines.substr(0, 2901) + "the needle\n", {3, 1000, 2001}, "131|131: line 131 of plain tthe needle"},
        {lines + "the needle\n", {3001}, "1001|1001: the needle"},
    };
    params.SetFindText("needle");
    for (const auto& c : cases) {
        std::string content = c.content;
        for (const size_t at : c.zeros)
            content[at] = '\0';
        const std::string path = docs.WriteFile("stray" + std::to_string(content.size()) + ".txt", content);
        sink.lines.clear();
        EXPECT_TRUE(Search(path));
        ASSERT_EQ(sink.lines.size(), 3u) << content.size();
        EXPECT_EQ(sink.lines[1].rfind("2009|" + path + "|" + c.row, 0), 0u) << sink.lines[1];
        EXPECT_NE(sink.lines[1].find("needle"), std::string::npos) << sink.lines[1];
    }
}

TEST_F(PerFileSearchTest, AnUnreadableFileIsReportedAndTheSearchGoesOn)
{
    params.SetFindText("needle");
    log.Start(true, 4, wxString::FromUTF8(docs / "FindWhat.log"));
    // A link whose file is gone cannot be opened, whatever the rights.
    const std::string locked = docs / "gone.txt";
    ASSERT_EQ(::symlink((docs / "missing.txt").c_str(), locked.c_str()), 0);
    EXPECT_TRUE(Search(locked));
    EXPECT_EQ(reporter.notices, (std::vector<std::pair<std::int64_t, wxString>>{{2, wxString::FromUTF8(locked)}}));
    EXPECT_TRUE(sink.lines.empty());
    const std::string text = ReadFile(docs / "FindWhat.log");
    EXPECT_NE(text.find("Search In File Call:\r\n  Target File Path:   " + locked), std::string::npos);
    EXPECT_EQ(text.find("Search Time:"), std::string::npos);
}

TEST_F(PerFileSearchTest, APerlExpressionIsCheckedOnTheFirstFileWithText)
{
    params.Options |= FindOption::RegularExpression | FindOption::FindAll;
    const std::string gone = docs / "gone.txt";
    ASSERT_EQ(::symlink((docs / "missing.txt").c_str(), gone.c_str()), 0);
    const std::string empty = docs.WriteFile("empty.txt", "");
    const std::string text = docs.WriteFile("text.txt", std::string(20000, 'a') + "\nneedle\n");
    // The check only reads: a file without write access serves.
    ASSERT_EQ(::chmod(text.c_str(), 0444), 0);
    params.SetFindText("(needle");
    search.SetExpressionCheckPending(true);
    // Neither a file that cannot be read nor an empty one settles the check.
    EXPECT_TRUE(Search(gone));
    EXPECT_TRUE(Search(empty));
    EXPECT_TRUE(search.IsExpressionCheckPending());
    EXPECT_FALSE(Search(text));
    EXPECT_EQ(reporter.notices.back(), std::make_pair(std::int64_t{0x800}, wxString()));
    EXPECT_TRUE(sink.lines.empty());
    params.SetFindText("ne+dle");
    EXPECT_TRUE(Search(text));
    EXPECT_FALSE(search.IsExpressionCheckPending());
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + text + "|-1|" + text, "2009|" + text + "|2|2: needle",
                                                    "2121|" + text + "|-1|1"}));
}

TEST_F(PerFileSearchTest, TheLogBlockOfADocumentNamesItsTextFileAndItsOwnSize)
{
    params.SetFindText("zzz");
    log.Start(true, 0, wxString::FromUTF8(docs / "FindWhat.log"));
    const std::string doc = docs.WriteFile("r.doc", WordDocumentOf(u"abc\r"));
    EXPECT_TRUE(Search(doc));
    log.End();
    const std::string text = ReadFile(docs / "FindWhat.log");
    const std::string block = "Search In File Call:\r\n  Target File Path:   " + temp.Path() +
                              "/r.doc.txt\r\n  Target File Size:   " +
                              std::to_string(std::filesystem::file_size(doc)) + " bytes\r\n  Target File Attrib: ";
    EXPECT_NE(text.find(block), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("  Search Time:        \\d+ seconds\r\n")));
}

// A document converted ahead, on a scanning thread, reports nothing until
// its turn, and then exactly what its search in turn reports: the rows, the
// notices of its conversion (but the progress it shows while it waits) and
// its log blocks, in their order; its text
// file is gone as soon as it has been scanned.
TEST_F(PerFileSearchTest, ADocumentConvertedAheadReportsAtItsTurnWhatItsSearchInTurnReports)
{
    params.SetFindText("needle");
    const std::string logPath = docs / "FindWhat.log";
    const std::string good = docs.WriteFile("good.doc", WordDocumentOf(u"first\ra needle\r"));
    const std::string empty = docs.WriteFile("empty.doc", WordDocumentOf(u""));
    const auto traces = [&] {
        log.End();
        const std::string text = std::regex_replace(ReadFile(logPath), std::regex("(Time: +)[^\r]*"), "$1T");
        std::filesystem::remove(logPath);
        log.Start(true, 0, wxString::FromUTF8(logPath));
        std::vector<std::string> all = sink.lines;
        for (const auto& [code, text] : reporter.Outcomes())
            all.push_back(std::to_string(code) + "|" + std::string(text.utf8_str()));
        all.push_back(text);
        sink.lines.clear();
        reporter = olvex::test::RecordingReporter();
        return all;
    };
    log.Start(true, 0, wxString::FromUTF8(logPath));
    for (const std::string& doc : {good, empty}) {
        const wxString path = wxString::FromUTF8(doc);
        EXPECT_TRUE(search.SearchInFile(path));
        const std::vector<std::string> inTurn = traces();

        PerFileSearch::ScanState state(params, '^');
        FileScanOutcome outcome([] { return false; }, 1 << 20);
        search.ScanAhead(path, state, outcome);
        EXPECT_TRUE(sink.lines.empty() && reporter.Outcomes().empty() && reporter.statuses.empty()) << doc;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 0) << doc;
        EXPECT_TRUE(search.CommitScanned(path, outcome));
        EXPECT_EQ(traces(), inTurn) << doc;
    }
    log.End();
}

TEST_F(PerFileSearchTest, NamedFilesFollowTheHiddenAndExtensionRules)
{
    search.IncludedExtensions().Clear();
    search.IncludedExtensions().AddMask("txt");
    search.IgnoredExtensions().AddMask("log");
    const std::string shown = docs.WriteFile("a.TXT", "x");
    const std::string hidden = docs.WriteFile(".b.txt", "x");
    const std::string other = docs.WriteFile("c.md", "x");
    EXPECT_TRUE(search.IsIncludedExtension(wxString::FromUTF8(shown)));
    EXPECT_FALSE(search.IsIncludedExtension(wxString::FromUTF8(other)));
    EXPECT_TRUE(search.IsIgnoredExtension("/x/y.LOG"));
    EXPECT_FALSE(search.IsIgnoredExtension("/x/y.txt"));

    params.Options |= FindOption::SkipHidden;
    for (const std::string& path : {shown, hidden, other})
        EXPECT_TRUE(search.SearchNamedFile(wxString::FromUTF8(path)));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"2001|" + shown + "|-1|" + shown}));
}


TEST_F(PerFileSearchTest, TheExtensionIsWhatFollowsTheLastDotOfTheName)
{
    search.IncludedExtensions().Clear();
    search.IncludedExtensions().AddMask("txt");
    params.SetFindText("x");
    const struct {
        const char* path;
        bool txt;       // its extension is "txt"
        bool document;  // searched through an extracted text
    } cases[] = {
        {"/x/a.TXT", true, false},      {"/x/a.b.txt", true, false},    {"/x/.txt", false, false},
        {"/x.txt/readme", false, false}, {"/x.txt/.hidden", false, false}, {"/x/a.txt.gz", false, false},
        {"/x/r.PDF", false, true},      {"/x/r.docx", false, true},      {"/x/.doc", false, false},
        {"/x/r.doc.txt", true, false},  {"/x/r.", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search.IsIncludedExtension(c.path), c.txt) << c.path;
        EXPECT_EQ(PerFileSearch::IsDocument(c.path), c.document) << c.path;
    }
}

}  // namespace
