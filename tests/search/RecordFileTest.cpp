#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

std::u16string ReadRecord(const RecordFile& file, std::uint64_t record)
{
    std::u16string text;
    EXPECT_TRUE(file.Read(record, text)) << record;
    return text;
}

TEST(RecordFileTest, RecordsLieBackToBackAsUtf8)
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
    EXPECT_EQ(ReadFile(path), "12345\r\nGr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\r\n");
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

// Files may grow to `bytes` while it lives, as on a nearly full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

// A full disk in the middle of a batch: the file is cut back and the index
// keeps pointing at whole records only.
TEST(RecordFileTest, FailedWriteLeavesOnlyWholeRecords)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.Append(u"first", true));

    bool batch = true;
    bool single = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        batch = file.AppendMany(std::vector<std::u16string>(100, std::u16string(60, u'x')), true);
        single = file.Append(std::u16string(5000, u'y'), true);
    }

    EXPECT_FALSE(batch);
    EXPECT_FALSE(single);
    EXPECT_EQ(file.GetCount(), 1u);
    EXPECT_EQ(ReadFile(path), "first\r\n");
    ASSERT_TRUE(file.Append(u"second", true));
    EXPECT_EQ(ReadRecord(file, 0), u"first");
    EXPECT_EQ(ReadRecord(file, 1), u"second");
}

// Two files for the same records: one writes each at once, one holds 100
// bytes of them.
struct PlainAndHeld {
    PlainAndHeld()
    {
        EXPECT_TRUE(plain.Open(true));
        EXPECT_TRUE(held.Open(true));
        held.HoldWrites(100);
    }
    TempDir dir;
    RecordFile plain{wxString::FromUTF8(dir / "plain"), false};
    RecordFile held{wxString::FromUTF8(dir / "held"), false};
};

// Records held in memory read, range-read and rewrite as written ones do,
// also where a range crosses from written records to held ones, and the file
// ends up byte for byte as without holding.
TEST(RecordFileTest, HeldRecordsReadAndRewriteAsWrittenOnes)
{
    PlainAndHeld files;
    RecordFile& plain = files.plain;
    RecordFile& held = files.held;
    const TempDir& dir = files.dir;
    std::vector<std::u16string> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back(u"record " + std::u16string(static_cast<std::size_t>(i % 7), u'é'));
    for (const std::u16string& text : texts) {
        ASSERT_TRUE(plain.Append(text, true));
        ASSERT_TRUE(held.Append(text, true));
        // The record just appended is held: read it, then rewrite it.
        const std::uint64_t last = held.GetCount() - 1;
        EXPECT_EQ(ReadRecord(held, last), text);
        std::u16string changed = text;
        changed[0] = u'R';
        ASSERT_TRUE(plain.Rewrite(last, changed, true));
        ASSERT_TRUE(held.Rewrite(last, changed, true));
        EXPECT_EQ(ReadRecord(held, last), changed);
    }
    EXPECT_LT(ReadFile(dir / "held").size(), ReadFile(dir / "plain").size());

    std::vector<std::u16string> ranged;
    ASSERT_TRUE(held.ReadRange(0, held.GetCount(),
                               [&ranged](std::uint64_t, std::u16string_view text) { ranged.emplace_back(text); }));
    ASSERT_EQ(ranged.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ranged[i], u"R" + texts[i].substr(1)) << i;
        EXPECT_EQ(ReadRecord(held, i), ranged[i]) << i;
    }
    EXPECT_TRUE(held.Flush());
    EXPECT_EQ(ReadFile(dir / "held"), ReadFile(dir / "plain"));
}

// Short ranges read one after another (the matches of file after file) come
// from the block kept between reads, also across its end, after a rewrite
// inside it, between single reads, and out of order; a range longer than the
// block is read on its own.
TEST(RecordFileTest, ShortRangesReadOneAfterAnotherComeBackWhole)
{
    TempDir dir;
    RecordFile file(wxString::FromUTF8(dir / "records"), false);
    ASSERT_TRUE(file.Open(true));
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < 3000; ++i)
        texts.push_back(std::u16string(10 + i * 37 % 190, static_cast<char16_t>(u'a' + i % 26)) + u"é");
    ASSERT_TRUE(file.AppendMany(texts, true));
    const auto readRange = [&file](std::uint64_t first, std::uint64_t count) {
        std::vector<std::u16string> read;
        EXPECT_TRUE(file.ReadRange(first, count, [&read](std::uint64_t, std::u16string_view text) {
            read.emplace_back(text);
        }));
        return read;
    };
    const auto expected = [&texts](std::uint64_t first, std::uint64_t count) {
        return std::vector<std::u16string>(texts.begin() + static_cast<std::ptrdiff_t>(first),
                                           texts.begin() + static_cast<std::ptrdiff_t>(first + count));
    };

    for (std::uint64_t first = 0, count = 1; first < texts.size(); first += count, count = count % 7 + 1) {
        count = std::min<std::uint64_t>(count, texts.size() - first);
        ASSERT_EQ(readRange(first, count), expected(first, count)) << first;
        if (first % 5 == 0) {
            ASSERT_EQ(ReadRecord(file, first), texts[first]) << first;
        }
        if (first % 400 == 0) {
            texts[first][0] = u'R';
            ASSERT_TRUE(file.Rewrite(first, texts[first], true));
            ASSERT_EQ(readRange(first, count), expected(first, count)) << first;
        }
    }
    for (std::uint64_t first = texts.size() - 3; first > 211; first -= 211)
        ASSERT_EQ(readRange(first, 3), expected(first, 3)) << first;
    EXPECT_EQ(readRange(0, texts.size()), texts);
}

// A full disk when held records go out: the append is refused, the records
// held before it stay readable and reach the file once there is room.
TEST(RecordFileTest, FailedWriteOfHeldRecordsKeepsThem)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    file.HoldWrites(8192);
    const std::u16string line(60, u'x');
    std::uint64_t held = 0;
    bool flushed = true;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        while (held < 1000 && file.Append(line, true))
            ++held;
        flushed = file.Flush();
    }

    EXPECT_FALSE(flushed);
    EXPECT_GT(held, 0u);
    EXPECT_LT(held, 1000u);
    EXPECT_EQ(file.GetCount(), held);
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(ReadRecord(file, held - 1), line);
    ASSERT_TRUE(file.Append(u"after", true));
    ASSERT_TRUE(file.Flush());
    std::string expected;
    for (std::uint64_t i = 0; i < held; ++i)
        expected += std::string(60, 'x') + "\r\n";
    EXPECT_EQ(ReadFile(path), expected + "after\r\n");
}

// A file whose disk is full is cut back to the records its owner keeps,
// written ones and held ones alike, byte for byte, and then keeps what it
// is still given in memory, readable and rewritable, until it is emptied.
TEST(RecordFileTest, CutBackToItsKeptRecordsAFileOnAFullDiskKeepsTheRestInMemory)
{
    PlainAndHeld files;
    RecordFile& held = files.held;
    const std::string path = files.dir / "held";
    std::vector<std::u16string> texts;
    for (int i = 0; i < 30; ++i)
        texts.push_back(u"record " + std::u16string(static_cast<std::size_t>(i % 5), u'é'));
    for (const std::u16string& text : texts)
        ASSERT_TRUE(held.Append(text, true));
    const std::string written = ReadFile(path);
    std::uint64_t writtenRecords = 0;
    for (std::size_t end = 0; (end = written.find("\r\n", end)) != std::string::npos; end += 2)
        ++writtenRecords;
    ASSERT_GE(writtenRecords, 3u);
    ASSERT_LE(writtenRecords + 2, texts.size()) << "some records are held";

    // Among the held ones, then among the written ones.
    const auto expect = [&](std::uint64_t count) {
        ASSERT_EQ(held.GetCount(), count);
        for (std::uint64_t i = 0; i < count; ++i)
            EXPECT_EQ(ReadRecord(held, i), texts[i]) << i;
        std::u16string text;
        EXPECT_FALSE(held.Read(count, text));
    };
    EXPECT_TRUE(held.Truncate(writtenRecords + 1));
    expect(writtenRecords + 1);
    EXPECT_EQ(ReadFile(path), written);
    const std::uint64_t kept = writtenRecords - 2;
    EXPECT_TRUE(held.Truncate(kept));
    expect(kept);
    std::size_t keptEnd = 0;
    for (std::uint64_t i = 0; i < kept; ++i)
        keptEnd = written.find("\r\n", keptEnd) + 2;
    const std::string keptBytes = written.substr(0, keptEnd);
    EXPECT_EQ(ReadFile(path), keptBytes);
    EXPECT_TRUE(held.Truncate(kept + 5)) << "nothing to drop";
    expect(kept);

    held.KeepInMemory();
    {
        const FileSizeLimit limit(keptBytes.size());
        ASSERT_TRUE(limit.IsSet());
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(held.Append(std::u16string(60, u'm'), true)) << i;
        ASSERT_TRUE(held.Rewrite(kept, std::u16string(60, u'M'), true));
    }
    EXPECT_EQ(held.GetCount(), kept + 50);
    EXPECT_EQ(ReadRecord(held, kept), std::u16string(60, u'M'));
    EXPECT_EQ(ReadRecord(held, kept + 49), std::u16string(60, u'm'));
    EXPECT_EQ(ReadFile(path), keptBytes) << "nothing more was written";

    // Emptied, it writes again as it holds.
    ASSERT_TRUE(held.Clear());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(held.Append(std::u16string(60, u'w'), true));
    EXPECT_FALSE(ReadFile(path).empty());
}

}  // namespace

namespace {

// Units that are not text as UTF-16 has it (surrogates out of their pairs),
// and the edges of every byte length the file gives a unit.
const std::u16string kOddTexts[] = {
    u"plain",
    u"\x7F\x80\u07FF\u0800\uFFFF",
    u"pair \U0001F600 and \U0010FFFF",
    u"lone high \xD800",
    u"\xDC00 lone low",
    u"\xDBFF\xDBFF\xDC00",  // a lone high surrogate, then a pair
    u"\xDC00\xD800",  // a pair's halves the wrong way round
    u"\uE0FF\uE080 private use, as undecodable bytes of a file name",
    u"|\\-",
};

}  // namespace

TEST(RecordFileTest, EverySequenceOfUnitsComesBackExactly)
{
    TempDir dir;
    RecordFile file(wxString::FromUTF8(dir / "records"), false);
    ASSERT_TRUE(file.Open(true));
    for (const std::u16string& text : kOddTexts)
        ASSERT_TRUE(file.Append(text, true));
    ASSERT_TRUE(file.AppendMany(std::vector<std::u16string>(std::begin(kOddTexts), std::end(kOddTexts)), false));
    const std::size_t count = std::size(kOddTexts);
    ASSERT_EQ(file.GetCount(), 2 * count);
    for (std::size_t i = 0; i < 2 * count; ++i)
        EXPECT_EQ(ReadRecord(file, i), kOddTexts[i % count]) << i;
    std::vector<std::u16string> ranged;
    ASSERT_TRUE(file.ReadRange(0, 2 * count, [&ranged](std::uint64_t, std::u16string_view text) {
        ranged.emplace_back(text);
    }));
    for (std::size_t i = 0; i < 2 * count; ++i)
        EXPECT_EQ(ranged[i], kOddTexts[i % count]) << i;

    // A rewrite must keep the stored length, which is counted in bytes.
    ASSERT_TRUE(file.Rewrite(3, u"lone high \u20AC", true)) << "three bytes either way";
    EXPECT_EQ(ReadRecord(file, 3), u"lone high \u20AC");
    EXPECT_FALSE(file.Rewrite(6, std::u16string(u"\xD800\xDC00", 2), true)) << "six bytes as halves, four as a pair";
    EXPECT_FALSE(file.Rewrite(0, u"plaiñ", true)) << "as many units, one byte more";
    EXPECT_EQ(ReadRecord(file, 0), u"plain");
}

// Bytes the file never writes (another program wrote into it, the disk
// returned garbage) read as units of their own, within the record.
TEST(RecordFileTest, DamagedBytesReadWithinTheirRecord)
{
    TempDir dir;
    const std::string path = dir / "records";
    RecordFile file(wxString::FromUTF8(path), false);
    ASSERT_TRUE(file.Open(true));
    ASSERT_TRUE(file.AppendMany({u"abcdef", u"next"}, true));
    {
        std::fstream raw(path, std::ios::in | std::ios::out | std::ios::binary);
        raw.seekp(1);
        raw.write("\xE2\x82\xF0\x80", 4);  // a cut three-byte form, then a cut four-byte form
    }
    std::u16string text;
    ASSERT_TRUE(file.Read(0, text));
    EXPECT_EQ(text, std::u16string(u"a\u00E2\u0082\u00F0\u0080f", 6));
    EXPECT_EQ(ReadRecord(file, 1), u"next");
}

// Records longer than what a file holds, after held ones, with none held
// and with the hold nearly full, go out behind the held ones: the file
// ends byte for byte as without holding, and every record reads back.
TEST(RecordFileTest, RecordsLongerThanTheHoldFollowTheHeldOnes)
{
    PlainAndHeld files;
    RecordFile& plain = files.plain;
    RecordFile& held = files.held;
    const TempDir& dir = files.dir;
    const std::vector<std::u16string> texts = {u"short", std::u16string(300, u'a'), std::u16string(300, u'b'),
                                               std::u16string(90, u'c'), std::u16string(150, u'd'), u"end"};
    for (const std::u16string& text : texts) {
        ASSERT_TRUE(plain.Append(text, true));
        ASSERT_TRUE(held.Append(text, true));
    }
    ASSERT_TRUE(held.AppendMany({u"x", std::u16string(200, u'e')}, true));
    ASSERT_TRUE(plain.AppendMany({u"x", std::u16string(200, u'e')}, true));
    for (std::uint64_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ReadRecord(held, i), texts[i]) << i;
    EXPECT_EQ(ReadRecord(held, texts.size() + 1), std::u16string(200, u'e'));
    EXPECT_TRUE(held.Flush());
    EXPECT_EQ(ReadFile(dir / "held"), ReadFile(dir / "plain"));
}
