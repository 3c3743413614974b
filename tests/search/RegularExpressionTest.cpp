/*
 * Tests a table-driven pattern matcher, from whole searches down to single characters. A pattern
 * in the editor or the Unix syntax is compiled into a table of nodes closed by PN_END, and the
 * same kind of table then serves the search, the extraction of literals for the line scanner and
 * the stepper. Matching keeps its counters partly in the table's nodes and partly in a TextMatch,
 * so a table belongs to one running attempt at a time. A step only tells whether the attempt goes
 * on; the caller recognises a finished match by the node it has reached.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/BrindleRegex.h"
#include "search/PatternCompiler.h"
#include "search/PatternSearch.h"
#include "search/TextMatch.h"
#include "search/UnixRegex.h"

namespace {

// Reaches CompilePattern as a boolean that is true for Unix. The '^' goes along in both cases: it
// is the escape in editor patterns, while in Unix patterns it stands for a line start, as the rows
// "^p" and "^y" show.
enum Syntax { Editor, Unix };

struct Compiled {
    // get() hands out the nodes without their number, which is why compiling and searching are
    // told kPatternTableSize as well.
    PatternTable table = MakePatternTable();

    Compiled(Syntax syntax, const std::u16string& pattern, bool matchCase = true)
    {
        // The third argument says that the pattern consists of 16-bit units;
        // EightBitPatternsAreReadAsBytes passes false there together with a char array.
        CompilePattern(pattern.c_str(), matchCase, true, table.get(), kPatternTableSize, syntax == Unix, '^');
    }

    // Case is settled twice, when the table is compiled and again in the search, so a caller has
    // to pass the same matchCase here as to the constructor. Folding changes the table itself:
    // "NEEDLE$" compiled without case yields the literal "needle".
    PatternMatch Find(const std::u16string& text, bool matchCase, bool wholeWord)
    {
        return FindPatternMatch(table.get(), kPatternTableSize, text, matchCase, wholeWord);
    }
};

// One search and its expected outcome. Start and length count UTF-16 units from the start of the
// text; in rows that expect no match they are zero and are not compared.
struct Row {
    Syntax syntax;
    std::u16string pattern;
    std::u16string text;
    bool matchCase;
    bool wholeWord;
    bool found;
    size_t start;
    size_t length;
};

std::u16string Repeat(char16_t c, size_t n)
{
    return std::u16string(n, c);
}

// The 512 characters U+0100..U+02FF: one more than a set's list takes.
std::u16string OverfullSet()
{
    std::u16string set = u"[";
    for (char16_t c = 0x100; c <= 0x2FF; ++c)
        set.push_back(c);
    // The character beyond the limit is not lost: the set closes before it, and it and the bracket
    // become literals. The row for this pattern therefore needs three characters, U+0150 for the
    // set, then U+02FF, then "]", and U+0150 alone does not match.
    return set + u"]";
}

// Columns: syntax, pattern, text, match case, whole word, found, start, length. For example,
// "*abc" on "q\nzabc" fails at 0 because the star does not cross the LF, and starts again only
// behind it, which gives start 2 and length 4. The end of the text matters too: "ab*" needs one
// more character to finish, so it is found in "abx" with length 2 but not in "ab", whereas "\d+"
// is found in "ab123" with nothing behind it.
const Row kRows[] = {
    // A leading star starts attempts at the text start or after an LF only.
    {Editor, u"*abc", u"xxabc", true, false, true, 0, 5},
    {Unix, u".*abc", u"xxabc", true, false, true, 0, 5},
    {Editor, u"*abc", u"q\nzabc", true, false, true, 2, 4},
    {Editor, u"*abc", u"x\rabc", true, false, false, 0, 0},
    {Editor, u"*", u"anything", true, false, true, 0, 0},
    // The text's first character is offered after the line start.
    {Unix, u"^y", u"\ny", true, false, false, 0, 0},
    {Unix, u"^y", u"x\ny", true, false, true, 2, 1},
    {Unix, u"^y", u"\n\ny", true, false, true, 2, 1},
    {Editor, u"%y", u"\ny", true, false, false, 0, 0},
    {Editor, u"%y", u"x\ny", true, false, true, 2, 1},
    {Unix, u"^y", u"yes", true, false, true, 0, 1},
    // Stars stop at their stop character and extend when a later node fails.
    {Editor, u"a*b", u"axxbyyb", true, false, true, 0, 4},
    {Editor, u"a*bc", u"axbxbc", true, false, true, 0, 6},
    {Editor, u"a*bc", u"axbbc", true, false, true, 0, 5},
    {Editor, u"a*b", u"ax\nb", true, false, false, 0, 0},
    {Editor, u"a*$", u"axx\r\n", true, false, true, 0, 5},
    {Editor, u"a*$", u"axx\n", true, false, true, 0, 4},
    {Unix, u"a.*[0-9]x", u"abc1d2x", true, false, true, 0, 7},
    // Alternation: single nodes without parentheses, the first alternative
    // to end wins.
    {Unix, u"ab|cd", u"abd", true, false, true, 0, 3},
    {Unix, u"ab|cd", u"acd", true, false, true, 0, 3},
    {Unix, u"ab|cd", u"ab", true, false, false, 0, 0},
    {Unix, u"(ab|cd)", u"ab", true, false, true, 0, 2},
    {Unix, u"(ab|cd)", u"xcd", true, false, true, 1, 2},
    {Unix, u"(ab|a)c", u"ac", true, false, true, 0, 2},
    {Unix, u"(ab|a)c", u"abc", true, false, false, 0, 0},
    {Unix, u"ab|cd|ef", u"acef", true, false, true, 0, 4},
    {Unix, u"a|b", u"xb", true, false, true, 1, 1},
    {Unix, u"x(a+|b)y", u"xaay", true, false, true, 0, 4},
    {Unix, u"(ab|cd", u"cd", true, false, true, 0, 2},
    {Editor, u"^{ab^}^{ac^}d", u"acd", true, false, true, 0, 3},
    {Editor, u"^{ab^}^{ac^}d", u"abd", true, false, true, 0, 3},
    {Editor, u"^{ab^}x", u"abx", true, false, true, 0, 3},
    // Editor escapes and literals.
    {Editor, u"^r^n^b", u"rnb", true, false, true, 0, 3},
    {Editor, u"^p", u"x\r\ny", true, false, true, 1, 2},
    {Editor, u"^p", u"\n", true, false, false, 0, 0},
    {Editor, u"^(ab^)", u"ab", true, false, true, 0, 2},
    {Editor, u"(a){b}", u"(a){b}", true, false, true, 0, 6},
    {Editor, u"a^^b", u"a^b", true, false, true, 0, 3},
    {Editor, u"^ta", u"\ta", true, false, true, 0, 2},
    // Sets.
    {Unix, u"[a-z]", u"Q", false, false, true, 0, 1},
    {Unix, u"[a-z]", u"Q", true, false, false, 0, 0},
    {Unix, u"[^abc]", u"\n", true, false, true, 0, 1},
    {Unix, u"[^abc]", u"\r", true, false, false, 0, 0},
    {Unix, u"[^abc]", u"\rx", true, false, true, 0, 2},
    {Unix, u"[0-9]+[0-9]x", u"123x", true, false, true, 0, 4},
    {Unix, u"[\\W]", u"-", true, false, true, 0, 1},
    {Unix, u"[\\W]", u"x", true, false, false, 0, 0},
    {Unix, u"[^\\d]", u"5a", true, false, true, 1, 1},
    {Editor, u"[~a-c]", u"abcd", true, false, true, 3, 1},
    {Unix, u"[\u0141-\u0143]", u"B", true, false, true, 0, 1},
    {Unix, u"[\u0141-\u0143]", u"\u0141", true, false, true, 0, 1},
    {Unix, u"[\u0141-\u0143]", u"\u0142", true, false, false, 0, 0},
    {Unix, OverfullSet(), u"\u0150\u02FF]", true, false, true, 0, 3},
    {Unix, OverfullSet(), u"\u0150", true, false, false, 0, 0},
    // Repetitions; the driver gives back, except at the end of the text.
    {Unix, u"a+ab", u"ab", true, false, true, 0, 2},
    {Unix, u"a+ab", u"aaab", true, false, true, 0, 4},
    {Unix, u"ab*", u"abx", true, false, true, 0, 2},
    {Unix, u"ab*", u"ab", true, false, false, 0, 0},
    {Unix, u"a.+b", u"axxb", true, false, false, 0, 0},
    {Unix, u"a.+b", u"axxbc", true, false, false, 0, 0},
    {Unix, u"a.+b", u"axxb\n", true, false, true, 0, 4},
    {Unix, u"\\d+", u"ab123", true, false, true, 2, 3},
    {Unix, u"\\d+", u"ab123c", true, false, true, 2, 3},
    {Editor, u"ab++c", u"ac", true, false, true, 0, 2},
    {Editor, u"ab+c", u"ac", true, false, false, 0, 0},
    {Editor, u"ab+c", u"abbbc", true, false, true, 0, 5},
    // Line ends take the break character.
    {Unix, u"a$b", u"a\rb", true, false, true, 0, 3},
    {Unix, u"a$b", u"a\nb", true, false, true, 0, 3},
    {Unix, u"a^b", u"a\nb", true, false, true, 0, 3},
    // Unix escapes and classes.
    {Unix, u"a\\.b", u"a.b axb", true, false, true, 0, 3},
    {Unix, u"a\\.b", u"axb", true, false, false, 0, 0},
    {Unix, u"\\s\\S\\w", u"a\tb_", true, false, true, 1, 3},
    {Unix, u"\\w", u"\u00e9", true, false, true, 0, 1},
    {Unix, u"a?{b}", u"a?{b}", true, false, true, 0, 5},
    // Whole words: a character of the 8-bit set above 0x7F counts as a word
    // character before a match, only letters, digits and '_' after one.
    {Unix, u"cat", u"a cat.", true, true, true, 2, 3},
    {Unix, u"cat", u"concat", true, true, false, 0, 0},
    {Unix, u"cat", u"cats", true, true, false, 0, 0},
    {Unix, u"cat", u"cats cat", true, true, true, 5, 3},
    {Unix, u"cat", u"\u20accat", true, true, false, 0, 0},
    {Unix, u"cat", u"cat\u20ac", true, true, true, 0, 3},
    {Unix, u"cat", u"\u0100cat", true, true, false, 0, 0},
    {Unix, u"cat", u"\u2603cat", true, true, true, 1, 3},
    {Unix, u"cat", u"\ufffdcat", true, true, true, 1, 3},
    {Unix, u"cat", u"\u2030cat", true, true, false, 0, 0},
    {Unix, u"ab*", u"abx", true, true, false, 0, 0},
    {Unix, u"^cat", u"x\ncat", true, true, true, 2, 3},
    // Folding covers A..Z and 0xC0..0xDE only.
    {Unix, u"Cat", u"a CAT", false, false, true, 2, 3},
    {Unix, u"\u00c9t\u00c9", u"\u00e9T\u00c9", false, false, true, 0, 3},
    {Unix, u"\u00f7", u"\u00d7", false, false, true, 0, 1},
    {Unix, u"\u03c3", u"\u03a3", false, false, false, 0, 0},
    {Unix, u"\\A", u"A", false, false, false, 0, 0},
    // Nothing to match.
    {Unix, u"", u"text", true, false, false, 0, 0},
    {Unix, u"abc", u"", true, false, false, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << (row.syntax == Unix ? "unix " : "editor ") << ::testing::PrintToString(row.pattern) << " in "
        << ::testing::PrintToString(row.text);
}

// Holds no state of its own; the row comes in through GetParam().
class PatternTableTest : public ::testing::TestWithParam<Row> {};

TEST_P(PatternTableTest, MatchesAsTheSyntaxSays)
{
    const Row& row = GetParam();
    // Compiled afresh for each row, since a search leaves its counters in the nodes.
    Compiled compiled(row.syntax, row.pattern, row.matchCase);
    const PatternMatch m = compiled.Find(row.text, row.matchCase, row.wholeWord);
    EXPECT_EQ(m.found, row.found);
    // When found itself is wrong, the position says nothing more, so one mistake gives one
    // failure.
    if (row.found && m.found) {
        EXPECT_EQ(m.start, row.start);
        EXPECT_EQ(m.length, row.length);
    }
}

// Instances are named by their index in kRows, so a row inserted in the middle renames the ones
// behind it. Append rows, or expect test filters by number to shift.
INSTANTIATE_TEST_SUITE_P(Rows, PatternTableTest, ::testing::ValuesIn(kRows));

// Measures the limit from both sides: 1 + 59997 + 1 = 59999 characters still match, and one more
// 'x' makes 60000, which does not. The stop character is present in both texts, so only the length
// decides.
TEST(PatternSearchTest, AnAttemptEndsAfterItsLongestLength)
{
    Compiled compiled(Editor, u"a*b");
    const PatternMatch longest = compiled.Find(u"a" + Repeat(u'x', 59997) + u"b", true, false);
    ASSERT_TRUE(longest.found);
    EXPECT_EQ(longest.length, 59999u);
    EXPECT_FALSE(compiled.Find(u"a" + Repeat(u'x', 59998) + u"b", true, false).found);
}

// A pattern longer than the table is cut, not refused. The last node is kept for PN_END, so the
// search finds an end however long the pattern was. The two searches show how many literals
// remain: 1999 characters match and 1998 do not, which puts the table size at 2000.
TEST(PatternCompilerTest, LongPatternsStopAtTheTableSize)
{
    PatternTable table = MakePatternTable();
    const std::u16string pattern = Repeat(u'a', 3000);
    CompilePattern(pattern.c_str(), true, true, table.get(), kPatternTableSize, true, '^');
    // ASSERT stops at the first wrong node instead of reporting up to 1999 of them.
    for (int i = 0; i < kPatternTableSize - 1; ++i)
        ASSERT_EQ(table[i].kind, PN_LITERAL) << i;
    EXPECT_EQ(table[kPatternTableSize - 1].kind, PN_END);
    EXPECT_TRUE(FindPatternMatch(table.get(), kPatternTableSize, Repeat(u'a', 1999), true, false).found);
    EXPECT_FALSE(FindPatternMatch(table.get(), kPatternTableSize, Repeat(u'a', 1998), true, false).found);
}

// A byte above 0x7F must become the character of the same value. Where char is signed, widening it
// directly would turn 0xE9 into 0xFFE9, and the literal would match nothing in the text.
TEST(PatternCompilerTest, EightBitPatternsAreReadAsBytes)
{
    PatternTable table = MakePatternTable();
    // The hex escape ends at '+', which is no hex digit, so the pattern is two bytes long.
    const char pattern[] = "\xe9+";
    CompilePattern(pattern, true, false, table.get(), kPatternTableSize, true, '^');
    EXPECT_EQ(table[0].kind, PN_LITERAL);
    EXPECT_EQ(table[0].ch, u'\u00e9');
    EXPECT_EQ(table[1].kind, PN_ONE_OR_MORE);
}

// What the line scanner looks for before it steps through a line: only a
// run that every match holds, and none where a match may cross a line break.
TEST(PatternSearchTest, RequiredLiteralsAreTheLongestRunEveryMatchHolds)
{
    // A repeated character counts once and closes its run, since the number of repeats is unknown:
    // "ab+cd" holds "ab" and "cd". Of two runs of equal length the first is taken, here "ab". A
    // character before a star that may match nothing belongs to no run, so "xa*yz" leaves "x" and
    // "yz".
    const struct {
        Syntax syntax;
        std::u16string pattern;
        bool matchCase;
        // Empty means that nothing is known about the line, not that an empty text is required.
        std::u16string required;
    } cases[] = {
        {Unix, u"^#define [A-Z_]+ 0x[0-9a-f]+", true, u"#define "},
        {Unix, u"ab+c\\d+xyz", true, u"xyz"},
        {Unix, u"ab+cd", true, u"ab"},
        {Unix, u"xa*yz", true, u"yz"},
        {Unix, u"NEEDLE$", false, u"needle"},
        {Unix, u"[a-z]+", true, u""},
        // A space class takes no line break.
        {Unix, u"mat\\s+cats", true, u"cats"},
        // Alternatives, line breaks inside a match, stars: nothing.
        {Unix, u"(ca|ma)tter", true, u""},
        {Unix, u"mat\\nc", true, u""},
        {Unix, u"mat\\W+cat", true, u""},
        {Unix, u"mat[^x]cat", true, u""},
        {Unix, u"mat$cat", true, u""},
        {Unix, u"cat^mat", true, u""},
        {Editor, u"*dle", true, u""},
        {Editor, u"n?edle", true, u"edle"},
    };
    for (const auto& c : cases) {
        const Compiled compiled(c.syntax, c.pattern, c.matchCase);
        // Narrowing the pattern unit by unit for the message works because these patterns are
        // ASCII.
        EXPECT_EQ(RequiredLiterals(compiled.table.get()), c.required) << std::string(c.pattern.begin(), c.pattern.end());
    }
}

// Every run a match holds: a line that lacks one is passed over.
TEST(PatternSearchTest, RequiredLiteralRunsAreEveryRunAMatchHolds)
{
    using Runs = std::vector<std::u16string>;
    // Unlike the table above this one lists the short runs too, in the order of the pattern, and
    // the comparison depends on that order. "ab+c\d+xyz" gives "ab", "c" and "xyz", where
    // RequiredLiterals gives "xyz" alone.
    const struct {
        std::u16string pattern;
        bool matchCase;
        Runs runs;
    } cases[] = {
        {u"^#define [A-Z_]+ 0x[0-9a-f]+", true, {u"#define ", u" 0x"}},
        {u"ab+c\\d+xyz", true, {u"ab", u"c", u"xyz"}},
        {u"xa*yz", true, {u"x", u"yz"}},
        {u"NEEDLE [0-9]+ HAY$", false, {u"needle ", u" hay"}},
        {u"[a-z]+", true, {}},
        {u"(ca|ma)tter", true, {}},
        {u"mat\\W+cat", true, {}},
    };
    for (const auto& c : cases) {
        const Compiled compiled(Unix, c.pattern, c.matchCase);
        EXPECT_EQ(RequiredLiteralRuns(compiled.table.get()), c.runs) << std::string(c.pattern.begin(), c.pattern.end());
    }
}

// The runs of each way through a pattern's alternations: a line that holds
// every run of no way is passed over. Nothing where some way holds no run,
// or where the alternation cannot be taken apart.
TEST(PatternSearchTest, RequiredLiteralAlternativesHoldTheRunsOfEachWay)
{
    using Ways = std::vector<std::vector<std::u16string>>;
    // The outer list has one entry for each way, the inner one the runs of that way in order. With
    // two groups the later one varies fastest: "(a|b)x(c|d)" gives 2 * 2 = 4 ways, axc, axd, bxc,
    // bxd. Text around a group joins the run inside it, so "(ca|ma)tter" gives "catter" and not
    // "ca" and "tter".
    const struct {
        Syntax syntax;
        std::u16string pattern;
        Ways ways;
    } cases[] = {
        {Unix, u"(void|int) [a-z_]+\\(", {{u"void ", u"("}, {u"int ", u"("}}},
        {Unix, u"(ca|ma)tter", {{u"catter"}, {u"matter"}}},
        // Without parentheses the bar takes the node on each side.
        {Unix, u"ab|cd", {{u"abd"}, {u"acd"}}},
        {Unix, u"(a|b)x(c|d)", {{u"axc"}, {u"axd"}, {u"bxc"}, {u"bxd"}}},
        {Unix, u"NEEDLE [0-9]+ HAY$", {{u"NEEDLE ", u" HAY"}}},
        {Editor, u"^{ab^}^{ac^}d", {{u"abd"}, {u"acd"}}},
        // A way with no run of its own, a star, a break inside a way: nothing.
        {Unix, u"(ab|[0-9]+)x", {{u"abx"}, {u"x"}}},
        {Unix, u"(ab|[0-9]+)", {}},
        {Unix, u"(ab|c\\nd)", {}},
        {Unix, u"(ab|cd).*x", {}},
        // A repetition after the group repeats its last node.
        {Unix, u"(ab|cd)+", {{u"ab"}, {u"cd"}}},
    };
    for (const auto& c : cases) {
        // Compiled with matchCase at its default of true, which is why "NEEDLE " keeps its
        // capitals here and comes out in lower case in the tests above.
        const Compiled compiled(c.syntax, c.pattern);
        EXPECT_EQ(RequiredLiteralAlternatives(compiled.table.get()), c.ways)
            << std::string(c.pattern.begin(), c.pattern.end());
    }
}

// Stepper-level contract, as the file scanners drive it.
struct Stepping {
    // Declared before the state, which is reset with a pointer into this table and relies on it
    // for as long as steps are made.
    Compiled compiled;
    TextMatch state;
    // Index of the node that the next character is offered to. Setting it to 0 begins a new
    // attempt; setting it behind a repetition resumes one.
    int node = 0;
    // Characters taken by the attempt so far, including one that only ended the match; see
    // completedBefore.
    int length = 0;
    // Set by a step when the match was already complete before its character. The match is then
    // length - 1 characters long.
    bool completedBefore = false;

    Stepping(Syntax syntax, const std::u16string& pattern) : compiled(syntax, pattern)
    {
        // Has to come before the first step, as it ties the state to the compiled table.
        ResetMatchState(state, compiled.table.get(), kPatternTableSize, true);
    }

    // False means that the attempt has failed at this character. True does not mean a match: that
    // takes Kind() == PN_END.
    bool Step(char16_t c) { return MatchStep(c, node, length, completedBefore, state); }
    uint32_t Kind() const { return compiled.table[node].kind; }
};

// The table for "a+ab" is 'a', the sign, 'a', 'b', end, with the sign behind the node it repeats.
// On "aab" the repetition takes both 'a's, 'b' is rejected, and the caller has to go back and
// offer characters again. This follows what the stepper leaves for it to do so.
TEST(MatchStepTest, RepetitionLeavesItsGiveBackPointOnRejection)
{
    Stepping s(Unix, u"a+ab");
    ASSERT_TRUE(s.Step(u'a'));
    EXPECT_EQ(s.node, 1);
    EXPECT_EQ(s.Kind(), PN_ONE_OR_MORE);
    ASSERT_TRUE(s.Step(u'a'));
    EXPECT_EQ(s.node, 1) << "the repetition goes on";
    EXPECT_EQ(s.length, 2);
    // The repetition cannot take 'b', and neither can node 2, which wants an 'a'. The node falls
    // back to 0, but lastStar still names the sign.
    ASSERT_FALSE(s.Step(u'b'));
    EXPECT_EQ(s.node, 0);
    ASSERT_EQ(s.state.lastStar, 1);
    // A reference into the live table, so it shows what the step has just written there.
    const PatternNode& sign = s.compiled.table[1];
    // Equal to the length at the rejection: two characters that the caller may give back one by
    // one.
    EXPECT_EQ(sign.progress, 2u);
    EXPECT_EQ(sign.savedProgress, 0);

    // Give the last 'a' back: resume after the sign with one character kept.
    s.node = 2;
    // Node, length and giveBack have to be set together: 2 characters taken, 1 given back, 1 kept.
    // The second 'a' is then offered to node 2 and 'b' to node 3, which makes a length of 3.
    s.length = 1;
    s.state.giveBack = 1;
    ASSERT_TRUE(s.Step(u'a'));
    ASSERT_TRUE(s.Step(u'b'));
    EXPECT_EQ(s.Kind(), PN_END);
    EXPECT_EQ(s.length, 3);
    EXPECT_FALSE(s.completedBefore);
}

// A zero-or-more, or a repetition at the end of the pattern, is known to be over only when a
// character arrives that it does not take. That character is accepted by the step and counted:
// "ab*" on "ax" ends with length 2, though the match is the "a" alone.
TEST(MatchStepTest, CompletedBeforeMarksACharacterOutsideTheMatch)
{
    struct Case {
        Syntax syntax;
        std::u16string pattern;
        std::u16string text;
        bool completedBefore;
    };
    const Case cases[] = {
        {Unix, u"ab*", u"abbx", true},  // the zero-or-more ends at 'x'
        {Unix, u"ab*", u"ax", true},    // passed over at once
        {Unix, u"a+", u"aab", true},
        {Unix, u"ab", u"ab", false},
        {Editor, u"a*b", u"axb", false},
    };
    for (const Case& c : cases) {
        Stepping s(c.syntax, c.pattern);
        for (char16_t ch : c.text)
            ASSERT_TRUE(s.Step(ch)) << std::string(c.pattern.begin(), c.pattern.end());
        EXPECT_EQ(s.Kind(), PN_END);
        EXPECT_EQ(s.length, static_cast<int>(c.text.size()));
        EXPECT_EQ(s.completedBefore, c.completedBefore) << std::string(c.pattern.begin(), c.pattern.end());
    }
}

// In "axbxb" the star first stops at the 'b' in position 2. The next 'x' is not the wanted 'c', so
// the star takes "b" and "x" back into its own run and stops again at the second 'b'. After 'c'
// the length covers all 6 characters without the caller having gone back.
TEST(MatchStepTest, StarTakesBackWhatALaterNodeRejects)
{
    Stepping s(Editor, u"a*bc");
    for (char16_t ch : std::u16string(u"axbxb"))
        ASSERT_TRUE(s.Step(ch));
    ASSERT_TRUE(s.Step(u'c'));
    EXPECT_EQ(s.Kind(), PN_END);
    EXPECT_EQ(s.length, 6);
    // Nothing can be taken back at the first node, so a wrong first character is a plain
    // rejection.
    ASSERT_FALSE(Stepping(Editor, u"a*bc").Step(u'x'));
}

TEST(MatchStepTest, NewAttemptAtNodeZeroForgetsThePreviousOne)
{
    Stepping s(Unix, u"(ab|cd)e");
    ASSERT_TRUE(s.Step(u'a'));
    // Only the node is set back. The length still holds 1 and the first alternative is half
    // matched; the final length of 3 shows that a step at node 0 clears both.
    s.node = 0;
    ASSERT_TRUE(s.Step(u'c'));
    ASSERT_TRUE(s.Step(u'd'));
    ASSERT_TRUE(s.Step(u'e'));
    EXPECT_EQ(s.Kind(), PN_END);
    EXPECT_EQ(s.length, 3);
}

TEST(RegularExpressionTest, ClassesMatchInTheirSyntax)
{
    qor::BrindleRegex editor;
    EXPECT_FALSE(editor.Match("anything", true, false)) << "the empty pattern never matches";
    // Here '?' takes the "u" and '*' takes "-1", and the match may lie anywhere in the text. Case
    // is chosen for each call, so one pattern serves both kinds of search.
    editor.SetPattern("doc?ment*.txt");
    EXPECT_TRUE(editor.Match("my document-1.txt", true, false));
    EXPECT_FALSE(editor.Match("my DOCUMENT.txt", true, false));
    EXPECT_TRUE(editor.Match("my DOCUMENT.txt", false, false));

    qor::UnixRegex unix;
    unix.SetPattern("^report[0-9]+\\.txt");
    EXPECT_TRUE(unix.Match("report12.txt", true, false));
    EXPECT_FALSE(unix.Match("old report12.txt", true, false));
    // A second SetPattern replaces the first; the "^report" anchor must not linger.
    unix.SetPattern("cat");
    // The cat at the end lies beyond U+FFFF and takes two UTF-16 units, so the text must pass
    // through the conversion whole for the word to be found.
    EXPECT_TRUE(unix.Match(wxString::FromUTF8("un cat \xf0\x9f\x90\x88"), true, true));
    EXPECT_FALSE(unix.Match("concatenate", true, true));
}

}  // namespace
