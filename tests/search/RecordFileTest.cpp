#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "search/RecordFile.h"
#include "search/ResultItemFile.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::TempDir;
using qor::RecordFile;

// The UTF-16LE bytes of an ASCII text.
std::string Utf16Bytes(const std::string& ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::u16string ReadRecord(const RecordFile& file, std::uint64_t record)
{
    std::u16string text;
    EXPECT_TRUE(file.Read(record, text)) << record;
    return text;
}

TEST(RecordFileTest, RecordsLieBackToBackAsUtf16)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.Append(u"12", false));
    ASSERT_TRUE(file.Append(u"345", false));
    ASSERT_TRUE(file.Append(u"", false));
    ASSERT_TRUE(file.Append(u"", true));
    ASSERT_TRUE(file.Append(u"Grüße 😀", true));
    EXPECT_EQ(ReadFile(path).substr(0, 14), Utf16Bytes("12345\r\n"));
    EXPECT_EQ(ReadFile(path).size(), 14u + 2 * 8 + 4);
    EXPECT_EQ(file.GetCount(), 5u);
    EXPECT_EQ(ReadRecord(file, 0), u"12");
    EXPECT_EQ(ReadRecord(file, 1), u"345");
    EXPECT_EQ(ReadRecord(file, 2), u"");
    EXPECT_EQ(ReadRecord(file, 3), u"");
    EXPECT_EQ(ReadRecord(file, 4), u"Grüße 😀");

    std::u16string text = u"unchanged";
    EXPECT_FALSE(file.Read(5, text));
    EXPECT_FALSE(file.Read(1ull << 32, text));
    EXPECT_EQ(text, u"unchanged");
}

TEST(RecordFileTest, TextsAreCutAtTheirFirstLineBreak)
{
    struct Case {
        std::u16string text;
        std::u16string stored;
    };
    const Case cases[] = {
        {u"a\nb", u"a"},
        {u"a\rb\r\nc", u"a\rb"},  // a lone CR before a later CR LF survives
        {u"a\rb", u"a"},
        {u"\r\nx", u""},
    };
    TempDir dir;
    RecordFile file(wxString::FromUTF8(dir / "records"), false);
    ASSERT_TRUE(file.Open(true));
    std::vector<std::u16string> texts;
    for (const Case& c : cases)
        texts.push_back(c.text);
    ASSERT_TRUE(file.AppendMany(texts, false));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ReadRecord(file, i), cases[i].stored) << i;
}

TEST(RecordFileTest, RewriteKeepsTheLengthOrIsRefused)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.AppendMany({u"12", u"345"}, false));
    EXPECT_TRUE(file.Rewrite(0, u"99", false));
    EXPECT_EQ(ReadRecord(file, 0), u"99");
    EXPECT_EQ(ReadRecord(file, 1), u"345");

    const std::string before = ReadFile(path);
    EXPECT_FALSE(file.Rewrite(0, u"999", false)) << "would overwrite the next record";
    EXPECT_FALSE(file.Rewrite(1, u"34", false)) << "would leave old characters in the record";
    EXPECT_FALSE(file.Rewrite(1, u"34", true)) << "the terminator counts";
    EXPECT_FALSE(file.Rewrite(2, u"", false));
    EXPECT_EQ(ReadFile(path), before);
}

// Records are read through a block of the file kept in memory: whatever is
// rewritten, appended or cleared after a read must show in the next read.
TEST(RecordFileTest, ReadsFollowEveryChangeAfterThem)
{
    TempDir dir;
    RecordFile file(wxString::FromUTF8(dir / "records"), false);
    ASSERT_TRUE(file.Open(true));
    const auto text = [](std::uint64_t n, char16_t mark) { return std::u16string(20, mark) + char16_t(u'0' + n % 10); };
    for (std::uint64_t n = 0; n < 5000; ++n)
        ASSERT_TRUE(file.Append(text(n, u'a'), true));
    for (std::uint64_t n = 0; n < 5000; ++n)
        ASSERT_EQ(ReadRecord(file, n), text(n, u'a')) << n;
    for (const std::uint64_t n : {4999u, 4998u, 10u, 2500u}) {
        ASSERT_TRUE(file.Rewrite(n, text(n, u'b'), true));
        EXPECT_EQ(ReadRecord(file, n), text(n, u'b')) << n;
        EXPECT_EQ(ReadRecord(file, n - 1), text(n - 1, u'a')) << n;
    }
    ASSERT_TRUE(file.Append(text(5000, u'c'), true));
    EXPECT_EQ(ReadRecord(file, 4999), text(4999, u'b'));
    EXPECT_EQ(ReadRecord(file, 5000), text(5000, u'c'));
    ASSERT_TRUE(file.Clear());
    ASSERT_TRUE(file.Append(text(0, u'd'), true));
    EXPECT_EQ(ReadRecord(file, 0), text(0, u'd'));
    ASSERT_TRUE(file.Open(false));
    ASSERT_TRUE(file.Append(text(0, u'e'), true));
    EXPECT_EQ(ReadRecord(file, 0), text(0, u'e'));
}

TEST(RecordFileTest, OpenAndClearEmptyTheFile)
{
    TempDir dir;
    const std::string path = dir.WriteFile("old", "old content");
    RecordFile file(wxString::FromUTF8(path), false);
    EXPECT_FALSE(RecordFile(wxString::FromUTF8(dir / "missing"), false).Open(false));
    ASSERT_TRUE(file.Open(false));
    EXPECT_EQ(ReadFile(path), "");
    ASSERT_TRUE(file.Append(u"a", true));
    ASSERT_TRUE(file.Clear());
    EXPECT_EQ(file.GetCount(), 0u);
    EXPECT_EQ(ReadFile(path), "");
    ASSERT_TRUE(file.Append(u"b", false));
    EXPECT_EQ(ReadRecord(file, 0), u"b");
    file.Close();
    EXPECT_FALSE(file.Append(u"c", false));
    EXPECT_TRUE(std::filesystem::exists(path)) << "only files made to be deleted are removed";
}

TEST(RecordFileTest, PlantedLinkIsRefused)
{
    TempDir dir;
    const std::string victim = dir.WriteFile("victim", "precious");
    const std::string planted = dir / "ov1234_PDV";
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    {
        RecordFile file(wxString::FromUTF8(planted), true);
        EXPECT_FALSE(file.Open(true));
        EXPECT_FALSE(file.OpenNew());
        EXPECT_FALSE(file.Append(u"x", true));
    }
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));

    const std::string existing = dir.WriteFile("existing", "kept");
    EXPECT_FALSE(RecordFile(wxString::FromUTF8(existing), true).OpenNew());
    EXPECT_EQ(ReadFile(existing), "kept");
}

TEST(RecordFileTest, TemporaryFilesArePrivateAndRemovedOnRelease)
{
    TempDir dir;
    qor::ResultItemFile items;
    const std::string folder = dir / "Olvex";
    ASSERT_TRUE(items.Create(wxString::FromUTF8(folder)));
    const std::string path = items.GetFilePath().utf8_string();
    EXPECT_TRUE(path.ends_with("_PDV"));
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folder);
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    qor::ResultItemFile second;
    ASSERT_TRUE(second.Create(wxString::FromUTF8(folder)));
    EXPECT_NE(second.GetFilePath(), items.GetFilePath());

    items.Release();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(folder));
}

// A full disk in the middle of a batch: the file is cut back and the index
// keeps pointing at whole records only.
TEST(RecordFileTest, FailedWriteLeavesOnlyWholeRecords)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.Append(u"first", true));

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool batch = file.AppendMany(std::vector<std::u16string>(100, std::u16string(30, u'x')), true);
    const bool single = file.Append(std::u16string(3000, u'y'), true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(batch);
    EXPECT_FALSE(single);
    EXPECT_EQ(file.GetCount(), 1u);
    EXPECT_EQ(ReadFile(path), Utf16Bytes("first\r\n"));
    ASSERT_TRUE(file.Append(u"second", true));
    EXPECT_EQ(ReadRecord(file, 0), u"first");
    EXPECT_EQ(ReadRecord(file, 1), u"second");
}

}  // namespace
