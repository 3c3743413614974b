#include "FindWhat/ovFind.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/FindLineSink.h"
#include "FindWhat/ovFile.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

constexpr int32_t kShiftJis = 25;
constexpr uint64_t kRegex = ovFind::RegularExpression | ovFind::ResultLines;
constexpr uint64_t kRegexCase = kRegex | ovFind::MatchCase;

struct Line {
    wxString text;
    int64_t line;
    std::vector<int> columns;
    uint64_t value;
    uint32_t flags;
};

class RecordingSink : public FindLineSink {
public:
    void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                     uint64_t value, uint32_t flags, const wxString&, bool, int, int) override
    {
        EXPECT_EQ(path, "shown/path");
        lines.push_back({text, line, std::vector<int>(columns.begin(), columns.end()), value, flags});
    }
    std::vector<Line> lines;
};

struct Search {
    int firstPass = 0;
    int secondPass = 0;
    int32_t matchCount = 0;
    int32_t nonMatchCount = 0;
    int32_t lastError = 0;
    int32_t tooLongMatches = 0;
    int32_t tooComplexLines = 0;
    std::vector<Line> lines;
};

// Runs the two passes the scanner runs: does the file match, then every line.
Search SearchFile(const std::string& content, const wxString& findText, uint64_t options, int32_t encoding = kEncodingUtf8,
           size_t window = ovFind::kInitialWindow, int growth = ovFind::kMaxWindowGrowth,
           const wxArrayString& entries = wxArrayString(), bool documentText = false, bool skipAhead = true)
{
    olvex::test::TempDir dir;
    ovFile file;
    EXPECT_TRUE(file.Open(wxString::FromUTF8(dir.WriteFile("f", content))));
    file.SetEncoding(encoding);
    const bool wide = encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE;

    RecordingSink sink;
    ovFind find("shown/path", &file, 0, entries);
    find.SetWindowLimits(window, growth);
    find.SetSkipAhead(skipAhead);
    find.SetFindTextW(findText);
    find.SetFindText(wide ? std::string() : ConvertToBytes(findText, encoding));
    find.SetLineSink(&sink);
    find.SetDocumentText(documentText);
    find.SetOptions(options);
    find.ClearOption(ovFind::FindAll);
    if (wide)
        find.SetOption(ovFind::Unicode);

    Search result;
    result.firstPass = find.Find();
    if (result.firstPass == ovFind::kMatchFound || result.firstPass == ovFind::kNonMatchingLineFound) {
        find.SetOption(ovFind::FindAll);
        find.ResetMatches();
        result.secondPass = find.Find();
    }
    result.matchCount = find.matchCount;
    result.nonMatchCount = find.nonMatchCount;
    result.lastError = find.lastError;
    result.tooLongMatches = find.tooLongMatches;
    result.tooComplexLines = find.tooComplexLines;
    result.lines = sink.lines;
    return result;
}

std::vector<wxString> Texts(const Search& s)
{
    std::vector<wxString> texts;
    for (const Line& line : s.lines)
        texts.push_back(line.text);
    return texts;
}

TEST(ovFind, FirstPassTellsWhetherTheFileMatches)
{
    struct Case {
        const char* name;
        std::string content;
        wxString findText;
        uint64_t options;
        int expected;
    } const cases[] = {
        {"empty file", "", "x", kRegex, ovFind::kEndOfFile},
        {"plain match", "one\ntwo\n", "tw.", kRegex, ovFind::kMatchFound},
        {"no match", "one\ntwo\n", "three", kRegex, ovFind::kEndOfFile},
        {"literal dot", "axb\n", "a.b", ovFind::ResultLines, ovFind::kEndOfFile},
        {"literal text", "a.b\n", "a.b", ovFind::ResultLines, ovFind::kMatchFound},
        {"case folded", "HELLO\n", "hello", kRegex, ovFind::kMatchFound},
        {"case kept", "HELLO\n", "hello", kRegexCase, ovFind::kEndOfFile},
        {"upper class stays upper", "abc\n", "[[:upper:]]+", kRegex, ovFind::kEndOfFile},
        {"upper class matches", "aBc\n", "[[:upper:]]+", kRegex, ovFind::kMatchFound},
        {"\\u escape keeps case", "abc\n", "\\u", kRegex, ovFind::kEndOfFile},
        {"whole word", "cats\n", "cat", kRegex | ovFind::WholeWord, ovFind::kEndOfFile},
        {"whole word found", "a cat.\n", "cat", kRegex | ovFind::WholeWord, ovFind::kMatchFound},
        {"dot stops at line end", "ab\ncd\n", "b.c", kRegex, ovFind::kEndOfFile},
        {"across a line break", "ab\r\ncd\n", "b\\r\\nc", kRegex, ovFind::kMatchFound},
        {"anchor after break only", "xab\nab\n", "^ab", kRegex, ovFind::kMatchFound},
        {"anchor not mid-line", "xab\n", "^ab", kRegex, ovFind::kEndOfFile},
        {"first line has no match", "one\ntwo\n", "two", kRegex | ovFind::NonMatchingLines,
         ovFind::kNonMatchingLineFound},
        {"every line matches", "two\ntwo\n", "two", kRegex | ovFind::NonMatchingLines, ovFind::kEndOfFile},
    };
    for (const Case& c : cases) {
        const Search s = SearchFile(c.content, c.findText, c.options);
        EXPECT_EQ(s.firstPass, c.expected) << c.name;
    }
}

TEST(ovFind, InvalidExpressionsFailWithTheirCode)
{
    for (const char* bad : {"(ab", "a{2,1}", "[z-a]", "*x"}) {
        const Search s = SearchFile("text\n", bad, kRegex);
        EXPECT_EQ(s.firstPass, ovFind::kFailed) << bad;
        EXPECT_EQ(s.lastError, ovFind::kErrorCompile) << bad;
    }

    ovFind noFile("p", nullptr, 0, wxArrayString());
    EXPECT_EQ(noFile.Find(), ovFind::kNoFile);

    // The check a search's start runs agrees with the search itself.
    for (const char* bad : {"(ab", "a{2,1}", "[z-a]", "*x"})
        EXPECT_FALSE(ovFind::CompilesAsExpression(bad, kRegex)) << bad;
    for (const char* good : {"a(b)+\\d", "\\x41+", "^x$"})
        EXPECT_TRUE(ovFind::CompilesAsExpression(good, kRegex)) << good;
    EXPECT_TRUE(ovFind::CompilesAsExpression(wxString::FromUTF8("caf\xc3\xa9+"), kRegex));
}

TEST(ovFind, ReportsEveryMatchingLineWithNumberAndColumns)
{
    const Search s = SearchFile("alpha beta\r\n\r\nbeta\rgamma beta beta\nlast", "beta", kRegex);
    ASSERT_EQ(s.firstPass, ovFind::kMatchFound);
    EXPECT_EQ(s.secondPass, ovFind::kEndOfFile);
    EXPECT_EQ(s.matchCount, 4);
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].text, "1: alpha beta");
    EXPECT_EQ(s.lines[0].line, 1);
    EXPECT_EQ(s.lines[0].columns, (std::vector<int>{9, 13}));
    EXPECT_EQ(s.lines[0].value, 0);
    EXPECT_EQ(s.lines[0].flags, 0x2009);
    EXPECT_EQ(s.lines[1].text, "3: beta");
    EXPECT_EQ(s.lines[1].value, 14);
    EXPECT_EQ(s.lines[2].text, "4: gamma beta beta");
    EXPECT_EQ(s.lines[2].columns, (std::vector<int>{9, 13, 14, 18}));
}

TEST(ovFind, EmptyLinePatternMatchesEveryKindOfLineEnd)
{
    const Search s = SearchFile("a\n\nb\r\n\r\nc\r\rd\n", "^$", kRegex);
    EXPECT_EQ(s.matchCount, 3);
    std::vector<int64_t> numbers;
    for (const Line& line : s.lines)
        numbers.push_back(line.line);
    EXPECT_EQ(numbers, (std::vector<int64_t>{2, 4, 6}));
}

TEST(ovFind, NonMatchingLinesAreTheResult)
{
    const Search s = SearchFile("keep\ndrop\nkeep too\n", "drop", kRegex | ovFind::NonMatchingLines);
    ASSERT_EQ(s.firstPass, ovFind::kNonMatchingLineFound);
    EXPECT_EQ(s.nonMatchCount, 2);
    EXPECT_EQ(Texts(s), (std::vector<wxString>{"1: keep", "3: keep too"}));
    EXPECT_TRUE(s.lines[0].columns.empty());
}

TEST(ovFind, BackReferencesWorkWhenEveryLineIsReported)
{
    const Search s = SearchFile("ab\naab\nxyzz\n", "(.)\\1", kRegex);
    EXPECT_EQ(Texts(s), (std::vector<wxString>{"2: aab", "3: xyzz"}));
}

// The same matches whatever the window: lines longer than the window,
// matches across a window's end and across line breaks.
TEST(ovFind, MatchesDoNotDependOnTheWindow)
{
    std::string content;
    for (int i = 0; i < 40; ++i)
        content += std::string(static_cast<size_t>(i % 23), 'x') + "foo\n  bar " + std::to_string(i) + "\r\n";
    const wxString pattern = "foo\\s+bar \\d+";
    const Search reference = SearchFile(content, pattern, kRegex);
    ASSERT_EQ(reference.matchCount, 40);
    for (const size_t window : {8, 13, 16, 31}) {
        const Search s = SearchFile(content, pattern, kRegex, kEncodingUtf8, window);
        EXPECT_EQ(s.matchCount, reference.matchCount) << window;
        EXPECT_EQ(Texts(s), Texts(reference)) << window;
        ASSERT_EQ(s.lines.size(), reference.lines.size());
        for (size_t i = 0; i < s.lines.size(); ++i)
            EXPECT_EQ(s.lines[i].columns, reference.lines[i].columns) << window << " line " << i;
    }
}

// Everything a search tells, one text per item.
std::vector<std::string> Outcome(const Search& s)
{
    std::vector<std::string> items{std::to_string(s.firstPass) + " " + std::to_string(s.secondPass) + " " +
                                   std::to_string(s.matchCount) + " " + std::to_string(s.nonMatchCount)};
    for (const Line& line : s.lines) {
        std::string columns;
        for (const int column : line.columns)
            columns += std::to_string(column) + ",";
        items.push_back(std::to_string(line.line) + "|" + std::string(line.text.utf8_str()) + "|" + columns + "|" +
                        std::to_string(line.value) + "|" + std::to_string(line.flags));
    }
    return items;
}

// About 6000 bytes of the pieces in a scrambled order.
std::string Scrambled(const std::vector<std::string>& pieces, unsigned seed)
{
    std::string content;
    while (content.size() < 6000) {
        seed = seed * 1103515245u + 12345u;
        content += pieces[(seed >> 16) % pieces.size()];
    }
    return content;
}

struct SkipCase {
    const char* findText;
    uint64_t options;
};

// The search passing over lines gives the lines of running the expression
// over every line, with a small window and the usual one.
void ExpectSkipAheadChangesNothing(const std::string& content, const SkipCase& c)
{
    const wxString findText = wxString::FromUTF8(c.findText);
    for (const size_t window : {size_t{16}, ovFind::kInitialWindow}) {
        const Search quick = SearchFile(content, findText, c.options, kEncodingUtf8, window);
        const Search full = SearchFile(content, findText, c.options, kEncodingUtf8, window,
                                       ovFind::kMaxWindowGrowth, wxArrayString(), false, false);
        EXPECT_GT(full.lines.size(), 1u) << c.findText;
        EXPECT_EQ(Outcome(quick), Outcome(full)) << c.findText << " window " << window;
    }
}

// Lines in which a plain find text does not occur are passed over without
// the expression; the results are those of running it over every line.
TEST(ovFind, PassingOverLinesWithoutThePlainTextChangesNothing)
{
    const std::vector<std::string> pieces{"needle", "NEEDLE", "Needle", "_needle", "nee", "dle", "a.b", "axb",
                                          "caf\xC3\xA9", "CAF\xC3\x89", " ", " x ", "\n", "\r\n", "\r"};
    std::string content = Scrambled(pieces, 5);
    content += std::string(300, 'z') + "needle";
    const SkipCase cases[] = {
        {"needle", kRegex},
        {"needle", kRegexCase},
        {"needle", kRegex | ovFind::WholeWord},
        {"needle", kRegex | ovFind::NonMatchingLines},
        {"NEE", kRegex},
        {"a.b", ovFind::ResultLines},
        {"a.b", kRegex},
        {"caf\xC3\xA9", kRegex},
        {"needle x", kRegexCase},
        // Expressions that begin with plain text: a match begins in the line
        // where that text does, even when it runs over a line break.
        {"\\bneedle\\s+\\S", kRegex},
        {"^Needle\\s*x?", kRegexCase},
        {"nee+dle", kRegex},
        {"dle\\s+(caf|x)", kRegex},
        {"needle|a.b", kRegex},
    };
    for (const SkipCase& c : cases)
        ExpectSkipAheadChangesNothing(content, c);
}

TEST(ovFind, PassingOverLinesWithoutARequiredTextChangesNothing)
{
    const std::vector<std::string> pieces{"FOO_BAR", "abc", " ", "\t", "\n", "  \n", "= 1", "=", "x = 2", "\r\n",
                                          "\r", "#define", "NEEDLE : 3", "A_B", "(x)", "9", "NEW = 4", "x y ="};
    const std::string content = Scrambled(pieces, 7);
    const SkipCase cases[] = {
        // White space right before the text: a match may begin lines earlier.
        {"\\b[A-Z_]{4,}\\s*=", kRegexCase},
        {"\\b[A-Z_]{4,}\\s*=", kRegex},
        {"^\\s*#define", kRegexCase},
        {"(NEW)\\s+=\\s*\\d", kRegexCase},
        {"[a-z]\\s*\\b= \\d", kRegex},
        // Nothing but line-bound items before the text.
        {"[A-Z]+_[A-Z]+", kRegexCase},
        {"\\w+ : \\d", kRegex},
        {"(?:x) = 2", kRegexCase},
        {"[A-Z]{3}\\b :", kRegexCase},
        {"\\w+ = \\d", kRegex | ovFind::WholeWord},
        // No required text is taken from these.
        {"x\\s*y\\s*=", kRegexCase},
        {"(abc\\s*)+=", kRegexCase},
        {"[^a]=", kRegexCase},
        {"(?:abc|x) =", kRegexCase},
        {"\\w=?\\s*1", kRegexCase},
    };
    for (const SkipCase& c : cases)
        ExpectSkipAheadChangesNothing(content, c);
}

// The text of a reported line without its "N: " number.
wxString WithoutNumber(const Line& line)
{
    return line.text.AfterFirst(':').Mid(1);
}

// A long line is searched and reported a piece at a time: every match once,
// in the piece where it starts, with columns in that piece, and the pieces
// together are the line.
TEST(ovFind, LongLinesAreSearchedAndReportedInPieces)
{
    std::string longLine;
    while (longLine.size() < 3 * ovFind::kLinePiece + 100)
        longLine += "abcdefghe ";
    longLine += "z";
    for (const int32_t encoding : {kEncodingUtf8, kEncodingUtf16LE}) {
        const std::string mark = encoding == kEncodingUtf16LE ? "\xFF\xFE" : "";
        const Search s = SearchFile(mark + ConvertToBytes(longLine + "\nlast e\n", encoding), "e", kRegex, encoding);
        ASSERT_EQ(s.firstPass, ovFind::kMatchFound) << encoding;
        EXPECT_EQ(s.secondPass, ovFind::kEndOfFile);
        EXPECT_EQ(s.matchCount, static_cast<int32_t>(longLine.size() / 10 * 2 + 1));
        ASSERT_EQ(s.lines.size(), 5u) << encoding;
        wxString joined;
        size_t columns = 0;
        for (size_t i = 0; i + 1 < s.lines.size(); ++i) {
            const Line& piece = s.lines[i];
            EXPECT_EQ(piece.line, 1);
            const wxString text = WithoutNumber(piece);
            EXPECT_LE(text.size(), static_cast<size_t>(ovFind::kLinePiece));
            ASSERT_FALSE(piece.columns.empty());
            const int offset = static_cast<int>(piece.text.size() - text.size());
            for (size_t c = 0; c < piece.columns.size(); c += 2)
                EXPECT_EQ(piece.text[static_cast<size_t>(piece.columns[c])], 'e');
            EXPECT_LT(piece.columns.back() - offset, static_cast<int>(text.size()) + 1);
            columns += piece.columns.size() / 2;
            joined += text;
        }
        EXPECT_EQ(joined, wxString(longLine));
        EXPECT_EQ(columns + 1, static_cast<size_t>(s.matchCount));
        EXPECT_EQ(Texts(s).back(), "2: last e");
    }
}

// A line longer than the largest window does not end the search of its file:
// its matches are found, and so are those of the lines after it. A match
// that runs on beyond the largest window is left out and counted.
TEST(ovFind, LinesLongerThanTheLargestWindowAreSearchedToo)
{
    const std::string content = "short\n" + std::string(100, 'y') + "needle" + std::string(20, 'y') +
                                "\nneedle 3\nyyyyyy\n";
    const Search s = SearchFile(content, "needle", kRegex, kEncodingUtf8, 8, 2);
    EXPECT_EQ(s.firstPass, ovFind::kMatchFound);
    EXPECT_EQ(s.secondPass, ovFind::kEndOfFile);
    EXPECT_EQ(s.matchCount, 2);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].line, 2);
    EXPECT_NE(s.lines[0].text.find("nee"), wxString::npos);
    EXPECT_EQ(s.lines[1].text, "3: needle 3");
    EXPECT_EQ(s.tooLongMatches, 0);
    // A long line with a match in one of its pieces is no non-matching line.
    const Search others = SearchFile(content, "needle", kRegex | ovFind::NonMatchingLines, kEncodingUtf8, 8, 2);
    EXPECT_EQ(Texts(others), (std::vector<wxString>{"1: short", "4: yyyyyy"}));

    const Search runs = SearchFile(content, "y{5,}", kRegex, kEncodingUtf8, 8, 2);
    EXPECT_EQ(runs.secondPass, ovFind::kEndOfFile);
    EXPECT_GT(runs.tooLongMatches, 0);
    ASSERT_FALSE(runs.lines.empty());
    EXPECT_EQ(runs.lines.back().text, "4: yyyyyy");
}

// Decoding a window takes many times the bytes it reads: following a match
// in UTF-16 or UTF-32 text stops once its window would read more than the
// cap, with the doublings not yet used up; the match is left out and the
// search goes on.
TEST(ovFind, ADecodedWindowStopsGrowingAtItsByteCap)
{
    const int64_t cap = ovFind::kMaxDecodedWindowBytes;
    for (const int32_t encoding : {kEncodingUtf16LE, kEncodingUtf32LE}) {
        const size_t unitBytes = encoding == kEncodingUtf16LE ? 2 : 4;
        const wxString longLine = wxString(wxUniChar(0xFEFF)) + "needle" +
                                  wxString('x', static_cast<size_t>(cap) / unitBytes + 1024);
        const Search s = SearchFile(ConvertToBytes(longLine + "\nneedlexx\n", encoding), "needlex+", kRegex, encoding);
        EXPECT_EQ(s.secondPass, ovFind::kEndOfFile) << encoding;
        EXPECT_EQ(s.tooLongMatches, 1) << encoding;
        EXPECT_EQ(Texts(s), (std::vector<wxString>{"2: needlexx"})) << encoding;
    }
}

// Matching too complex for the engine leaves out that line, not the file.
TEST(ovFind, ALineTooComplexForTheEngineIsLeftOut)
{
    const std::string content = "needle 1\n" + std::string(2000, 'a') + "\nneedle 3\n";
    const Search s = SearchFile(content, "(a*)*(a*)*b|needle", kRegex);
    EXPECT_EQ(s.firstPass, ovFind::kMatchFound);
    EXPECT_EQ(s.secondPass, ovFind::kEndOfFile);
    EXPECT_EQ(s.tooComplexLines, 1);
    EXPECT_EQ(Texts(s), (std::vector<wxString>{"1: needle 1", "3: needle 3"}));
}

TEST(ovFind, WideTextInEveryUnicodeForm)
{
    const wxString text = wxString::FromUTF8("caf\xC3\xA9 \xC3\x89LAN\n\xF0\x9F\x98\x80 \xC3\xA9lan\n");
    for (const int32_t encoding : {kEncodingUtf16LE, kEncodingUtf16BE, kEncodingUtf32LE, kEncodingUtf32BE}) {
        const std::string bytes = ConvertToBytes(wxString(wxUniChar(0xFEFF)) + text, encoding);
        const Search s = SearchFile(bytes, wxString::FromUTF8("\xC3\xA9lan"), kRegex, encoding);
        ASSERT_EQ(s.firstPass, ovFind::kMatchFound) << encoding;
        ASSERT_EQ(s.lines.size(), 2u) << encoding;
        EXPECT_EQ(s.lines[0].text, wxString::FromUTF8("1: caf\xC3\xA9 \xC3\x89LAN")) << encoding;
        EXPECT_EQ(s.lines[0].columns, (std::vector<int>{8, 12})) << encoding;
        // Columns count UTF-16 units: the emoji is two.
        EXPECT_EQ(s.lines[1].columns, (std::vector<int>{6, 10})) << encoding;
    }
}

TEST(ovFind, NarrowColumnsCountTextUnitsNotBytes)
{
    const Search utf8 = SearchFile("caf\xC3\xA9 bar\n", "bar", kRegex);
    ASSERT_EQ(utf8.lines.size(), 1u);
    EXPECT_EQ(utf8.lines[0].text, wxString::FromUTF8("1: caf\xC3\xA9 bar"));
    EXPECT_EQ(utf8.lines[0].columns, (std::vector<int>{8, 11}));

    const wxString japanese = wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC x");
    const Search sjis = SearchFile(ConvertToBytes(japanese + "\n", kShiftJis), "x", kRegex, kShiftJis);
    ASSERT_EQ(sjis.lines.size(), 1u);
    EXPECT_EQ(sjis.lines[0].text, "1: " + japanese);
    EXPECT_EQ(sjis.lines[0].columns, (std::vector<int>{6, 7}));
}

TEST(ovFind, DocumentTextAndEntryLists)
{
    const Search document = SearchFile("  some text\n", "text", kRegex, kEncodingUtf8, ovFind::kInitialWindow,
                                ovFind::kMaxWindowGrowth, wxArrayString(), true);
    ASSERT_EQ(document.lines.size(), 1u);
    EXPECT_EQ(document.lines[0].text, "some text");

    wxArrayString entries;
    entries.Add("/first/entry");
    entries.Add("/second/entry");
    const Search list = SearchFile("a\nb\n", "b", kRegex | ovFind::EntryListSearch, kEncodingUtf8, ovFind::kInitialWindow,
                            ovFind::kMaxWindowGrowth, entries);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].text, "/second/entry");
    EXPECT_EQ(list.lines[0].line, 0);
    EXPECT_EQ(list.lines[0].flags, 0x2001);
}

TEST(ovFind, OnlyTheAcceptedOptionsCanBeSet)
{
    ovFind find("p", nullptr, 0, wxArrayString());
    find.SetOption(ovFind::MatchCase);
    find.SetOption(0x3);                    // two bits
    find.SetOption(ovFind::NonMatchingLines);  // not settable alone
    EXPECT_EQ(find.GetOptions(), ovFind::MatchCase);
    find.ClearOption(ovFind::MatchCase);
    EXPECT_EQ(find.GetOptions(), 0u);
}

}  // namespace

// Alternatives each holding a plain text: lines that hold none of them are
// passed over. Expressions from which no text may be taken (an alternative
// without one, an inline option, a back-reference, a look-behind) run over
// every line; both give the lines of the full search, on several texts.
TEST(ovFind, PassingOverLinesWithoutAnyAlternativeChangesNothing)
{
    const std::vector<std::string> pieces{"TODO: x", "todo", "FIXME", "fixme later", "XXX", "abc", " ", "\t",
                                          "\n", "\r\n", "\r", "a|b", "[|]", "= 1", "NAME = 2", "(x)", "int foo;",
                                          "foo_bar", "BAR", "bar", "else", "x == y", "  ", "\n\n", "ab ab",
                                          "caf\xC3\xA9", "CAF\xC3\x89", "[:a:]"};
    const SkipCase cases[] = {
        {"TODO|FIXME|XXX", kRegexCase},
        {"todo|fixme", kRegex},
        {"\\bTODO\\b|FIX\\w+", kRegex},
        {"^\\s*TODO|\\b[A-Z_]{4,}\\s*=", kRegexCase},
        {"foo|ba+r|x\\s*==", kRegex},
        {"(?:foo|bar)_bar|else", kRegexCase},
        {"a\\|b|\\(x\\)", kRegexCase},
        {"[|]|fixme", kRegexCase},
        {"[]|a]|else", kRegexCase},
        {"[[:alpha:]|]+ = \\d|ab", kRegexCase},
        {"caf\xC3\xA9|bar", kRegex},
        {"TODO|FIXME", kRegex | ovFind::WholeWord},
        {"TODO|FIXME", kRegex | ovFind::NonMatchingLines},
        // Nothing may be taken from these.
        {"TODO|\\w+", kRegexCase},
        {"foo|", kRegexCase},
        {"foo(?i)x|bar", kRegexCase},
        {"(?i)bar|foo", kRegexCase},
        {"(ab) \\1|else", kRegexCase},
        {"(?<=\\s)ab|x", kRegexCase},
        {"fo?o|ba?r", kRegexCase},
        {"\\b[A-Z_]{4,}", kRegexCase},
        {"(TODO|FIXME)|bar", kRegex},
        {"\\Qa|b\\E|x", kRegexCase},
    };
    for (const unsigned seed : {11u, 12u}) {
        const std::string content = Scrambled(pieces, seed);
        for (const SkipCase& c : cases)
            ExpectSkipAheadChangesNothing(content, c);
    }
}

// A place of the required text counts only where the bytes the item before it
// must match stand in front of it (and of its white space): lines where they
// do not are passed over, with the same lines reported as running the
// expression over every line.
TEST(ovFind, PassingOverPlacesWithoutTheItemBeforeTheTextChangesNothing)
{
    const std::vector<std::string> pieces{"ABCD =", "ABC =", "abcd =", "A_B_\t=", "AB", "CD", "  ", "\t", "\n",
                                          "\r\n", "\r", "=", "==", " = 1", "x1 = 2", "12=", "\xC3\x89T\xC3\x89 =",
                                          "NAME", "  \n  =", "Q", "QQ=", "QQQ =", "(x)", "a b ="};
    const SkipCase cases[] = {
        {"\\b[A-Z_]{4,}\\s*=", kRegexCase},
        {"\\b[A-Z_]{4,}\\s*=", kRegex},
        {"[A-Z]{2}=", kRegexCase},
        {"\\d+\\s*=", kRegexCase},
        {"\\w{3,}\\s+=", kRegex},
        {"Q{2}\\s*=", kRegexCase},
        {"q{2}\\s*=", kRegex},
        {"\\b[A-Z]+\\b\\s*= \\d", kRegexCase},
        {"[A-Z_]{4,}\\s*=", kRegexCase | ovFind::WholeWord},
        // The item takes white space too, may match no byte, or is a group.
        {"[ A-Z]{3}\\s*=", kRegexCase},
        {"[A-Z]*\\s*=", kRegexCase},
        {"(?:[A-Z]{4})\\s*=", kRegexCase},
    };
    for (const unsigned seed : {21u, 22u}) {
        const std::string content = Scrambled(pieces, seed);
        for (const SkipCase& c : cases)
            ExpectSkipAheadChangesNothing(content, c);
    }
}

// A line of bytes below 0x80 is its own text only in an encoding that keeps
// them; in EBCDIC the same bytes are other characters.
TEST(ovFind, LinesOfBytesBelow0x80AreDecodedInTheirEncoding)
{
    constexpr int32_t kEbcdic = 33;  // CP37
    const struct {
        int32_t encoding;
        const char* text;
    } cases[] = {{kEncodingWindows1252, "a (=) b"}, {kEbcdic, "(=) %;"}};
    for (const auto& c : cases) {
        const std::string bytes = ConvertToBytes(wxString(c.text) + "\n", c.encoding);
        ASSERT_LT(static_cast<unsigned char>(*std::max_element(bytes.begin(), bytes.end())), 0x80) << c.encoding;
        const Search s = SearchFile(bytes, "=", kRegex, c.encoding);
        ASSERT_EQ(s.lines.size(), 1u) << c.encoding;
        EXPECT_EQ(s.lines[0].text, "1: " + wxString(c.text)) << c.encoding;
        const int column = 3 + static_cast<int>(std::string(c.text).find('='));
        EXPECT_EQ(s.lines[0].columns, (std::vector<int>{column, column + 1})) << c.encoding;
    }
}

TEST(ovFind, OnlyAnExpressionAnchoredAsAWholeHasOneMatchALine)
{
    const struct {
        const char* text;
        uint64_t options;
        int32_t matches;
    } cases[] = {
        {"^a", kRegexCase, 1},
        {"b$", kRegexCase, 1},
        {"^a|b", kRegexCase, 3},
        {"b|^a", kRegexCase, 3},
        {"(^a|b)", kRegexCase, 3},
        {"a|b$", kRegexCase, 2},
        {"x\\$", kRegexCase, 2},
        {"x\\\\$", kRegexCase, 0},
        {"x$", ovFind::ResultLines | ovFind::MatchCase, 2},
    };
    for (const auto& c : cases) {
        const Search s = SearchFile("a b x$ x$ b\n", c.text, c.options);
        EXPECT_EQ(s.matchCount, c.matches) << c.text;
    }
}
