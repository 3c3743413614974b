// The converter's text of the committed fixtures against what the Debian
// peers make of them, compared word by word in order.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/strconv.h>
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

TEST(PeerWordsTest, RtfTextHasTheWordsOfUnrtf)
{
    const olvex::test::ToolResult peer = olvex::test::RunTool({"unrtf", "--text", kFixtures + "letter.rtf"});
    ASSERT_EQ(peer.ExitCode, 0);
    // unrtf writes the document information first, then a rule, then the
    // text, in windows-1252.
    const size_t rule = peer.Output.find("-----------------\n");
    ASSERT_NE(rule, std::string::npos);
    const wxString text(peer.Output.substr(rule + 18).c_str(), wxCSConv("windows-1252"));
    // The page-style table that LibreOffice writes is no destination the
    // converter skips, so its one name leads the text.
    ExpectSameWords("letter.rtf", text, {"Default", "Page", "Style"});
}

}  // namespace
