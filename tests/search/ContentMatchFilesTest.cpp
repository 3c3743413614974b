/*
 * Checks the stores behind content matches: match counts per entry, match sets with their
 * positions, and the matched texts. The tests append records to a file in a temporary folder, then
 * compare its raw bytes or what reads back. Where records are written or read in blocks, the
 * record-by-record way is the reference, so a change of the stored form has to reach both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/FileMatchEntryFile.h"
#include "search/MatchSetFile.h"
#include "search/MatchTextFile.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::TempDir;

// The text of a row, as it reads back.
wxString TextOf(const qor::MatchTextFile& texts, std::uint64_t row)
{
    wxString text;
    EXPECT_TRUE(texts.ReadText(row, text)) << row;
    return text;
}

TEST(ContentMatchFilesTest, FileMatchEntriesHaveFixedWidthAndRewriteInPlace)
{
    TempDir dir;
    qor::FileMatchEntryFile entries;
    ASSERT_TRUE(entries.Create(dir.WxPath()));
    EXPECT_TRUE(entries.GetFilePath().EndsWith("_FC_FNMI"));
    ASSERT_TRUE(entries.AppendEntry({}));
    ASSERT_TRUE(entries.AppendEntry({3, 17}));
    // A field is ten characters, padded with spaces on the right, with a comma between the two
    // fields and nothing between rows. A row thus takes 21 bytes, and row 1 starts at byte 21.
    EXPECT_EQ(ReadFile(entries.GetFilePath().utf8_string()),
              std::string("0         ,0         3         ,17        "));

    // Ten digits just fill a field; eleven are refused, and the reads below show that the refused
    // write left row 0 as it was. Row 2 does not exist, and a write there fails instead of
    // appending.
    EXPECT_TRUE(entries.WriteEntry(0, {9999999999, 1}));
    EXPECT_FALSE(entries.WriteEntry(0, {10000000000, 1})) << "would not fit its field";
    EXPECT_FALSE(entries.WriteEntry(2, {1, 1}));
    const qor::FileMatchEntry first = entries.ReadEntry(0);
    EXPECT_EQ(first.MatchCount, 9999999999u);
    EXPECT_EQ(first.FirstMatchSet, 1u);
    const qor::FileMatchEntry second = entries.ReadEntry(1);
    EXPECT_EQ(second.MatchCount, 3u);
    EXPECT_EQ(second.FirstMatchSet, 17u);
    EXPECT_EQ(entries.ReadEntry(2).MatchCount, 0u);
}

// Gives the tests a way to store a record text as it stands.
class RawMatchSetFile : public qor::MatchSetFile {
public:
    using RecordStoreFile::AppendRecord;
};

TEST(ContentMatchFilesTest, MatchSetsListTheirPositions)
{
    TempDir dir;
    RawMatchSetFile sets;
    ASSERT_TRUE(sets.Create(dir.WxPath()));
    EXPECT_TRUE(sets.GetFilePath().EndsWith("_FC_MSI"));
    qor::MatchSetRecord two;
    two.TextRow = two.TextRowAgain = 5;
    two.Positions[0] = 10;
    two.Positions[1] = 17;
    two.PositionCount = 2;
    qor::MatchSetRecord none;
    none.TextRow = none.TextRowAgain = 5;
    ASSERT_TRUE(sets.AppendMatchSet(two));
    ASSERT_TRUE(sets.AppendMatchSet(none));
    // A record is the two row fields, the count and then the positions, with a comma after every
    // number. No mark separates records: the first takes 12 bytes, the second 6.
    EXPECT_EQ(ReadFile(sets.GetFilePath().utf8_string()), std::string("5,5,2,10,17,5,5,0,"));

    std::string many = "1,1,300,";
    for (int i = 0; i < 300; ++i)
        many += std::to_string(i) + ",";
    ASSERT_TRUE(sets.AppendRecord(std::u16string(many.begin(), many.end()), false));
    // This record claims three positions but lists one. The count read back is the least of the
    // claimed number, the listed number and 256: 1 here, 256 for the record above.
    ASSERT_TRUE(sets.AppendRecord(u"2,2,3,7,", false));

    qor::MatchSetRecord read;
    sets.ReadMatchSet(0, read);
    EXPECT_EQ(read.TextRow, 5u);
    EXPECT_EQ(read.PositionCount, 2);
    EXPECT_EQ(read.Positions[1], 17u);
    sets.ReadMatchSet(1, read);
    EXPECT_EQ(read.PositionCount, 0);
    sets.ReadMatchSet(2, read);
    EXPECT_EQ(read.PositionCount, 256) << "at most 256 positions";
    EXPECT_EQ(read.Positions[255], 255u);
    sets.ReadMatchSet(3, read);
    EXPECT_EQ(read.PositionCount, 1) << "never more than the record lists";
    // Row 4 does not exist. The 9 is planted so that a read which left the count alone would show,
    // while TextRow still holds the 2 read from row 3.
    read.PositionCount = 9;
    sets.ReadMatchSet(4, read);
    EXPECT_EQ(read.PositionCount, 0);
    EXPECT_EQ(read.TextRow, 2u) << "other fields keep what they held";
}

TEST(ContentMatchFilesTest, MatchTextsKeepEveryCharacter)
{
    TempDir dir;
    qor::MatchTextFile texts;
    ASSERT_TRUE(texts.Create(dir.WxPath()));
    EXPECT_TRUE(texts.GetFilePath().EndsWith("_PDV"));
    const wxString lines[] = {"abc\ndef", "a|b\\n\r", "", "-", wxString::FromUTF8("ünï 😀")};
    for (const wxString& line : lines)
        ASSERT_TRUE(texts.AppendText(line));
    for (std::size_t row = 0; row < std::size(lines); ++row)
        EXPECT_EQ(TextOf(texts, row), lines[row]) << row;
    // One row past the end still reads successfully, as an empty text, so a missing row looks the
    // same as the empty text stored in row 2.
    EXPECT_EQ(TextOf(texts, std::size(lines)), "");

    texts.Clear();
    EXPECT_EQ(texts.GetCount(), 0u);
    ASSERT_TRUE(texts.AppendText("again"));
    EXPECT_EQ(TextOf(texts, 0), "again");

    // After the release the count stays at 1 although row 0 now reads as empty, so the count does
    // not prove that a row can still be read.
    texts.Release();
    EXPECT_FALSE(texts.AppendText("dropped"));
    EXPECT_EQ(texts.GetCount(), 1u);
    EXPECT_EQ(TextOf(texts, 0), "");
}

TEST(ContentMatchFilesTest, RecordsStoredInOneWriteAreTheSameBytesAsOneByOne)
{
    TempDir single;
    TempDir together;
    qor::MatchTextFile texts[2];
    qor::MatchSetFile sets[2];
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(texts[n].Create((n == 0 ? single : together).WxPath()));
        ASSERT_TRUE(sets[n].Create((n == 0 ? single : together).WxPath()));
    }
    const wxString lines[] = {"abc\ndef", "a|b\\n\r", "-", "x-", wxString::FromUTF8("\xc3\xbcn\xc3\xaf \xf0\x9f\x98\x80")};
    qor::MatchSetRecord set;
    set.PositionCount = 3;
    set.Positions = {4, 0, 123456789012};
    std::string storedTexts;
    std::string storedSets;
    std::vector<std::uint64_t> textEnds;
    std::vector<std::uint64_t> setEnds;
    for (const wxString& line : lines) {
        ASSERT_TRUE(texts[0].AppendText(line));
        ASSERT_TRUE(sets[0].AppendMatchSet(set));
        // Store appends to the buffer, and the ends are running offsets, not lengths: records of
        // 12 and 6 bytes would give 12 and 18.
        qor::MatchTextFile::Store(storedTexts, line);
        textEnds.push_back(storedTexts.size());
        qor::MatchSetFile::Store(storedSets, set);
        setEnds.push_back(storedSets.size());
        ++set.TextRow;
        // The count runs 3, -3, 3, -3, 3, so negative counts go through both ways of writing too.
        set.PositionCount = -set.PositionCount;
    }
    ASSERT_TRUE(texts[1].AppendStoredRecords(storedTexts, textEnds));
    ASSERT_TRUE(sets[1].AppendStoredRecords(storedSets, setEnds));
    EXPECT_EQ(ReadFile(texts[1].GetFilePath().utf8_string()), ReadFile(texts[0].GetFilePath().utf8_string()));
    EXPECT_EQ(ReadFile(sets[1].GetFilePath().utf8_string()), ReadFile(sets[0].GetFilePath().utf8_string()));
    EXPECT_EQ(texts[1].GetCount(), std::size(lines));
    EXPECT_EQ(sets[1].GetCount(), std::size(lines));
    for (std::size_t row = 0; row < std::size(lines); ++row)
        EXPECT_EQ(TextOf(texts[1], row), lines[row]) << row;
}

// Texts read in blocks come as UTF-8 where they are stored as such, else as
// the text itself; either way the same text as read one by one.
TEST(ContentMatchFilesTest, TextsReadInBlocksAreTheTextsReadOneByOne)
{
    TempDir dir;
    qor::MatchTextFile texts;
    ASSERT_TRUE(texts.Create(dir.WxPath()));
    const wxString lone(wxUniChar(0xD800));
    const wxString lines[] = {"plain", "a|b\\c", wxString::FromUTF8("caf\u00e9 \U0001F600"), "-", "x" + lone + "y",
                              wxString(wxUniChar(0x100080))};
    for (const wxString& line : lines)
        ASSERT_TRUE(texts.AppendText(line));
    std::vector<bool> asUtf8;
    std::size_t row = 1;
    // The block starts at row 1 and covers five rows, so the first text is not visited and the row
    // counter starts at 1 to keep step.
    ASSERT_TRUE(texts.ReadTexts(1, std::size(lines) - 1, [&](std::string_view utf8, const wxString& text) {
        asUtf8.push_back(!utf8.empty());
        EXPECT_EQ(utf8.empty() ? text : wxString::FromUTF8(utf8.data(), utf8.size()), TextOf(texts, row)) << row;
        ++row;
    }));
    // Among rows 1 to 5 the accented text in row 2 alone arrives as UTF-8; the others come through
    // the text argument.
    EXPECT_EQ(asUtf8, (std::vector<bool>{false, true, false, false, false}));
    // Five rows from row 2 would end at row 7, but there are six, so the whole read is refused.
    EXPECT_FALSE(texts.ReadTexts(2, std::size(lines) - 1, [](std::string_view, const wxString&) {}));
}

}  // namespace
