/*
 * Checks how text is broken into printed lines and pages. The pager reads a file line by line,
 * hands each line to a layout function that may turn it into several printed lines, and fills
 * pages of a fixed length with them on demand. The wrapping and column functions measure text
 * through a callback, here with a fixed character width, so the expected results can be worked out
 * by hand.
 */
#include "views/PrintLayout.h"
#include "views/PrintPager.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Every character is 10 units wide.
const MeasureText kFixed = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };

// Decodes each literal as UTF-8, so the expected texts do not depend on the locale.
wxArrayString Lines(std::initializer_list<const char*> texts)
{
    wxArrayString lines;
    for (const char* text : texts)
        lines.push_back(wxString::FromUTF8(text));
    return lines;
}

std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

PrintPager::LayoutLine Wrapped(int width)
{
    // The width is captured by value because the returned function outlives this call.
    return [width](const wxString& line, wxArrayString& out) { WrapFindFilesLine(line, width, kFixed, out); };
}

int CountPages(PrintPager& pager)
{
    // LayOutMore answers true once the file is done, so KnownPages is then the final count.
    while (!pager.LayOutMore(1000)) {
    }
    return pager.KnownPages();
}

TEST(PrintLayout, PagesHoldTheirLinesAndAlwaysOneAtLeast)
{
    olvex::test::TempDir dir;
    const struct {
        int lines;
        int pages;
    } cases[] = {{76, 1}, {77, 2}, {152, 2}, {153, 3}, {0, 1}};
    for (const auto& c : cases) {
        PrintPager pager(Wrapped(1000), 76);
        ASSERT_TRUE(pager.Open(wxString::FromUTF8(dir.WriteFile("p.txt", NumberedLines(c.lines)))));
        EXPECT_EQ(CountPages(pager), c.pages) << c.lines;
        // What is left for the last page: 153 lines on 3 pages leave 153 - 2 * 76 = 1.
        EXPECT_EQ(pager.PageLines(c.pages).size(), static_cast<size_t>(c.lines - (c.pages - 1) * 76)) << c.lines;
        EXPECT_FALSE(pager.HasPage(c.pages + 1));
    }
    PrintPager missing(Wrapped(1000), 76);
    EXPECT_FALSE(missing.Open(dir.WxPath() + "/missing.txt"));
    EXPECT_TRUE(missing.HasPage(1)) << "a missing file prints one page";
    EXPECT_EQ(missing.KnownPages(), 1);
    EXPECT_TRUE(missing.PageLines(1).empty());
    EXPECT_EQ(LinesPerPage(15, 20, 10), 1) << "a page too small for a line still takes one";
    // A page length of 0 must not be divided by; the result is as if one line fitted on a page.
    EXPECT_EQ(PageCount(5, 0), 5);
    EXPECT_EQ(LinesPerPage(0, 790, 10), 76);
}

TEST(PrintLayout, ReadsLinesByTheirEndsWhateverTheirCharacters)
{
    olvex::test::TempDir dir;
    // A long line, characters of two to four bytes, a lone line feed inside
    // a line, and a last line without an end.
    const std::string longLine(5000, 'x');
    // Only a carriage return with a line feed ends a line, so the text after the lone line feed
    // stays in the third line. The 5000 letters must come through in one piece.
    const std::string text = "Größe straße\r\n" + longLine + "\r\n日本語 😀\nmore\r\nlast";
    PrintPager pager([](const wxString& line, wxArrayString& out) { out.push_back(line); }, 76);
    ASSERT_TRUE(pager.Open(wxString::FromUTF8(dir.WriteFile("u.txt", text))));
    EXPECT_EQ(pager.PageLines(1), Lines({"Größe straße", longLine.c_str(), "日本語 😀\nmore", "last"}));
}

TEST(PrintLayout, APageIsLaidOutFromItsOwnLinesOnly)
{
    olvex::test::TempDir dir;
    // Each file line prints as three lines (wrapped at 110 units), so pages
    // of 10 lines start inside file lines.
    std::string text;
    // The number i % 10 marks the file line, which lets the checks below tell which line a page
    // starts with.
    for (int i = 0; i < 2000; ++i)
        text += "aaaaaaaa" + std::to_string(i % 10) + " bbbbbbbbb ccccccccc\r\n";
    const wxString path = wxString::FromUTF8(dir.WriteFile("big.txt", text));
    int laidOut = 0;
    PrintPager pager(
        [&laidOut](const wxString& line, wxArrayString& out) {
            ++laidOut;
            WrapFindFilesLine(line, 110, kFixed, out);
        },
        10);
    ASSERT_TRUE(pager.Open(path));
    const wxArrayString first = pager.PageLines(1);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0], "aaaaaaaa0 ");
    // Ten printed lines need four file lines of three each, far from the 2000 in the file.
    EXPECT_LT(laidOut, 20) << "page 1 needs only its own lines";
    EXPECT_LT(pager.Progress(), 0.01);
    EXPECT_FALSE(pager.IsComplete());

    const wxArrayString second = pager.PageLines(2);
    ASSERT_EQ(second.size(), 10u);
    // Page 1 took three whole file lines, nine printed ones, and the first piece of the fourth.
    // Its other two pieces open page 2, and the fifth file line follows at index 2.
    EXPECT_EQ(second[0], "bbbbbbbbb ") << "page 2 starts inside the fourth file line";
    EXPECT_EQ(second[2], "aaaaaaaa4 ");

    // 2000 file lines of three printed lines each make 6000, which is 600 pages of ten.
    EXPECT_EQ(CountPages(pager), 600);
    EXPECT_DOUBLE_EQ(pager.Progress(), 1.0);
    const wxArrayString last = pager.PageLines(600);
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last[9], "ccccccccc");
    EXPECT_TRUE(pager.PageLines(601).empty());
}

TEST(PrintLayout, FindFilesLinesWrapAtBlanksOrCharacters)
{
    // Width 100: lines must stay under ten characters.
    EXPECT_EQ(WrapFindFilesLines(Lines({"abcdefghijklmnopqrstuvwxyz"}), 100, kFixed),
              Lines({"abcdefghi", "jklmnopqr", "stuvwxyz"}));
    // "three four" has ten characters and measures exactly 100, which is not under the width, so
    // it is split. The blank at a cut stays with the line before it.
    EXPECT_EQ(WrapFindFilesLines(Lines({"one two three four"}), 100, kFixed), Lines({"one two ", "three ", "four"}));
    // Up to ten characters fit at 110. The four leading blanks are repeated on each continuation
    // and count towards its width.
    EXPECT_EQ(WrapFindFilesLines(Lines({"    ab cd efgh ijkl"}), 110, kFixed),
              Lines({"    ab cd ", "    efgh ", "    ijkl"}))
        << "an indented line continues indented";
    EXPECT_EQ(WrapFindFilesLines(Lines({"", "short"}), 100, kFixed), Lines({"", "short"}));
}

TEST(PrintLayout, EveryWrapAdvancesPastTheIndentation)
{
    // The only blanks that fit lie in the indentation: cutting there would
    // give the same line again.
    const wxArrayString wrapped = WrapFindFilesLines(Lines({"    abcdefghijkl"}), 80, kFixed);
    ASSERT_FALSE(wrapped.empty());
    // Trim changes the string it is called on, so a copy is trimmed.
    for (const wxString& line : wrapped)
        EXPECT_NE(wxString(line).Trim(), wxString()) << "no line of indentation alone";
    wxString joined;
    // Trim(false) strips the left side, which removes the repeated indentation; the pieces must
    // then join to the original letters.
    for (const wxString& line : wrapped)
        joined += wxString(line).Trim(false);
    EXPECT_EQ(joined, "abcdefghijkl");
    // A page narrower than one character still makes progress.
    EXPECT_EQ(WrapFindFilesLines(Lines({"abc"}), 5, kFixed), Lines({"a", "b", "c"}));
    EXPECT_EQ(WrapFindFilesLines(Lines({"        "}), 5, kFixed), Lines({"        "}));
}

// One line of a minified script (17,276 characters) once kept the preview
// measuring for minutes: the work of a line follows its length, and a line
// past the longest printed one is cut with a mark.
TEST(PrintLayout, LongLinesWrapInTimeWithTheirLengthAndTheLongestAreCut)
{
    const struct {
        const char* what;
        wxString line;
        bool cut;
    } cases[] = {
        {"no blank", wxString(6000, 'x'), false},
        {"blanks", [] {
             wxString words;
             while (words.length() < 6000)
                 words += "abcdefgh ";
             return words;
         }(), false},
        {"past the longest", wxString(17276, 'y'), true},
    };
    for (const auto& c : cases) {
        long measured = 0;
        const MeasureText counting = [&measured](const wxString& text) {
            measured += static_cast<long>(text.length());
            // Stops a wrap that measures without end: past about 3.4 million characters the throw
            // turns a hang into a failed ASSERT_NO_THROW.
            if (measured > 200L * 17276)
                throw std::runtime_error("measuring without end");
            return static_cast<int>(text.length()) * 10;
        };
        wxArrayString out;
        ASSERT_NO_THROW(WrapFindFilesLine(c.line, 1500, counting, out)) << c.what;
        wxString joined;
        for (const wxString& piece : out) {
            // At 1500 units and 10 per character, a piece must stay under 150 characters; the
            // pieces with the cut mark are held to this too.
            EXPECT_LT(piece.length(), 150u) << c.what;
            joined += piece;
        }
        const wxString expected =
            c.cut ? c.line.Left(kLongestPrintedLine) + kCutLineMark : c.line;
        EXPECT_EQ(joined, expected) << c.what << ": nothing lost, nothing added but the mark";
    }
}

TEST(PrintLayout, DuplicateRowsFitTheirColumnsAndRulesFillTheWidth)
{
    const std::vector<short> shown = {1, 1, 0, 0, 1, 0, 0, 0};
    // 600 wide: Size takes 70, Folder 60% of the remaining 530, Name the rest.
    EXPECT_EQ(DuplicateColumnWidths(shown, 600), (std::vector<int>{212, 318, 60, 60, 70, 125, 125, 70}));
    const wxString longName(30, 'n');
    const wxArrayString rows =
        FitDuplicateLines(Lines({longName.c_str().AsChar(), "", "a,b,c"}), shown, 600, 20, kFixed);
    ASSERT_EQ(rows.size(), 3u);
    // The rule is extended from 30 characters to 59, the most that stays under 600 at 10 units
    // each.
    EXPECT_EQ(rows[0], wxString(59, 'n')) << "a line without commas is a rule";
    EXPECT_EQ(rows[1], "") << "an empty line prints empty";
    EXPECT_EQ(rows[2], "a,b,c,");

    const wxString name(25, 'N');
    // The pointer refers to a temporary string that lives until the end of this statement; Lines
    // has copied the text by then.
    const wxArrayString fitted = FitDuplicateLines(Lines({(name + ",dir,10").c_str().AsChar()}), shown, 600, 20, kFixed);
    // Name's column holds (212 - 20) / 10 = 19 characters: 18 stay.
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted[0], wxString(18, 'N') + ",dir,10,");
    // The 7 characters left of the 25 continue on a row of their own, so a long name is wrapped
    // inside its column, not cut.
    EXPECT_EQ(fitted[1], wxString(7, 'N') + ",,") << "Folder fitted: its column is empty below";
}

}  // namespace
