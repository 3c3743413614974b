/*
 * Checks the stream decoders against data from independent encoders: zlib through Deflate, and the
 * LZW encoder EncodeLzw. SampleText supplies repeatable input, the decoder writes into an area
 * sized beforehand, and the test compares the returned length and the bytes. Hand-edited or
 * hand-packed streams then cover damage, cut input and areas that are too small. The checksum,
 * name hash and UTF-8 tests use fixed values and need no encoder.
 */
#include "docconv/StreamDecoders.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "docconv/NameHash.h"
#include "docconv/Utf8Char.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Text that compresses into every kind of Huffman code.
Bytes SampleText(size_t size)
{
    Bytes text;
    // The fixed seed gives the same text on each run, so a failure can be repeated. The step below
    // relies on unsigned arithmetic wrapping modulo 2^32.
    std::uint32_t state = 7;
    while (text.size() < size) {
        state = state * 1103515245 + 12345;
        const char* words[] = {"alpha ", "beta ", "gamma\r\n", "delta ", "\xE9t\xE9 ", "zz"};
        // The word is picked from the upper bits because the low bits of such a generator repeat
        // after a short cycle.
        for (const char* c = words[(state >> 16) % 6]; *c && text.size() < size; ++c)
            text.push_back(static_cast<std::uint8_t>(*c));
        // About one word in seven is followed by a byte of any value, so matches are broken up by
        // odd literals. This byte can take the text one past `size`; callers measure with
        // text.size().
        if ((state >> 8) % 7 == 0)
            text.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    return text;
}

// Deflates `text` with zlib. `windowBits` -15 gives raw data, 15 the zlib
// form. With `mixed` the stream changes level and strategy part-way, so it
// holds stored, fixed and dynamic blocks.
Bytes Deflate(const Bytes& text, int level, int strategy, int windowBits, bool mixed = false)
{
    // Zeroing the structure leaves zalloc, zfree and opaque null, which makes zlib use its own
    // allocator.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, strategy), Z_OK);
    // The output area is never refilled, so it has to hold the whole stream. The extra 1024 bytes
    // leave room for the flushes and setting changes of the mixed form, which deflateBound does
    // not count.
    Bytes out(deflateBound(&stream, text.size()) + 1024);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const size_t parts = mixed ? 3 : 1;
    const int settings[3][2] = {{0, Z_DEFAULT_STRATEGY}, {6, Z_FIXED}, {9, Z_DEFAULT_STRATEGY}};
    for (size_t part = 0; part < parts; ++part) {
        if (mixed) {
            EXPECT_EQ(deflateParams(&stream, settings[part][0], settings[part][1]), Z_OK);
        }
        // Multiplying before dividing makes the parts meet without a gap: 200000 bytes in three
        // parts are cut at 0, 66666, 133333 and 200000.
        const size_t begin = text.size() * part / parts, end = text.size() * (part + 1) / parts;
        stream.next_in = const_cast<std::uint8_t*>(text.data() + begin);
        stream.avail_in = static_cast<uInt>(end - begin);
        // Z_FULL_FLUSH writes out everything pending and ends on a byte boundary, so the next part
        // starts with new blocks. Z_FINISH on the last part closes the stream and, in the zlib
        // form, adds the Adler-32.
        EXPECT_NE(deflate(&stream, part + 1 == parts ? Z_FINISH : Z_FULL_FLUSH), Z_STREAM_ERROR);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// `out` must already have the size of the area the decoder may fill; its size is passed as the
// limit and is not changed afterwards.
std::uint64_t Inflate(const Bytes& data, Bytes& out, bool zlibWrapped)
{
    return InflateStream(InputSpan(data.data(), data.size()), out.data(), out.size(), zlibWrapped);
}

TEST(InflateStreamTest, DecodesWhatZlibMakesInEveryForm)
{
    const Bytes text = SampleText(200000);
    struct Case {
        std::string what;
        int level;
        int strategy;
        bool mixed;
    };
    // Z_FIXED keeps zlib from writing dynamic codes, Z_HUFFMAN_ONLY from finding matches, and
    // Z_RLE limits matches to distance one.
    std::vector<Case> cases{
        {"fixed", 6, Z_FIXED, false},
        {"Huffman only", 6, Z_HUFFMAN_ONLY, false},
        {"run lengths", 6, Z_RLE, false},
        {"mixed blocks", 6, Z_DEFAULT_STRATEGY, true},
    };
    for (int level = 0; level <= 9; ++level)  // level 0 writes stored blocks
        cases.push_back({"level " + std::to_string(level), level, Z_DEFAULT_STRATEGY, false});
    for (const auto& c : cases) {
        for (const bool wrapped : {false, true}) {
            const Bytes data = Deflate(text, c.level, c.strategy, wrapped ? 15 : -15, c.mixed);
            Bytes out(text.size());
            EXPECT_EQ(Inflate(data, out, wrapped), text.size()) << c.what << wrapped;
            EXPECT_EQ(out, text) << c.what << wrapped;
        }
    }
}

TEST(InflateStreamTest, TheZlibFormIsCheckedAndDamageGivesNothing)
{
    const Bytes text = SampleText(5000);
    const Bytes good = Deflate(text, 6, Z_DEFAULT_STRATEGY, 15);
    // The damaged copies below are made by editing this two-byte header and the bytes after it at
    // fixed places.
    ASSERT_EQ(good[0], 0x78);
    // A header with the window field `cinfo` and a valid check byte.
    const auto withWindow = [&](unsigned cinfo) {
        Bytes data = good;
        data[0] = static_cast<std::uint8_t>(cinfo << 4 | 8);
        // The two header bytes, read as a big-endian number, must be a multiple of 31. For window
        // 8 the first byte is 0x88: 34816 % 31 is 3, so the second is 28, and 34844 is 31 * 1124.
        // The result is at most 31, which leaves the preset dictionary bit clear.
        data[1] = static_cast<std::uint8_t>(31 - (data[0] * 256u) % 31);
        return data;
    };
    Bytes badCheck = good;
    badCheck[1] ^= 1;
    Bytes badAdler = good;
    // The blocks themselves stay sound, so a result of 0 shows that decoded bytes are disowned
    // when the checksum differs.
    badAdler.back() ^= 1;
    Bytes badBlock = good;
    // The deflate data starts after the two header bytes; bit 0 is the final-block flag and bits 1
    // and 2 are the type, so 0x06 sets the reserved type.
    badBlock[2] |= 0x06;  // block type 3
    const Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const Bytes noTrailer(good.begin(), good.end() - 2);
    const struct {
        const char* what;
        Bytes data;
        std::uint64_t result;
    } cases[] = {
        {"window 8 is taken", withWindow(8), text.size()},
        {"window 9 is refused", withWindow(9), 0},
        {"check byte", badCheck, 0},
        {"wrong Adler-32", badAdler, 0},
        {"block type 3", badBlock, 0},
        {"cut stream", cut, 0},
        {"cut trailer", noTrailer, 0},
        {"two bytes", Bytes{0x78, 0x9C}, 0},
        {"one byte", Bytes{0x78}, 0},
    };
    for (const auto& c : cases) {
        Bytes out(text.size());
        EXPECT_EQ(Inflate(c.data, out, true), c.result) << c.what;
    }
    Bytes out(text.size());
    // Without the header and checksum a cut stream must still give 0, not the part decoded so far.
    EXPECT_EQ(Inflate(Bytes(cut.begin() + 2, cut.end()), out, false), 0u);
}

TEST(InflateStreamTest, ABombStopsAtTheEndOfItsArea)
{
    const Bytes zeros(4 << 20, 0);
    for (const bool wrapped : {false, true}) {
        const Bytes bomb = Deflate(zeros, 9, Z_DEFAULT_STRATEGY, wrapped ? 15 : -15);
        // The 16 bytes behind the area act as a guard: a write past 1000 would change their 0xAA.
        // A full area is not treated as damage, so 1000 comes back in the zlib form too, although
        // its checksum cannot have been reached.
        Bytes area(1000 + 16, 0xAA);
        EXPECT_EQ(InflateStream(InputSpan(bomb.data(), bomb.size()), area.data(), 1000, wrapped), 1000u);
        EXPECT_EQ(Bytes(area.begin(), area.begin() + 1000), Bytes(1000, 0));
        EXPECT_EQ(Bytes(area.begin() + 1000, area.end()), Bytes(16, 0xAA));
    }
}

TEST(StreamChecksumTest, AdlerAndNameHashesHaveTheirKnownValues)
{
    const std::string wiki = "Wikipedia";
    // The low half, 0x0398, is one plus the sum of the bytes, 919. The high half sums the running
    // values, and empty input leaves the starting value 1.
    EXPECT_EQ(ComputeAdler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
    EXPECT_EQ(ComputeAdler32(nullptr, 0), 1u);
    EXPECT_EQ(HashName("Pages"), 0x916D8516u);
    EXPECT_EQ(HashName("trailer"), 0x5C27AA11u);
    EXPECT_EQ(HashBytes(reinterpret_cast<const std::uint8_t*>("Pages"), 5), 0x916D8516u);

    const std::string text = "Type/Page %#{}x";
    const InputSpan span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::uint64_t length = 0;
    EXPECT_EQ(HashPdfName(span, 0, length), HashName("Type"));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(HashPdfName(span, 5, length), HashName("Page"));
    EXPECT_EQ(length, 4u);
    // A slash and a space end a name, while percent sign, hash sign and braces are taken as part
    // of it.
    EXPECT_EQ(HashPdfName(span, 10, length), HashName("%#{}x"));  // up to the end of the span
    EXPECT_EQ(length, 5u);
}

// An LZW encoder as PDF writers have it (early change, no clear when the
// table is full).
Bytes EncodeLzw(const Bytes& data)
{
    Bytes out;
    std::uint32_t bits = 0;
    int held = 0;
    int width = 9;
    const auto emit = [&](unsigned code) {
        // Fewer than 8 bits are held between calls and a code has at most 12, so the bits still
        // needed fit in 32; older ones fall off the top.
        bits = bits << width | code;
        held += width;
        while (held >= 8) {
            held -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    };
    std::map<Bytes, unsigned> table;
    for (unsigned i = 0; i < 256; ++i)
        table[Bytes{static_cast<std::uint8_t>(i)}] = i;
    // Codes 256 and 257 are the clear and end codes, so the first new entry is 258.
    unsigned next = 258;
    emit(256);
    Bytes current;
    for (const std::uint8_t byte : data) {
        Bytes longer = current;
        longer.push_back(byte);
        if (table.count(longer)) {
            current = longer;
            continue;
        }
        emit(table[current]);
        if (next < 4096) {
            table[longer] = next++;
            // The decoder is one entry behind the encoder. When 511 is taken here the decoder has
            // filled up to 510, and both must go to 10 bits for the next code.
            if (next == 512 || next == 1024 || next == 2048)
                ++width;
        }
        current = Bytes{byte};
    }
    if (!current.empty())
        emit(table[current]);
    emit(257);
    // The leftover bits are moved to the top of a last byte: "ABAB" makes five 9-bit codes, 45
    // bits, so 5 bits are left and 3 zeros follow.
    if (held > 0)
        out.push_back(static_cast<std::uint8_t>(bits << (8 - held)));
    return out;
}

TEST(DecodeLzwTest, DecodesTheEncodersCodesOfEveryWidthAndAFullTable)
{
    for (const size_t size : {size_t{0}, size_t{1}, size_t{300}, size_t{5000}, size_t{200000}}) {
        const Bytes text = SampleText(size);
        const Bytes codes = EncodeLzw(text);
        // The 8 spare bytes make sure that the end code stops the decoder, not the end of the
        // area.
        Bytes out(text.size() + 8);
        EXPECT_EQ(DecodeLzw(InputSpan(codes.data(), codes.size()), out.data(), out.size()), text.size()) << size;
        out.resize(text.size());
        EXPECT_EQ(out, text) << size;
    }
}

TEST(DecodeLzwTest, EndsAtTheEndCodeABadCodeOrTheEndOfItsArea)
{
    // 9-bit codes clear, 65, 66, 258, end: "ABAB".
    const Bytes abab{0x80, 0x10, 0x48, 0x50, 0x28, 0x08};
    Bytes out(8);
    EXPECT_EQ(DecodeLzw(InputSpan(abab.data(), abab.size()), out.data(), out.size()), 4u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 4), "ABAB");
    // Code 258 stands for "AB"; with room for three bytes just its "A" is written.
    EXPECT_EQ(DecodeLzw(InputSpan(abab.data(), abab.size()), out.data(), 3), 3u);  // the bytes that fit

    // clear, 65, 300 (not in the table yet): "A" and stop.
    const Bytes bad{0x80, 0x10, 0x65, 0x80};
    // Unlike a damaged deflate stream, a bad LZW code keeps the bytes decoded before it.
    EXPECT_EQ(DecodeLzw(InputSpan(bad.data(), bad.size()), out.data(), out.size()), 1u);
}

TEST(DecodeUtf8CharTest, DecodesSoundSequencesAndReplacesTheRest)
{
    // A character above U+FFFF comes back as a surrogate pair with the first unit in the low half:
    // U+1F600 gives 0xD83D and 0xDE00, packed as 0xDE00D83D.
    const struct {
        Bytes bytes;
        std::uint32_t value;
    } cases[] = {
        {{0x41}, 0x41},
        {{0xC3, 0xA9}, 0xE9},
        {{0xE2, 0x82, 0xAC}, 0x20AC},
        {{0xF0, 0x9F, 0x98, 0x80}, 0xDE00D83D},
        {{0xC3}, 0xFFFD},                    // cut off
        {{0xE2, 0x82}, 0xFFFD},              // cut off
        {{0xC3, 0x41}, 0xFFFD},              // no continuation
        {{0x80}, 0xFFFD},                    // continuation as lead
        {{0xC0, 0x80}, 0xFFFD},              // overlong
        {{0xED, 0xA0, 0x80}, 0xFFFD},        // a surrogate
        {{0xF4, 0x90, 0x80, 0x80}, 0xFFFD},  // above U+10FFFF
        {{0xF8, 0x88, 0x80, 0x80, 0x80}, 0xFFFD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8Char(InputSpan(c.bytes.data(), c.bytes.size()), 0), c.value) << std::hex << c.value;
}

}  // namespace
