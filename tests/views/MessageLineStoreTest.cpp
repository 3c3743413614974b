// The message lines' backing file: splitting, bytes on disk, reading back,
// clearing.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/protocols/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "views/MessageLineStore.h"

namespace olvex::test {
namespace {

// Opened in binary so that the bytes are compared as they lie on disk, with no line-end
// conversion.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A run of CR and LF in whatever mix counts as one break, so empty lines vanish and text made of
// breaks alone gives no lines. A tab becomes four spaces.
TEST(MessageLines, SplitTable)
{
    const struct {
        wxString text;
        std::vector<wxString> lines;
    } cases[] = {
        {"a\r\n\r\nb\tc", {"a", "b    c"}},
        {"\r\n\r\r\n\n", {}},
        {"one", {"one"}},
        {"x\ry\nz\r\n", {"x", "y", "z"}},
        {"\t", {"    "}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageLineStore::SplitLines(c.text), c.lines) << c.text;
}

TEST(MessageLines, StoresUtf8BytesAndReadsLinesBack)
{
    TempDir dir;
    MessageLineStore store;
    ASSERT_TRUE(store.Open(dir.WxPath() + "/TempMessageWinTxt.txt"));
    // Six characters but nine bytes: three letters, two bytes for the accented one, a space and
    // three for the euro sign.
    const wxString accented = wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(store.Add("first\r\n" + accented), 2u);
    EXPECT_EQ(store.Add("\r\n\n"), 0u);
    EXPECT_EQ(store.GetLineCount(), 2u);
    EXPECT_EQ(store.GetTotalBytes(), 5u + 9u) << "byte count, not character count";
    EXPECT_EQ(store.GetLine(0), "first");
    EXPECT_EQ(store.GetLine(1), accented);
    // An index on either side of the range gives an empty string and not an error.
    EXPECT_EQ(store.GetLine(-1), "");
    EXPECT_EQ(store.GetLine(2), "");
    // Lines lie in the file back to back with no separator, so where one ends is known from the
    // store's own records alone. The CR LF is added by AppendAllText and WriteAll on the way out.
    EXPECT_EQ(FileBytes(dir / "TempMessageWinTxt.txt"), "first" "caf\xC3\xA9 \xE2\x82\xAC");

    // Text already in the target must survive, since the lines are appended to it.
    wxString all = "x";
    store.AppendAllText(all);
    EXPECT_EQ(all, "xfirst\r\n" + accented + "\r\n");
    wxFile out(dir.WxPath() + "/all.txt", wxFile::write);
    ASSERT_TRUE(store.WriteAll(out));
    out.Close();
    EXPECT_EQ(FileBytes(dir / "all.txt"), "first\r\ncaf\xC3\xA9 \xE2\x82\xAC\r\n");

    ASSERT_TRUE(store.Clear());
    // Clearing has to empty the file and reset the records together, or the next line would be
    // read from an old offset.
    EXPECT_EQ(store.GetLineCount(), 0u);
    EXPECT_EQ(FileBytes(dir / "TempMessageWinTxt.txt"), "");
    store.Add("again");
    EXPECT_EQ(store.GetTotalBytes(), 5u) << "the next line starts at offset 0";
    EXPECT_EQ(store.GetLine(0), "again");
}

TEST(MessageLines, AnInvalidCharacterKeepsItsLine)
{
    TempDir dir;
    MessageLineStore store;
    ASSERT_TRUE(store.Open(dir.WxPath() + "/m.txt"));
    wxString bad = "bad ";
    // Half of a surrogate pair has no UTF-8 form. It is stored as U+FFFD, the bytes EF BF BD, so
    // the rest of the line is not lost with it.
    bad += wxUniChar(0xD800);
    bad += " name";
    EXPECT_EQ(store.Add(bad), 1u);
    EXPECT_EQ(store.GetLine(0), wxString::FromUTF8("bad \xEF\xBF\xBD name"));
}

// The message that a disk is full must not be lost to that disk: lines the
// file cannot take are kept in memory, after the whole lines it holds.
TEST(MessageLines, LinesAFullDiskCannotTakeAreKept)
{
    TempDir dir;
    const SmallDisk small(dir.Path(), 16 * 1024);
    // A mount may not be permitted where the tests run, and then there is no full disk to test
    // with.
    if (!small.IsMounted())
        GTEST_SKIP() << small.Reason();
    MessageLineStore store;
    ASSERT_TRUE(store.Open(dir.WxPath() + "/TempMessageWinTxt.txt"));
    // Each line is 3 + 1 + 1000 = 1004 bytes. Forty of them need 40160 bytes and the disk has
    // 16384, so at most 16 whole lines fit; the number in front shows a lost or misplaced line.
    const auto line = [](int n) { return wxString::Format("%03d %s", n, std::string(1000, 'm')); };
    constexpr int kLines = 40;
    for (int n = 0; n < kLines; ++n)
        ASSERT_EQ(store.Add(line(n)), 1u) << n;
    ASSERT_EQ(store.GetLineCount(), std::uint64_t{kLines});
    wxString all;
    store.AppendAllText(all);
    wxString expectedAll;
    for (int n = 0; n < kLines; ++n) {
        EXPECT_EQ(store.GetLine(n), line(n));
        expectedAll << line(n) << "\r\n";
    }
    EXPECT_EQ(all, expectedAll);
    const std::string written = FileBytes(dir / "TempMessageWinTxt.txt");
    // The total counts what the file holds and leaves out the lines kept in memory.
    EXPECT_EQ(written.size(), store.GetTotalBytes());
    EXPECT_LT(written.size(), size_t(kLines) * 1004);
    std::string whole;
    // Adds whole lines until the file's length is reached. Had the failing write left part of a
    // line behind, the two texts would differ in length.
    for (int n = 0; whole.size() < written.size(); ++n)
        whole += line(n).utf8_string();
    EXPECT_EQ(written, whole);
}

// A store without an open file accepts nothing and reports 0 lines added, in contrast to one whose
// disk fills up later.
TEST(MessageLines, UnopenableFileAddsNothing)
{
    TempDir dir;
    MessageLineStore store;
    EXPECT_FALSE(store.Open(dir.WxPath() + "/missing/folder/m.txt"));
    EXPECT_EQ(store.Add("lost"), 0u);
    EXPECT_EQ(store.GetLineCount(), 0u);
}

}  // namespace
}  // namespace olvex::test
