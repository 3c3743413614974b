/*
 * Writes small files into temporary folders, opens them as ovFile objects and checks what reading,
 * resizing, replacing and scanning give back. Most tests run a table of cases, with a fresh file
 * for each, so that no position, cached length or held content passes from one case to the next.
 * The decoding tests share a loop that reads window after window, starting each where the one
 * before ended. Tests that change a file read it again by its path, so they check the disk and not
 * just the object's own view.
 */
#include "FindWhat/ovFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/BomEncoding.h"
#include "FindWhat/FileTextScanner.h"
#include "FindWhat/FindResultWriter.h"
#include "FindWhat/FindParams.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithoutFileRights.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

constexpr int32_t kShiftJis = 25;

// Takes the values as a list because a string literal with zeros in it would end at the first one
// when turned into a std::string.
std::string Bytes(std::initializer_list<unsigned char> values)
{
    return std::string(values.begin(), values.end());
}

// A file of `content` opened for reading in `encoding`.
struct OpenFile {
    // EXPECT, since ASSERT returns from the function and cannot be used in a constructor. After a
    // failed open the test goes on with a closed file.
    OpenFile(const std::string& content, int32_t encoding)
    {
        EXPECT_TRUE(file.Open(wxString::FromUTF8(dir.WriteFile("f", content))));
        file.SetEncoding(encoding);
    }
    // Declared before the file, so that it exists when the constructor writes into it and is
    // removed after the file has been closed.
    olvex::test::TempDir dir;
    ovFile file;
};

// Reads the whole file through windows of `window` bytes; returns the units
// with the absolute byte offset of every unit.
void ReadAllDecoded(ovFile& file, int64_t window, std::u16string& text, std::vector<int64_t>& offsets)
{
    std::vector<char16_t> units;
    std::vector<int32_t> windowOffsets;
    int64_t start = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        // Set to a value no read gives, so that a call which leaves `end` alone fails the check
        // below instead of passing for progress.
        int64_t end = -1;
        units.clear();
        ASSERT_TRUE(file.ReadDecoded(units, window, start, end, &windowOffsets));
        // No progress means the end of the file, or a last character that is cut off and can't be
        // decoded.
        if (end == start)
            return;
        ASSERT_GT(end, start);
        ASSERT_EQ(windowOffsets.size(), units.size());
        text.append(units.begin(), units.end());
        // Window offsets count from the window's start. In a window starting at byte 4, offset 3
        // is byte 7 of the file.
        for (const int32_t offset : windowOffsets)
            offsets.push_back(start + offset);
        start = end;
    }
    // Reached when 10000 windows were not enough, so a reader that keeps advancing without an end
    // fails here instead of hanging the test.
    FAIL() << "reading did not end";
}

TEST(ovFile, DecodedWindowsKeepEveryCharacterAndItsByteOffset)
{
    // `offsets` has one entry for each UTF-16 unit, not for each character. Both halves of a
    // surrogate pair carry the offset of the same character, so "ab" and an emoji give 0, 1, 2, 2.
    // A byte-order mark is decoded like other text and comes out as U+FEFF.
    struct Case {
        const char* name;
        int32_t encoding;
        std::string bytes;
        std::u16string text;
        std::vector<int64_t> offsets;
    } const cases[] = {
        {"utf-8", kEncodingUtf8, "a\xE6\x97\xA5\xE6\x9C\xAC" "b\xC3\xA9", u"a\u65E5\u672Cb\u00E9", {0, 1, 4, 7, 8}},
        {"utf-8 with bom", kEncodingUtf8, "\xEF\xBB\xBFx\xE2\x82\xAC", u"\uFEFFx\u20AC", {0, 3, 4}},
        {"utf-8 beyond the bmp", kEncodingUtf8, "ab\xF0\x9F\x98\x80", u"ab\U0001F600", {0, 1, 2, 2}},
        {"utf-16le", kEncodingUtf16LE, Bytes({0xFF, 0xFE, 'h', 0, 0x3D, 0xD8, 0x00, 0xDE, 'i', 0}),
         u"\uFEFFh\U0001F600i", {0, 2, 4, 4, 8}},
        {"utf-16be", kEncodingUtf16BE, Bytes({0, 'h', 0x65, 0xE5, 0, 'i'}), u"h\u65E5i", {0, 2, 4}},
        {"utf-32le", kEncodingUtf32LE, Bytes({'a', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), u"a\U0001F600", {0, 4, 4}},
        {"utf-32be", kEncodingUtf32BE, Bytes({0, 0, 0, 'a', 0, 0, 0, 'b'}), u"ab", {0, 4}},
        {"windows-1252", kEncodingWindows1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC", {0, 1, 2, 3, 4, 5}},
        {"shift_jis", kShiftJis, "A\x93\xFA\x96\x7B" "B\x82\xA0", u"A\u65E5\u672CB\u3042", {0, 1, 3, 5, 6}},
        {"cut off at the end", kEncodingUtf8, "ab\xE6\x97", u"ab", {0, 1}},
        {"empty", kEncodingUtf8, "", u"", {}},
    };
    // Windows of 4 and 5 bytes cut most multibyte characters of these files.
    for (const int64_t window : {4, 5, 64}) {
        // Every file here fits into 64 bytes, so that window gives the result of a single read. A
        // window of 5 over the first case ends one byte into the character at byte 4, and text and
        // offsets must still come out the same.
        for (const Case& c : cases) {
            OpenFile f(c.bytes, c.encoding);
            std::u16string text;
            std::vector<int64_t> offsets;
            ReadAllDecoded(f.file, window, text, offsets);
            EXPECT_EQ(text, c.text) << c.name << " window " << window;
            EXPECT_EQ(offsets, c.offsets) << c.name << " window " << window;
        }
    }
}

TEST(ovFile, DecodedReadEdges)
{
    OpenFile f("abc", kEncodingUtf8);
    std::vector<char16_t> units = {u'x'};
    int64_t start = 0;
    int64_t end = -1;
    // A window of no bytes succeeds and empties the buffer.
    EXPECT_TRUE(f.file.ReadDecoded(units, 0, start, end, nullptr));
    EXPECT_TRUE(units.empty());

    units = {u'x'};
    // At the file's end the call succeeds too, but leaves the buffer as it was. A caller that uses
    // the buffer again has to clear it or compare `end` with `start`, as ReadAllDecoded does.
    start = 3;
    EXPECT_TRUE(f.file.ReadDecoded(units, 10, start, end, nullptr));
    EXPECT_EQ(end, 3);
    EXPECT_EQ(units, std::vector<char16_t>{u'x'});

    ovFile closed;
    start = 0;
    EXPECT_FALSE(closed.ReadDecoded(units, 10, start, end, nullptr));
}

TEST(ovFile, BinaryFileReadsToItsEndInEveryEncoding)
{
    std::string bytes;
    // 7919 is odd, so 256 steps in a row give all 256 byte values. The 3000 bytes thus hold every
    // value many times, among them sequences that are not valid in the multibyte encodings.
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(static_cast<char>((i * 7919) % 256));
    for (const int32_t encoding : {kEncodingUtf8, kEncodingUtf16BE, kEncodingUtf32LE, kShiftJis, kEncodingWindows1252}) {
        OpenFile f(bytes, encoding);
        std::u16string text;
        std::vector<int64_t> offsets;
        ReadAllDecoded(f.file, 1000, text, offsets);
        EXPECT_FALSE(text.empty()) << encoding;
        // Equal neighbours are allowed, as the two units of a surrogate pair share an offset. A
        // step back would mean that a window was placed wrongly.
        for (size_t i = 1; i < offsets.size(); ++i)
            ASSERT_LE(offsets[i - 1], offsets[i]) << encoding;
    }
}

TEST(ovFile, RawWindowsEndOnCharacterBoundaries)
{
    OpenFile f("ab\xE6\x97\xA5" "cd", kEncodingUtf8);
    std::vector<char> bytes;
    std::vector<int32_t> offsets;
    int64_t start = 0;
    int64_t end = -1;
    // Four bytes reach "ab" and two of the three bytes of the next character, so the window is
    // shortened to end at 2, where that character starts.
    ASSERT_TRUE(f.file.ReadRaw(bytes, 4, start, end, &offsets));
    EXPECT_EQ(end, 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab");
    // Raw offsets have one entry more than there are characters: the last, 2, is the length of the
    // window.
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1, 2}));

    start = 3;  // inside the character: moved on to the next one
    ASSERT_TRUE(f.file.ReadRaw(bytes, 10, start, end, nullptr));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "cd");

    // At the file's end the raw read empties the buffer, unlike the decoded one.
    start = 7;
    ASSERT_TRUE(f.file.ReadRaw(bytes, 10, start, end, nullptr));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(end, 7);
}

TEST(ovFile, CorrectsPositionsOntoCharacterStarts)
{
    const std::string utf8 = "a\xC3\xA9\xE6\x97\xA5z";  // a at 0, é at 1, 日 at 3, z at 6
    // In UTF-8, `up` chooses the direction. Position 2 is inside the character at 1, so it goes
    // back to 1 with `up` and on to 3 without. In UTF-16 and UTF-32 the position goes on to the
    // next multiple of 2 or 4 either way: 7 becomes 8 and 5 becomes 8. The Shift-JIS position
    // stays as it is, and so do UTF-8 positions at or past the end, 7 and 9.
    struct Case {
        int32_t encoding;
        int64_t position;
        bool up;
        int64_t expected;
    } const cases[] = {
        {kEncodingUtf8, 0, false, 0},   {kEncodingUtf8, 2, false, 3},  {kEncodingUtf8, 2, true, 1},
        {kEncodingUtf8, 4, false, 6},   {kEncodingUtf8, 5, true, 3},   {kEncodingUtf8, 3, true, 3},
        {kEncodingUtf8, 7, true, 7},    {kEncodingUtf8, 9, false, 9},  {kEncodingUtf16LE, 7, false, 8},
        {kEncodingUtf16BE, 7, true, 8}, {kEncodingUtf32LE, 5, true, 8}, {kEncodingUtf32BE, 8, false, 8},
        {kShiftJis, 5, false, 5},       {kEncodingUtf16LE, 0, true, 0},
    };
    for (const Case& c : cases) {
        OpenFile f(utf8, c.encoding);
        // A position other than 0, so that the check below shows whether the correction put the
        // file position back after its reads.
        f.file.Seek(1);
        int64_t position = c.position;
        EXPECT_EQ(f.file.GetPositionCorrectedForEncoding(position, c.up), c.expected)
            << c.encoding << " at " << c.position << (c.up ? " up" : " down");
        // The corrected position is also written back through the argument.
        EXPECT_EQ(position, c.expected);
        EXPECT_EQ(f.file.Tell(), 1);
    }
}

TEST(ovFile, OffsetOfACharacterInAWindow)
{
    // Four characters starting at these bytes of a window. Index 2 gives its entry, 3. Index 4 is
    // one past the last, so the window's length stands in: 108 - 100 = 8. Where that length is
    // less than the last offset, as with 104 - 100 = 4, the last offset 6 is given. An empty list
    // or an empty window gives 0.
    const std::vector<int32_t> offsets = {0, 1, 3, 6};
    EXPECT_EQ(ovFile::GetOffsetByteLength({}, 0, 0, 10), 0);
    EXPECT_EQ(ovFile::GetOffsetByteLength(offsets, 2, 5, 5), 0);
    EXPECT_EQ(ovFile::GetOffsetByteLength(offsets, 2, 100, 108), 3);
    EXPECT_EQ(ovFile::GetOffsetByteLength(offsets, 4, 100, 108), 8);
    EXPECT_EQ(ovFile::GetOffsetByteLength(offsets, 4, 100, 104), 6);
}

TEST(ovFile, CachesItsLengthUntilItMayChange)
{
    olvex::test::TempDir dir;
    ovFile file;
    // With no file open the length is -1, which keeps it apart from the 0 of an empty file.
    EXPECT_EQ(file.GetLength(), -1);
    ASSERT_TRUE(file.Create(wxString::FromUTF8(dir / "new"), false));
    EXPECT_EQ(file.GetPath(), wxString::FromUTF8(dir / "new"));
    EXPECT_EQ(file.GetLength(), 0);
    // The length was asked for just before, so a cached 0 would show here if writing did not drop
    // it. SetLength is checked in the same way.
    EXPECT_EQ(file.Write("hello", 5), 5);
    EXPECT_EQ(file.GetLength(), 5);
    ASSERT_TRUE(file.SetLength(2));
    EXPECT_EQ(file.GetLength(), 2);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(olvex::test::ReadFile(dir / "new"), "he");
    EXPECT_FALSE(file.Open(wxString::FromUTF8(dir / "missing")));
    // The file was closed and the open after it failed, so there is nothing to read from, and even
    // a read of no bytes gives -1.
    EXPECT_EQ(file.Read(nullptr, 0), -1);
}

// Names of plain ASCII, of UTF-8 characters and with a byte that is no
// UTF-8 (through the file-name conversion) all open their own file; a
// folder, however named, is not read.
TEST(ovFile, OpensFilesByEveryKindOfName)
{
    olvex::test::TempDir dir;
    for (const std::string name : {"plain.h", "caf\xC3\xA9.txt", "bad\xFF.txt", "a b;c"}) {
        const std::string path = dir.WriteFile(name, "content of " + name);
        ovFile file;
        // The path goes through the file-name conversion and not through FromUTF8, because the
        // name with the byte FF is not valid UTF-8 and would not come through.
        ASSERT_TRUE(file.Open(wxString(path.c_str(), *wxConvFileName))) << name;
        // 11 is the length of "content of ", which the file's name follows. The names differ in
        // length or text, and the length is counted in bytes.
        EXPECT_EQ(file.GetLength(), static_cast<int64_t>(11 + name.size())) << name;
        char first[7] = {};
        EXPECT_EQ(file.ReadAt(0, first, 7), 7);
        EXPECT_EQ(std::string(first, 7), "content");
    }
    ovFile folder;
    EXPECT_FALSE(folder.Open(dir.WxPath()));
}

// Content already read stands for the range it holds (for anything up to the
// file's end when it is all of it), and only until the file is opened again.
TEST(ovFile, ReadsFromContentGivenWhereItHoldsTheRange)
{
    olvex::test::TempDir dir;
    const wxString path = wxString::FromUTF8(dir.WriteFile("f", "disk"));
    // Caps the count at the buffer's 8 bytes and turns an error, -1, into an empty string.
    const auto readAt = [](ovFile& file, int64_t position, size_t count) {
        char buffer[8] = {};
        const int64_t n = file.ReadAt(position, buffer, std::min(count, sizeof buffer));
        return std::string(buffer, static_cast<size_t>(std::max<int64_t>(0, n)));
    };
    // "none" tells a range that is not held from one that is held and empty.
    const auto held = [](ovFile& file, int64_t position, size_t count) {
        const auto bytes = file.HeldBytes(position, count);
        return bytes ? std::string(*bytes) : std::string("none");
    };
    ovFile file;
    ASSERT_TRUE(file.Open(path));
    const std::string start = "DIs";  // marked so that reads from it show
    file.UseContent(start.data(), start.size());
    EXPECT_EQ(readAt(file, 0, 8), "disk") << "a range past the part held is read from the file";
    EXPECT_EQ(readAt(file, 1, 2), "Is");
    EXPECT_EQ(held(file, 0, 3), "DIs");
    // Two bytes from 2 would end at 4, past the three held, and the content is not known to reach
    // the file's end.
    EXPECT_EQ(held(file, 2, 2), "none");
    const std::string longer = "DISKS";
    file.UseContent(longer.data(), longer.size());
    EXPECT_EQ(readAt(file, 0, 8), "disk") << "content longer than the file is not taken";
    const std::string same = "DISK";
    // As long as the file, so it stands for all of it. Ranges past the end are then cut to what
    // there is: 8 bytes from 2 give "SK", and from 9 nothing.
    file.UseContent(same.data(), same.size());
    EXPECT_EQ(readAt(file, 0, 8), "DISK");
    EXPECT_EQ(readAt(file, 2, 8), "SK");
    EXPECT_EQ(readAt(file, 9, 8), "");
    EXPECT_EQ(held(file, 2, 60000), "SK");
    // The same path again: opening drops the held content even though the file has not changed.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(readAt(file, 1, 8), "isk");
    EXPECT_EQ(held(file, 0, 1), "none");
}

// Patterned bytes, so that a byte moved to the wrong place shows.
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    // The values repeat every 251 bytes. No power of two is a multiple of 251, so a block
    // misplaced by such a distance does not match by chance.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed)) % 251);
    return bytes;
}

TEST(ovFile, MakeFitMovesTheTailInChunks)
{
    const std::string head = Pattern(1000, 1);
    const std::string region = Pattern(30, 2);
    const std::string tail = Pattern(100000, 3);
    // The region is 30 bytes long. A new length of 30 moves nothing, 40 moves the tail 10 bytes
    // on, and 5 and 0 move it back by 25 and 30. The tail overlaps its new place, so the order in
    // which chunks are copied matters: growing from the front would overwrite bytes not yet read.
    const struct {
        int64_t newLength;
        bool largeChunks;
    } cases[] = {{30, false}, {40, false}, {40, true}, {5, false}, {5, true}, {0, false}};
    for (const auto& c : cases) {
        olvex::test::TempDir dir;
        const std::string path = dir.WriteFile("f", head + region + tail);
        ovFile file;
        ASSERT_TRUE(file.Open(wxString::FromUTF8(path), wxFile::read_write));
        bool touched = false;
        ASSERT_TRUE(file.MakeFit(1000, 1030, c.newLength, c.largeChunks, &touched)) << c.newLength;
        // `touched` tells the caller whether the file was changed, so it must stay false when the
        // region already has the right length.
        EXPECT_EQ(touched, c.newLength != 30) << c.newLength;
        EXPECT_EQ(file.GetLength(), 1000 + c.newLength + 100000) << c.newLength;
        file.Close();
        const std::string after = olvex::test::ReadFile(path);
        EXPECT_EQ(after.substr(0, 1000), head) << c.newLength;
        // The bytes between head and tail are left out of the check when the length changes,
        // because MakeFit makes the room and does not fill it.
        EXPECT_EQ(after.substr(static_cast<size_t>(1000 + c.newLength)), tail) << c.newLength;
        if (c.newLength == 30) {
            EXPECT_EQ(after, head + region + tail);
        }
    }
}

TEST(ovFile, WriteBufToFileReplacesARegionOrLeavesTheFileAsItWas)
{
    olvex::test::TempDir dir;
    const std::string path = dir.WriteFile("sub/f", "abcXYZdef");
    ovFile file;
    ASSERT_TRUE(file.Open(wxString::FromUTF8(path), wxFile::read_write));
    bool touched = false;
    // Replaces bytes 3 up to 6, "XYZ", with five others. The length goes from 9 to 11, and the
    // position ends up behind the new bytes, at 3 + 5 = 8.
    ASSERT_TRUE(file.WriteBufToFile("12345", 5, 3, 6, &touched));
    EXPECT_TRUE(touched);
    EXPECT_EQ(olvex::test::ReadFile(path), "abc12345def");
    // The file stays usable under its new content.
    EXPECT_EQ(file.GetLength(), 11);
    EXPECT_EQ(file.Tell(), 8);
    char rest[3];
    EXPECT_EQ(file.Read(rest, 3), 3);
    EXPECT_EQ(std::string(rest, 3), "def");
    // No data and a length of 0 delete the region, here "abc" at the start.
    ASSERT_TRUE(file.WriteBufToFile(nullptr, 0, 0, 3, nullptr));
    EXPECT_EQ(olvex::test::ReadFile(path), "12345def");

    // Nothing can be staged in a folder without write rights.
    ASSERT_EQ(::chmod((dir / "sub").c_str(), 0555), 0);
    {
        olvex::test::WithoutFileRights dropped;
        // The region from 0 to 8 is the whole file and so a valid one; the folder's rights are
        // what makes this fail.
        EXPECT_FALSE(file.WriteBufToFile("!", 1, 0, 8, nullptr));
    }
    ::chmod((dir / "sub").c_str(), 0755);
    EXPECT_EQ(olvex::test::ReadFile(path), "12345def");
    // A region outside the file is refused.
    EXPECT_FALSE(file.WriteBufToFile("!", 1, 5, 20, nullptr));
    EXPECT_EQ(olvex::test::ReadFile(path), "12345def");
}

// One scan of `content` in `encoding` for `findText`.
struct ScanCase {
    const char* label;
    std::string content;
    const char* findText;
    std::uint64_t options;
    bool backward;
    FileScanArgs args;
    // A byte offset, or -1 where nothing is found. When `args.end` is set it is the number of
    // matches instead.
    int64_t expected;
};

TEST(ovFile, ScannersFindCountAndNumberMatches)
{
    const std::string far = std::string(63998, '.') + "abcd" + std::string(10, '.');  // across a window edge
    FileScanArgs first;
    FileScanArgs until12;
    // Matches start at 0, 4, 8 and 12. The one at 12 is not before the bound, so the count is 3.
    until12.end = 12;
    FileScanArgs second;
    // A limit of 2 asks for the second match, whose offset in "abc.abc.abc" is 4.
    second.limit = 2;
    FileScanArgs fromEnd;
    // Further than any content here is long, so a backward scan begins at the end of the file.
    fromEnd.start = 1 << 20;
    FileScanArgs countDown = fromEnd;
    // Counting down to 3 takes in the matches at 8 and 4 and leaves out the one at 0.
    countDown.end = 3;
    FileScanArgs columns;
    columns.firstColumn = 4;
    columns.lastColumn = 9;
    FileScanArgs tabbed = columns;
    // The arguments hold a pointer to this vector, so it has to outlive the scans. With a tab stop
    // at 4, the match at byte 1 of "\tabc" lies at column 4 and is within the bounds, which byte 1
    // itself is not.
    const std::vector<int> widths{4};
    tabbed.tabWidths = &widths;
    const ScanCase cases[] = {
        {"first", "xxabcyyABCzzabc", "abc", FindOption::MatchCase, false, first, 2},
        {"case folded", "xxABCyyabc", "abc", 0, false, first, 2},
        {"count before end", "abc.abc.abc.abc", "abc", 0, false, until12, 3},
        {"second", "abc.abc.abc", "abc", 0, false, second, 4},
        {"none", "abd", "abc", 0, false, first, -1},
        {"whole word", "abcd abc", "abc", FindOption::WholeWord, false, first, 5},
        {"across windows", far, "abcd", 0, false, first, 63998},
        {"after the column", "abc abc   abc", "abc", 0, false, columns, 4},
        {"tab stops of 4", "\tabc", "abc", 0, false, tabbed, 1},
        {"unix pattern", "xxazcyy", "a.c", FindOption::RegularExpression, false, first, 2},
        {"last before start", "abc.abc.abc", "abc", 0, true, fromEnd, 8},
        {"counted down to a bound", "abc.abc.abc", "abc", 0, true, countDown, 2},
        {"backward across windows", far, "abcd", 0, true, fromEnd, 63998},
    };
    for (const ScanCase& c : cases) {
        OpenFile open(c.content, kEncodingUtf8);
        FindParams params;
        params.Options = c.options;
        params.RegexType = 1;
        params.SetEncoding(kEncodingUtf8);
        params.SetFindText(c.findText);
        EXPECT_EQ(c.backward ? open.file.ScanUp(c.args, params) : open.file.ScanDown(c.args, params), c.expected)
            << c.label;
        // Left out where nothing is found or matches are counted. The pattern "a.c" can be checked
        // by its own length too, since it matches three characters.
        if (c.expected >= 0 && c.args.end < 0) {
            EXPECT_EQ(params.MatchLength, static_cast<int>(std::string(c.findText).size())) << c.label;
        }
    }
}

TEST(ovFile, ScannersOfUnicodeHexAndTheMatchList)
{
    // The literals are split before "e" and "E" because a hex escape would take them as further
    // digits. In UTF-16LE the mark takes bytes 0 and 1, the first match starts at 2 and the second
    // at 10.
    const std::string wide = ConvertToBytes(wxString::FromUTF8("\xEF\xBB\xBFn\xC3\xA9" "e n\xC3\xA9" "E"), kEncodingUtf16LE);
    OpenFile utf16(wide, kEncodingUtf16LE);
    FindParams params;
    params.SetFindText(wxString::FromUTF8("n\xC3\xA9" "e"));
    std::vector<char16_t> list;
    FileScanArgs args;
    // A bound past the end of the file, so that all matches are counted and listed.
    args.end = 1000;
    args.output = &list;
    args.outputCapacity = 100;
    EXPECT_EQ(utf16.file.ScanDown(args, params), 2);
    EXPECT_NE(params.Options & FindOption::Unicode, 0u);
    // The list holds the matched text as it stands in the file, each match closed by a zero, and
    // one more zero at the end: 3 + 1 + 3 + 1 + 1 = 9 units. The length is given because the
    // literal has zeros inside.
    EXPECT_EQ(std::u16string(list.begin(), list.end()), std::u16string(u"n\u00e9e\0n\u00e9E\0\0", 9));
    // The byte offset of the second match, found backward.
    FileScanArgs last;
    last.start = 100;
    EXPECT_EQ(utf16.file.ScanUp(last, params), 10);
    // In bytes, not characters: three UTF-16 units of two bytes.
    EXPECT_EQ(params.MatchLength, 6);

    OpenFile bytes(Bytes({0x00, 0x01, 0xFF, 0x02, 0xFF, 0x02}), kEncodingUtf8);
    // The same parameters are used again, with the Unicode option still set from the scans above.
    // The scan of a byte file has to clear it.
    params.hexMode = 1;
    params.SetFindText("ff02");
    FileScanArgs second;
    second.limit = 2;
    // FF 02 is at bytes 2 and 4, and the limit asks for the second.
    EXPECT_EQ(bytes.file.ScanDown(second, params), 4);
    EXPECT_EQ(params.Options & FindOption::Unicode, 0u);
}

TEST(DetectBomEncoding, NamesTheMarkAndKeepsThePosition)
{
    // The UTF-32LE mark starts with the two bytes of the UTF-16LE one, so the longer has to be
    // looked for first. FF FE with nothing after it is still UTF-16LE, while two of the three
    // UTF-8 bytes are no mark and give 0.
    const std::pair<std::string, int32_t> cases[] = {
        {"\xEF\xBB\xBFtext", kEncodingUtf8},
        {Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0}), kEncodingUtf32LE},
        {Bytes({0xFF, 0xFE, 'a', 0}), kEncodingUtf16LE},
        {Bytes({0xFF, 0xFE}), kEncodingUtf16LE},
        {Bytes({0xFE, 0xFF, 0, 'a'}), kEncodingUtf16BE},
        {Bytes({0, 0, 0xFE, 0xFF}), kEncodingUtf32BE},
        {"\xEF\xBB", 0},
        {"plain", 0},
        {"", 0},
    };
    for (const auto& [bytes, expected] : cases) {
        OpenFile f(bytes, kEncodingUtf8);
        // Starts from the middle, so the mark must be read from the file's start and the position
        // put back afterwards.
        f.file.Seek(bytes.size() / 2);
        EXPECT_EQ(DetectBomEncoding(f.file), expected);
        EXPECT_EQ(f.file.Tell(), static_cast<int64_t>(bytes.size() / 2));
    }
}

}  // namespace

// A file opened for reading keeps the status it was opened with, which is
// the path's own: its entry is described from it as from a call by name. A
// link is read through, but its status is the target's, so none is kept.
TEST(ovFile, OpenStatusIsThePathsOwnAndNoneForALink)
{
    olvex::test::TempDir dir;
    const std::string target = dir.WriteFile("target.txt", "twelve bytes");
    const std::string link = dir.Path() + "/link.txt";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    ovFile file;
    ASSERT_TRUE(file.Open(wxString::FromUTF8(target)));
    ASSERT_NE(file.OpenStatus(), nullptr);
    EXPECT_EQ(file.OpenStatus()->stx_size, 12u);
    qor::FoundFileRecords byName, byStatus;
    // Describes the file once by name alone and once with the status kept from opening; the two
    // entries must be the same.
    FindResultWriter::DescribeFoundFile(wxString::FromUTF8(target), target, byName);
    FindResultWriter::DescribeFoundFile(wxString::FromUTF8(target), target, byStatus, file.OpenStatus());
    EXPECT_EQ(byStatus.item, byName.item);
    EXPECT_EQ(byStatus.size, 12u);

    ovFile linked;
    ASSERT_TRUE(linked.Open(wxString::FromUTF8(link)));
    // The target's length, since reading follows the link.
    EXPECT_EQ(linked.GetLength(), 12);
    EXPECT_EQ(linked.OpenStatus(), nullptr);
}
