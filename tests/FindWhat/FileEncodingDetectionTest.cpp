#include "FindWhat/FileEncodingDetection.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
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

    // Stray zero bytes in text of a byte encoding do not make it UTF-16, on
    // either side of the units, however short the text: zero halves must
    // recur.
    const std::string line = "plain ASCII text, line after line\n";
    std::string strayZero = Repeat(line, 500);
    strayZero[1001] = '\0';
    struct Stray {
        std::string content;
        std::vector<size_t> zeros;
    } const strays[] = {
        {"needle \n", {6}},
        {Repeat(line, 30), {501}},
        {Repeat(line, 30), {500}},
        {Repeat(line, 60), {11, 1031}},
        {Repeat(line, 60), {10, 1031}},
        {Repeat(line, 90), {3, 1001, 3001}},
        {Repeat(line, 90), {2, 1000, 3000}},
        {strayZero.substr(0, 1024), {}},
        {strayZero, {}},
    };
    for (const Stray& stray : strays) {
        std::string content = stray.content;
        for (const size_t at : stray.zeros)
            content[at] = '\0';
        const std::string name = std::to_string(content.size()) + " bytes";
        EXPECT_EQ(DetectUtf16(Sample(content)), 0) << name;
        EXPECT_NE(DetectBufferEncoding(Sample(content), 9), kEncodingUtf16LE) << name;
    }
    // ASCII text in UTF-16 with a unit or two that are not ASCII is UTF-16,
    // in its own byte order; so is text of another script, whose zero halves
    // are at its line ends only.
    const wxString mostlyAscii = wxString::FromUTF8("plain \xE4\xB9\x81 text\n");
    EXPECT_EQ(DetectUtf16(Sample(ConvertToBytes(mostlyAscii, kEncodingUtf16LE))), kEncodingUtf16LE);
    EXPECT_EQ(DetectUtf16(Sample(ConvertToBytes(mostlyAscii, kEncodingUtf16BE))), kEncodingUtf16BE);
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

// The UTF-8 test as it stood before ASCII was passed over in blocks: byte by
// byte, the reference the quick form must agree with.
bool ByteByByteUtf8(const std::string& bytes)
{
    size_t valid = 0;
    size_t errors = 0;
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        if (byte < 0x80)
            continue;
        if (byte < 0xC0) {
            ++errors;
            continue;
        }
        const int sequence = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : byte < 0xF8 ? 4 : byte < 0xFC ? 5 : 6;
        bool ok = true;
        for (int k = 1; k < sequence && ok; ++k, ++i)
            ok = i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
        ++(ok ? valid : errors);
    }
    return valid > 0 && (errors == 0 || errors < valid / 8);
}

// The samples the detection is held to: the first 16 KB of every file of the
// test data, and generated text of ASCII, UTF-8 sequences (some cut short),
// stray high bytes and zeros, with the odd byte at every place of a block.
std::vector<std::string> DetectionSamples()
{
    std::vector<std::string> samples;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OLVEX_TEST_DATA_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string content(kEncodingSampleSize, '\0');
        in.read(content.data(), static_cast<std::streamsize>(content.size()));
        content.resize(static_cast<size_t>(in.gcount()));
        samples.push_back(content);
    }
    const std::vector<std::string> pieces{"plain words ", "\n", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",
                                          "\xE9", "\xA9", "\xE6\x97", std::string(1, '\0'), "\x80\x81\xFE"};
    unsigned seed = 11;
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const size_t length = 1 + n * 37 % 3000;
        while (text.size() < length) {
            seed = seed * 1103515245u + 12345u;
            const size_t pick = (seed >> 16) % pieces.size();
            // Mostly ASCII, as real files are.
            text += (seed >> 8) % 4 == 0 ? pieces[pick] : pieces[0];
        }
        samples.push_back(text);
    }
    // Errors first, sequences after: around the count at which the errors
    // stay below an eighth.
    for (size_t errors = 10; errors < 14; ++errors) {
        for (size_t valid = 94; valid < 106; ++valid)
            samples.push_back(Repeat("\xA9", errors) + Repeat("\xC3\xA9", valid) + "\n");
    }
    const std::string block = Repeat("0123456789abcdef", 4);
    for (size_t at = 0; at < block.size(); ++at) {
        for (const std::string odd : {"\xC3\xA9", "\xC3", "\xE6\x97\xA5", "\xFF"}) {
            samples.push_back(block.substr(0, at) + odd + block.substr(at));
            samples.push_back(block.substr(0, at) + odd);
        }
    }
    return samples;
}

TEST(DetectBufferEncoding, QuickPassesGiveTheAnswersOfTheByteByByteTestAndAFreshDetector)
{
    const std::vector<std::string> samples = DetectionSamples();
    // Each sample's chain on a thread of its own (a fresh ICU detector) ...
    std::vector<std::pair<int32_t, int32_t>> fresh(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        std::thread([&] {
            fresh[i] = {DetectBufferEncoding(Sample(samples[i]), 9), DetectCharset(Sample(samples[i]))};
        }).join();
    }
    // ... and all of them one after another on this one.
    size_t utf8 = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const std::string& s = samples[i];
        EXPECT_EQ(IsLikelyUtf8Bytes(s.data(), s.size()), ByteByByteUtf8(s)) << "sample " << i;
        EXPECT_EQ(IsLikelyUtf8(Sample(s)), ByteByByteUtf8(s)) << "sample " << i;
        EXPECT_EQ(DetectBufferEncoding(Sample(s), 9), fresh[i].first) << "sample " << i;
        EXPECT_EQ(DetectCharset(Sample(s)), fresh[i].second) << "sample " << i;
        utf8 += ByteByByteUtf8(s) ? 1 : 0;
    }
    // Both answers occur often enough to mean something.
    EXPECT_GT(utf8, 50u);
    EXPECT_GT(samples.size() - utf8, 50u);
}

bool IsSevenBit(const std::string& content)
{
    return std::all_of(content.begin(), content.end(), [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; });
}

// The chain as it stood before the 7-bit and UTF-8 tests became one pass:
// each test over the whole content, byte by byte, in order.
int32_t SeparateTestsChain(const std::string& content, int32_t defaultEncoding)
{
    if (content.empty())
        return defaultEncoding;
    const std::vector<char> sample = Sample(content);
    if (IsSevenBit(content))
        return DetectCharset(sample);
    if (content.rfind("\xEF\xBB\xBF", 0) == 0 || ByteByByteUtf8(content))
        return kEncodingUtf8;
    for (const auto test : {DetectUtf32, DetectUtf16, DetectZeroBytes}) {
        if (const int32_t encoding = test(sample))
            return encoding;
    }
    return DetectCharset(sample);
}

// Every class of byte the one pass tells apart, alone, after ASCII and
// before it, at each place of a sixteen-byte block; files of them longer
// than the sample, cut at its end; and the samples of the test data. The
// answers, and whether the guess is put off, are those of the separate tests.
TEST(DetectBufferEncoding, OnePassGivesTheAnswersOfTheSeparateTests)
{
    const std::string text = "Plain words of a line of text.\n";
    const struct {
        const char* name;
        std::string bytes;
    } classes[] = {
        {"ascii", "abc"},
        {"control bytes", "\x01\x1B$B\x7F"},
        {"two-byte utf-8", "\xC3\xA9"},
        {"three-byte utf-8", "\xE6\x97\xA5"},
        {"four-byte utf-8", "\xF0\x9F\x98\x80"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte zero", "\xE0\x80\x80"},
        {"surrogate", "\xED\xA0\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
        {"lone continuation", "\x80"},
        {"cut sequence", "\xE6\x97"},
        {"latin-1", "caf\xE9 cr\xE8me br\xFBl\xE9" "e"},
        {"zero byte", std::string(1, '\0')},
        {"utf-16le with mark", Bytes({0xFF, 0xFE}) + ConvertToBytes(kFrench, kEncodingUtf16LE)},
        {"utf-16le", ConvertToBytes(kFrench, kEncodingUtf16LE)},
        {"utf-16be", ConvertToBytes(kJapanese, kEncodingUtf16BE)},
        {"utf-8 mark", "\xEF\xBB\xBF"},
    };
    std::vector<std::pair<std::string, std::string>> samples;
    for (const auto& c : classes) {
        for (const size_t repeat : {size_t{1}, size_t{20}}) {
            const std::string run = Repeat(c.bytes, repeat);
            samples.emplace_back(c.name, run);
            samples.emplace_back(c.name, Repeat(text, 40) + run);
            samples.emplace_back(c.name, run + Repeat(text, 40));
            for (size_t at = 0; at < 18; ++at)
                samples.emplace_back(c.name, text.substr(0, at) + run + text.substr(at));
        }
    }
    for (const std::string& s : DetectionSamples())
        samples.emplace_back("generated or test data", s);
    for (const auto& [name, content] : samples)
        EXPECT_EQ(DetectBufferEncoding(Sample(content), 9), SeparateTestsChain(content, 9)) << name << " " << content.size();

    olvex::test::TempDir dir;
    for (const auto& c : classes) {
        // Enough UTF-8 before the end of the sample for the cut to be the
        // one error among many sequences.
        std::string content = Repeat("x\xC3\xA9", 100) + std::string(kEncodingSampleSize, 'a');
        content.replace(kEncodingSampleSize - 1, c.bytes.size(), c.bytes);
        const std::string path = dir.WriteFile(c.name, content);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path)));
        std::vector<char> sample;
        const FileEncoding found = DetectFileEncoding(file, {}, true, sample);
        const int32_t separate = SeparateTestsChain(content.substr(0, kEncodingSampleSize), 9);
        EXPECT_FALSE(found.deferred) << c.name;
        EXPECT_EQ(found.encoding, separate == 0 ? GetDefaultEncoding() : separate) << c.name;
    }
    for (const auto& [name, content] : samples) {
        if (content.empty())
            continue;
        const std::string path = dir.WriteFile("sample", content);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path)));
        std::vector<char> sample;
        EXPECT_EQ(DetectFileEncoding(file, {}, true, sample).deferred, IsSevenBit(content)) << name << " " << content.size();
    }
}

// The head read with the encoding holds the file's start for the scan: a file
// that fits whole, a longer text file up to the head's size, but of binary or
// wide content (not scanned as bytes) only the sample; the sample and the
// answer are those of a sample read alone.
TEST(DetectFileEncoding, TheHeadHoldsWhatTheScanReadsFirst)
{
    olvex::test::TempDir dir;
    constexpr size_t kHead = 60000;
    std::string text;
    for (size_t i = 0; text.size() < 100000; ++i)
        text += "line " + std::to_string(i) + "\n";
    std::string binary = text;
    for (size_t i = 0; i < binary.size(); i += 1000)
        binary[i] = '\0';
    const std::string wide = Repeat(Bytes({'a', 0}), 50000);
    const struct {
        std::string content;
        size_t held;
    } cases[] = {
        {text.substr(0, 30000), 30000}, {text.substr(0, kHead), kHead},   {text, kHead},
        {binary, kEncodingSampleSize},  {binary.substr(0, 30000), 30000}, {wide, kEncodingSampleSize},
        {text.substr(0, 100), 100},
    };
    for (const auto& c : cases) {
        const std::string path = dir.WriteFile("f", c.content);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path)));
        std::vector<char> head;
        const FileEncoding found = DetectFileEncoding(file, {}, true, head, kHead);
        std::vector<char> alone;
        const FileEncoding sampled = DetectFileEncoding(file, {}, true, alone);
        EXPECT_EQ(found.sampled, c.held) << c.content.size();
        ASSERT_GE(head.size(), found.sampled);
        EXPECT_EQ(std::string(head.data(), found.sampled), c.content.substr(0, c.held)) << c.content.size();
        EXPECT_EQ(found.sample, sampled.sample) << c.content.size();
        EXPECT_EQ(found.encoding, sampled.encoding) << c.content.size();
        EXPECT_EQ(found.deferred, sampled.deferred) << c.content.size();
        EXPECT_EQ(file.Tell(), 0) << c.content.size();
    }
}

}  // namespace
