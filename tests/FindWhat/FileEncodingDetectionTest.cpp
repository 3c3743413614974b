#include "FindWhat/FileEncodingDetection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/ovFile.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

constexpr int32_t kShiftJis = 25;
constexpr int32_t kIso2022Jp = 149;

std::vector<char> Sample(const std::string& content)
{
    std::vector<char> sample(content.begin(), content.end());
    sample.insert(sample.end(), kEncodingSamplePad, '\0');
    return sample;
}

std::string Bytes(std::initializer_list<unsigned char> values)
{
    return std::string(values.begin(), values.end());
}

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

const wxString kJapanese = wxString::FromUTF8(
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82"
    "\xE3\x81\x93\xE3\x82\x8C\xE3\x81\xAF\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82\n");
const wxString kFrench = wxString::FromUTF8(
    "Le caf\xC3\xA9 est tr\xC3\xA8s chaud, la cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e co\xC3\xBBte cinq euros. "
    "\xE2\x80\x9CLes \xC5\x93uvres\xE2\x80\x9D \xE2\x80\x94 les \xC3\xA9l\xC3\xA8ves \xC3\xA9tudient le fran\xC3\xA7" "ais \xC3\xA0 l'\xC3\xA9" "cole depuis des ann\xC3\xA9" "es.\n");

TEST(IsLikelyUtf8, ToleratesOneErrorInEveryEightSequences)
{
    const std::string two = "\xC3\xA9";
    struct Case {
        const char* name;
        std::string content;
        bool expected;
    } const cases[] = {
        {"one sequence", "caf" + two, true},
        {"ascii only", "plain text", false},
        {"empty", "", false},
        {"15 valid, 1 error", Repeat(two, 15) + "\xA9", false},
        {"16 valid, 1 error", Repeat(two, 16) + "\xA9", true},
        {"16 valid, 2 errors", Repeat(two, 16) + "\xA9\xA9", false},
        {"plain byte ends a sequence", "\xC3" "A\xA9", false},
        {"cut off by the end", Repeat(two, 8) + "\xE6\x97", false},
        {"four-byte sequence", "\xF0\x9F\x98\x80", true},
        {"latin-1", "caf\xE9 cr\xE8me", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLikelyUtf8(Sample(c.content)), c.expected) << c.name;
        EXPECT_EQ(IsLikelyUtf8Text(c.content.c_str()), c.expected) << c.name;
    }
    // The line variant stops at the terminating zero even inside a sequence.
    const std::string cutLine = Repeat(two, 16) + "\xF0";
    EXPECT_TRUE(IsLikelyUtf8Text(cutLine.c_str()));
    EXPECT_FALSE(IsLikelyUtf8Text(nullptr));
}

TEST(DetectBufferEncoding, FirstDecidingTestWins)
{
    struct Case {
        const char* name;
        std::string content;
        int32_t expected;
    } const cases[] = {
        {"empty gives the default", "", 9},
        {"utf-8 signature", "\xEF\xBB\xBF" "abc", kEncodingUtf8},
        {"utf-8 text", ConvertToBytes(kFrench, kEncodingUtf8), kEncodingUtf8},
        {"A and zero", Bytes({'A', 0}), kEncodingUtf16LE},
        {"zero and A", Bytes({0, 'A'}), kEncodingUtf16BE},
        {"utf-16le mark", Bytes({0xFF, 0xFE, 'x', 'y'}), kEncodingUtf16LE},
        {"utf-16le text", ConvertToBytes(kJapanese, kEncodingUtf16LE), kEncodingUtf16LE},
        // Big-endian CJK text is mostly well-formed little-endian text too; a
        // unit that turns into a lone surrogate when swapped tells them apart.
        {"utf-16le cjk", ConvertToBytes(kJapanese, kEncodingUtf16BE), kEncodingUtf16LE},
        {"utf-16be text", ConvertToBytes(wxString::FromUTF8("\xC3\x98rsted ") + kJapanese, kEncodingUtf16BE),
         kEncodingUtf16BE},
        {"utf-32le ascii", ConvertToBytes("abc", kEncodingUtf32LE), kEncodingUtf32LE},
        {"utf-32be ascii", ConvertToBytes("abc", kEncodingUtf32BE), kEncodingUtf32BE},
        {"utf-32le text", ConvertToBytes(kJapanese, kEncodingUtf32LE), kEncodingUtf32LE},
        {"utf-32be text", ConvertToBytes(kJapanese, kEncodingUtf32BE), kEncodingUtf32BE},
        {"a zero unit is not utf-16", Bytes({'A', 0, 0, 0, 0, 0, 'B', 0, 'C', 0, 'D', 0x30}), kEncodingNone + 2},
        {"binary", Bytes({1, 0, 0, 0, 0, 0, 7, 0xFF, 0x80, 0, 0x13}), 2},
        {"shift_jis text", ConvertToBytes(kJapanese + kJapanese + kJapanese, kShiftJis), kShiftJis},
        {"iso-2022-jp text", ConvertToBytes(kJapanese + kJapanese + kJapanese, kIso2022Jp), kIso2022Jp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectBufferEncoding(Sample(c.content), 9), c.expected) << c.name;

    // A stray zero byte in text of a byte encoding does not make it UTF-16:
    // zero halves must recur; one is enough in a short sample only.
    std::string strayZero = Repeat("plain ASCII text, line after line\n", 500);
    strayZero[1001] = '\0';
    for (const size_t length : {size_t{1024}, strayZero.size()}) {
        EXPECT_EQ(DetectUtf16(Sample(strayZero.substr(0, length))), 0) << length;
        EXPECT_NE(DetectBufferEncoding(Sample(strayZero.substr(0, length)), 9), kEncodingUtf16LE) << length;
    }
    const std::string shortCjk = ConvertToBytes(kJapanese + kJapanese, kEncodingUtf16LE);
    EXPECT_EQ(DetectUtf16(Sample(Repeat(shortCjk, 20))), kEncodingUtf16LE);

    // Content of odd length is never UTF-16, of a length not a multiple of 4
    // never UTF-32.
    EXPECT_EQ(DetectUtf16(Sample(Bytes({'A', 0, 'B', 0, 'C'}))), 0);
    EXPECT_EQ(DetectUtf32(Sample(Bytes({'A', 0, 0, 0, 'B', 0}))), 0);
    EXPECT_EQ(DetectUtf16(Sample(Bytes({'A', 0, 'B', 0, 'C', 0}))), kEncodingUtf16LE);
    EXPECT_EQ(DetectZeroBytes(Sample(Bytes({'A', 0, 'B', 0, 0}))), 0);
}

TEST(DetectFileEncoding, FixedThenMarkThenSample)
{
    olvex::test::TempDir dir;
    const std::string bomUtf16 = Bytes({0xFF, 0xFE}) + ConvertToBytes(kJapanese, kEncodingUtf16LE);
    // A file whose first multibyte character lies beyond the sample.
    const std::string lateUtf8 = std::string(kEncodingSampleSize, 'a') + "\xC3\xA9";
    struct Case {
        const char* name;
        std::string content;
        EncodingDetectionSettings settings;
        int32_t expected;
    } const cases[] = {
        {"fixed wins over a mark", "\xEF\xBB\xBFx", {true, kShiftJis, 4, false}, kShiftJis},
        {"utf-8 mark", "\xEF\xBB\xBFx", {}, kEncodingUtf8},
        {"utf-16 mark", bomUtf16, {}, kEncodingUtf16LE},
        {"empty file", "", {false, 0, 137, false}, 137},
        {"shift_jis", ConvertToBytes(kJapanese + kJapanese, kShiftJis), {}, kShiftJis},
        {"windows-1252", ConvertToBytes(kFrench + kFrench, kEncodingWindows1252), {}, kEncodingWindows1252},
        {"utf-8 beyond the sample", lateUtf8, {false, 0, 4, true}, kEncodingUtf16LE},
        {"nothing decides, not unicode", lateUtf8, {}, GetDefaultEncoding()},
    };
    for (const Case& c : cases) {
        const std::string path = dir.WriteFile(c.name, c.content);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path)));
        file.Seek(1);
        EXPECT_EQ(DetectFileEncoding(file, c.settings), c.expected) << c.name;
        EXPECT_EQ(file.Tell(), 1) << c.name;
    }
}

// Only content of bytes 0x01 to 0x7F puts the guess off: the bytes at
// either edge of that range, anywhere in the sample, decide.
TEST(DetectFileEncoding, PutsTheGuessOffForPlainSevenBitTextOnly)
{
    olvex::test::TempDir dir;
    const std::string text = Repeat("plain text, ", 100);
    const struct {
        std::string content;
        bool deferred;
    } cases[] = {
        {text, true},
        {"\x01" + text + "\x7F", true},
        {text + "\x80", false},
        {"\xFF" + text, false},
        {text.substr(0, 40) + std::string(4, '\0') + text.substr(40), false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.WriteFile("f", c.content);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path)));
        std::vector<char> sample;
        EXPECT_EQ(DetectFileEncoding(file, {}, true, sample).deferred, c.deferred) << c.content.size();
    }
}

}  // namespace
