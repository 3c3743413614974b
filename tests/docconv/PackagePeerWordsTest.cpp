// The converter's text of the package fixtures against the Debian peers',
// word by word in order.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/wxcrt.h>

#include "docconv/DocumentConverter.h"
#include "tests/FindWhat/ToolRun.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

const std::string kFixtures = OLVEX_TEST_DATA_DIR "/docconv/";

std::vector<wxString> Words(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    for (const wxUniChar c : text + " ") {
        if (wxIsalnum(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

wxString ConverterText(const std::string& path)
{
    ExtractedText extracted;
    EXPECT_EQ(ExtractTextFromFileEx(path, extracted), 0) << path;
    return extracted.text ? FromUtf16(extracted.text->data(), extracted.text->size()) : wxString();
}

wxString PeerText(const std::string& path)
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
        wxString peer = PeerText(kFixtures + c.file);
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
    wxString text = PeerText(kFixtures + "slides.odp");
    ASSERT_EQ(text.Replace("Speaker notes mention the budget", ""), 1u);
    EXPECT_EQ(Words(ConverterText(kFixtures + "slides.pptx")), Words(text));
}

}  // namespace
