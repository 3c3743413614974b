// Page text from PDF content: fonts, encodings and character maps, and the
// layout of text runs into lines.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include <wx/string.h>
#include <wx/wxcrt.h>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/TextWords.h"
#include "tests/FindWhat/ToolRun.h"
#include "tests/docconv/PdfPageReader.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// Has no /Widths and no /Encoding, so the advances the layout cases reckon with have to come from
// the reader's own metrics for the name Helvetica. Adding either key would shift the gaps those
// cases measure.
const std::string kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// `extra` is pasted into the dictionary right after the length, so it must start with a space, as
// in " /Filter /FlateDecode". `data` may be binary: it is measured and joined as a std::string,
// and zero bytes do not cut it short.
std::string Stream(const std::string& data, const std::string& extra = "")
{
    // The line break before endstream is not counted in /Length, which covers the bytes of `data`
    // alone.
    return "<< /Length " + std::to_string(data.size()) + extra + " >>\nstream\n" + data + "\nendstream";
}

// A one-page document: catalog 1, pages 2, page 3 with `resources` (font
// F1, object 5) and content 4, then `more` objects from 6.
std::string OnePagePdf(const std::string& content, const std::string& font = kHelvetica,
                       const std::vector<std::string>& more = {},
                       const std::string& resources = "/Font << /F1 5 0 R >>")
{
    // A position in this list is an object number less one, and the references are written out by
    // hand, so inserting an entry here would shift every later object away from the "4 0 R", "5 0
    // R" and "6 0 R" that the tests spell out.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << " + resources + " >> /Contents 4 0 R >>",
        Stream(content),
        font,
    };
    objects.insert(objects.end(), more.begin(), more.end());
    return BuildPdf(objects);
}

// The converter's text of that document.
std::u16string PageText(const std::string& content, const std::string& font = kHelvetica,
                        const std::vector<std::string>& more = {},
                        const std::string& resources = "/Font << /F1 5 0 R >>")
{
    const std::string pdf = OnePagePdf(content, font, more, resources);
    ExtractedText extracted;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that gives back a string.
    EXPECT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 0);
    // A null text becomes an empty string, so a case expecting u"", such as the one without BT,
    // passes whether the converter gives no text or an empty one.
    return extracted.text ? *extracted.text : std::u16string();
}

using olvex::test::Words;

// Splitting into words drops line ends and spacing, so comparisons with this list check words and
// their order but not the layout. A failed run is reported with its path and still returns the
// words of whatever was printed.
std::vector<wxString> PeerWords(const std::string& path)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"pdftotext", "-enc", "UTF-8", path, "-"});
    EXPECT_EQ(peer.ExitCode, 0) << path;
    return Words(wxString::FromUTF8(peer.Output));
}

struct TextCase {
    const char* what;
    std::string content;
    // In the converter's form: "\r\n" stands between two lines, and "\a" ends a page in place of a
    // line end.
    std::u16string text;
};

TEST(PdfTextTest, Layout)
{
    // Leaves the text object open, so each case that uses it must add its own ET. A Td after it
    // counts from the line start at 72, not from the end of Hello, so the gap is the Td distance
    // less 27.336.
    const std::string hello = "BT /F1 12 Tf 72 700 Td (Hello) Tj ";
    // At size 12 the limit for a move is 0.15 * 12 = 1.8 units: 28 leaves 0.664 and joins, 29.2
    // leaves 1.864 and parts. Numbers in TJ follow another rule, as -90 is a gap of only 1.08
    // units and still parts words. Down the page, a shift of 0.2 stays on the line and 0.3 starts
    // a new one. The turned cases show that lines are ordered along the text's own direction, not
    // by the raw numbers in the stream.
    const TextCase cases[] = {
        // Hello advances 2,278, 27.336 units at size 12: a gap of 0.15 of
        // the font size or more parts two words.
        {"28 units on", hello + "28 0 Td (World) Tj ET", u"HelloWorld\a"},
        {"29.2 units on", hello + "29.2 0 Td (World) Tj ET", u"Hello World\a"},
        {"40 units on", hello + "40 0 Td (World) Tj ET", u"Hello World\a"},
        {"29.2 units on in another font", hello + "/F2 12 Tf 29.2 0 Td (World) Tj ET", u"Hello World\a"},
        {"' and \" show on the next line", "BT /F1 12 Tf 14 TL 72 700 Td (One) Tj (Two) ' 0 0 (Three) \" ET",
         u"One\r\nTwo\r\nThree\a"},
        {"' after text on the line", "BT /F1 12 Tf 14 TL 72 700 Td (One) Tj (Two) Tj (Three) ' ET",
         u"OneTwo\r\nThree\a"},
        {"backspace escape is a code", "BT /F1 12 Tf 72 700 Td (AB\\bC) Tj ET", u"AB\bC\a"},
        {"actual text replaces the glyphs",
         "BT /F1 12 Tf 72 700 Td /Span << /ActualText <FEFF00660069> >> BDC (X) Tj EMC (ne) Tj ET", u"fine\a"},
        {"marked content without actual text", "BT /F1 12 Tf 72 700 Td /P << /MCID 0 >> BDC (Plain) Tj EMC ET",
         u"Plain\a"},
        // A font without an encoding table has a space of 125.
        {"TJ -90", "BT /F1 12 Tf 72 700 Td [(Hello) -90 (World)] TJ ET", u"Hello World\a"},
        {"TJ -80", "BT /F1 12 Tf 72 700 Td [(Hello) -80 (World)] TJ ET", u"HelloWorld\a"},
        {"0.2 apart", hello + "0 -0.2 Td (World) Tj ET", u"HelloWorld\a"},
        {"0.3 apart", hello + "0 -0.3 Td (World) Tj ET", u"Hello\r\nWorld\a"},
        {"two Tj", hello + "(World) Tj ET", u"HelloWorld\a"},
        {"lines top to bottom", "BT /F1 12 Tf 72 600 Td (Lower) Tj ET BT /F1 12 Tf 72 700 Td (Upper) Tj ET",
         u"Upper\r\nLower\a"},
        {"lines of a page turned upside down and back",
         "1 0 0 -1 0 792 cm BT /F1 12 Tf 1 0 0 -1 72 100 Tm (Upper) Tj 0 -14 Td (Lower) Tj ET", u"Upper\r\nLower\a"},
        {"lines turned a quarter on a page turned upside down and back",
         "1 0 0 -1 0 792 cm BT 0 -12 -12 0 20 780 Tm /F1 1 Tf (first line) Tj 0 -1.2 Td (second line) Tj ET",
         u"first line\r\nsecond line\a"},
        {"lines of text scaled by the page's matrix",
         "2 0 0 2 0 0 cm BT /F1 6 Tf 36 350 Td (Upper) Tj 0 -7 Td (Lower) Tj 20 0 Td (right) Tj ET",
         u"Upper\r\nLower right\a"},
        {"no BT", "/F1 12 Tf 72 700 Td (Hello) Tj", u""},
        {"deep q nesting", std::string(40, 'q') + " " + hello + "ET " + std::string(60, 'Q'), u"Hello\a"},
        {"escapes", "BT /F1 12 Tf 72 700 Td (A\\(b\\)\\101\\\nc) Tj ET", u"A(b)Ac\a"},
        {"hex", "BT /F1 12 Tf 72 700 Td <48 69> Tj ET", u"Hi\a"},
    };
    // F2 is object 6, a second copy of the same Helvetica, so the case that switches fonts has the
    // same advances and differs from its neighbour in the font name alone.
    for (const TextCase& c : cases)
        EXPECT_EQ(PageText(c.content, kHelvetica, {kHelvetica}, "/Font << /F1 5 0 R /F2 6 0 R >>"), c.text) << c.what;
}

// A font with an encoding table is not held to the space of 125: -120 joins here, although -90
// already parts words in the Layout cases. The limit for this font lies somewhere between 120 and
// 250.
TEST(PdfTextTest, SpaceWidthOfAnEncodedFont)
{
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [200 /a] >> >>";
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td [(Hello) -250 (World)] TJ ET", font), u"Hello World\a");
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td [(Hello) -120 (World)] TJ ET", font), u"HelloWorld\a");
}

TEST(PdfTextTest, Encodings)
{
    // Glyph names are resolved by parts: f_i gives two letters, fl.alt loses its suffix, uni0E01
    // and u00E9 are read as hex. The Hebrew case draws codes 4 3 2 1, space, 3 1 from left to
    // right, and the whole run is turned round, so the word drawn last comes first. Differences
    // from 254 give a and b to 254 and 255, while c and d would land on 256 and 257 and are
    // dropped.
    const struct {
        const char* what;
        std::string font;
        // Escapes with one backslash are resolved by C++ and put raw bytes into the PDF string.
        // The control codes are octal because an octal escape ends after three digits: "\001ce" is
        // code 1 followed by "ce", while "\x01ce" would take the two letters as hex digits.
        std::string codes;
        std::u16string text;
    } cases[] = {
        {"differences",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Foo /Encoding << /Differences [128 /Euro 146 /quoteright] >> >>",
         "<80 92 41 93 94>", u"\u20AC\u2019A fl"},
        {"MacRoman", "<< /Type /Font /Subtype /Type1 /BaseFont /Foo /Encoding /MacRomanEncoding >>", "<8E D5 41>",
         u"\u00E9\u2019A"},
        {"WinAnsi", "<< /Type /Font /Subtype /Type1 /BaseFont /Foo /Encoding /WinAnsiEncoding >>", "<80 E9>",
         u"\u20AC\u00E9"},
        {"Times map", "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>", "<93 94 D0>", u"\u201C\u201D\u2014"},
        {"GBK", "<< /Type /Font /Subtype /Type0 /BaseFont /Song /Encoding /GBK-EUC-H >>", "(\xD6\xD0\xCE\xC4)",
         u"\u4E2D\u6587"},
        {"Big5", "<< /Type /Font /Subtype /Type0 /BaseFont /Ming /Encoding /ETenms-B5-H >>", "(\xA4\xA4\xA4\xE5)",
         u"\u4E2D\u6587"},
        {"ligature and Unicode glyph names",
         "<< /Type /Font /Subtype /Type1 /Encoding << /Differences [1 /f_i /f_f_l /fl.alt /uni0E01 /u00E9 /fi /zzz] >> >>",
         "(of\001ce \002 \003 \004\005 of\006ce)", u"office ffl fl \u0E01\u00E9 office"},
        {"Unicode CMap of a composite font", "<< /Type /Font /Subtype /Type0 /BaseFont /Batang /Encoding /UniKS-UCS2-H >>",
         "<D55C AE00>", u"\uD55C\uAE00"},
        {"Hebrew drawn left to right",
         "<< /Type /Font /Subtype /Type1 /Encoding << /Differences [1 /uni05E9 /uni05DC /uni05D5 /uni05DD] >> >>",
         "(\004\003\002\001 \003\001)", u"\u05E9\u05D5 \u05E9\u05DC\u05D5\u05DD"},
        {"differences codes past the table", "<< /Type /Font /Subtype /Type1 /Encoding << /Differences [254 /a /b /c /d] >> >>",
         "<FE FF>", u"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td " + c.codes + " Tj ET", c.font), c.text + u"\a") << c.what;
}

// The code space is two bytes wide, yet a simple font still reads its strings byte by byte, as the
// test that maps <41> shows. The name /Test must stay ahead of `body`, because the usecmap test
// finds and replaces it by its offset in an empty map.
std::string CMap(const std::string& body)
{
    return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Test def\n"
           "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
           body + "\nendcmap CMapName currentdict /CMap defineresource pop end end";
}

// The font has no /Encoding, so the two-byte codes are resolved through the map alone, which is
// object 6.
TEST(PdfTextTest, CharacterMaps)
{
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Foo /ToUnicode 6 0 R >>";
    // A range counts up from its first destination, so <0003> in <0001> to <0003> from <0041>
    // gives 0043, C; the bracketed form lists one destination per code. FB01 is spelled out as two
    // letters, and D83D DE00 is a surrogate pair for one character. In the backspace case the
    // doubled backslashes leave the escapes to the PDF parser: \b must yield byte 08, the second
    // half of code 0E08, or the following codes would be split in the wrong places.
    const struct {
        const char* what;
        std::string map;
        std::string codes;
        std::u16string text;
    } cases[] = {
        {"two bfranges", "2 beginbfrange <0001> <0003> <0041> <0010> <0011> [<0078> <0079>] endbfrange",
         "<0001000300100011>", u"ACxy"},
        {"two-byte bfchar", "1 beginbfchar <0102> <00E9> endbfchar", "<0102>", u"\u00E9"},
        {"ligature destination", "2 beginbfchar <0001> <00660069> <0002> <FB01> endbfchar", "<00010002>", u"fifi"},
        {"beyond the BMP", "1 beginbfchar <0001> <D83DDE00> endbfchar", "<0001>", u"\U0001F600"},
        {"backspace byte of a two-byte code", "2 beginbfchar <0E08> <0E08> <0E01> <0E01> endbfchar",
         "(\\016\\b\\016\\001)", u"\u0E08\u0E01"},
        {"bfrange only, no encoding", "1 beginbfrange <0100> <0102> <AC00> endbfrange", "<01000102>", u"\uAC00\uAC02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td " + c.codes + " Tj ET", font, {Stream(CMap(c.map))}),
                  c.text + u"\a")
            << c.what;
}

// The font's map goes before what its encoding guesses.
TEST(PdfTextTest, CharacterMapBeforeTheEncoding)
{
    const std::string font =
        "<< /Type /Font /Subtype /TrueType /BaseFont /Foo /Encoding << /Differences [65 /A /B] >> /ToUnicode 6 0 R >>";
    // A is in the map and gives U+0E01. B is not, so it falls back to the encoding's /B instead of
    // being lost.
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td (AB) Tj ET", font, {Stream(CMap("1 beginbfchar <41> <0E01> endbfchar"))}),
              u"\u0E01B\a");
}

TEST(PdfTextTest, UsecmapFallsBackToTheNamedMap)
{
    // The offset found in an empty map also holds here, since the text before the body is the
    // same. The 5 is the length of "/Test".
    const std::string base = CMap("1 beginbfchar <0001> <0042> endbfchar").replace(
        CMap("").find("/Test"), 5, "/Base");
    // Refers to the other map by name only and defines just code 0002, so the B for code 0001 can
    // come from nowhere but the base map.
    const std::string child = "begincmap /Base usecmap /CMapName /Child def\n"
                              "1 beginbfchar <0002> <0043> endbfchar endcmap";
    // F0 is not selected by the content. It sits in the resources because its /ToUnicode is what
    // brings in object 6, the base map; the child, object 8, holds no reference to it.
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td <00010002> Tj ET", "<< /Type /Font /Subtype /Type0 /ToUnicode 8 0 R >>",
                       {Stream(base), "<< /Type /Font /Subtype /Type0 /ToUnicode 6 0 R >>", Stream(child)},
                       "/Font << /F0 7 0 R /F1 5 0 R >>"),
              u"BC\a");
}

// The resources are fixed: Fm1 is object 6 and Fm2 object 7, so forms must come first in `more`,
// in that order. Since a form passed as object 6 lists itself as Fm1, it can draw itself. With a
// single form, Fm2 points at no object, which must do no harm.
std::string Form(const std::string& content, const std::string& extra = "")
{
    return Stream(content, " /Type /XObject /Subtype /Form /BBox [0 0 200 100]" + extra +
                               " /Resources << /Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R /Fm2 7 0 R >> >>");
}

// A form's text comes where the form is drawn, as a line of its own, as the
// peer reads it; a form that draws itself gives its text once.
TEST(PdfTextTest, FormTextComesWhereTheFormIsDrawn)
{
    const std::string resources = "/Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R >>";
    // In the case on the line of page text, the form's text ends near 119 and the page's starts at
    // 140 on the same baseline. Plain text would be joined with a space there, so the line break
    // comes from the form's edge. In the case placed by its matrix, no cm is given and /Matrix
    // alone moves the form to 500, between the lines at 700 and 300. The form that draws itself
    // must end the recursion and give Boxed once.
    const struct {
        const char* what;
        std::string page;
        std::string form;
        std::u16string text;
    } cases[] = {
        {"between two lines", "BT /F1 12 Tf 72 700 Td (Top line) Tj 0 -400 Td (page text) Tj ET q 1 0 0 1 72 500 cm /Fm1 Do Q",
         Form("BT /F1 12 Tf 0 20 Td (form one) Tj ET"), u"Top line\r\nform one\r\npage text\a"},
        {"on the line of page text", "q 1 0 0 1 72 400 cm /Fm1 Do Q BT /F1 12 Tf 140 400 Td (page text) Tj ET",
         Form("BT /F1 12 Tf 0 0 Td (form one) Tj ET"), u"form one\r\npage text\a"},
        {"placed by its matrix", "BT /F1 12 Tf 72 700 Td (Top line) Tj 0 -400 Td (page text) Tj ET /Fm1 Do",
         Form("BT /F1 12 Tf 0 0 Td (form one) Tj ET", " /Matrix [1 0 0 1 72 500]"),
         u"Top line\r\nform one\r\npage text\a"},
        {"drawn twice", "q 1 0 0 1 72 700 cm /Fm1 Do Q BT /F1 12 Tf 72 600 Td (page text) Tj ET q 1 0 0 1 72 500 cm /Fm1 Do Q",
         Form("BT /F1 12 Tf 0 0 Td (form one) Tj 0 -14 Td (form two) Tj ET"),
         u"form one\r\nform two\r\npage text\r\nform one\r\nform two\a"},
        {"drawing itself", "BT /F1 12 Tf 72 700 Td (Page) Tj ET q 1 0 0 1 72 500 cm /Fm1 Do Q",
         Form("BT /F1 12 Tf 0 0 Td (Boxed) Tj ET /Fm1 Do"),
         u"Page\r\nBoxed\a"},
    };
    const olvex::test::TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(PageText(c.page, kHelvetica, {c.form}, resources), c.text) << c.what;
        // pdftotext reads from a path, so the same document is also written to disk; each case
        // overwrites the file of the one before.
        const std::string path = dir.WriteFile("form.pdf", OnePagePdf(c.page, kHelvetica, {c.form}, resources));
        EXPECT_EQ(Words(FromUtf16(c.text.data(), c.text.size())), PeerWords(path)) << c.what;
    }
}

// A form drawn by a form drawn by the page gives its text, every level.
TEST(PdfTextTest, FormsInsideFormsGiveTheirText)
{
    // The page's resources name only Fm1, so Fm2 has to be found through the outer form's own
    // resources. The moves add up: Outer lands at 300 + 60 = 360 and Inner at 300 + 20 = 320,
    // hence their order.
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td (Page) Tj ET q 1 0 0 1 72 300 cm /Fm1 Do Q", kHelvetica,
                       {Form("BT /F1 12 Tf 0 60 Td (Outer) Tj ET q 1 0 0 1 0 20 cm /Fm2 Do Q"),
                        Form("BT /F1 12 Tf 0 0 Td (Inner) Tj ET")},
                       "/Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R >>"),
              u"Page\r\nOuter\r\nInner\a");
}

// Forms of resources inherited from the page tree serve every page.
TEST(PdfTextTest, InheritedFormsServeEveryPage)
{
    // The form has no resources of its own, so its F1 must come from those of the page drawing it.
    // Both pages draw it first but at height 0, so its text sorts below the line at 700. The
    // second page fails if the form is used up by the first.
    const std::string pdf = BuildPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] "
        "/Resources << /Font << /F1 7 0 R >> /XObject << /Fm1 8 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        Stream("/Fm1 Do BT /F1 12 Tf 72 700 Td (One) Tj ET"),
        Stream("/Fm1 Do BT /F1 12 Tf 72 700 Td (Two) Tj ET"),
        kHelvetica,
        Stream("BT /F1 12 Tf 0 0 Td (Boxed) Tj ET", " /Type /XObject /Subtype /Form /BBox [0 0 100 100]"),
    });
    ExtractedText extracted;
    ASSERT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 0);
    ASSERT_NE(extracted.text, nullptr);
    EXPECT_EQ(*extracted.text, u"One\r\nBoxed\aTwo\r\nBoxed\a");
}

// Pages that share their content streams each give the text.
TEST(PdfTextTest, PagesSharingAContentStreamEachGiveItsText)
{
    // The third page adds its own stream after the shared one, and the fourth uses the shared one
    // alone again. This catches text kept for object 7 that has picked up "Own" on the way.
    const std::string pdf = BuildPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 /MediaBox [0 0 612 792] "
        "/Resources << /Font << /F1 9 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents [7 0 R 8 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>",
        Stream("BT /F1 12 Tf 72 700 Td (Shared) Tj ET "),
        Stream("BT /F1 12 Tf 72 600 Td (Own) Tj ET "),
        kHelvetica,
    });
    ExtractedText extracted;
    ASSERT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 0);
    ASSERT_NE(extracted.text, nullptr);
    EXPECT_EQ(*extracted.text, u"Shared\aShared\aShared\r\nOwn\aShared\a");
}

// Many pages drawing one compressed content stream: the text is many times
// the document, and comes out whole.
TEST(PdfTextTest, TextFarLargerThanTheDocumentComesOutWhole)
{
    std::string content;
    // The lines run from 780 down to 87, 7 units apart, which at size 10 is enough to keep them
    // separate. At 722 a letter, 96 letters reach to about 743, beyond the page width of 612, and
    // are still expected in full.
    for (int line = 0; line < 100; ++line)
        content += "BT /F1 10 Tf 50 " + std::to_string(780 - 7 * line) + " Td (" + std::string(96, 'w') + ") Tj ET\n";
    // compressBound gives the worst case, so compress2 cannot run out of room. It then stores the
    // real size in packedSize, and the string is cut to that so that /Length matches the data.
    std::string packed(compressBound(content.size()), '\0');
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                        reinterpret_cast<const Bytef*>(content.data()), content.size(), 9),
              Z_OK);
    packed.resize(packedSize);
    constexpr int kPages = 250;
    std::string kids;
    // Pages are objects 5 to 254, following the catalog, the page tree, the font and the shared
    // content.
    for (int page = 0; page < kPages; ++page)
        kids += std::to_string(5 + page) + " 0 R ";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) +
            " /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>",
        kHelvetica,
        Stream(packed, " /Filter /FlateDecode"),
    };
    objects.insert(objects.end(), kPages, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
    const std::string pdf = BuildPdf(objects);
    ExtractedText extracted;
    ASSERT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 0);
    ASSERT_NE(extracted.text, nullptr);
    // Compares bytes, two per UTF-16 unit, and asks for more than 200 times the document. With
    // 2,449,750 units the document may have at most 24,497 bytes, and the 250 page objects take up
    // most of that, so a longer page dictionary could break this check.
    EXPECT_GT(extracted.text->size() * 2, pdf.size() * 200);
    // Per page: 100 lines of 96 letters, 99 line ends of two units and one page end, 9,799 in all.
    EXPECT_EQ(extracted.text->size(), kPages * (100 * 96 + 99 * 2 + 1));
}

// A page whose content is more than a page may take fails the document
// rather than giving the text of the other pages as if it were all.
TEST(PdfTextTest, OversizedPageFailsTheDocument)
{
    // 81 MiB of spaces add nothing to the text and pack down to a small file, so only the unpacked
    // size can trip the limit. The text comes first, so a reader that merely cut the stream off
    // would still return "Big" and fail the test.
    const std::string huge = "BT /F1 12 Tf 72 700 Td (Big) Tj ET" + std::string(81 << 20, ' ');
    std::string packed(compressBound(huge.size()), '\0');
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(huge.data()),
                        huge.size(), 9),
              Z_OK);
    packed.resize(packedSize);
    const std::string pdf = BuildPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] /Resources << /Font << /F1 7 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        Stream("BT /F1 12 Tf 72 700 Td (Small) Tj ET"),
        Stream(packed, " /Filter /FlateDecode"),
        kHelvetica,
    });
    ExtractedText extracted;
    // The first page is sound and could be read, yet the call must return 1 and leave the text
    // null.
    EXPECT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 1);
    EXPECT_EQ(extracted.text, nullptr);
}

TEST(PdfTextTest, EmbeddedType1EncodingDropsCodesPastTheTable)
{
    // The program swaps the letters, 65 to B and 66 to A, so "BA" proves that the embedded
    // encoding was used and not plain ASCII. The entry for 300 lies outside the 256 slots and
    // stands before the one for 66, so it must be skipped without ending the scan.
    const std::string program = "%!PS-AdobeFont-1.0: Test\n/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
                                "dup 65 /B put\ndup 300 /C put\ndup 66 /A put\nreadonly def\n";
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Test /FontDescriptor 6 0 R >>";
    EXPECT_EQ(PageText("BT /F1 12 Tf 72 700 Td (AB) Tj ET", font,
                       {"<< /Type /FontDescriptor /FontFile 7 0 R >>",
                        Stream(program, " /Length1 " + std::to_string(program.size()))}),
              u"BA\a");
}

// A failure is reported and gives an empty list, which would equal an empty list from the peer.
// Callers therefore need a check that the expected words are not empty.
std::vector<wxString> OurWords(const std::string& path)
{
    ExtractedText extracted;
    EXPECT_EQ(ExtractTextFromFileEx(path, extracted), 0) << path;
    return extracted.text ? Words(FromUtf16(extracted.text->data(), extracted.text->size())) : std::vector<wxString>();
}

// Every fixture the reader opens without a user password, plain or
// encrypted, gives pdftotext's words in its order (not the one whose second
// and third streams show text after a new BT without moving, which joins the
// text before it).
TEST(PdfTextTest, FixturesGiveThePeersWords)
{
    for (const char* fixture :
         {"plain.pdf", "incremental.pdf", "object-streams.pdf", "linearized.pdf", "xref-stream.pdf", "report.pdf",
          "scripts.pdf", "rotated.pdf", "cairo.pdf", "ghostscript.pdf", "rc4-40.pdf", "rc4-128.pdf", "aes-128.pdf",
          "aes-128-metadata.pdf", "aes-128-object-streams.pdf"}) {
        const std::string path = OLVEX_TEST_DATA_DIR "/docconv/pdf/" + std::string(fixture);
        const std::vector<wxString> expected = PeerWords(path);
        ASSERT_FALSE(expected.empty()) << fixture;
        EXPECT_EQ(OurWords(path), expected) << fixture;
    }
}

// Hebrew laid out glyph by glyph from right to left, the pen moved back by
// the numbers of TJ arrays, as cairo and ghostscript write it (cairo on a
// page turned upside down and back): the words in reading order. The glyphs
// are 600 wide (300 in the composite font, whose widths are its
// descendant's); a word's gap is 300 more.
TEST(PdfTextTest, RightToLeftTextDrawnGlyphByGlyphComesInReadingOrder)
{
    // With widths of 600, a TJ number of 1200 after a glyph leaves the pen 600 to the left of
    // where that glyph began, so the next one touches it. 1500 leaves it 900 to the left, opening
    // the gap of 300 that parts words.
    const std::string hebrew = "<< /Type /Font /Subtype /Type1 /BaseFont /Hebrew /FirstChar 1 /LastChar 5 "
                               "/Widths [600 600 600 600 600] /Encoding << /Differences [1 /uni05E9 /uni05DC /uni05D5 "
                               "/uni05DD /uni05E2] >> >>";
    const std::string composite =
        "<< /Type /Font /Subtype /Type0 /BaseFont /Hebrew /Encoding /Identity-H /DescendantFonts [9 0 R] "
        "/ToUnicode 10 0 R >>";
    // Uses both forms of /W: a list for codes 1 to 3 and a range for 4 to 5. If either were
    // missed, the default of 1000 would apply, and a step back of 600 would leave the pen further
    // right, so the glyphs would no longer run leftwards.
    const std::string descendant =
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Hebrew /DW 1000 /W [1 [300 300 300] 4 5 300] >>";
    const std::string map = Stream(CMap("1 beginbfrange <0001> <0005> [<05E9> <05DC> <05D5> <05DD> <05E2>] endbfrange"));
    const std::string resources = "/Font << /F1 5 0 R /F2 6 0 R /F3 8 0 R >>";
    // In the cairo case the pen first jumps 3000 to the right, and the four glyphs start at 3000,
    // 2400, 1800 and 1200. That leaves the pen at 1800, and -2000 puts "end" at 3800, 200 past the
    // word's right edge at 3600. This is 2.4 units at size 12, enough for a space. In the other
    // two cases Td moves to "end" from the start of the Hebrew line, not from where the pen
    // stopped.
    const struct {
        const char* what;
        std::string content;
        std::u16string text;
    } cases[] = {
        {"cairo",
         "1 0 0 -1 0 792 cm BT 12 0 0 -12 72 100 Tm /F1 1 Tf [(Hebrew: )] TJ "
         "/F2 1 Tf [()-3000<01>1200<02>1200<03>1200<04>] TJ /F1 1 Tf [()-2000(end)] TJ 0 -1.2 Td [(second)] TJ ET",
         u"Hebrew: \u05E9\u05DC\u05D5\u05DD end\r\nsecond\a"},
        {"ghostscript",
         "BT /F1 12 Tf 72 700 Td (Hebrew: ) Tj /F2 12 Tf 150 0 Td "
         "[<01>1200<02>1200<03>1200<04>1500<05>1200<03>1200<02>1200<04>] TJ /F1 12 Tf 18 0 Td (end) Tj ET",
         u"Hebrew: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD end\a"},
        {"composite font",
         "BT /F1 12 Tf 72 700 Td (Hebrew: ) Tj /F3 12 Tf 150 0 Td "
         "[<0001>600<0002>600<0003>600<0004>900<0005>600<0003>600<0002>600<0004>] TJ /F1 12 Tf 10 0 Td (end) Tj ET",
         u"Hebrew: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD end\a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageText(c.content, kHelvetica, {hebrew, "<< >>", composite, descendant, map}, resources), c.text)
            << c.what;
    // The same lines written by cairo itself and by ghostscript.
    for (const char* fixture : {"cairo.pdf", "ghostscript.pdf"}) {
        ExtractedText extracted;
        ASSERT_EQ(ExtractTextFromFileEx(OLVEX_TEST_DATA_DIR "/docconv/pdf/" + std::string(fixture), extracted), 0);
        ASSERT_NE(extracted.text, nullptr);
        // Compares the exact text with its line ends, which the word comparison for the same two
        // fixtures does not check.
        EXPECT_EQ(*extracted.text, u"Harbour log: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD end\r\n"
                                   u"second line here\r\nthird line\a")
            << fixture;
    }
}

// Two columns come out line by line across them: the same words as the
// peer's, in another order.
TEST(PdfTextTest, ColumnsGiveThePeersWordsAcrossTheLines)
{
    const std::string path = OLVEX_TEST_DATA_DIR "/docconv/pdf/columns.pdf";
    std::vector<wxString> ours = OurWords(path), peer = PeerWords(path);
    // The order is checked before the lists are sorted, because sorting destroys it. The sorted
    // comparison then ignores order but still counts repeated words.
    EXPECT_EQ(ours, (std::vector<wxString>{"Harbour", "wall", "Night", "signal", "Rope", "store", "Tide", "table", "Lamp",
                                          "room", "Gull", "nest"}));
    std::sort(ours.begin(), ours.end());
    std::sort(peer.begin(), peer.end());
    EXPECT_EQ(ours, peer);
}

}  // namespace
