// The content scan with patterns of the editor and Unix syntaxes: matching
// lines with their positions in every encoding, window boundaries, and the
// quick way against stepping through every character.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/FindLineSink.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/ovFile.h"
#include "tests/FindWhat/RecordingReporter.h"
#include "tests/FindWhat/ScanTestSupport.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

using olvex::test::LiteralScan;
using olvex::test::PatternSyntax;
using olvex::test::ScanFilePattern;
using olvex::test::TempDir;
using Events = std::vector<std::string>;

namespace {

constexpr PatternSyntax kEditor = PatternSyntax::Editor;
constexpr PatternSyntax kUnix = PatternSyntax::Unix;

struct Flags {
    bool matchCase = false;
    bool wholeWord = false;
    bool nonMatchingLines = false;
};

ScanOptions OptionsOf(const Flags& flags, bool skipAhead)
{
    ScanOptions options;
    options.matchCase = flags.matchCase;
    options.wholeWord = flags.wholeWord;
    options.nonMatchingLines = flags.nonMatchingLines;
    options.skipAhead = skipAhead;
    return options;
}

// Scans the file with and without the quick way; both must report the same.
LiteralScan ScanBothWays(const std::string& path, std::int32_t encoding, const std::string& pattern,
                         PatternSyntax syntax, const Flags& flags = {})
{
    const LiteralScan quick = ScanFilePattern(path, encoding, pattern, syntax, OptionsOf(flags, true));
    const LiteralScan stepped = ScanFilePattern(path, encoding, pattern, syntax, OptionsOf(flags, false));
    EXPECT_EQ(quick.events, stepped.events) << pattern;
    EXPECT_EQ(quick.matches, stepped.matches) << pattern;
    EXPECT_EQ(quick.totals.linesScanned, stepped.totals.linesScanned) << pattern;
    return quick;
}

// The events without the byte offsets of the lines, which differ between
// encodings.
Events WithoutOffsets(Events events)
{
    for (std::string& event : events)
        if (event[0] == 'L')
            event.erase(event.rfind('|'));
    return events;
}

std::string Encode(const std::string& utf8, std::int32_t encoding)
{
    std::string bytes = ConvertToBytes(wxString::FromUTF8(utf8), encoding);
    return encoding == kEncodingUtf16LE ? "\xFF\xFE" + bytes : bytes;
}

const std::string kText = "the cat sat on the mat\n"
                          "concat cats _cat\n"
                          "Caf\xC3\xA9 au lait 123x 45\n"
                          "aaab and axxbyyb\n"
                          "end\n";

TEST(PatternScanTest, PatternsFindTheirLinesAndPositionsInEveryEncoding)
{
    const struct {
        const char* pattern;
        PatternSyntax syntax;
        Flags flags;
        Events events;  // in the UTF-8 file
    } cases[] = {
        {"c.t", kUnix, {},
         {"H0", "L0|1|the cat sat on the mat|4-7|0", "L0|2|concat cats _cat|3-6,7-10,13-16|23", "F0|4"}},
        {"c.t", kUnix, {.wholeWord = true}, {"H0", "L0|1|the cat sat on the mat|4-7|0", "F0|1"}},
        {"c?t", kEditor, {.wholeWord = true}, {"H0", "L0|1|the cat sat on the mat|4-7|0", "F0|1"}},
        // Positions count characters of the decoded line, not bytes.
        {"[0-9]+x", kUnix, {}, {"H0", "L0|3|Caf\xC3\xA9 au lait 123x 45|13-17|40", "F0|1"}},
        // The repetition gives a digit back to the node after it.
        {"[0-9]+[0-9]x", kUnix, {}, {"H0", "L0|3|Caf\xC3\xA9 au lait 123x 45|13-17|40", "F0|1"}},
        {"\\s\\d+", kUnix, {}, {"H0", "L0|3|Caf\xC3\xA9 au lait 123x 45|12-16,17-20|40", "F0|2"}},
        {"a+ab", kUnix, {}, {"H0", "L0|4|aaab and axxbyyb|0-4|62", "F0|1"}},
        {"[a-c]+ ", kEditor, {}, {"H0", "L0|4|aaab and axxbyyb|0-5|62", "F0|1"}},
        // The star runs to its stop character.
        {"a*b", kEditor, {}, {"H0", "L0|4|aaab and axxbyyb|0-4,5-13|62", "F0|2"}},
        {"a.*b", kUnix, {}, {"H0", "L0|4|aaab and axxbyyb|0-4,5-13|62", "F0|2"}},
        {"^{cat^}^{mat^}", kEditor, {},
         {"H0", "L0|1|the cat sat on the mat|4-7,19-22|0", "L0|2|concat cats _cat|3-6,7-10,13-16|23", "F0|5"}},
        {"(ca|ma)t", kUnix, {.wholeWord = true}, {"H0", "L0|1|the cat sat on the mat|4-7,19-22|0", "F0|2"}},
        // Line starts and ends: the line break is not part of the match.
        {"^the", kUnix, {}, {"H0", "L0|1|the cat sat on the mat|0-3|0", "F0|1"}},
        {"%end", kEditor, {.wholeWord = true}, {"H0", "L0|5|end|0-3|79", "F0|1"}},
        {"at$", kUnix, {}, {"H0", "L0|1|the cat sat on the mat|20-22|0", "L0|2|concat cats _cat|14-16|23", "F0|2"}},
        {"CAF", kUnix, {}, {"H0", "L0|3|Caf\xC3\xA9 au lait 123x 45|0-3|40", "F0|1"}},
        {"CAF", kUnix, {.matchCase = true}, {}},
        {"Caf", kEditor, {.matchCase = true}, {"H0", "L0|3|Caf\xC3\xA9 au lait 123x 45|0-3|40", "F0|1"}},
        // A pattern over a line break reports both lines under the second.
        {"mat\\nc", kUnix, {}, {"H0", "L0|2|the cat sat on the mat\nconcat cats _cat|19-24|0", "F0|1"}},
        {"[xy]+b", kUnix, {.nonMatchingLines = true},
         {"H2", "L2|1|the cat sat on the mat||0", "L2|2|concat cats _cat||23", "L2|3|Caf\xC3\xA9 au lait 123x 45||40",
          "L2|5|end||79", "L2|6|||83", "F2|5"}},
    };
    const TempDir dir;
    const std::string utf8 = dir.WriteFile("utf8.txt", kText);
    const std::string latin = dir.WriteFile("latin.txt", Encode(kText, kEncodingWindows1252));
    const std::string utf16 = dir.WriteFile("utf16.txt", Encode(kText, kEncodingUtf16LE));
    for (const auto& c : cases) {
        const LiteralScan scan = ScanBothWays(utf8, kEncodingUtf8, c.pattern, c.syntax, c.flags);
        EXPECT_EQ(scan.events, c.events) << c.pattern;
        for (const auto& [path, encoding] : {std::pair{latin, kEncodingWindows1252}, {utf16, kEncodingUtf16LE}})
            EXPECT_EQ(WithoutOffsets(ScanBothWays(path, encoding, c.pattern, c.syntax, c.flags).events),
                      WithoutOffsets(c.events))
                << c.pattern << " " << encoding;
    }
}

TEST(PatternScanTest, CandidatesCarryOverWindowBoundaries)
{
    const TempDir dir;
    const auto scan = [&](const std::string& content, const std::string& pattern, PatternSyntax syntax,
                          std::int32_t encoding = kEncodingUtf8) {
        return ScanBothWays(dir.WriteFile("f.txt", Encode(content, encoding)), encoding, pattern, syntax).events;
    };
    // Digits across the end of the first 60000 bytes, with a give-back in
    // the second window.
    const std::string digits = std::string(59996, 'y') + " 12345x tail\n";
    for (const char* pattern : {"\\d+x", "[0-9]+[0-9]x"})
        EXPECT_EQ(scan(digits, pattern, kUnix), (Events{"H0", "L0|1|" + digits.substr(0, 60008) + "|59997-60003|0", "F0|1"}))
            << pattern;
    // A repetition that gives back every character, the first one at the
    // end of the first window.
    const std::string ab = std::string(59999, 'y') + "ab\n";
    EXPECT_EQ(scan(ab, "a+ab", kUnix), (Events{"H0", "L0|1|" + ab.substr(0, 60001) + "|59999-60001|0", "F0|1"}));
    const std::string aab = std::string(59998, 'y') + "aab\n";
    EXPECT_EQ(scan(aab, "a+ab", kUnix), (Events{"H0", "L0|1|" + aab.substr(0, 60001) + "|59998-60001|0", "F0|1"}));
    // UTF-16 windows hold 30000 units. A give-back may leave a one-or-more
    // repetition empty, so one digit is enough at the end.
    const std::string wide = std::string(29994, 'y') + " 12345x\nnext 9x 78x\n";
    EXPECT_EQ(scan(wide, "[0-9]+[0-9]x", kUnix, kEncodingUtf16LE),
              (Events{"H0", "L0|1|" + wide.substr(0, 30001) + "|29995-30001|2", "L0|2|next 9x 78x|5-7,8-11|60006", "F0|3"}));
}

TEST(PatternScanTest, TheLongestMatchAndTheEndOfTheFile)
{
    const TempDir dir;
    const auto scan = [&](const std::string& content, const std::string& pattern, PatternSyntax syntax) {
        return ScanBothWays(dir.WriteFile("f.txt", content), kEncodingUtf8, pattern, syntax);
    };
    const std::string longest = "a" + std::string(59997, 'x') + "b";
    EXPECT_EQ(scan(longest + "\n", "a*b", kEditor).events, (Events{"H0", "L0|1|" + longest + "|0-59999|0", "F0|1"}));
    EXPECT_EQ(scan("a" + std::string(59998, 'x') + "b\n", "a*b", kEditor).matches, 0u);

    // A one-or-more repetition at the end of the pattern ends with the file;
    // a zero-or-more one needs a character after it.
    EXPECT_EQ(scan("cat9", "t\\d+", kUnix).events, (Events{"H0", "L0|1|cat9|2-4|0", "F0|1"}));
    EXPECT_EQ(scan("cat9", "t\\d*", kUnix).matches, 0u);
    EXPECT_EQ(scan("cat9\n", "t\\d*", kUnix).events, (Events{"H0", "L0|1|cat9|2-4|0", "F0|1"}));
}

// Random text of words, digits and line ends of every kind, searched with
// and without the quick way, with every option, as bytes and as UTF-16.
TEST(PatternScanTest, SkippingAheadGivesTheSameResultsAsSteppingThrough)
{
    std::mt19937 random(4242);
    const std::vector<std::string> words{"needle", "Needle", "nEEd", "need", "eedle", "_needle", "needles", "x",
                                         "hay",    "12",     "7x",   " ",    " ",     "\r\n",    "\n",       "\r"};
    const struct {
        const char* pattern;
        PatternSyntax syntax;
    } patterns[] = {{"ne+dle", kUnix},   {"n[aeiou]+d", kUnix}, {"\\d+x", kUnix},   {"^need", kUnix},
                    {"le$", kUnix},      {"(need|hay)s", kUnix}, {"e+d", kUnix},      {"ay\\s+\\d", kUnix},
                    {"n?edle", kEditor}, {"*dle", kEditor},      {"nee+dl", kEditor}, {"[0-9]++x", kEditor},
                    // Literals inside the pattern: lines without them are passed over.
                    {"[a-z]+dle", kUnix}, {"^[nN]eed", kUnix},     {"y\\s*hay$", kUnix}, {"\\d+x hay", kUnix},
                    {"_?ne+dles", kUnix}};
    const TempDir dir;
    for (int round = 0; round < 3; ++round) {
        std::string content;
        const size_t size = round == 0 ? 65000 : 4000;
        while (content.size() < size)
            content += words[random() % words.size()];
        const std::string bytes = dir.WriteFile("bytes.txt", content);
        const std::string utf16 = dir.WriteFile("utf16.txt", Encode(content, kEncodingUtf16LE));
        for (const auto& p : patterns) {
            for (const Flags flags : {Flags{}, Flags{.matchCase = true}, Flags{.wholeWord = true},
                                      Flags{.nonMatchingLines = true}}) {
                ScanBothWays(bytes, kEncodingUtf8, p.pattern, p.syntax, flags);
                if (round == 1)
                    ScanBothWays(utf16, kEncodingUtf16LE, p.pattern, p.syntax, flags);
            }
        }
    }
}

// Patterns with several runs of literals, or with alternatives each of
// which holds its own: lines that hold the longest run of a way without its
// others, or no way's runs, are passed over, and the quick way must still
// find what stepping finds, in lines cut by windows and ended by every
// break.
TEST(PatternScanTest, LinesWithoutEveryRequiredRunArePassedOver)
{
    std::mt19937 random(31);
    const std::vector<std::string> words{"#define ", "#define X ", " 0x", "0x1f", "FOO_BAR", "#Define", " ", "ab",
                                         "c9xyz",    "abc",        "xyz", "\n",   "\r\n",  "\r",      "void ",
                                         "int ",     "Int ",       "f(",  "vo",   "acd",     "matter",  "cat"};
    const struct {
        const char* pattern;
        PatternSyntax syntax;
    } patterns[] = {{"^#define [A-Z_]+ 0x[0-9a-f]+", kUnix},
                    {"ab+c\\d+xyz", kUnix},
                    {"define [A-Z]+ 0x1", kUnix},
                    {"(void|int) [a-z_]+\\(", kUnix},
                    {"ab|cd", kUnix},
                    {"(ca|ma)tter", kUnix},
                    {"(a|v)o(i|x)d", kUnix},
                    {"^{ab^}^{ac^}d", kEditor}};
    const TempDir dir;
    for (int round = 0; round < 3; ++round) {
        std::string content;
        while (content.size() < (round == 0 ? 70000u : 5000u))
            content += words[random() % words.size()];
        const std::string bytes = dir.WriteFile("bytes.txt", content);
        const std::string utf16 = dir.WriteFile("utf16.txt", Encode(content, kEncodingUtf16LE));
        for (const auto& p : patterns) {
            for (const Flags flags : {Flags{}, Flags{.matchCase = true}, Flags{.wholeWord = true}}) {
                ScanBothWays(bytes, kEncodingUtf8, p.pattern, p.syntax, flags);
                if (round == 1)
                    ScanBothWays(utf16, kEncodingUtf16LE, p.pattern, p.syntax, flags);
            }
        }
    }
}

// Where GNU grep's extended syntax means what the Unix syntax means, both
// find the same lines.
TEST(PatternScanTest, SameLinesAsGrep)
{
    std::mt19937 random(99);
    const std::vector<std::string> words{"needle", "Needle", "neeedle", "cat", "Cot", "cut", "scatter", "12x",
                                         "7y",     "hay",    "stack",   " ",   " ",   "\n",  "\t"};
    const TempDir dir;
    for (int f = 0; f < 3; ++f) {
        std::string content;
        while (content.size() < 4000u + 3000u * f)
            content += words[random() % words.size()];
        const std::string path = dir.WriteFile("f" + std::to_string(f) + ".txt", content + "\n");
        for (const char* pattern : {"ne+dle", "c[aeiou]t", "[0-9]+[xy]", "^ne", "le$", "t\\s+[0-9]", "s[a-z]*r"}) {
            for (const bool matchCase : {true, false}) {
                const LiteralScan scan =
                    ScanBothWays(path, kEncodingUtf8, pattern, kUnix, Flags{.matchCase = matchCase});
                const long lines = static_cast<long>(std::count_if(
                    scan.events.begin(), scan.events.end(), [](const std::string& e) { return e.rfind("L0|", 0) == 0; }));
                EXPECT_EQ(lines, olvex::test::Grep(matchCase ? "-E -c" : "-E -i -c", pattern, path, false))
                    << path << " " << pattern;
            }
        }
    }
}

// Records what the content scan sends: "<line>|<text>|<columns>".
class RecordingSink : public FindLineSink {
public:
    void OutputMatch(const wxString&, const wxString& text, int64_t line, const wxArrayInt& columns, uint64_t, uint32_t,
                     const wxString&, bool, int, int) override
    {
        std::string spans;
        for (size_t i = 0; i < columns.size(); ++i)
            spans += (i == 0 ? "" : ",") + std::to_string(columns[i]);
        lines.push_back(std::to_string(line) + "|" + std::string(text.utf8_str()) + "|" + spans);
    }
    std::vector<std::string> lines;
};

TEST(PatternScanTest, TheSearchsTypeChoosesTheSyntax)
{
    const TempDir dir;
    const std::string content = "abc a.c\n";
    const std::string narrowPath = dir.WriteFile("narrow.txt", content);
    const std::string widePath = dir.WriteFile("wide.txt", Encode(content, kEncodingUtf16LE));
    const auto search = [&](int regexType, bool compiled) {
        FindParams params;
        params.Options = FindOption::PerlOutputFlag | FindOption::RegularExpression;
        params.RegexType = regexType;
        params.SetFindText("a.c");
        if (compiled)
            params.CompileLegacyPattern();
        olvex::test::RecordingReporter reporter;
        RecordingSink sink;
        ovFile narrow;
        narrow.Open(wxString::FromUTF8(narrowPath));
        narrow.SetEncoding(kEncodingUtf8);
        FileScan(narrow, "narrow", params, false, reporter, sink);
        ovFile wide;
        wide.Open(wxString::FromUTF8(widePath));
        wide.SetEncoding(kEncodingUtf16LE);
        FileScanWide(wide, "wide", params, false, reporter, sink);
        EXPECT_EQ(params.FilesFound, 2);
        return sink.lines;
    };
    // Type 1 is the Unix syntax, where "." is any character; the editor's
    // "." is itself.
    const std::vector<std::string> unix{"-1|narrow|", "1|1: abc a.c|3,6,7,10", "-1|2|",
                                        "-1|wide|",   "1|1: abc a.c|3,6,7,10", "-1|2|"};
    const std::vector<std::string> editor{"-1|narrow|", "1|1: abc a.c|7,10", "-1|1|",
                                          "-1|wide|",   "1|1: abc a.c|7,10", "-1|1|"};
    EXPECT_EQ(search(1, true), unix);
    EXPECT_EQ(search(2, true), editor);
    EXPECT_EQ(search(2, false), editor);
}

}  // namespace
