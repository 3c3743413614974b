// The content scan with patterns of the editor and Unix syntaxes: matching
// lines with their positions in every encoding, window boundaries, and the
// quick way against stepping through every character.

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

}  // namespace
