#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/FindLineSink.h"
#include "tests/FindWhat/PerFileSearchSetup.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

// A file whose sample is plain ASCII is searched before its encoding is
// guessed when the find text is ASCII too; the guess is made only for the
// lines that are reported. Both ways must report the same.

namespace {

// Records every output line with its columns and offset.
class FullRecordingSink : public FindLineSink {
public:
    void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                     uint64_t value, uint32_t flags, const wxString&, bool, int, int) override
    {
        std::string spans;
        for (size_t i = 0; i < columns.size(); ++i)
            spans += (i == 0 ? "" : ",") + std::to_string(columns[i]);
        lines.push_back(wxString::Format("%x|%s|%lld|%s|%s|%lld", flags, path, static_cast<long long>(line), text,
                                         spans, static_cast<long long>(value))
                            .utf8_string());
    }

    std::vector<std::string> lines;
};

// A per-file search over every extension, with the encoding guess put off
// or not.
struct Search {
    Search(bool defer, const wxString& findText, std::uint64_t options, int regexType)
        : extractor(reporter, log, GetModuleDir(false), temp.WxPath()),
          search(params, filters, log, extractor, reporter, sink)
    {
        search.SetDeferEncodingGuess(defer);
        search.IncludedExtensions().AddMask("*");
        params.Options = FindOption::PerlOutputFlag | options;
        params.RegexType = regexType;
        params.SetFindText(findText);
    }

    // Runs over `files`; the output so far, then the counts.
    std::vector<std::string> Run(const std::vector<std::string>& files)
    {
        for (const std::string& path : files)
            EXPECT_TRUE(search.SearchInFile(wxString::FromUTF8(path)));
        std::vector<std::string> lines = sink.lines;
        lines.push_back(wxString::Format("files %d hits %d", params.FilesFound, params.HitsFound).utf8_string());
        return lines;
    }

    olvex::test::TempDir temp;
    FindParams params;
    ovFWFilters filters;
    FindWhatLog log;
    olvex::test::RecordingReporter reporter;
    FullRecordingSink sink;
    DocumentExtractor extractor;
    PerFileSearch search;
};

// Plain ASCII lines past the sample's end.
std::string AsciiLines()
{
    std::string text;
    for (int i = 0; text.size() <= kEncodingSampleSize; ++i)
        text += "line " + std::to_string(i) + (i % 97 == 0 ? " holds a needle, a Needle\n" : " of plain hay\n");
    return text;
}

class DeferredEncodingTest : public ::testing::Test {
protected:
    olvex::test::TempDir dir;
};

TEST_F(DeferredEncodingTest, ReportsWhatTheEagerGuessReports)
{
    const std::string ascii = AsciiLines();
    const std::vector<std::string> files{
        dir.WriteFile("ascii.txt", ascii),
        // Text in windows-1252 (curly quotes in 0x93/0x94) and in ISO-8859-2
        // beyond a plain ASCII sample.
        dir.WriteFile("late1252.txt", ascii + "caf\xE9 needle \x93quoted\x94\r\nna\xEFve Needle!\r\n"),
        dir.WriteFile("late8859-2.txt", ascii + "\xB1\xE6\xBF needle \xB3\xF3" "d\xBC\n"),
        // Accents inside the sample: guessed at once.
        dir.WriteFile("early1252.txt", "cr\xE8me br\xFBl\xE9" "e needle\n" + ascii),
        dir.WriteFile("nothing.txt", "hay only\n"),
    };
    struct Case {
        const char* name;
        wxString findText;
        std::uint64_t options;
        int regexType;
    } const cases[] = {
        {"literal", "needle", 0, 0},
        {"literal, case and whole word", "Needle", FindOption::MatchCase | FindOption::WholeWord, 0},
        {"non-ASCII literal", wxString::FromUTF8("caf\xC3\xA9"), 0, 0},
        {"Unix syntax", "ne+dle", FindOption::RegularExpression, 1},
        {"editor syntax", "n?edle", FindOption::RegularExpression, 2},
        {"Perl syntax", "ne+dle\\b", FindOption::RegularExpression, 0},
    };
    for (const Case& c : cases) {
        Search eager(false, c.findText, c.options, c.regexType);
        Search deferred(true, c.findText, c.options, c.regexType);
        const std::vector<std::string> expected = eager.Run(files);
        EXPECT_GT(eager.params.HitsFound, 0) << c.name;
        EXPECT_EQ(deferred.Run(files), expected) << c.name;
    }
}

TEST_F(DeferredEncodingTest, TheGuessRunsOnlyForAReportedLineBeyondPrintableAscii)
{
    const std::string ascii = AsciiLines();
    const std::string quiet = dir.WriteFile("quiet.txt", ascii);
    const std::string found = dir.WriteFile("found.txt", ascii + "caf\xE9 needle\n");

    Search search(true, "absent", 0, 0);
    const std::uint64_t before = CharsetGuessCount();
    search.Run({quiet, found});
    EXPECT_EQ(CharsetGuessCount(), before);

    // Lines of printable ASCII read the same in every encoding guessed.
    search.params.SetFindText("needle");
    search.Run({quiet});
    EXPECT_GT(search.params.HitsFound, 0);
    EXPECT_EQ(CharsetGuessCount(), before);

    // A line of other bytes needs the guess, once for the file.
    const std::vector<std::string> lines = search.Run({found});
    EXPECT_EQ(CharsetGuessCount(), before + 1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[lines.size() - 3].find("caf\xC3\xA9 needle"), std::string::npos);
}

// Lines of printable ASCII are decoded without the guess: every answer of
// ICU's detector that the guess can keep must read them as ASCII.
TEST(DeferredEncodingGuess, EveryAnswerItCanKeepReadsPrintableAsciiAsItself)
{
    std::string printable = "\t";
    for (char c = 0x20; c < 0x7F; ++c)
        printable += c;
    ASSERT_TRUE(IsPrintableAscii(printable.data(), printable.size()));
    const wxString findText = "needle";
    const std::string defaultBytes = ConvertToBytes(findText, GetDefaultEncoding());

    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    UEnumeration* names = ucsdet_getAllDetectableCharsets(detector, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    int kept = 0;
    while (const char* name = uenum_next(names, nullptr, &status)) {
        UErrorCode openStatus = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name, &openStatus);
        const int32_t id = U_SUCCESS(openStatus)
                               ? FindEncodingByConverterName(wxString::FromAscii(ucnv_getName(converter, &openStatus)))
                               : 0;
        ucnv_close(converter);
        if (id == 0 || ConvertToBytes(findText, id) != defaultBytes)
            continue;
        ++kept;
        EXPECT_EQ(ConvertCStringToWide(printable.c_str(), id), wxString::FromAscii(printable.c_str())) << name;
    }
    uenum_close(names);
    ucsdet_close(detector);
    EXPECT_GT(kept, 10);
}

// A search of `files` with the guess put off: the rows and counts of the
// eager guess, with `guesses` guesses made.
struct GuessCase {
    const char* name;
    wxString findText;
    std::uint64_t options;
    int regexType;
    std::vector<std::string> files;
    std::uint64_t guesses;
};

template <std::size_t N>
void ExpectTheEagerRowsAndGuesses(const GuessCase (&cases)[N])
{
    for (const auto& c : cases) {
        Search eager(false, c.findText, c.options, c.regexType);
        Search deferred(true, c.findText, c.options, c.regexType);
        const std::vector<std::string> expected = eager.Run(c.files);
        const std::uint64_t before = CharsetGuessCount();
        EXPECT_EQ(deferred.Run(c.files), expected) << c.name;
        EXPECT_EQ(CharsetGuessCount() - before, c.guesses) << c.name;
    }
}

// A file of other 8-bit text that the head holds whole: for a literal
// ASCII text whose case counts, ICU's guess is made only when the text, in
// the bytes of some encoding the guess can answer, is in it; what is found is
// what the eager guess finds.
TEST_F(DeferredEncodingTest, TheGuessOverOtherTextIsMadeOnlyWhereSomeEncodingHoldsTheText)
{
    std::string latin;
    while (latin.size() < 8000)
        latin += "cr\xE8me br\xFBl\xE9" "e, na\xEFve fa\xE7" "ade\r\n";
    const std::string quiet = dir.WriteFile("quiet.txt", latin);
    const std::string holds = dir.WriteFile("holds.txt", latin + "a needle and a NeEdLe\r\n" + latin);
    ASSERT_EQ(ConvertToBytes("zq", kEncodingUtf16LE), std::string("z\0q\0", 4));
    // Two zero bytes in this much text leave the content other 8-bit text.
    const std::string wide = dir.WriteFile("wide.txt", latin + std::string("z\0q\0\r\n", 6));
    std::string longText = latin;
    while (longText.size() <= 60000)
        longText += latin;
    const std::string longFile = dir.WriteFile("long.txt", longText);

    const GuessCase cases[] = {
        {"absent", "absent", FindOption::MatchCase, 0, {quiet}, 0},
        {"absent here", "needle", FindOption::MatchCase, 0, {quiet}, 0},
        {"held", "needle", FindOption::MatchCase, 0, {holds}, 1},
        {"other case, case kept", "NEEDLE", FindOption::MatchCase, 0, {holds}, 0},
        {"case ignored", "absent", 0, 0, {quiet}, 1},
        {"held in another encoding's bytes", "zq", FindOption::MatchCase, 0, {wide}, 1},
        {"absent in every encoding's bytes", "qz", FindOption::MatchCase, 0, {wide}, 0},
        {"non-ASCII text", wxString::FromUTF8("na\xC3\xAF" "f"), FindOption::MatchCase, 0, {quiet}, 1},
        {"longer than the head", "absent", FindOption::MatchCase, 0, {longFile}, 1},
        {"Unix syntax", "abs+ent", FindOption::RegularExpression | FindOption::MatchCase, 1, {quiet}, 1},
        {"non-matching lines", "absent", FindOption::NonMatchingLines | FindOption::MatchCase, 0, {quiet}, 1},
    };
    ExpectTheEagerRowsAndGuesses(cases);
}

// Other 8-bit text that no encoding ICU's guess may be sure of would match
// or read otherwise in (no zero byte, no escape sequence, too few Shift_JIS
// lead bytes, invalid as UTF-8) is searched in the default encoding, and the
// guess waits for a reported line that is not plain ASCII, in every syntax
// and whether or not the case counts; what is found is what the eager guess
// finds.
TEST_F(DeferredEncodingTest, TheGuessIsPutOffWhereNoEncodingItMayAnswerMatchesOtherwise)
{
    std::string plain;
    while (plain.size() < 8000)
        plain += "GR\xD6\xDF \xA9 \xAB quoted \xBB 12\xB0\r\n";
    const std::string quiet = dir.WriteFile("plain8.txt", plain);
    const std::string held = dir.WriteFile("held8.txt", plain + "an ascii needle\n" + plain);
    const std::string heldLatin = dir.WriteFile("held8latin.txt", plain + "a \xA9 needle\n" + plain);
    std::string longText = plain;
    while (longText.size() <= 60000)
        longText += plain;
    const std::string longFile = dir.WriteFile("long8.txt", longText);
    const std::string escaped = dir.WriteFile("escaped.txt", plain + "\x1B$B" + plain);
    std::string japanese = plain;
    for (int i = 0; i < 11; ++i)
        japanese += "\x93\xFA";
    const std::string doubleBytes = dir.WriteFile("sjis.txt", japanese + "\n");

    const GuessCase cases[] = {
        {"case ignored", "absent", 0, 0, {quiet}, 0},
        {"case ignored, an ASCII line found", "NEEDLE", 0, 0, {held}, 0},
        {"case ignored, a line with other bytes found", "NEEDLE", 0, 0, {heldLatin}, 1},
        {"Unix syntax", "abs+ent", FindOption::RegularExpression | FindOption::MatchCase, 1, {quiet}, 0},
        {"Perl syntax", "n[e]+dle", FindOption::RegularExpression, 0, {held}, 0},
        {"longer than the head", "absent", FindOption::MatchCase, 0, {longFile}, 0},
        {"non-matching lines", "absent", FindOption::NonMatchingLines, 0, {quiet}, 1},
        {"escape sequences", "absent", 0, 0, {escaped}, 1},
        {"Shift_JIS double bytes", "absent", 0, 0, {doubleBytes}, 1},
    };
    ExpectTheEagerRowsAndGuesses(cases);
}

}  // namespace
