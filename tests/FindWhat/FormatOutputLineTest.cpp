/*
 * Checks the text that output styles make from a set of values, and the match columns that go with
 * it. FormatOutputLine picks a template by slot and style, ExpandOutputTemplate fills in its
 * placeholders, and FormatAsciiOutputLine is a byte version that must agree with the first
 * wherever it accepts the style. An empty optional means that no line is to be written.
 */
#include <gtest/gtest.h>

#include "FindWhat/FormatOutputLine.h"

namespace {

TEST(FormatOutputLineTest, TemplatesOfEveryStyle)
{
    OutputLineValues values;
    values.path = "/home/u/a b.txt";
    values.findText = "foo";
    values.lineText = "  foo bar";
    values.lineNumber = 12;
    values.count = 3;
    values.fileCount = 2;
    struct Case {
        int slot;
        int style;
        const char* line;  // nullptr: nothing
    };
    // The same line text keeps its leading blanks behind the number in style 0 but loses them in
    // style 4. A slot that does not exist, such as 9, gives nothing.
    const Case cases[] = {
        {OS_FILE_HEADER, 0, "/home/u/a b.txt"},
        {OS_LINE, 0, "12:   foo bar"},
        {OS_FILE_COUNT, 0, "3"},
        {OS_SUMMARY, 0, "Found 'foo' 3 time(s) in 2 file(s)."},
        {OS_SUMMARY, 7, "Found 'foo' 3 time(s) in 2 file(s)."},  // unknown styles are style 0
        {OS_FILE_HEADER, 1, nullptr},
        {OS_LINE, 1, "/home/u/a b.txt"},
        {OS_SUMMARY, 1, nullptr},
        {OS_SUMMARY, 2, "Found 3 non-matching line(s). (2 file(s))."},
        {OS_FILE_COUNT, 3, nullptr},
        {OS_LINE, 3, "/home/u/a b.txt"},
        {OS_LINE, 4, "foo bar"},
        {OS_FILE_COUNT, 4, nullptr},
        {9, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<wxString> line = FormatOutputLine(c.slot, c.style, values);
        if (c.line == nullptr)
            EXPECT_FALSE(line) << c.slot << "/" << c.style;
        else
            EXPECT_EQ(line.value_or("<nothing>"), c.line) << c.slot << "/" << c.style;
    }
    EXPECT_FALSE(FormatOutputLine(OS_LINE, 4, OutputLineValues{})) << "an empty line is nothing";
    // Missing values leave gaps but the fixed words remain, hence the double blanks.
    EXPECT_EQ(FormatOutputLine(OS_SUMMARY, 0, OutputLineValues{}).value_or(""), "Found ''  time(s) in  file(s).");
}

TEST(FormatOutputLineTest, ColumnsPointIntoTheFinishedLine)
{
    struct Case {
        int style;
        const char* text;
        std::vector<std::int32_t> columns;
        const char* line;
        std::vector<std::int32_t> moved;
    };
    // Columns shift by what precedes the text and by what is trimmed off it. "12: " adds 4,
    // turning {2, 5} into {6, 9}; trimming two blanks in style 4 turns it into {0, 3}. In "12: x"
    // the end 4 would become 8 and is held at the length, 5. The emoji takes two units, so "foo"
    // starts at 3.
    const Case cases[] = {
        {0, "  foo bar", {2, 5}, "12:   foo bar", {6, 9}},
        {4, "abc", {0, 1}, "abc", {0, 1}},
        {4, "  abc", {2, 5}, "abc", {0, 3}},  // blanks trimmed off the line text
        {0, "x   ", {0, 4}, "12: x", {4, 5}},  // kept inside the line
        {0, "\xF0\x9F\x98\x80 foo", {3, 6}, "12: \xF0\x9F\x98\x80 foo", {7, 10}},  // UTF-16 units
    };
    for (const Case& c : cases) {
        OutputLineValues values;
        values.lineText = wxString::FromUTF8(c.text);
        values.lineNumber = 12;
        // The columns are rewritten in place, so the call works on a copy of the case's own.
        std::vector<std::int32_t> columns = c.columns;
        EXPECT_EQ(FormatOutputLine(OS_LINE, c.style, values, &columns).value_or(""), wxString::FromUTF8(c.line));
        EXPECT_EQ(columns, c.moved) << c.text;
    }
}

TEST(FormatOutputLineTest, Placeholders)
{
    OutputLineValues values;
    values.path = "/a/b.txt";
    values.findText = "f";
    values.lineText = "s";
    // The count and file count stay unset, so $C and $N expand to nothing while the negative line
    // number is still printed.
    values.lineNumber = -5;
    struct Case {
        const char* pattern;
        const char* line;
    };
    const Case cases[] = {
        {"$Pn", "b.txt"},
        {"$Pp", "/a"},
        {"[$P]", "[/a/b.txt]"},
        {"$F$S$L$C$N", "fs-5"},  // absent numbers give nothing
        {"$x $$ 100$", "$x $$ 100$"},  // anything else stays as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandOutputTemplate(c.pattern, values).value_or(""), c.line) << c.pattern;
    values.path = "/a/$P";
    EXPECT_EQ(ExpandOutputTemplate("$P", values).value_or(""), "/a/$P") << "values are not expanded again";
    // With no count only blanks are left, and a line of nothing but blanks counts as none.
    EXPECT_FALSE(ExpandOutputTemplate("  $C  ", values));
}

}  // namespace

// The byte form of an ASCII line gives what the text form gives, columns
// and trimming included; a template that needs more than the line's number
// and text is refused rather than guessed.
TEST(FormatOutputLineTest, AsciiLinesGiveTheTextAndColumnsOfTheTextForm)
{
    // Covers the characters 1 to 0x7E, control characters included; zero and 0x7F are left out.
    std::string everyByte;
    for (char c = 1; c < 0x7F; ++c)
        everyByte += c;
    const std::string lines[] = {"",          "   ",       "  foo bar",  "x   ",      "\t\v\fabc\r \x1c",
                                 "\x1f" "a\x1e", "a|b\\c\nd", "-",          everyByte};
    for (const int style : {0, 1, 2, 3, 4}) {
        for (const std::optional<std::int32_t> number : {std::optional<std::int32_t>(12), std::optional<std::int32_t>()}) {
            for (const std::string& text : lines) {
                const auto size = static_cast<std::int32_t>(text.size());
                // Besides the start, middle and end, one column lies beyond the text and one
                // before it, so both forms must also treat such values alike.
                const std::vector<std::int32_t> columns = {0, 1, size / 2, size, size + 3, -2};
                OutputLineValues values;
                values.lineText = wxString::FromAscii(text.data(), text.size());
                values.lineNumber = number;
                std::vector<std::int32_t> expected = columns;
                const std::optional<wxString> line = FormatOutputLine(OS_LINE, style, values, &expected);
                // The old content shows that the result replaces the string, even when the result
                // is empty.
                std::string bytes = "stale";
                std::vector<std::int32_t> moved = columns;
                const bool handled = FormatAsciiOutputLine(OS_LINE, style, text, number, bytes, &moved);
                const std::string name = std::to_string(style) + " [" + text + "]";
                // Styles 1 and 3 print the path for this slot, which this function is not given,
                // so it must return false for them.
                EXPECT_EQ(handled, style != 1 && style != 3) << name;
                if (!handled)
                    continue;
                // A handled line may still be nothing: the bytes are then empty, and the columns
                // are not compared.
                EXPECT_EQ(bytes, line ? line->ToStdString() : std::string()) << name;
                if (line) {
                    EXPECT_EQ(moved, expected) << name;
                }
            }
        }
    }
}
