/*
 * Checks the literal search of LineScanner by writing content to a temporary file, scanning it and
 * comparing the recorded events, match counts and totals. Scan makes one pass; ScanBothWays makes
 * one with skipAhead and one without, compares them and returns the quick one, so an expectation
 * on its result covers both. An event reads H and style, L and style with line number, text,
 * character ranges and the line's byte offset, or F and style with a count. The tests on random
 * text expect no fixed values and rely on the two passes agreeing.
 */
#include "FindWhat/LineScanner.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/ovFile.h"
#include "tests/FindWhat/ScanTestSupport.h"
#include "tests/FindWhat/Utf16Fixture.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/EncodingTable.h"

using olvex::test::LiteralScan;
using olvex::test::ScanFileLiteral;
using olvex::test::TempDir;
using Events = std::vector<std::string>;

namespace {

// Each option is off by default, so a case names just what it turns on. Designated initializers
// must follow the order of these fields.
struct Flags {
    bool matchCase = false;
    bool wholeWord = false;
    bool nonMatchingLines = false;
    bool listNonMatchingFiles = false;
    bool documentText = false;
};

ScanOptions OptionsOf(const Flags& flags, bool skipAhead = true)
{
    ScanOptions options;
    options.matchCase = flags.matchCase;
    options.wholeWord = flags.wholeWord;
    options.nonMatchingLines = flags.nonMatchingLines;
    options.listNonMatchingFiles = flags.listNonMatchingFiles;
    options.documentText = flags.documentText;
    options.skipAhead = skipAhead;
    return options;
}

LiteralScan Scan(const std::string& content, const std::string& find, const Flags& flags = {},
                 std::int32_t encoding = kEncodingUtf8, bool skipAhead = true)
{
    // Lives until the result has been built, so the directory is there for the whole scan.
    const TempDir dir;
    return ScanFileLiteral(dir.WriteFile("f.txt", content), encoding, find, OptionsOf(flags, skipAhead));
}

// Both ways through the file must report the same.
LiteralScan ScanBothWays(const std::string& content, const std::string& find, const Flags& flags = {},
                         std::int32_t encoding = kEncodingUtf8)
{
    const LiteralScan quick = Scan(content, find, flags, encoding, true);
    const LiteralScan stepped = Scan(content, find, flags, encoding, false);
    // These are EXPECT checks, so a difference does not end the test and the caller still compares
    // the quick result with its own expectation.
    EXPECT_EQ(quick.events, stepped.events) << find;
    EXPECT_EQ(quick.matches, stepped.matches) << find;
    EXPECT_EQ(quick.totals.linesScanned, stepped.totals.linesScanned) << find;
    return quick;
}

TEST(LineScannerTest, ReportsMatchingLinesWithPositionsNumbersAndOffsets)
{
    const struct {
        const char* name;
        std::string content;
        std::string find;
        Flags flags;
        Events events;
    } cases[] = {
        {"fold", "abc ABC Abc\nxyz\nabc", "abc", {},
         {"H0", "L0|1|abc ABC Abc|0-3,4-7,8-11|0", "L0|3|abc|0-3|16", "F0|4"}},
        {"match case", "abc ABC Abc\nxyz\nabc", "abc", {.matchCase = true},
         {"H0", "L0|1|abc ABC Abc|0-3|0", "L0|3|abc|0-3|16", "F0|2"}},
        {"restart after a failed candidate", "aaab\n", "aab", {}, {"H0", "L0|1|aaab|1-4|0", "F0|1"}},
        {"no overlap", "aaaa", "aa", {}, {"H0", "L0|1|aaaa|0-2,2-4|0", "F0|2"}},
        {"whole word", "a cat.\nconcat\ncats\n_cat\n\x80" "cat\ncat", "cat", {.wholeWord = true},
         {"H0", "L0|1|a cat.|2-5|0", "L0|6|cat|0-3|29", "F0|2"}},
        {"stray CR in a CR LF file", "a\r\nb\r\nc\rd\r\nneedle\r\n", "needle", {},
         {"H0", "L0|4|needle|0-6|11", "F0|1"}},
        {"CR line ends", "a\rb\rneedle\r", "needle", {}, {"H0", "L0|3|needle|0-6|4", "F0|1"}},
        {"find text ending with CR LF", "abc\r\nfoo end\r\nbar\r\n", "end\r\n", {},
         {"H0", "L0|2|foo end|4-7|5", "F0|1"}},
        {"whole word before a line break", "foo end\r\nbar\r\n", "end\r\n", {.wholeWord = true},
         {"H0", "L0|1|foo end|4-7|0", "F0|1"}},
        {"find text across two lines", "one\r\ntwo\r\n", "one\r\ntwo", {},
         {"H0", "L0|2|one\r\ntwo|0-8|0", "F0|1"}},
        {"document text", "x\nneedle\n", "needle", {.documentText = true}, {"H0", "L4|-1|needle|0-6|2", "F0|1"}},
        {"UTF-8 highlights by character", "d\xC3\xA9j\xC3\xA0 vu, D\xC3\xA9J\xC3\xA0\n", "d\xC3\xA9j\xC3\xA0", {},
         {"H0", "L0|1|d\xC3\xA9j\xC3\xA0 vu, D\xC3\xA9J\xC3\xA0|0-4,9-13|0", "F0|2"}},
        {"no match", "nothing here\n", "needle", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanBothWays(c.content, c.find, c.flags).events, c.events) << c.name;
}

TEST(LineScannerTest, SingleByteCodePagesFoldTheirCapitals)
{
    // windows-1252: 0xC9 is É, 0xE9 is é.
    const LiteralScan scan = ScanBothWays("caf\xC9 caf\xE9\n", "caf\xC3\xA9", {}, kEncodingWindows1252);
    // The find text is UTF-8 while the file holds single bytes, so this also shows that both are
    // brought to one encoding. The event text is UTF-8 again, and the ranges count characters: the
    // second word is 5-9 although É takes two bytes in the event.
    EXPECT_EQ(scan.events, (Events{"H0", "L0|1|caf\xC3\x89 caf\xC3\xA9|0-4,5-9|0", "F0|2"}));
}

TEST(LineScannerTest, NonMatchingLinesAndCounters)
{
    const LiteralScan lines = ScanBothWays("x\nneedle\ny\n", "needle", {.nonMatchingLines = true});
    EXPECT_EQ(lines.events, (Events{"H2", "L2|1|x||0", "L2|3|y||9", "L2|4|||11", "F2|3"}));
    EXPECT_EQ(lines.totals.filesFound, 1u);
    EXPECT_EQ(lines.totals.hitsFound, 0u);
    EXPECT_EQ(lines.totals.noMatchLinesFound, 3u);
    EXPECT_EQ(lines.totals.linesScanned, 3u);

    // A candidate still open at the end of the file gives its line breaks
    // back to the lines.
    const LiteralScan open = ScanBothWays("a needle\n", "needle\nX", {.nonMatchingLines = true});
    EXPECT_EQ(open.events, (Events{"H2", "L2|1|a needle||0", "L2|2|||9", "F2|2"}));

    const LiteralScan empty = ScanBothWays("", "needle", {.nonMatchingLines = true});
    // An empty file still has one line, empty and without a match.
    EXPECT_EQ(empty.events, (Events{"H2", "L2|1|||0", "F2|1"}));

    // Text from a non-UTF-8 file keeps its encoding.
    const LiteralScan latin = ScanBothWays("caf\xE9\n", "needle", {.nonMatchingLines = true}, kEncodingWindows1252);
    EXPECT_EQ(latin.events[1], "L2|1|caf\xC3\xA9||0");

    const LiteralScan normal = ScanBothWays("a needle\nneedle needle\n", "needle");
    EXPECT_EQ(normal.matches, 3u);
    EXPECT_EQ(normal.totals.filesFound, 1u);
    EXPECT_EQ(normal.totals.hitsFound, 3u);

    const LiteralScan listed = ScanBothWays("nothing\n", "needle", {.listNonMatchingFiles = true});
    EXPECT_TRUE(listed.events.empty());
    // With this option filesFound counts the file without a match and leaves out the one with a
    // match. Neither gives events, but the match still adds to hitsFound.
    EXPECT_EQ(listed.totals.filesFound, 1u);
    const LiteralScan notListed = ScanBothWays("a needle\n", "needle", {.listNonMatchingFiles = true});
    EXPECT_TRUE(notListed.events.empty());
    EXPECT_EQ(notListed.totals.filesFound, 0u);
    EXPECT_EQ(notListed.totals.hitsFound, 1u);
}

TEST(LineScannerTest, AnOverlongLineKeepsItsLastPiece)
{
    // The line has 64000 + 6 + 5994 = 70000 characters and is cut into pieces of 63999. One "a" is
    // left over for the last piece, which puts the needle at 1-7 and the piece's offset at 63999.
    const std::string line = std::string(64000, 'a') + "needle" + std::string(5994, 'b');
    const LiteralScan scan = ScanBothWays(line + "\n", "needle");
    ASSERT_EQ(scan.events.size(), 3u);
    EXPECT_EQ(scan.events[1], "L0|1|a" "needle" + std::string(5994, 'b') + "|1-7|63999");
    // A match early in the line, the rest passed over in bulk up to the
    // line's end: the piece kept (none when the line is a whole number of
    // pieces) and where it begins are the same as stepping through.
    for (const size_t rest : {size_t{63999 - 6}, size_t{2 * 63999 - 6}, size_t{2 * 63999 + 100}}) {
        // With its six letters of "needle" the line is exactly one piece, exactly two pieces, or
        // two pieces and 106 characters long. The needle on the next line shows whether numbering
        // and offsets are still right after the long one.
        const std::string matched = "needle" + std::string(rest, 'b');
        ScanBothWays(matched + "\nneedle\n", "needle");
        ScanBothWays(matched + "\r\nx needle", "needle");
    }
}

TEST(LineScannerTest, WindowBoundariesChangeNothing)
{
    // A CR LF pair split between two windows, and a match across the end of a
    // window, in a file of CR LF lines.
    std::string content;
    int lines = 0;
    while (content.size() < 59999 - 9) {
        content += "line " + std::to_string(lines) + "\r\n";
        ++lines;
    }
    // The loop ends after 5555 lines at 59995 bytes, so four "x" follow. The subtraction is
    // unsigned: the loop must never leave more than 59999 bytes. The CR then becomes byte 59999,
    // the last of a 60000-byte window, and the LF opens the next one.
    content += std::string(59999 - content.size(), 'x');
    content += "\r\n";
    ++lines;
    const LiteralScan split = ScanBothWays(content + "needle\r\n", "needle");
    EXPECT_EQ(split.events.at(1), "L0|" + std::to_string(lines + 1) + "|needle|0-6|60001");

    // The match covers bytes 59997 to 60002, three in each window. The second line starts at 59997
    // + 12 = 60009.
    std::string across = std::string(59997, 'y') + "needle tail\nnext needle\n";
    const LiteralScan straddle = ScanBothWays(across, "needle");
    EXPECT_EQ(straddle.events, (Events{"H0", "L0|1|" + std::string(59997, 'y') + "needle tail|59997-60003|0",
                                       "L0|2|next needle|5-11|60009", "F0|2"}));

    // A whole word that ends a window sees the character after it.
    EXPECT_TRUE(ScanBothWays(std::string(59997, ' ') + "catalog\n", "cat", {.wholeWord = true}).events.empty());
    // Here "cat" fills the last three bytes of the window, and only the next window tells the "a"
    // of "catalog" from this space.
    EXPECT_EQ(ScanBothWays(std::string(59997, ' ') + "cat alog\n", "cat", {.wholeWord = true}).matches, 1u);

    // In UTF-16 text too the last unit of a window waits for the next window:
    // a CR LF pair anywhere around the boundary ends one line.
    for (int pad = 29989; pad < 29999; ++pad) {
        const LiteralScan scan =
            ScanBothWays(olvex::test::Utf16Le(std::string(pad, 'y') + "\r\nneedle\r\n"), "needle", {}, kEncodingUtf16LE);
        // Just the first twelve characters, up to the bar after the text, are compared, because
        // the offset behind them changes with pad.
        EXPECT_EQ(scan.events.at(1).substr(0, 12), "L0|2|needle|") << pad;
        EXPECT_EQ(scan.totals.linesScanned, 2u) << pad;
    }
}

TEST(LineScannerTest, Utf16FilesAreSearchedToTheirEnd)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "the needle\r\n";
    // The little-endian byte order mark; each ASCII character below then becomes its own byte
    // followed by a zero byte.
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    // Makes sure that the file needs more than one window, or the test would prove little. The
    // text has 53902 characters, which gives 107806 bytes.
    ASSERT_GT(bytes.size(), 100000u);
    const LiteralScan scan = ScanBothWays(bytes, "NEEDLE", {}, kEncodingUtf16LE);
    // The mark takes two bytes and every character two more; the last line with its break is 12
    // characters long, so it starts at 2 + 2 * 53890 = 107782.
    const std::int64_t offset = 2 + 2 * static_cast<std::int64_t>(text.size() - 12);
    EXPECT_EQ(scan.events, (Events{"H0", "L0|5001|the needle|4-10|" + std::to_string(offset), "F0|1"}));
    EXPECT_EQ(scan.totals.linesScanned, 5001u);
}

TEST(LineScannerTest, AStoppedScanReportsNothing)
{
    const TempDir dir;
    ovFile file;
    ASSERT_TRUE(file.Open(wxString::FromUTF8(dir.WriteFile("f.txt", "needle\n"))));
    // The source is built on the file, and the scanner on the source and the output. Locals are
    // destroyed in reverse order, so none of them outlives what it was built on.
    ByteWindowSource<ovFile> source(file);
    olvex::test::RecordingScanOutput output;
    output.stopAfterChecks = 0;
    ScanTotals totals;
    LineScanner<std::uint8_t> scanner(source, output, ScanOptions());
    const std::basic_string<std::uint8_t> needle{'n', 'e', 'e', 'd', 'l', 'e'};
    // The file does hold the text, so a zero here comes from the stop and not from a search
    // without a match.
    EXPECT_EQ(scanner.ScanLiteral(needle, "needle", totals), 0u);
    EXPECT_TRUE(output.events.empty());
    EXPECT_EQ(totals.filesFound + totals.linesScanned, 0u);
}

// Random text of words, line ends of every kind and long lines, searched
// both ways with every option, as bytes and as UTF-16.
TEST(LineScannerTest, SkippingAheadGivesTheSameResultsAsSteppingThrough)
{
    // A fixed seed gives the same text on every run, so a failure can be repeated. Taking the
    // remainder, rather than a standard distribution, keeps it the same with every standard
    // library too.
    std::mt19937 random(12345);
    const std::vector<std::string> words{"needle", "Needle", "NEEDLE", "nee", "need", "eedle", "_needle", "needles",
                                         "x",      "hay",    "stack",  " ",   " ",    "\r\n",  "\n",       "\r"};
    for (int round = 0; round < 6; ++round) {
        std::string content;
        // The first round spans several windows; the later ones are short and vary the mix of
        // words.
        const size_t size = round == 0 ? 150000 : 3000;
        while (content.size() < size) {
            // The run of 70000 "n" that sometimes follows a word is longer than one
            // 63999-character piece. Each "n" in it also starts a candidate for "needle" that
            // fails, and is a match of its own for "n".
            content += words[random() % words.size()];
            if (random() % 2000 == 0)
                content += std::string(70000, 'n');
        }
        std::string utf16 = "\xFF\xFE";
        for (const char c : content) {
            utf16 += c;
            utf16 += '\0';
        }
        for (const std::string find : {"needle", "n", "dle n"}) {
            for (const Flags flags : {Flags{}, Flags{.matchCase = true}, Flags{.wholeWord = true},
                                      Flags{.listNonMatchingFiles = true}}) {
                // The result can be dropped, since the comparison happens inside the call.
                ScanBothWays(content, find, flags);
                if (round == 1)
                    ScanBothWays(utf16, find, flags, kEncodingUtf16LE);
            }
        }
    }
}

// Stretches without a CR have their lines counted in bulk; a CR now and
// then, one right before such a stretch, and a pair of key characters
// without the rest of the text around must not change a line or a match.
TEST(LineScannerTest, LinesWithoutCarriageReturnsAreCountedAsWhenStepped)
{
    std::mt19937 random(777);
    // Words such as "nedl" and "ndle" hold parts of the find text without being it, so they offer
    // candidates that must be turned down.
    const std::vector<std::string> words{"needle", "NEEDLE", "nedl", "edle", "ndle", "x", "hay", " ", "\n", "\n\n"};
    for (const int crEvery : {0, 400, 40}) {
        std::string content;
        while (content.size() < 60000) {
            // After a word, about one time in crEvery, a lone CR or a CR LF follows. Zero means no
            // CR at all, and it has to be tested before the remainder is taken, because dividing
            // by zero is undefined.
            content += words[random() % words.size()];
            if (crEvery > 0 && random() % crEvery == 0)
                content += random() % 2 == 0 ? "\r" : "\r\n";
        }
        for (const std::string find : {"needle", "n", "dle n", "hay ne"})
            for (const Flags flags : {Flags{}, Flags{.matchCase = true}, Flags{.wholeWord = true}})
                ScanBothWays(content, find, flags);
    }
}

}  // namespace
