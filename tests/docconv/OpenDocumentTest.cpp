// OpenDocument packages built here, turned into text: the exact output of
// the tag scanner, the list labels, and documents that ask for more than
// they hold.

#include <string>

#include <gtest/gtest.h>

#include "docconv/OpenDocumentLists.h"
#include "tests/docconv/ZipWriter.h"

namespace {

using olvex::test::WriteOpenDocument;

// Converts small OpenDocument packages and compares the text, unit by unit, with what is expected.
// The helpers nest from the inside out: a cell goes into a row, rows into a sheet, sheets into a
// spreadsheet body, while running text goes straight into a text body. WriteOpenDocument makes a
// package from the kind and the content, and ConvertPackage gives back the result code and the
// text. Ordinary documents run as one parameterised test; documents of unreadable kinds, of
// excessive demands and of great size have tests of their own. The list number writer is called
// directly at the end, without a package.
std::string TextBody(const std::string& body)
{
    // Each text body brings the list style L1 with it: the first level is labelled "1.", "2." and
    // so on, the second "a)", "b)". A list that names no style of its own inside an L1 list is
    // expected to go on with the second level.
    return "<?xml version=\"1.0\"?><office:document-content><office:automatic-styles>"
           "<text:list-style style:name=\"L1\">"
           "<text:list-level-style-number text:level=\"1\" style:num-suffix=\".\" style:num-format=\"1\"/>"
           "<text:list-level-style-number text:level=\"2\" style:num-suffix=\")\" style:num-format=\"a\"/>"
           "</text:list-style></office:automatic-styles>"
           "<office:body><office:text>" +
           body + "</office:text></office:body></office:document-content>";
}

std::string SheetBody(const std::string& tables)
{
    return "<office:document-content><office:body><office:spreadsheet>" + tables +
           "</office:spreadsheet></office:body></office:document-content>";
}

std::string Cell(const std::string& text, const std::string& attributes = "")
{
    // The attributes follow the tag name directly, so a string passed here must begin with its own
    // space. The text is not escaped and may hold further tags.
    return "<table:table-cell" + attributes + "><text:p>" + text + "</text:p></table:table-cell>";
}

std::string Row(const std::string& cells, const std::string& attributes = "")
{
    // As with a cell, the attributes need a leading space; the cells are finished XML.
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}

std::string Sheet(const std::string& rows)
{
    return "<table:table table:name=\"S\">" + rows + "</table:table>";
}

// The name becomes part of the test's name, so it must be unique among the cases and hold only
// letters, digits or underscores.
struct TextCase {
    const char* name;
    std::string kind;
    std::string content;
    std::u16string expected;
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of TextCase. Without it a failure would print the raw bytes of the whole struct.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenDocumentTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(OpenDocumentTextTest, GivesTheExactText)
{
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(WriteOpenDocument(GetParam().kind, GetParam().content));
    EXPECT_EQ(converted.code, 0);
    EXPECT_EQ(converted.text, GetParam().expected);
}

// Some results need a reason. An unknown entity and the lone surrogate &#xD800; give nothing,
// while &#x1D11E; becomes a surrogate pair. The bytes EF 80 A1 are U+F021 and come out as "!", but
// U+F100 and U+FF26 stay as they are. Three repeated empty rows between "a" and "b" make four line
// ends: one ends the row of "a", three are the rows. Empty cells keep their TABs only when text
// follows in the row, and an empty sheet adds no separator, so even 1048576 rows of 16384 empty
// cells give no text.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDocumentTextTest,
    testing::Values(
        TextCase{"EmptyParagraph", "text", TextBody("<text:p/><text:p>a</text:p>"), u"\r\na\r\n"},
        TextCase{"CountedSpaces", "text", TextBody("<text:p>a<text:s text:c=\"3\"/>b<text:s/>c</text:p>"),
                 u"a   b c\r\n"},
        TextCase{"Entities", "text", TextBody("<text:p>x &amp; y &lt;&gt;&apos;&quot; &bogus;z</text:p>"),
                 u"x & y <>'\" z\r\n"},
        TextCase{"NumericReferences", "text", TextBody("<text:p>&#233;&#x20AC;&#xD800;&#x1D11E;</text:p>"),
                 u"\u00e9\u20ac\U0001D11E\r\n"},
        TextCase{"HeadingsGiveTheirText", "text", TextBody("<text:h text:outline-level=\"1\">Title</text:h>"
                                                           "<text:p>Body</text:p>"),
                 u"Title\r\nBody\r\n"},
        TextCase{"CharactersBeyondTheBasicPlane", "text",
                 TextBody("<text:p>\xF0\x9D\x84\x9E \xEF\x80\xA1 \xEF\x84\x80 \xEF\xBC\xA6</text:p>"),
                 u"\U0001D11E ! \uF100 \uFF26\r\n"},
        TextCase{"ParagraphGoesOnAfterNotesCommentsAndFrames", "text",
                 TextBody("<text:p>Before<text:note text:note-class=\"footnote\"><text:note-citation>1"
                          "</text:note-citation><text:note-body><text:p>Note</text:p><text:p/></text:note-body>"
                          "</text:note> middle<office:annotation><dc:creator>A</dc:creator><text:p>Remark</text:p>"
                          "</office:annotation> then<draw:frame><draw:text-box><text:h>Boxed</text:h></draw:text-box>"
                          "</draw:frame> after</text:p><text:p>Next</text:p>"),
                 u"Before1 Note middleA Remark then Boxed after\r\nNext\r\n"},
        // Each run of white space in the XML is one space, none at either end
        // of a paragraph; counted spaces stay.
        TextCase{"WhiteSpaceRunsGiveOneSpace", "text",
                 TextBody("<text:p>\n  two\t words\r\n <text:span> in a span </text:span>\n</text:p>"
                          "<text:p>a<text:s/> b <text:s text:c=\"2\"/></text:p>"),
                 u"two words in a span\r\na  b   \r\n"},
        TextCase{"WhiteSpaceRunsInCells", "spreadsheet", SheetBody(Sheet(Row(Cell("\n   padded \n  cell  ")))),
                 u"padded cell"},
        TextCase{"BreaksAndTabs", "text", TextBody("<text:p>a<text:line-break/>b<text:tab/>c</text:p>"),
                 u"a\r\nb\tc\r\n"},
        TextCase{"TableRowHasNoTrailingTab", "text",
                 TextBody("<table:table>" + Row(Cell("a") + Cell("b") + "<table:table-cell><text:p/></table:table-cell>") +
                          "</table:table>"),
                 u"a\tb\r\n"},
        TextCase{"EmptyRowTurnsNoCharacterIntoCr", "text",
                 TextBody("<text:p>p</text:p><table:table><table:table-row></table:table-row></table:table>"),
                 u"p\r\n\r\n"},
        TextCase{"NumberedListLabels", "text",
                 TextBody("<text:list text:style-name=\"L1\"><text:list-item><text:p>One</text:p>"
                          "<text:list><text:list-item><text:p>Sub</text:p></text:list-item></text:list>"
                          "</text:list-item><text:list-item><text:p>Two</text:p></text:list-item></text:list>"),
                 u"1. One\r\n\ta) Sub\r\n2. Two\r\n"},
        TextCase{"RepeatedCell", "spreadsheet",
                 SheetBody(Sheet(Row(Cell("x", " table:number-columns-repeated=\"3\"") + Cell("y")))),
                 u"x\tx\tx\ty"},
        TextCase{"RepeatedEmptyCellsGiveTabs", "spreadsheet",
                 SheetBody(Sheet(Row("<table:table-cell table:number-columns-repeated=\"3\"/>" + Cell("z")))),
                 u"\t\t\tz"},
        TextCase{"RepeatedEmptyRows", "spreadsheet",
                 SheetBody(Sheet(Row(Cell("a")) + Row("<table:table-cell/>", " table:number-rows-repeated=\"3\"") +
                                 Row(Cell("b")))),
                 u"a\r\n\r\n\r\n\r\nb"},
        TextCase{"SheetsJoinedWithoutEmptyOnes", "spreadsheet",
                 SheetBody(Sheet(Row(Cell("a") + Cell("b"))) + Sheet(Row("<table:table-cell/>")) +
                           Sheet(Row(Cell("c")))),
                 u"a\tb\r\n\r\nc"},
        TextCase{"AllSheetsEmpty", "spreadsheet",
                 SheetBody(Sheet(Row("<table:table-cell table:number-columns-repeated=\"16384\"/>",
                                     " table:number-rows-repeated=\"1048576\""))),
                 u""},
        TextCase{"SlidesEndWithALine", "presentation",
                 "<office:document-content><office:body><office:presentation>"
                 "<draw:page draw:name=\"1\"><draw:frame><draw:text-box><text:p>A</text:p></draw:text-box>"
                 "</draw:frame></draw:page><draw:page draw:name=\"2\"><draw:frame><draw:text-box>"
                 "<text:p><text:span>B</text:span></text:p></draw:text-box></draw:frame></draw:page>"
                 "</office:presentation></office:body></office:document-content>",
                 u"A\r\n\r\nB\r\n\r\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(OpenDocumentTest, DocumentsItCannotReadAreUnsupported)
{
    // -2 means the document is not supported. The first two hold a readable text body, so the kind
    // alone turns them away; the third has a kind that is read but no body in its content.
    EXPECT_EQ(olvex::test::ConvertPackage(WriteOpenDocument("text-template", TextBody("<text:p>a</text:p>"))).code, -2);
    EXPECT_EQ(olvex::test::ConvertPackage(WriteOpenDocument("graphics", TextBody("<text:p>a</text:p>"))).code, -2);
    EXPECT_EQ(olvex::test::ConvertPackage(WriteOpenDocument("text", "<office:document-content/>")).code, -2);
}

TEST(OpenDocumentTest, SmallDocumentsAskingForHugeOutputStayInTheWorkArea)
{
    // Each asks for far more text than its work area holds: the conversion
    // stops at the area's end (-1) or writes what fits, never past it.
    std::string rows;
    // These few rows ask for 40 * 1000 * 16000 cells, 640 million, each with a character and a
    // separator.
    for (int i = 0; i < 40; ++i)
        rows += Row(Cell("x", " table:number-columns-repeated=\"16000\""), " table:number-rows-repeated=\"1000\"");
    std::string deepList;
    // The lists are opened 200 deep and not closed, far beyond the two levels that the style
    // describes.
    for (int i = 0; i < 200; ++i)
        deepList += "<text:list text:style-name=\"L1\"><text:list-item>";
    // The level number does not fit a signed 32-bit integer and the start value does not fit 32
    // bits at all. The bullet is itself a tag that asks for two thousand million spaces, which
    // would count if a label were scanned again as markup.
    const std::string styles =
        "<office:automatic-styles><text:list-style style:name=\"L1\">"
        "<text:list-level-style-number text:level=\"4000000000\" style:num-format=\"I\" "
        "text:start-value=\"999999999999\"/><text:list-level-style-bullet text:level=\"2\" "
        "text:bullet-char=\"<text:s text:c=\"2000000000\"/>\"/></text:list-style></office:automatic-styles>";
    for (const std::string& package :
         {WriteOpenDocument("spreadsheet", SheetBody(Sheet(rows))),
          WriteOpenDocument("text", TextBody("<text:p><text:s text:c=\"2000000000\"/></text:p>")),
          WriteOpenDocument("text", TextBody(deepList + "<text:p>deep</text:p>")),
          WriteOpenDocument("text", "<office:document-content>" + styles + "<office:body>" + deepList +
                                        "<text:p>x</text:p></office:body></office:document-content>")}) {
        // Only the code is looked at, because how much text fits before the end of the area is not
        // fixed by this test.
        const int code = olvex::test::ConvertPackage(package).code;
        EXPECT_TRUE(code == 0 || code == -1) << code;
    }
}

TEST(OpenDocumentTest, TextThatInflatesFarBeyondItsPackageComesOutWhole)
{
    // Plain text compresses well: the text of this package is many times
    // the package's size.
    std::string body;
    // The number makes each paragraph different, so a lost or repeated stretch would change the
    // text, and the last entry is known to be 19999.
    for (int i = 0; i < 20000; ++i)
        body += "<text:p>Entry " + std::to_string(i) + " of the harbour log</text:p>";
    // The package is written with WriteZip directly to have its parts compressed, so the mimetype
    // entry that names the kind has to be given by hand.
    const std::string package = olvex::test::WriteZip(
        {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", TextBody(body)}}, true);
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(package);
    ASSERT_EQ(converted.code, 0);
    // A unit is two bytes, so this compares bytes with bytes. The entries come to 628890 units or
    // about 1.26 million bytes, which lets the package be at most some 78 KB.
    EXPECT_GT(converted.text.size() * 2, package.size() * 16);
    const std::u16string last = u"Entry 19999 of the harbour log\r\n";
    // This must stop the test when it fails: the subtraction on the next line would wrap round for
    // a text shorter than the last entry.
    ASSERT_GE(converted.text.size(), last.size());
    EXPECT_EQ(converted.text.substr(converted.text.size() - last.size()), last);
}

TEST(OpenDocumentTest, ListNumbersInEveryFormat)
{
    // The expected texts show the formats: 0 is decimal, 1 and 2 are Roman in capitals and small
    // letters, 3 and 4 are letters likewise. Past "z" the letter is repeated and not counted on in
    // base 26: 27 is "aa", and 53, which is 2 * 26 + 1, is "aaa". Zero in Roman, a negative number
    // in letters and the unknown format 'x' fall back to decimal.
    struct Case {
        std::int64_t value;
        std::uint32_t format;
        std::u16string expected;
    };
    for (const Case& c : {Case{12, 0, u"12"}, Case{1994, 1, u"MCMXCIV"}, Case{4, 2, u"iv"}, Case{1, 3, u"A"},
                          Case{27, 4, u"aa"}, Case{53, 4, u"aaa"}, Case{0, 1, u"0"}, Case{-3, 3, u"-3"},
                          Case{7, 'x', u"7"}}) {
        // The number is appended, so each case needs a string of its own.
        std::u16string text;
        AppendListNumber(text, c.value, c.format);
        EXPECT_EQ(text, c.expected) << c.value << " " << c.format;
    }
}

}  // namespace
