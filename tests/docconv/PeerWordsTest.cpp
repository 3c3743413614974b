// The converter's text of the committed fixtures against what the Debian
// peers make of them, compared word by word in order.

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/strconv.h>
#include <wx/wxcrt.h>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/TextWords.h"
#include "tests/FindWhat/ToolRun.h"
#include "tests/docconv/CompoundFileWriter.h"
#include "tests/docconv/PresentationWriter.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

const std::string kFixtures = OLVEX_TEST_DATA_DIR "/docconv/";

using olvex::test::Words;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

wxString ConverterText(const std::string& path)
{
    ExtractedText extracted;
    EXPECT_EQ(ExtractTextFromFileW(wxString::FromUTF8(path), extracted), 0) << path;
    return extracted.text ? FromUtf16(extracted.text->data(), extracted.text->size()) : wxString();
}

// The peer's words against ours; `ourExtra` are words only we write, before
// all others.
void ExpectSameWords(const std::string& fixture, const wxString& peerText, std::vector<wxString> ourExtra = {})
{
    std::vector<wxString> expected = Words(peerText);
    ASSERT_FALSE(expected.empty()) << fixture;
    expected.insert(expected.begin(), ourExtra.begin(), ourExtra.end());
    EXPECT_EQ(Words(ConverterText(kFixtures + fixture)), expected) << fixture;
}

std::string WordPeerText(const std::vector<std::string>& command)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool(command);
    EXPECT_EQ(peer.ExitCode, 0) << command.front();
    return peer.Output;
}

TEST(PeerWordsTest, WordTextHasTheWordsOfAntiwordAndCatdoc)
{
    const std::string plain = kFixtures + "plain.doc";
    ExpectSameWords("plain.doc", wxString::FromUTF8(WordPeerText({"antiword", "-m", "UTF-8.txt", plain})));
    ExpectSameWords("plain.doc", wxString::FromUTF8(WordPeerText({"catdoc", "-d", "utf-8", plain})));
}

// `document` with the 32-bit FIB word at `fibAt` moved by `delta`; the FIB
// starts the WordDocument stream, on a sector boundary of the file.
std::string WithFibWordMoved(std::string document, std::uint32_t fibAt, std::uint32_t delta)
{
    std::size_t fib = 0;
    while (fib < document.size() && document.compare(fib, 2, "\xEC\xA5") != 0)
        fib += 512;
    EXPECT_LT(fib + fibAt + 4, document.size());
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(document[fib + fibAt + i]);
    value += delta;
    for (int i = 0; i < 4; ++i)
        document[fib + fibAt + i] = static_cast<char>(value >> (8 * i));
    return document;
}

TEST(PeerWordsTest, WordReportDiffersFromAntiwordOnlyWhereTheTwoDifferByDesign)
{
    // As committed, and with the place or the size of a bin table of
    // character or paragraph runs changed: both read all the text of those.
    const struct {
        std::uint32_t fibAt;
        std::uint32_t delta;
    } copies[] = {
        {0, 0},
        {0xFA, 0x10000000},
        {0xFE, 0x10000000},
        {0xFA, static_cast<std::uint32_t>(-7)},
        {0x102, 0x10000000},
        {0x102, static_cast<std::uint32_t>(-7)},
    };
    const olvex::test::TempDir dir;
    for (const auto& copy : copies) {
        const std::string report =
            dir.WriteFile("report.doc", WithFibWordMoved(ReadAll(kFixtures + "report.doc"), copy.fibAt, copy.delta));
        std::string peer = WordPeerText({"antiword", "-m", "UTF-8.txt", report});
        // antiword lists the note texts after the main text, writes hidden
        // and tracked-deleted text (so do we, without the character runs)
        // and a date field's result (the day it runs).
        peer = peer.substr(0, peer.find("[1]"));
        peer = std::regex_replace(peer, std::regex("date [0-9/]+ end"), "date end");
        // It writes neither headers nor footers, list labels nor note numbers.
        wxString ours = ConverterText(report);
        ours.Replace("Running header quokka", "");
        ours.Replace("Running footer wombat", "");
        std::string oursUtf8 = std::regex_replace(std::string(ours.utf8_str()),
                                                  std::regex("(^|\\n)([0-9]+\\.|[a-z]\\)) |\\[[0-9i]+\\*?\\]"), "$1");
        const std::regex hidden("secretword|removedword");
        peer = std::regex_replace(peer, hidden, "");
        oursUtf8 = std::regex_replace(oursUtf8, hidden, "");
        EXPECT_EQ(Words(wxString::FromUTF8(oursUtf8)), Words(wxString::FromUTF8(peer)))
            << std::hex << copy.fibAt << " moved by " << copy.delta;
    }
}

TEST(PeerWordsTest, RtfTextHasTheWordsOfUnrtf)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"unrtf", "--text", kFixtures + "letter.rtf"});
    ASSERT_EQ(peer.ExitCode, 0);
    // unrtf writes the document information first, then a rule, then the
    // text, in windows-1252.
    const size_t rule = peer.Output.find("-----------------\n");
    ASSERT_NE(rule, std::string::npos);
    const wxString text(peer.Output.substr(rule + 18).c_str(), wxCSConv("windows-1252"));
    // The page-style table that LibreOffice writes is an ignorable
    // destination: its one name is no text.
    ExpectSameWords("letter.rtf", text);
}

TEST(PeerWordsTest, PresentationTextHasTheWordsOfCatppt)
{
    // The slide list holds the titles, which the slides refer to; the second
    // slide also has a text box of its own.
    using namespace olvex::test;
    PresentationStream stream;
    const std::uint32_t document = stream.Append(
        Container(1000, {Container(4080, {Atom(1011, std::string(20, '\0')), TextBytes("First title"),
                                          Atom(1011, std::string(20, '\0')), TextBytes("Second title na\xefve")})}));
    const std::uint32_t first = stream.Append(Container(1006, {Atom(3998, std::string(4, '\0'))}));
    const std::uint32_t second =
        stream.Append(Container(1006, {Atom(3998, std::string(4, '\0')), TextChars(u"Box caf\u00e9 \u20ac 12")}));
    stream.EndEdit({{1, document}, {2, first}, {3, second}});
    const TempDir dir;
    const std::string path = dir.WriteFile("written.ppt", WriteCompoundFile({{u"Current User", stream.CurrentUser()},
                                                                             {u"PowerPoint Document", stream.Bytes()}}));
    const ToolResult peer = RunTool({"catppt", "-d", "utf-8", path});
    ASSERT_EQ(peer.ExitCode, 0);
    const std::vector<wxString> expected = Words(wxString::FromUTF8(peer.Output));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Words(ConverterText(path)), expected);
}

TEST(PeerWordsTest, APresentationMadeByAnOfficeSuiteHasTheWordsOfItsSlides)
{
    // catppt reads no text from the drawings in which this suite keeps the
    // slides' texts, so the words come from the flat source: every slide's
    // text, without the speaker notes.
    std::string source = ReadAll(kFixtures + "slides.fodp");
    source = std::regex_replace(source, std::regex("<presentation:notes>[\\s\\S]*?</presentation:notes>"), "");
    const std::string body = source.substr(source.find("<office:presentation>"));
    const std::string text = std::regex_replace(body, std::regex("<[^>]*>"), " ");
    EXPECT_EQ(Words(ConverterText(kFixtures + "slides.ppt")), Words(wxString::FromUTF8(text)));
}

wxString Odt2txtText(const std::string& path)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"odt2txt", "--encoding=UTF-8", path});
    EXPECT_EQ(peer.ExitCode, 0) << path;
    return wxString::FromUTF8(peer.Output);
}

struct PeerCase {
    const char* file;
    // odt2txt writes no list labels and a repeated cell once: what it
    // writes (before) stands for what we write (after).
    std::vector<std::pair<wxString, wxString>> differences;
};

TEST(OpenDocumentPeerTest, FixturesHaveTheWordsOfOdt2txt)
{
    const PeerCase cases[] = {
        {"outline.odt",
         {{"Mooring", "1 Mooring"}, {"Bow", "a Bow"}, {"Stern", "b Stern"}, {"Fenders", "2 Fenders"}}},
        {"ledger.ods", {{"idle", "idle idle idle"}}},
        {"slides.odp", {}},
    };
    for (const PeerCase& c : cases) {
        wxString peer = Odt2txtText(kFixtures + c.file);
        for (const auto& [before, after] : c.differences)
            ASSERT_EQ(peer.Replace(before, after), 1u) << c.file << ": " << before;
        const std::vector<wxString> expected = Words(peer);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(Words(ConverterText(kFixtures + c.file)), expected) << c.file;
    }
}

TEST(OfficeXmlPeerTest, WordPackageHasTheWordsOfDocx2txt)
{
    // docx2txt numbers lists its own way and leaves out the header and the
    // footer; it spells the euro sign out.
    const olvex::test::ToolResult peer = olvex::test::RunTool({"docx2txt", kFixtures + "memo.docx", "-"});
    ASSERT_EQ(peer.ExitCode, 0);
    wxString text = wxString::FromUTF8(peer.Output);
    text.Replace("Euro", "\u20ac");
    const wxString labels[][2] = {{"1. Check", "1 Check"}, {"1.1. Bow", "1 1 Bow"}, {"2.2. Stern", "1 2 Stern"},
                                  {"1. Inspect", "2 Inspect"}};
    for (const auto& [before, after] : labels)
        ASSERT_EQ(text.Replace(before, after), 1u) << before;
    std::vector<wxString> expected = Words("Harbour office memo " + text + " Filed by the quartermaster");
    EXPECT_EQ(Words(ConverterText(kFixtures + "memo.docx")), expected);
}

TEST(OfficeXmlPeerTest, PresentationPackageHasTheWordsOfTheSameSlidesAsOpenDocument)
{
    // No small program reads .pptx: odt2txt reads the .odp made from the same
    // source. Speaker notes are no slide text of a .pptx.
    wxString text = Odt2txtText(kFixtures + "slides.odp");
    ASSERT_EQ(text.Replace("Speaker notes mention the budget", ""), 1u);
    EXPECT_EQ(Words(ConverterText(kFixtures + "slides.pptx")), Words(text));
}

// The spreadsheet's words in order, where the peer's text, after the
// `differences` (before, after) are made in it, gives the words we write:
// the peers write some numbers and formula results otherwise.
void ExpectSameSpreadsheetWords(const std::string& fixture, wxString peer,
                                const std::vector<std::pair<wxString, wxString>>& differences)
{
    for (const auto& [before, after] : differences)
        ASSERT_TRUE(peer.Replace(before, after, false)) << fixture << ": " << before;
    const std::vector<wxString> expected = Words(peer);
    ASSERT_FALSE(expected.empty()) << fixture;
    EXPECT_EQ(Words(ConverterText(kFixtures + fixture)), expected) << fixture;
}

TEST(ExcelPeerTest, BinaryWorkbookHasTheWordsOfXls2csv)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"xls2csv", "-d", "utf-8", kFixtures + "cargo.xls"});
    ASSERT_EQ(peer.ExitCode, 0);
    // xls2csv writes a number as its value whatever its format, and a
    // formula's boolean as 0 and its error as ERROR.
    ExpectSameSpreadsheetWords("cargo.xls", wxString::FromUTF8(peer.Output),
                               {{"\"45000\",\"45000\"", "3/15/2023 23-Mar"}, {"1200.5", "1200.500"},
                                {"0.125", "12.5%"}, {"\"0\",\"0\",\"ERROR\",\"0\"", "TRUE 0 #DIV/0! FALSE"}});
}

TEST(ExcelPeerTest, SpreadsheetPackageHasTheWordsOfXlsx2csv)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"xlsx2csv", "-a", kFixtures + "cargo.xlsx"});
    ASSERT_EQ(peer.ExitCode, 0);
    // xlsx2csv heads each sheet with a line of its own, writes months with
    // two digits and a percentage as its value.
    const std::string text = std::regex_replace(peer.Output, std::regex("-------- [0-9]+ - [A-Za-z]+\n"), "");
    ExpectSameSpreadsheetWords("cargo.xlsx", wxString::FromUTF8(text),
                               {{"03/15/2023", "3/15/2023"}, {"0.125", "12.5%"}});
}

}  // namespace
