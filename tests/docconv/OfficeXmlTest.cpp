// Office Open XML packages built here, turned into text: word-processing
// bodies with lists and tables, and presentations whose slides are found
// through their relationships.

#include <string>

#include <gtest/gtest.h>

#include "tests/docconv/ZipWriter.h"

namespace {

using olvex::test::WriteZip;

// Builds small Office Open XML packages in memory and checks the exact text, and mostly the result
// code, that conversion gives for them. The helpers wrap text in the XML of a paragraph, a
// document, a slide or a sheet; WriteZip packs these parts under their paths, and ConvertPackage
// takes the finished archive. Part paths, relationship ids, list ids and style indexes are written
// by hand in several strings, so a change to one needs the matching change in the others. The
// expected strings spell out TABs and line ends, because these carry the layout of lists, tables
// and sheets.
std::string Paragraph(const std::string& text, int numId = 0, int level = 0)
{
    // With numId 0 the whole w:pPr is left out, which gives a paragraph outside any list.
    const std::string list = numId == 0 ? "" :
        "<w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
        std::to_string(numId) + "\"/></w:numPr></w:pPr>";
    // The text goes in as it is, so a caller must escape "&" and "<" itself.
    return "<w:p>" + list + "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?><w:document><w:body>" + body + "<w:sectPr/></w:body></w:document>";
}

// A paragraph names a w:num, which in turn names the w:abstractNum holding the levels: 3 and 4000
// lead to 7, and 5 leads to 8. In a label, %1 and %2 stand for the counters of the first and
// second level.
const std::string kNumbering =
    "<w:numbering><w:abstractNum w:abstractNumId=\"7\">"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2.\"/></w:lvl>"
    "</w:abstractNum><w:abstractNum w:abstractNumId=\"8\">"
    "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"&#xF0B7;\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"7\"/></w:num>"
    "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"8\"/></w:num>"
    "<w:num w:numId=\"4000\"><w:abstractNumId w:val=\"7\"/></w:num></w:numbering>";

TEST(WordPackageTest, HeaderBodyFooterListsAndTables)
{
    // The second level counts under the first, so the labels run 1., 1.1., 1.2. and then 2. again.
    // List 9 is not defined in the numbering part and its paragraph comes without a label; list
    // 4000 is defined, yet its paragraph is expected without one too.
    const std::string body =
        Paragraph("One", 3, 0) + Paragraph("Sub one", 3, 1) + Paragraph("Sub two", 3, 1) + Paragraph("Two", 3, 0) +
        Paragraph("Dot", 5, 0) + Paragraph("Unknown list", 9, 0) + Paragraph("Huge id", 4000, 0) +
        "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr>"
        "<w:tr><w:tc><w:p><w:r><w:t>b</w:t><w:tab/><w:t>c</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
        "<w:p><w:r><w:t>x &amp; y</w:t><w:br/><w:t>z</w:t></w:r></w:p>";
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(WriteZip({{"word/document.xml", Document(body)},
                                                  {"word/numbering.xml", kNumbering},
                                                  {"word/header1.xml", "<w:hdr>" + Paragraph("Head") + "</w:hdr>"},
                                                  {"word/footer1.xml", "<w:ftr>" + Paragraph("Foot") + "</w:ftr>"}},
                                                 true));
    EXPECT_EQ(converted.code, 0);
    // The bullet U+F0B7 comes out as U+00B7. The table begins after an empty line, and the empty
    // last cell of its first row leaves no TAB behind; the TAB in the second row comes from w:tab
    // inside a single cell.
    EXPECT_EQ(converted.text, u"Head\r\n1. One\r\n1.1. Sub one\r\n1.2. Sub two\r\n2. Two\r\n\u00b7 Dot\r\n"
                              u"Unknown list\r\nHuge id\r\n\r\na\r\nb\tc\r\nx & y\r\nz\r\nFoot\r\n");
}

TEST(WordPackageTest, NonBreakingHyphensAreHyphensAndSoftOnesAreLeftOut)
{
    // The second w:noBreakHyphen has a space before its slash and must be recognised all the same.
    const std::string body = "<w:p><w:r><w:t>hyphen</w:t><w:noBreakHyphen/><w:t>nb, soft</w:t><w:softHyphen/>"
                             "<w:t>hyphen, spaced</w:t><w:noBreakHyphen /><w:t>tag</w:t></w:r></w:p>";
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"word/document.xml", Document(body)}})).text,
              u"hyphen-nb, softhyphen, spaced-tag\r\n\r\n");
}

// Word writes a text box twice, as a drawing and as its older fallback.
TEST(WordPackageTest, TextBoxTextComesOnce)
{
    const std::string box = "<w:txbxContent>" + Paragraph("Boxed") + "</w:txbxContent>";
    const std::string body = "<w:p><w:r><w:t>Before</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"
                             "<w:drawing><wps:txbx>" + box + "</wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict>"
                             "<v:textbox>" + box + "</v:textbox></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
                             "<w:r><w:t>after</w:t></w:r></w:p>";
    // The paragraph inside the box ends its own line, so the rest of the outer paragraph, "after",
    // starts on a new one.
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"word/document.xml", Document(body)}})).text,
              u"BeforeBoxed\r\nafter\r\n\r\n");
}

// A valid package whose parts are hundreds of times its own size: some
// 30 KB holding over 9 MB of XML.
TEST(WordPackageTest, PartsFarLargerThanThePackageAreRead)
{
    std::string body;
    // One such paragraph is 61 characters of XML, so 160000 of them make 9.76 million, just over
    // the 9 << 20 (9437184) asserted below.
    for (int i = 0; i < 160000; ++i)
        body += Paragraph("harbour");
    body += Paragraph("last");
    // The last argument has the parts compressed, without which the package could not be smaller
    // than its XML.
    const std::string package = WriteZip({{"word/document.xml", Document(body)}}, true);
    // These two checks guard the input itself: if the helpers' XML became shorter or compressed
    // less well, the test would stop here and not pass on a smaller expansion.
    ASSERT_GT(Document(body).size(), std::size_t{9} << 20);
    ASSERT_GT(Document(body).size(), package.size() * 200);
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(package);
    EXPECT_EQ(converted.code, 0);
    // Each "harbour" with its line end is 9 units, "last" with its own is 6, and the line end
    // closing the body is 2.
    EXPECT_EQ(converted.text.size(), 160000 * 9 + 6 + 2);
    // A failed EXPECT does not stop the test, so a text shorter than 8 units can get here; size()
    // - 8 would then wrap round and substr would throw.
    EXPECT_EQ(converted.text.substr(converted.text.size() > 8 ? converted.text.size() - 8 : 0), u"last\r\n\r\n");
}

TEST(WordPackageTest, WithoutFooterTheBodyEndsWithALine)
{
    // The second line end closes the body. With a footer, as in the first test, the footer's text
    // follows the last paragraph directly and no empty line appears.
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"word/document.xml", Document(Paragraph("Only"))}})).text, u"Only\r\n\r\n");
    // A word-processing package wins over a workbook in the same archive.
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"xl/workbook.xml", "<workbook/>"}, {"word/document.xml", "<w:document/>"}})).code,
              0);
}

// The second paragraph is one level deeper, and the expected text shows no indent for it.
std::string Slide(const std::string& text)
{
    return "<p:sld><p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:t>" + text +
           "</a:t></a:r></a:p><a:p><a:pPr lvl=\"1\"/><a:r><a:t>more</a:t></a:r></a:p></p:txBody></p:sp>"
           "</p:spTree></p:cSld></p:sld>";
}

// The relationships give Id and Target in differing order, so they have to be read by name and not
// by position.
TEST(PresentationPackageTest, SlidesFollowThePresentationOrderThroughTheirRelationships)
{
    // The first slide shown is slide2.xml, reached through rId9.
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(WriteZip(
        {{"ppt/presentation.xml",
          "<p:presentation><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId9\"/><p:sldId id=\"257\" r:id=\"rId2\"/>"
          "<p:sldId id=\"258\" r:id=\"rId5\"/></p:sldIdLst></p:presentation>"},
         {"ppt/_rels/presentation.xml.rels",
          "<Relationships><Relationship Id=\"rId2\" Type=\"slide\" Target=\"slides/slide1.xml\"/>"
          "<Relationship Target=\"slides/slide2.xml\" Type=\"slide\" Id=\"rId9\"/>"
          "<Relationship Id=\"rId5\" Type=\"slide\" Target=\"slides/missing.xml\"/></Relationships>"},
         {"ppt/slides/slide1.xml", Slide("First part")},
         {"ppt/slides/slide2.xml", Slide("Second part")}}));
    // rId5 leads to a part that is not in the package; that slide is passed over and the result is
    // still 0.
    EXPECT_EQ(converted.code, 0);
    EXPECT_EQ(converted.text, u"Second part\r\nmore\r\nFirst part\r\nmore\r\n");
}

// The header code stands after the sheet's data and must not show up in the converted text.
std::string Sheet(const std::string& rows)
{
    return "<worksheet><sheetPr/><sheetData>" + rows + "</sheetData><headerFooter><oddHeader>&amp;P</oddHeader>"
           "</headerFooter></worksheet>";
}

TEST(SpreadsheetPackageTest, SheetsFollowTheWorkbookThroughItsRelationships)
{
    // The sheets' relationships start at rId2, the first sheet's part is not
    // sheet1.xml, and the third names its part from the package root.
    const std::string workbook =
        "<workbook><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId3\"/><sheet name=\"B\" sheetId=\"2\" "
        "r:id=\"rId2\"/><sheet name=\"C\" r:id=\"rId4\"/><sheet name=\"Gone\" r:id=\"rId9\"/></sheets></workbook>";
    // A target without a leading slash is taken from the xl folder, where the workbook lies. The
    // part for rId9 is not packed, and its sheet adds neither text nor an empty line.
    const std::string rels =
        "<Relationships><Relationship Id=\"rId2\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId3\" Target=\"worksheets/first.xml\"/>"
        "<Relationship Id=\"rId4\" Target=\"/xl/worksheets/third.xml\"/>"
        "<Relationship Id=\"rId9\" Target=\"worksheets/missing.xml\"/></Relationships>";
    // A shared string is put together from its runs, and the phonetic text is kept: the second one
    // reads "Rich & moreph".
    const std::string strings =
        "<sst count=\"2\" uniqueCount=\"2\"><si><t>Plain</t></si><si><r><t>Ri</t></r><r><t xml:space=\"preserve\">ch "
        "&amp; more</t></r><rPh><t>ph</t></rPh></si></sst>";
    // A cell's s attribute counts through cellXfs only; the xf in cellStyleXfs must not shift it.
    // So s="1" is format 14, a date, and s="2" is format 165, "$ 2.50". Entry 3 names no format
    // and s="7" is past the end; both give the plain number.
    const std::string styles =
        "<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"&quot;$&quot;0.00\"/></numFmts><cellStyleXfs><xf numFmtId=\"14\"/>"
        "</cellStyleXfs><cellXfs count=\"4\"><xf numFmtId=\"164\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
        "<xf numFmtId=\"165\"/><xf fontId=\"2\"/></cellXfs></styleSheet>";
    // A1, then C3: two line ends and two TABs before it.
    const std::string first = Sheet(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"3\"><c r=\"C3\" s=\"1\"><v>45000</v></c>"
        "<c r=\"D3\" s=\"2\"><v>2.5</v></c><c r=\"E3\" s=\"0\"><v>12.5</v></c><c r=\"F3\" s=\"7\"><v>12.5</v></c>"
        "<c r=\"G3\" s=\"3\"><v>-5</v></c></row>");
    // C2 asks for string 2 where only 0 and 1 exist: it stays empty but keeps its column. The last
    // row and its cells carry no references, so they take the next row and count columns from A,
    // giving "7", an empty cell and "8".
    const std::string second = Sheet(
        "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>1</v></c><c r=\"C2\" t=\"s\"><v>2</v></c><c r=\"D2\" t=\"b\"><v>1</v></c>"
        "<c r=\"E2\" t=\"str\"><f>A1&amp;B1</f><v>dock &amp; side</v></c><c r=\"F2\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"G2\" t=\"inlineStr\"><is><t>inline</t></is></c></row>"
        "<row><c><v>7</v></c><c/><c><v>8</v></c></row>");
    // The parts are packed in another order than the workbook lists its sheets, so reading them as
    // they lie in the archive would fail.
    const olvex::test::PackageText converted = olvex::test::ConvertPackage(
        WriteZip({{"xl/workbook.xml", workbook},
                  {"xl/_rels/workbook.xml.rels", rels},
                  {"xl/sharedStrings.xml", strings},
                  {"xl/styles.xml", styles},
                  {"xl/worksheets/sheet1.xml", second},
                  {"xl/worksheets/first.xml", first},
                  {"xl/worksheets/third.xml", Sheet("<row r=\"1\"><c r=\"B1\"><v>3</v></c></row>")}},
                 true));
    EXPECT_EQ(converted.code, 0);
    // Sheets are parted by an empty line. The second sheet begins at row 2, which accounts for the
    // further line end before its first TAB.
    EXPECT_EQ(converted.text, u"Plain\r\n\r\n\t\t3/15/2023\t$ 2.50\t12.5\t12.5\t-5\r\n\r\n"
                              u"\r\n\tRich & moreph\t\tTRUE\tdock & side\t#N/A\tinline\r\n7\t\t8\r\n\r\n\t3");
}

}  // namespace
