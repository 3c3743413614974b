// The converter's text of the OpenDocument fixtures against odt2txt's,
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

// Compares the words of converted OpenDocument fixtures with those odt2txt finds in the same
// files. Both texts are cut at everything but letters and digits, so spacing and punctuation do
// not count while words and their order do. The peer's text is first patched with the known
// differences of each case. The tool must be installed for the test to pass.
const std::string kFixtures = OLVEX_TEST_DATA_DIR "/docconv/";

std::vector<wxString> Words(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    // The added space ends the last word, which would otherwise be lost.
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
    // A failed EXPECT does not return, so the text may be missing here.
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
        // Replace returns its count; exactly one shows that no second place was changed.
        for (const auto& [before, after] : c.differences)
            ASSERT_EQ(peer.Replace(before, after), 1u) << c.file << ": " << before;
        const std::vector<wxString> expected = Words(peer);
        // Two empty lists would compare equal.
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(Words(ConverterText(kFixtures + c.file)), expected) << c.file;
    }
}

}  // namespace
