/*
 * Tests the file that holds search results as text records, one line for each item with fields
 * parted by '|'. Items are formatted and appended, get record numbers from 0 in the order of
 * appending, and are read back one at a time or in runs through a callback. Formatting, parsing
 * and size texts are static and need no file, while storing needs Create or OpenExisting first.
 * Further cases cover updates in place, loading record lines from other files and exporting
 * results for a reader.
 */
#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/ResultItemFile.h"
#include "util/ovConverter/Utf16Text.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::TempDir;
using qor::ResultItemFile;

// In milliseconds, while records hold seconds. A whole second is used because a fraction would not
// survive being stored.
constexpr SearchTime k20170505 = 1494000000000;  // 2017-05-05 16:00:00 UTC

// The name is the last component of the path, so its record holds the short mark "\/" in place of
// the name. Several expected texts below depend on that and on the size of 1234.
SearchResultItem SampleItem()
{
    SearchResultItem item;
    item.SetFullPath("/Docs/a.txt");
    item.SetName("a.txt");
    item.Size = 1234;
    item.Attributes = 0x20;
    item.Created = item.Modified = item.Accessed = k20170505;
    return item;
}

// Passes the length along instead of relying on a terminator, and accepts units that are not
// well-formed UTF-16.
wxString Text(const std::u16string& units)
{
    return FromUtf16(units.data(), units.size());
}

// A plain char literal would be converted by the current locale; this reads it as UTF-8 wherever
// the tests run.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Compares the fields a record holds. The extension is not one of them, so a round trip is not
// expected to keep it.
void ExpectSameStoredFields(const SearchResultItem& a, const SearchResultItem& b)
{
    EXPECT_EQ(a.GetFullPath(), b.GetFullPath());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetRemotePath(), b.GetRemotePath());
    EXPECT_EQ(a.GetLocalCopyName(), b.GetLocalCopyName());
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Attributes, b.Attributes);
    EXPECT_EQ(a.Created, b.Created);
    EXPECT_EQ(a.Modified, b.Modified);
    EXPECT_EQ(a.Accessed, b.Accessed);
    EXPECT_EQ(a.MatchCount, b.MatchCount);
    EXPECT_EQ(a.Checked, b.Checked);
    EXPECT_EQ(a.Summary, b.Summary);
    EXPECT_EQ(a.Processed, b.Processed);
    EXPECT_EQ(a.Marked, b.Marked);
    EXPECT_EQ(a.Kind, b.Kind);
}

TEST(ResultItemFileTest, RecordFormat)
{
    // The fields in order: path, size, attributes, created, modified, accessed, match count,
    // checked, summary, processed, name, marked, kind, remote path, local copy name. Attribute
    // 0x20 is written as "A", and 1494000000000 ms as 1494000000 s. Match count and kind are
    // padded to ten digits, which lets them change later without changing the length of the
    // record.
    EXPECT_EQ(Text(ResultItemFile::FormatRecord(SampleItem())),
              "/Docs/a.txt|1234|A|1494000000|1494000000|1494000000|0000000000|0|0|0|\\/|0|0000000000|-|-");
    // An item without path or dates: empty texts become "-", and a missing date becomes the
    // largest 64-bit number, which is -1 read as unsigned.
    SearchResultItem summary;
    summary.SetName("Items Found: 3");
    summary.Summary = summary.Checked = summary.Marked = 1;
    summary.Kind = IK_REMOTE_FOLDER;
    // Eleven digits: the padding is a least width and does not cut larger counts.
    summary.MatchCount = 12345678901;
    EXPECT_EQ(Text(ResultItemFile::FormatRecord(summary)),
              "-|0|-|18446744073709551615|18446744073709551615|18446744073709551615|12345678901|1|1|0|"
              "Items Found: 3|1|0000000003|-|-");
}

// Texts with the format's own separators, a lone "-", backslashes and text
// beyond ASCII come back unchanged; numbers and flags too.
TEST(ResultItemFileTest, EveryStoredFieldSurvivesARoundTrip)
{
    SearchResultItem odd;
    odd.SetFullPath(U("/home/ü/a|b\nc\r\\d.txt"));
    odd.SetName(U("a|b\nc\r\\d.txt"));
    odd.SetRemotePath(U("/srv/日本/|x|"));
    // Unescaped, a lone "-" would read back as an empty text.
    odd.SetLocalCopyName("-");
    // One below the maximum, which ExportedSizes shows as "-" and not as a size.
    odd.Size = std::numeric_limits<std::uint64_t>::max() - 1;
    odd.Attributes = 0x27;
    // Zero is a real date, the start of 1970, and must not be taken for a missing one. Accessed is
    // left unset, so the same item covers both.
    odd.Created = 0;
    odd.Modified = 4102444800000;  // 2100-01-01: beyond 32-bit seconds
    odd.MatchCount = 12345678901;
    odd.Checked = odd.Processed = odd.Marked = 1;
    odd.Kind = IK_REMOTE_FILE;

    SearchResultItem dashes;
    dashes.SetFullPath("/x/-");
    dashes.SetName("-");
    dashes.Created = -1000;  // 1969: kept as no date

    TempDir dir;
    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    ASSERT_TRUE(file.AppendItem(odd));
    ASSERT_TRUE(file.AppendItem(SampleItem()));
    ASSERT_TRUE(file.AppendItem(dashes));
    EXPECT_EQ(file.GetCount(), 3u);

    SearchResultItem read;
    // The extension is not stored, so nothing in the record could overwrite it; only a reset of
    // the item clears it.
    read.SetExtension("stale");
    ASSERT_TRUE(file.ReadItem(0, read));
    ExpectSameStoredFields(read, odd);
    EXPECT_TRUE(read.GetExtension().empty()) << "the item is reset before reading";
    ASSERT_TRUE(file.ReadItem(1, read));
    ExpectSameStoredFields(read, SampleItem());
    ASSERT_TRUE(file.ReadItem(2, read));
    EXPECT_EQ(read.GetName(), "-");
    EXPECT_EQ(read.GetFullPath(), "/x/-");
    EXPECT_FALSE(IsValidTime(read.Created));

    // Record 3 is one past the last. The item still holds "-" from the read before, and a failed
    // read must clear that too.
    EXPECT_FALSE(file.ReadItem(3, read));
    EXPECT_TRUE(read.GetName().empty());
}

// A batch is formatted straight into its stored bytes, one record at a time
// through the text form: both must store the same bytes.
TEST(ResultItemFileTest, BatchesStoreTheSameBytesAsSingleRecords)
{
    // The bytes FF and FE do not occur in UTF-8. This mode turns them into private use characters
    // instead of failing, so that the name can be turned back into its bytes.
    const wxString undecodable = wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA).cMB2WC("b\xFF\xFE.txt");
    std::vector<SearchResultItem> items(5, SampleItem());
    items[0].SetFullPath(U("/home/ü/a|b\nc\r\\d.txt"));
    items[0].SetName(U("a|b\nc\r\\d.txt"));
    items[0].SetRemotePath(U("/srv/日本/|x|"));
    items[0].SetLocalCopyName("-");
    items[0].Summary = items[0].Marked = 1;
    // A surrogate pair, then a low and a high half without partners. Such text is not well-formed,
    // yet both ways of storing must keep it.
    items[1].SetFullPath(FromUtf16(u"/x/\xD800\xDC01\xDFFF\xD800", 8));
    items[1].SetName(FromUtf16(u"\xDFFF\xD800", 2));
    items[2].SetFullPath("/Docs/" + undecodable);
    items[2].SetName(undecodable);
    items[3].SetFullPath("");
    // This name looks like the mark that stands for "the last component of the path". It has to be
    // escaped so that it comes back as these two characters.
    items[3].SetName("\\/");
    items[4].Attributes = 0x27;
    items[4].Modified = 4102444800000;

    TempDir dir;
    ResultItemFile single;
    ResultItemFile batch;
    ASSERT_TRUE(single.Create(dir.WxPath()));
    ASSERT_TRUE(batch.Create(dir.WxPath()));
    for (const SearchResultItem& item : items)
        ASSERT_TRUE(single.AppendItem(item));
    // Starts with an unrelated number to show that AppendItems adds to the list and does not clear
    // it.
    std::vector<std::uint64_t> records{7};
    ASSERT_TRUE(batch.AppendItems(items, records));
    EXPECT_EQ(records, (std::vector<std::uint64_t>{7, 0, 1, 2, 3, 4}));
    // Both objects are still open here, so the appended records must have reached the file by the
    // time the calls return.
    const std::string stored = ReadFile(batch.GetFilePath().utf8_string());
    EXPECT_EQ(stored, ReadFile(single.GetFilePath().utf8_string()));
    // The first item has line breaks in its path and name. Five line feeds for five items show
    // that those were escaped and that a record stays one line.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 5);

    std::size_t at = 0;
    ASSERT_TRUE(batch.ReadItems(0, items.size(), [&](std::uint64_t, const SearchResultItem& read) {
        ExpectSameStoredFields(read, items[at]);
        // Compared again as UTF-16 units, since the texts with lone surrogates must match unit by
        // unit.
        EXPECT_EQ(ToUtf16(read.GetFullPath()), ToUtf16(items[at].GetFullPath())) << at;
        EXPECT_EQ(ToUtf16(read.GetName()), ToUtf16(items[at].GetName())) << at;
        ++at;
    }));
    // Without this a read that never called back would pass.
    EXPECT_EQ(at, items.size());
}

TEST(ResultItemFileTest, ParsingRecordsFromOutside)
{
    // Lambdas without captures convert to the plain function pointer, so each record can stand
    // next to its own checks.
    struct Case {
        const char* record;
        void (*check)(const SearchResultItem&);
    };
    const Case cases[] = {
        {"/only/a/path",
         [](const SearchResultItem& item) {
             // Only the first field is present; the others are as in a new item, with no size, no
             // date and a local file as kind.
             EXPECT_EQ(item.GetFullPath(), "/only/a/path");
             EXPECT_EQ(item.Size, 0u);
             EXPECT_FALSE(IsValidTime(item.Modified));
             EXPECT_EQ(item.Kind, IK_LOCAL_FILE);
         }},
        {"/a|x|SRHA|-|  7|junk|00042|2|0|0|-|1|0000000003|ftp/x/|copy|extra",
         [](const SearchResultItem& item) {
             EXPECT_EQ(item.Size, 0u);
             // Each letter sets one bit: S 0x04, R 0x01, H 0x02 and A 0x20 add up to 0x27.
             EXPECT_EQ(item.Attributes, 0x27u);
             EXPECT_EQ(item.Created, 0) << "no digits: 1970";
             // Leading spaces are skipped, and 7 seconds become 7000 ms.
             EXPECT_EQ(item.Modified, 7000);
             EXPECT_EQ(item.Accessed, 0);
             EXPECT_EQ(item.MatchCount, 42u);
             // The record says 2; flags are brought down to 0 or 1.
             EXPECT_EQ(item.Checked, 1);
             EXPECT_TRUE(item.GetName().empty());
             EXPECT_EQ(item.Marked, 1);
             EXPECT_EQ(item.Kind, IK_REMOTE_FOLDER);
             EXPECT_EQ(item.GetRemotePath(), "ftp/x/");
             // The sixteenth field, "extra", is ignored.
             EXPECT_EQ(item.GetLocalCopyName(), "copy");
         }},
        {"C:\\Docs\\a.txt|99999999999999999999|||||||||",
         [](const SearchResultItem& item) {
             EXPECT_EQ(item.GetFullPath(), "C:\\Docs\\a.txt") << "unknown escapes stay as they are";
             // Twenty nines exceed the largest 64-bit number, and the result is 0, not a wrapped
             // or clipped value.
             EXPECT_EQ(item.Size, 0u) << "out of range";
         }},
    };
    for (const Case& c : cases) {
        SearchResultItem item;
        ResultItemFile::ParseRecord(ToUtf16(c.record), item);
        SCOPED_TRACE(c.record);
        c.check(item);
    }
    // A name of 300 characters is more than an item keeps, and it is dropped whole, not shortened.
    // As ParseRecord does not reset the item, the old name stays. ReadItem does reset it, so the
    // same case in ReadingSomeFieldsGivesThoseOfTheWholeRecord ends with an empty name.
    SearchResultItem tooLong;
    tooLong.SetName("kept");
    ResultItemFile::ParseRecord(ToUtf16("-|0|-|0|0|0|0|0|0|0|" + std::string(300, 'n')), tooLong);
    EXPECT_EQ(tooLong.GetName(), "kept");
}

TEST(ResultItemFileTest, UpdatesRewriteInPlaceOnlyAtTheSameLength)
{
    TempDir dir;
    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    std::vector<std::uint64_t> records;
    ASSERT_TRUE(file.AppendItems({SampleItem(), SampleItem()}, records));
    EXPECT_EQ(records, (std::vector<std::uint64_t>{0, 1}));

    SearchResultItem changed = SampleItem();
    changed.Checked = 1;
    // 0000000000 becomes 0000000077 and the flag stays one digit, so the record keeps its length
    // and can be overwritten where it is.
    changed.MatchCount = 77;
    EXPECT_TRUE(file.UpdateItem(0, changed));
    changed.SetName("longer name.txt");
    // The stored name was the two-character mark "\/"; the new one has to be written out, which
    // makes the record longer and would run into record 1. The update is refused.
    EXPECT_FALSE(file.UpdateItem(0, changed));
    EXPECT_FALSE(file.UpdateItem(2, changed));

    SearchResultItem read;
    ASSERT_TRUE(file.ReadItem(0, read));
    EXPECT_EQ(read.Checked, 1);
    EXPECT_EQ(read.MatchCount, 77u);
    // The refused update has changed nothing, not even part of the record.
    EXPECT_EQ(read.GetName(), "a.txt");
    // The neighbour shows that the rewrite stayed within its own line.
    ASSERT_TRUE(file.ReadItem(1, read));
    ExpectSameStoredFields(read, SampleItem());
}

TEST(ResultItemFileTest, WithoutAFileAppendsAreCountedButNothingIsStored)
{
    TempDir dir;
    ResultItemFile file;
    EXPECT_FALSE(file.OpenExisting(wxString::FromUTF8(dir / "missing")));
    EXPECT_FALSE(file.AppendItem(SampleItem()));
    // A failed AppendItem still counts, so GetCount() is no proof that a record can be read.
    // AppendItems, in contrast, hands out no record numbers when it fails.
    EXPECT_EQ(file.GetCount(), 1u);
    SearchResultItem read;
    EXPECT_FALSE(file.ReadItem(0, read));
    std::vector<std::uint64_t> records;
    EXPECT_FALSE(file.AppendItems({SampleItem()}, records));
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(file.UpdateItem(0, SampleItem()));
}

TEST(ResultItemFileTest, ExplicitFileIsEmptiedAndKept)
{
    TempDir dir;
    const std::string path = dir.WriteFile("results.txt", "old");
    {
        // The inner block ends the object's life before the checks, so they see what its
        // destructor leaves behind.
        ResultItemFile file;
        ASSERT_TRUE(file.OpenExisting(wxString::FromUTF8(path)));
        // A short record is completed before it is stored: the missing fields are filled in as for
        // a new item, and CR LF is added. The stored text starts directly with the path, so
        // neither "old" nor a byte order mark is in front of it.
        ASSERT_TRUE(file.AppendRecordText(u"/a|5"));
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path),
              "/a|5|-|18446744073709551615|18446744073709551615|18446744073709551615|0000000000|0|0|0|-|0|"
              "0000000000|-|-\r\n");
}

TEST(ResultItemFileTest, LoadsRecordLinesInAnyMarkedEncoding)
{
    TempDir dir;
    // One file with CR LF, LF and no line end at all on its last line; each must give one record.
    const std::string utf8 = dir.WriteFile("utf8.txt", "/a/ä.txt|1\r\n/b|2\n/c|3");
    // FF FE is the byte order mark of little-endian UTF-16, so each ASCII character below is
    // followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("/d|4\r\n"))
        utf16 += std::string{c, '\0'};
    const std::string utf16Path = dir.WriteFile("utf16.txt", utf16);

    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    EXPECT_FALSE(file.LoadTextFile(wxString::FromUTF8(dir / "missing")));
    ASSERT_TRUE(file.LoadTextFile(wxString::FromUTF8(utf8)));
    // Loading appends: the four records come from both files, and the failed load before them adds
    // none.
    ASSERT_TRUE(file.LoadTextFile(wxString::FromUTF8(utf16Path)));
    ASSERT_EQ(file.GetCount(), 4u);
    const char* paths[] = {"/a/ä.txt", "/b", "/c", "/d"};
    for (std::uint64_t i = 0; i < 4; ++i) {
        SearchResultItem item;
        ASSERT_TRUE(file.ReadItem(i, item));
        EXPECT_EQ(item.GetFullPath(), U(paths[i]));
        // The sizes 1 to 4 were written in the order of the lines, so they also confirm the order
        // of the records.
        EXPECT_EQ(item.Size, i + 1);
    }
}

TEST(ResultItemFileTest, ExportedSizes)
{
    struct Case {
        std::uint64_t size;
        const char* text;
    };
    // Each unit is 1024 of the one below, and plain bytes have no decimal: 1536 / 1024 gives "1.5
    // KB". The shifted values need the 64-bit suffix, since 3 << 40 does not fit an int.
    const Case cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},  // the unit is chosen before rounding
        {1048576, "1.0 MB"},
        {5ull << 30, "5.0 GB"},
        {3ull << 40, "3.0 TB"},
        {std::numeric_limits<std::uint64_t>::max(), "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultItemFile::FormatSize(c.size), c.text) << c.size;
}

TEST(ResultItemFileTest, SavesDetailedAndPathOnlyResults)
{
    TempDir dir;
    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    SearchResultItem item = SampleItem();
    item.Created = item.Modified = item.Accessed = kInvalidTime;
    // A summary line is part of the result list but not a found file, so neither export below
    // contains it.
    SearchResultItem summary;
    summary.SetName("Summary");
    summary.Summary = 1;
    SearchResultItem remote;
    remote.SetName(U("f ü.txt"));
    // The local path of the copy must not show up in an export; a remote item is listed by its
    // remote path and name.
    remote.SetFullPath("/tmp/copy/f.txt");
    remote.SetRemotePath("ftp/x/");
    remote.Kind = IK_REMOTE_FILE;
    for (const SearchResultItem& i : {item, summary, remote})
        ASSERT_TRUE(file.AppendItem(i));

    const std::string detailed = dir / "detailed.txt";
    // Columns are name, folder or path, size, three dates and attributes, with "-" for what is
    // missing. 1234 / 1024 is 1.205, hence "1.2 KB". The header is written as given, so it has to
    // bring its own line end.
    ASSERT_TRUE(file.SaveResults(wxString::FromUTF8(detailed), "Header\r\n", true).written);
    EXPECT_EQ(ReadFile(detailed), "Header\r\n"
                                  "a.txt, /Docs/a.txt, 1.2 KB, -, -, -, A\r\n"
                                  "f \xC3\xBC.txt, ftp/x/, 0 B, -, -, -, -\r\n");

    const std::string paths = dir / "paths.txt";
    // Paths only: the remote path "ftp/x/" already ends in a slash and is joined directly with the
    // name.
    ASSERT_TRUE(file.SaveResults(wxString::FromUTF8(paths), "", false).written);
    EXPECT_EQ(ReadFile(paths), "/Docs/a.txt\r\nftp/x/f \xC3\xBC.txt\r\n");

    // A missing folder is reported through the outcome and its system error, and is not created on
    // the way.
    const platform::WriteOutcome missing =
        file.SaveResults(wxString::FromUTF8(dir / "no/such/folder/out.txt"), "Header", true);
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

}  // namespace

// A name that is its path's last component is stored once, in the path; any
// other name is stored as it is. Either way every unit comes back.
TEST(ResultItemFileTest, NamesReadBackWhetherOrNotTheyEndTheirPath)
{
    const auto units = [](const std::u16string& text) { return Text(text); };
    // Undecodable bytes of a file name, as the lossless file-name conversion
    // holds them.
    const wxString undecodable = wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA).cMB2WC("b\xFF\xFE.txt");
    // The conversion gives an empty string on failure, which would make the two cases that use it
    // pass for nothing.
    ASSERT_FALSE(undecodable.empty());
    struct Case {
        wxString path;
        wxString name;
        // Whether the name field of the record holds only the mark "\/".
        bool storedOnce;
    };
    // The mark needs a slash directly before the name and none inside it. So "/Docs/xa.txt" does
    // not serve for "a.txt" although it ends that way, "a.txt" without a folder does not either,
    // and neither does "a/b". Case counts: "A.TXT" is stored in full.
    const Case cases[] = {
        {"/Docs/a.txt", "a.txt", true},
        {"/Docs/" + undecodable, undecodable, true},
        {units(u"/x/\xD800\xDC01\xDFFF"), units(u"\xD800\xDC01\xDFFF"), true},
        {U("/x/Grüße|\\/"), U("Grüße|\\"), false},
        {"/Docs/a.txt", "A.TXT", false},
        {"/Docs/xa.txt", "a.txt", false},
        {"a.txt", "a.txt", false},
        {"/Docs/", "", false},
        {"/Docs/a/b", "a/b", false},
        {"/x/\\/", "\\", false},
        {"", "\\/", false},
        {"/", "", false},
    };
    TempDir dir;
    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    for (const Case& c : cases) {
        SearchResultItem item = SampleItem();
        item.SetFullPath(c.path);
        item.SetName(c.name);
        // The bars on both sides make this a whole field. A name that really is "\/" is written
        // with escapes and so does not look like the mark.
        EXPECT_EQ(Text(ResultItemFile::FormatRecord(item)).Contains("|\\/|"), c.storedOnce) << c.path;
        ASSERT_TRUE(file.AppendItem(item));
    }
    // Counts the callbacks and picks the case for each, which relies on the records arriving in
    // the order they were appended.
    std::uint64_t record = 0;
    ASSERT_TRUE(file.ReadItems(0, std::size(cases), [&](std::uint64_t, const SearchResultItem& read) {
        const Case& c = cases[record++];
        EXPECT_EQ(read.GetFullPath(), c.path);
        EXPECT_EQ(ToUtf16(read.GetName()), ToUtf16(c.name)) << c.path;
    }));
    EXPECT_EQ(record, std::size(cases));
}

// A sort asks for a few fields only: those must read as the whole record's,
// ASCII records (parsed from their bytes) and others alike, and the rest
// stay as in a fresh item.
TEST(ResultItemFileTest, ReadingSomeFieldsGivesThoseOfTheWholeRecord)
{
    // Beside ordinary records these hold escapes, a name mark with an empty path, a name too long
    // to keep, a single field, numbers out of range, an extra field and a lone surrogate.
    const std::u16string records[] = {
        u"/Docs/a.txt|1234|A|1494000000|1494000001|1494000002|3|0|0|0|\\/|0|0|-|-",
        u"/home/\u00FC/\u65E5\u672C.txt|5|RH|1|2|3|4|1|0|1|\\/|1|1|-|-",
        u"/a\\pb/c\\\\d|7|-|0|0|0|0|0|1|0|name\\-x|0|3|ftp/x/|copy",
        u"-|8|A|9|9|9|9|0|0|0|\\/|0|1|-|-",
        u"/x/y|9|A|1|1|1|1|0|0|0|" + std::u16string(300, u'n') + u"|0|0|-|-",
        u"/only/a/path",
        u"/s/\u00C4rger|  12|SRHA|-|x|18446744073709551615|99999999999999999999|1|7|1|\\/|1|2|r|c|junk",
        u"/z/a\xD800.txt|1|A|1|1|1|1|0|0|0|a\xD800.TXT|0|0|-|-",
    };
    TempDir dir;
    ResultItemFile file;
    ASSERT_TRUE(file.Create(dir.WxPath()));
    std::vector<std::uint64_t> numbers;
    ASSERT_TRUE(file.AppendRecords(std::vector<std::u16string>(std::begin(records), std::end(records)), numbers));
    // Read whole, one by one, as the reference for the partial reads below.
    std::vector<SearchResultItem> whole(std::size(records));
    for (std::uint64_t record = 0; record < whole.size(); ++record)
        ASSERT_TRUE(file.ReadItem(record, whole[record]));

    namespace field = qor::item_field;
    // The first set asks for the name but not the path, although several records hold the name
    // only in their path. The name must still come out, and the path must stay empty.
    for (const std::uint32_t fields : {field::kName | field::kSummary | field::kKind, field::kFullPath | field::kKind,
                                       field::kSize, field::kCreated | field::kModified | field::kAccessed,
                                       field::kAttributes, field::kMatchCount | field::kSummary, field::kAll}) {
        SCOPED_TRACE(fields);
        std::uint64_t next = 0;
        ASSERT_TRUE(file.ReadItems(
            0, whole.size(),
            [&](std::uint64_t record, const SearchResultItem& read) {
                // A failed ASSERT leaves only this callback, not the test, so the remaining
                // records are still read and checked.
                ASSERT_EQ(record, next++);
                // The whole record's fields, where asked for; a fresh item's elsewhere.
                SearchResultItem expected;
                const SearchResultItem& from = whole[record];
                // Compares with the whole mask instead of testing for any common bit, so that kAll
                // is true only when every field was asked for.
                const auto take = [fields](std::uint32_t bit) { return (fields & bit) == bit; };
                if (take(field::kFullPath))
                    SearchResultItem::Store(expected.FullPath, SearchResultItem::View(from.FullPath));
                if (take(field::kName))
                    SearchResultItem::Store(expected.Name, SearchResultItem::View(from.Name));
                // The remote path, the local copy name and these three flags are expected only
                // when everything is asked for; in the other sets they must stay as in a fresh
                // item.
                if (take(field::kAll)) {
                    SearchResultItem::Store(expected.RemotePath, SearchResultItem::View(from.RemotePath));
                    SearchResultItem::Store(expected.LocalCopyName, SearchResultItem::View(from.LocalCopyName));
                    expected.Checked = from.Checked;
                    expected.Processed = from.Processed;
                    expected.Marked = from.Marked;
                }
                expected.Size = take(field::kSize) ? from.Size : expected.Size;
                expected.Attributes = take(field::kAttributes) ? from.Attributes : expected.Attributes;
                expected.Created = take(field::kCreated) ? from.Created : expected.Created;
                expected.Modified = take(field::kModified) ? from.Modified : expected.Modified;
                expected.Accessed = take(field::kAccessed) ? from.Accessed : expected.Accessed;
                expected.MatchCount = take(field::kMatchCount) ? from.MatchCount : expected.MatchCount;
                expected.Summary = take(field::kSummary) ? from.Summary : expected.Summary;
                expected.Kind = take(field::kKind) ? from.Kind : expected.Kind;
                ExpectSameStoredFields(read, expected);
                // Compares the stored units directly as well, so a lone surrogate is checked
                // without a conversion in between.
                EXPECT_EQ(SearchResultItem::View(read.Name), SearchResultItem::View(expected.Name)) << record;
            },
            fields));
        EXPECT_EQ(next, whole.size());
    }
    // The records chosen show what they were meant to.
    EXPECT_EQ(whole[3].GetName(), "") << "a name from an empty path";
    EXPECT_EQ(whole[4].GetName(), "") << "too long to keep";
    EXPECT_EQ(whole[6].Summary, 1);
    // The name differs from the end of its path in case only, so it is stored itself, and its
    // unpaired surrogate has to come through both writing and reading.
    EXPECT_EQ(SearchResultItem::View(whole[7].Name), u"a\xD800.TXT");
}
