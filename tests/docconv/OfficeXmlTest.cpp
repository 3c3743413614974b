// Office Open XML packages built here, turned into text: word-processing
// bodies with lists and tables, and presentations whose slides are found
// through their relationships.

#include <string>

#include <gtest/gtest.h>

#include "tests/docconv/ZipWriter.h"

namespace {

using olvex::test::WriteZip;

std::string Paragraph(const std::string& text, int numId = 0, int level = 0)
{
    const std::string list = numId == 0 ? "" :
        "<w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
        std::to_string(numId) + "\"/></w:numPr></w:pPr>";
    return "<w:p>" + list + "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?><w:document><w:body>" + body + "<w:sectPr/></w:body></w:document>";
}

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
    EXPECT_EQ(converted.text, u"Head\r\n1. One\r\n1.1. Sub one\r\n1.2. Sub two\r\n2. Two\r\n\u00b7 Dot\r\n"
                              u"Unknown list\r\nHuge id\r\n\r\na\r\nb\tc\r\nx & y\r\nz\r\nFoot\r\n");
}

TEST(WordPackageTest, WithoutFooterTheBodyEndsWithALine)
{
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"word/document.xml", Document(Paragraph("Only"))}})).text, u"Only\r\n\r\n");
    // A word-processing package wins over a workbook in the same archive.
    EXPECT_EQ(olvex::test::ConvertPackage(WriteZip({{"xl/workbook.xml", "<workbook/>"}, {"word/document.xml", "<w:document/>"}})).code,
              0);
}

std::string Slide(const std::string& text)
{
    return "<p:sld><p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:t>" + text +
           "</a:t></a:r></a:p><a:p><a:pPr lvl=\"1\"/><a:r><a:t>more</a:t></a:r></a:p></p:txBody></p:sp>"
           "</p:spTree></p:cSld></p:sld>";
}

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
    EXPECT_EQ(converted.code, 0);
    EXPECT_EQ(converted.text, u"Second part\r\nmore\r\nFirst part\r\nmore\r\n");
}

}  // namespace
