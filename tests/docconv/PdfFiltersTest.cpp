// The filters of PDF streams that the reader decodes itself, and the filter
// list that names them.

#include "docconv/PdfStreamFilters.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Decodes text and returns only the bytes the decoder reports as written, so the buffer's unused
// tail never reaches a comparison.
std::string Ascii85(const std::string& text)
{
    // One "z" stands for four zero bytes, so four times the input's length holds even an input
    // made wholly of "z"; the 8 bytes on top keep the buffer from being empty for empty input.
    std::vector<std::uint8_t> out(text.size() * 4 + 8);
    const std::uint64_t written =
        DecodeAscii85(InputSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), out.data(), out.size());
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written));
}

TEST(PdfFiltersTest, Ascii85)
{
    const struct {
        const char* encoded;
        std::string decoded;
    } cases[] = {
        {"87cURD_*#4DfTZ)~>", "Hello, World"},
        {"@:E_W\r\nAS(~>", "abcdef"},  // line breaks skipped; 3 characters give 2 bytes
        {"z@:B~>", std::string("\0\0\0\0ab", 6)},
        {"87cURD_*#4DfTZ)", "Hello, World"},  // no end mark: the input's end ends it
        {"~>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ascii85(c.encoded), c.decoded) << c.encoded;
}

TEST(PdfFiltersTest, Ascii85StaysInsideItsOutput)
{
    // Four "z" would give 16 bytes. The first fills four of the five; the next group no longer
    // fits in the one byte left, so the count stays at 4.
    std::uint8_t out[5] = {};
    const std::string text = "zzzz~>";
    EXPECT_EQ(DecodeAscii85(InputSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), out, 5), 4u);
}

TEST(PdfFiltersTest, PngUpPredictorAddsTheRowAboveAndKeepsTags)
{
    // Three rows of two columns and an incomplete fourth.
    std::vector<std::uint8_t> rows = {2, 1, 250, 2, 1, 10, 2, 5, 0, 2, 9};
    // Width 2 makes rows of three bytes, a tag and two columns. Row two becomes 1+1=2 and
    // 10+250=260, which wraps to 4; row three adds to that decoded row, not to its raw bytes:
    // 5+2=7, 0+4=4.
    ApplyPngUpPredictor(rows.data(), 2, rows.size());
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{2, 1, 250, 2, 2, 4, 2, 7, 4, 2, 9}));
}

// The word holds four bits a filter, the first filter lowest: ASCII85 (3), LZW (1), Flate (2) give
// 0x213. An unrecognised name takes no place, so DCTDecode after RunLengthDecode is still the
// first entry. Eight filters fill the 32 bits, and a ninth only sets tooLong.
TEST(PdfFiltersTest, FilterList)
{
    const struct {
        const char* text;
        std::uint32_t word;
        std::uint32_t count;
        bool tooLong;
    } cases[] = {
        {" /FlateDecode /Length 3", 0x2, 1, false},
        {" [/ASCII85Decode /LZWDecode\r\n/FlateDecode] /Length 3", 0x213, 3, false},
        {"[/RunLengthDecode /DCTDecode]", 0x8, 1, false},
        {"[/Crypt /JPXDecode /JBIG2Decode /CCITTFaxDecode /ASCIIHexDecode]", 0x4679A, 5, false},
        {"[/LZWDecode /LZWDecode /LZWDecode /LZWDecode /LZWDecode /LZWDecode /LZWDecode /LZWDecode /LZWDecode]",
         0x11111111, 8, true},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        const PdfFilterList list =
            ParseFilterList(InputSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0, text.size());
        EXPECT_EQ(list.word, c.word) << c.text;
        EXPECT_EQ(list.count, c.count) << c.text;
        EXPECT_EQ(list.tooLong, c.tooLong) << c.text;
    }
}

}  // namespace
