// The PDF reader's page list and page contents against qpdf's, and the
// structures it must read, repair or refuse.

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docconv/DocumentConverter.h"
#include "tests/FindWhat/ToolRun.h"
#include "tests/docconv/PdfPageReader.h"

namespace {

const std::string kFolder = OLVEX_TEST_DATA_DIR "/docconv/pdf/";

// qpdf's pages of `name`: each page object with its content streams'
// decoded bytes joined, for pages with content.
PdfPages QpdfPages(const std::string& name, const std::string& password)
{
    const std::string path = kFolder + name;
    std::vector<std::string> base = {"qpdf", "--password=" + password};
    std::vector<std::string> show = base;
    show.insert(show.end(), {"--show-pages", path});
    const olvex::test::ToolResult listing = olvex::test::RunTool(show);
    EXPECT_EQ(listing.ExitCode, 0) << name;
    PdfPages result;
    const std::regex pageLine(R"(^page (\d+): (\d+) 0 R$)"), contentLine(R"(^    (\d+) 0 R$)");
    std::istringstream lines(listing.Output);
    std::uint32_t index = 0;
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, pageLine)) {
            index = static_cast<std::uint32_t>(std::stoul(match[1])) - 1;
            result.pageCount = index + 1;
            result.pages[index] = {static_cast<std::uint32_t>(std::stoul(match[2])), ""};
        } else if (std::regex_match(line, match, contentLine)) {
            std::vector<std::string> object = base;
            object.insert(object.end(), {"--show-object=" + match[1].str(), "--filtered-stream-data", path});
            result.pages[index].second += olvex::test::RunTool(object).Output;
        }
    }
    std::erase_if(result.pages, [](const auto& page) { return page.second.second.empty(); });
    return result;
}

struct PeerCase {
    const char* fixture;
    const char16_t* password;
};

class PdfPeerTest : public testing::TestWithParam<PeerCase> {};

TEST_P(PdfPeerTest, PagesAndContentsEqualQpdfs)
{
    const PeerCase& c = GetParam();
    const PdfPages ours = ReadPdfDocumentPages(ReadFixture(c.fixture), c.password);
    const PdfPages peer = QpdfPages(c.fixture, c.password ? "user" : "");
    EXPECT_EQ(ours.code, 0);
    ASSERT_FALSE(peer.pages.empty());
    EXPECT_EQ(ours.pageCount, peer.pageCount);
    EXPECT_EQ(ours.pages, peer.pages);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PdfPeerTest,
                         testing::Values(PeerCase{"plain.pdf", nullptr}, PeerCase{"incremental.pdf", nullptr},
                                         PeerCase{"contents-array.pdf", nullptr},
                                         PeerCase{"object-streams.pdf", nullptr},
                                         PeerCase{"linearized.pdf", nullptr}, PeerCase{"xref-stream.pdf", nullptr},
                                         PeerCase{"report.pdf", nullptr}, PeerCase{"scripts.pdf", nullptr},
                                         PeerCase{"rc4-40.pdf", nullptr},
                                         PeerCase{"rc4-128.pdf", nullptr}, PeerCase{"aes-128.pdf", nullptr},
                                         PeerCase{"aes-128-metadata.pdf", nullptr},
                                         PeerCase{"aes-128-object-streams.pdf", nullptr},
                                         PeerCase{"aes-128-user.pdf", u"user"},
                                         PeerCase{"rc4-40-user.pdf", u"user"}),
                         [](const testing::TestParamInfo<PeerCase>& info) {
                             std::string name = info.param.fixture;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

std::string Content(const std::string& text)
{
    return "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET";
}

struct StructureCase {
    const char* fixture;
    std::uint32_t pageCount;
    std::map<std::uint32_t, std::string> contents;
};

// What qpdf reads otherwise, or cannot read: the reader's own rules.
TEST(PdfStructureTest, FixturesGiveTheirPages)
{
    const StructureCase cases[] = {
        // The newest trailer's catalog, the newest definition of object 5.
        {"incremental.pdf", 2, {{0, Content("Updated text")}, {1, Content("Added page")}}},
        // Two bytes early is repaired; 40 bytes off into a stream is lost.
        {"offsets.pdf", 2, {{0, Content("Found again")}}},
        // A trailer naming no object, and a cross-reference stream giving
        // no entries: the objects are found by their headers.
        {"no-catalog.pdf", 1, {{0, Content("Unreachable")}}},
        {"xref-stream-w0.pdf", 1, {{0, Content("No entries")}}},
        // /XRefStm is not followed: the second page's content stays absent.
        {"hybrid.pdf", 2, {{0, Content("Listed")}}},
        // Three filters feed each other; a partial last ASCII85 group gives its
        // bytes; ASCIIHex is recognised and not decoded; RunLength is not
        // recognised and passes undecoded.
        {"filters.pdf",
         5,
         {{0, Content("Eighty-five then Flate")},
          {1, Content("Three filters in a chain")},
          {2, Content("Partial group ok")},
          {4, Content("Run length passes")}}},
        {"contents-array.pdf", 1, {{0, Content("One") + "BT (Two) Tj ETBT (Three) Tj ET"}}},
    };
    for (const StructureCase& c : cases) {
        const PdfPages pages = ReadPdfDocumentPages(ReadFixture(c.fixture));
        EXPECT_EQ(pages.code, 0) << c.fixture;
        EXPECT_EQ(Contents(pages), c.contents) << c.fixture;
        if (!c.contents.empty()) {
            EXPECT_EQ(pages.pageCount, c.pageCount) << c.fixture;
        }
    }
}

TEST(PdfStructureTest, LinearizedFileWithoutCountTakesPagesFromHints)
{
    const PdfPages walked = ReadPdfDocumentPages(ReadFixture("linearized.pdf"));
    const PdfPages hinted = ReadPdfDocumentPages(ReadFixture("linearized-no-count.pdf"));
    ASSERT_EQ(walked.pages.size(), 2u);
    EXPECT_EQ(hinted.pages, walked.pages);
}

TEST(PdfStructureTest, MissingCatalogGivesNoText)
{
    // The root names a page-tree node, and no object is a catalog.
    const std::string pdf = BuildPdf({"<< /Type /Pages /Kids [] /Count 0 >>"});
    ExtractedText extracted;
    EXPECT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), extracted), 0);
    EXPECT_TRUE(!extracted.text || extracted.text->empty());
    EXPECT_EQ(ExtractTextFromFileEx(kFolder + "plain.pdf", extracted), 0);
}

// A broken cross-reference is rebuilt from the object headers: the text is
// the sound file's.
TEST(PdfStructureTest, BrokenCrossReferenceIsRebuiltFromTheObjects)
{
    const std::string sound = ReadFixture("plain.pdf");
    const std::vector<std::string> expected = {Contents(ReadPdfDocumentPages(sound)).begin()->second};
    const std::size_t xref = sound.rfind("xref");
    const std::size_t startxref = sound.rfind("startxref");
    ASSERT_NE(xref, std::string::npos);
    ASSERT_NE(startxref, std::string::npos);
    std::string wrongOffset = sound;
    wrongOffset.replace(startxref + 10, sound.find_first_of("\r\n", startxref + 10) - startxref - 10, "17");
    std::string shifted = sound;
    shifted.insert(sound.find("1 0 obj"), std::string(300, '\n'));
    for (const std::string& broken : {wrongOffset, sound.substr(0, sound.rfind("xref", startxref - 1)), shifted}) {
        const std::map<std::uint32_t, std::string> contents = Contents(ReadPdfDocumentPages(broken));
        ASSERT_FALSE(contents.empty());
        EXPECT_EQ(contents.begin()->second, expected.front());
    }
}

const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string kPage = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>";

std::string Stream(const std::string& data, const std::string& extra = "", std::size_t length = 0)
{
    return "<< /Length " + std::to_string(length ? length : data.size()) + extra + " >>\nstream\n" + data +
           "\nendstream";
}

// Files that ask for too much end within their bounds and keep what can be
// read.
TEST(PdfStructureTest, HostileStructuresStayBounded)
{
    const std::string hello = Content("Hello");
    const struct {
        const char* what;
        std::string pdf;
        std::map<std::uint32_t, std::string> contents;
    } cases[] = {
        {"page tree cycle",
         BuildPdf({kCatalog, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", kPage, Stream(hello)}),
         {{0, hello}}},
        {"huge count", BuildPdf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 4000000000 >>", kPage, Stream(hello)}),
         {{0, hello}}},
        {"prev loop", BuildPdf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage, Stream(hello)},
                               " /Prev %XREF%"),
         {{0, hello}}},
        {"ASCII85 without end mark",
         BuildPdf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage,
                   Stream("87cURD_*#4DfTZ)", " /Filter /ASCII85Decode")}),
         {{0, "Hello, World"}}},
        {"length past the end",
         BuildPdf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage,
                   Stream(hello, " /Filter /FlateDecode", 99999999)}),
         {}},
    };
    for (const auto& c : cases) {
        const PdfPages pages = ReadPdfDocumentPages(c.pdf);
        EXPECT_EQ(pages.code, 0) << c.what;
        EXPECT_EQ(Contents(pages), c.contents) << c.what;
    }
}

// An update that redefines an object of an object stream as an ordinary one
// keeps the ordinary one: the newest definition wins.
TEST(PdfStructureTest, UpdatedObjectOutOfAnObjectStreamKeepsTheNewDefinition)
{
    std::string pdf = ReadFixture("object-streams.pdf");
    const std::size_t mark = pdf.rfind("startxref");
    ASSERT_NE(mark, std::string::npos);
    const std::string prev = std::to_string(std::stoul(pdf.substr(mark + 9)));
    const std::string content = Content("Replaced");
    const std::size_t page = pdf.size();
    pdf += "5 0 obj\n<< /Type /Page /Parent 3 0 R /Contents 10 0 R >>\nendobj\n";
    const std::size_t stream = pdf.size();
    pdf += "10 0 obj\n" + Stream(content) + "\nendobj\n";
    const std::size_t xref = pdf.size();
    char rows[64];
    std::snprintf(rows, sizeof rows, "%010zu 00000 n \n", page);
    pdf += "xref\n5 1\n" + std::string(rows);
    std::snprintf(rows, sizeof rows, "%010zu 00000 n \n", stream);
    pdf += "10 1\n" + std::string(rows) + "trailer\n<< /Size 11 /Root 2 0 R /Prev " + prev + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    const PdfPages pages = ReadPdfDocumentPages(pdf);
    EXPECT_EQ(Contents(pages), (std::map<std::uint32_t, std::string>{{0, content}, {1, Content("Second page")}}));
}

// Object numbers past /Size are never written into the table.
TEST(PdfStructureTest, EntriesBeyondSizeAreAbsent)
{
    std::string pdf = ReadFixture("plain.pdf");
    const std::size_t size = pdf.find("/Size 8");
    ASSERT_NE(size, std::string::npos);
    pdf.replace(size, 7, "/Size 3");
    const PdfPages pages = ReadPdfDocumentPages(pdf);
    EXPECT_EQ(pages.code, 0);
    EXPECT_TRUE(pages.pages.empty());
}

}  // namespace
