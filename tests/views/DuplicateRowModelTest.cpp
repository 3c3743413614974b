#include "views/DuplicateRowModel.h"

#include <gtest/gtest.h>

#include "platform/TextFileWriter.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "views/DuplicateColumnStates.h"
#include "views/DuplicateRowLine.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::TempDir;

DuplicateFileEntry File(const wxString& path, std::uint64_t size = 10, long long modifiedSeconds = 1700000000)
{
    DuplicateFileEntry entry;
    entry.FullPath = path;
    entry.Size = size;
    entry.Modified = wxDateTime(static_cast<time_t>(modifiedSeconds));
    entry.AttributesText = "A     ";
    return entry;
}

DuplicateColumnView AllColumns()
{
    DuplicateColumnView view;
    view.Shown.fill(true);
    view.Titles = {"Name", "Folder", "Group", "Dup's", "Size", "Created", "Modified", "Attributes"};
    return view;
}

// The folder is declared before the model and so outlives it: members are destroyed in reverse
// order, and the model's row file lies in that folder.
class DuplicateRows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model.OpenRowStore(dir.WxPath() + "/fdVirtualListCtrl.txt")); }

    void Add(const wxString& key, const wxString& first, const wxString& second, std::uint64_t size = 10)
    {
        model.AddResult(key, {File(first, size), File(second, size)});
    }
    std::vector<wxString> Column(int column)
    {
        std::vector<wxString> texts;
        for (std::uint64_t row = 0; row < model.GetRowCount(); ++row)
            texts.push_back(model.GetCellText(row, column));
        return texts;
    }

    TempDir dir;
    DuplicateRowModel model;
};

TEST(DuplicateRowLine, RoundTripsEveryFieldWhateverTheText)
{
    struct Case {
        const char* what;
        wxString path;
        wxString key;
    };
    const Case cases[] = {
        {"bar in the name", "/d/a|b", "<Name>a|b"},
        {"multibyte name and folder", wxString::FromUTF8("/dé/日本語.txt"), wxString::FromUTF8("Größe<2 bytes>")},
        {"no folder", "plain", ""},
        {"quotes and commas", "/x/\"a\",b.txt", "k"},
    };
    for (const Case& c : cases) {
        DuplicateFileEntry entry = File(c.path, 1536, 1700000123);
        entry.Created = wxDateTime(wxLongLong(1600000000123LL));
        entry.RemoteDisplayPath = "ftp://host:21/x/";
        entry.AccountId = "7";
        // The line end is added because ReadRowLine returns rows with it; it must not leak into
        // the group key at the end.
        const DuplicateFileEntry back = ParseRowLine(BuildRowLine(entry, c.key) + "\r\n");
        // Parsing splits the path: FullPath comes back with the folder alone and Name with the
        // rest, so only the two joined give the path that went in.
        EXPECT_EQ(FolderOfPath(c.path) + back.Name, c.path) << c.what;
        EXPECT_EQ(back.FullPath, FolderOfPath(c.path)) << c.what;
        EXPECT_EQ(back.Size, 1536u) << c.what;
        EXPECT_EQ(back.Created, entry.Created) << c.what << ": milliseconds survive";
        EXPECT_EQ(back.Modified, entry.Modified) << c.what;
        EXPECT_EQ(back.AttributesText, "A     ") << c.what;
        EXPECT_EQ(back.RemoteDisplayPath, "ftp://host:21/x/") << c.what;
        EXPECT_EQ(back.AccountId, "7") << c.what;
        EXPECT_EQ(back.GroupKey, c.key) << c.what;
    }
    // The first token is the name in hex: a is 61, the bar 7C and b 62. A bar is no hex digit, so
    // a name may hold one and the line still splits at the right places.
    EXPECT_EQ(BuildRowLine(File("/d/a|b"), "").BeforeFirst('|'), "617C62") << "the bar is hex-coded";
}

TEST(DuplicateRowLine, ShortAndLongLinesAndUnknownDates)
{
    const DuplicateFileEntry shortLine = ParseRowLine("61|2F|||");
    EXPECT_EQ(shortLine.Name, "a");
    EXPECT_EQ(shortLine.Size, 0u) << "an empty size token";
    EXPECT_FALSE(shortLine.Created.IsValid());
    EXPECT_TRUE(shortLine.GroupKey.empty());
    // Counted from zero, token 2 is the size, 3 the creation time and 8 the group key, here 6B for
    // k. Tokens after the key are ignored.
    const DuplicateFileEntry longLine = ParseRowLine("61|2F|5|x|||||6B|extra|more|\r\n");
    EXPECT_EQ(longLine.Size, 5u);
    EXPECT_FALSE(longLine.Created.IsValid()) << "a token that is no time";
    EXPECT_EQ(longLine.GroupKey, "k");
    // The second argument is a mask of token positions: 1u << 2 asks for token 2 alone, so the
    // size is filled in while name and key stay empty, although the line has both.
    const DuplicateFileEntry sizeOnly = ParseRowLine("61|2F|5|x|||||6B|", 1u << 2);
    EXPECT_EQ(sizeOnly.Size, 5u);
    EXPECT_TRUE(sizeOnly.Name.empty() && sizeOnly.GroupKey.empty()) << "only the tokens asked for";
}

TEST_F(DuplicateRows, RowFileKeepsOffsetsOfMultibyteLinesAndResets)
{
    DuplicateRowStore& store = model.GetRowStore();
    const wxString lines[] = {wxString::FromUTF8("日本語|"), "a", "", wxString::FromUTF8("é|é")};
    for (const wxString& line : lines)
        store.AppendRowLine(line);
    // Offsets must count bytes, not characters: the first line has 4 characters but 3 * 3 + 1 = 10
    // bytes, 12 with its line end. The second line therefore starts at byte 12, the empty third at
    // 15 and the fourth at 17.
    for (std::uint64_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(store.ReadRowLine(i), lines[i] + "\r\n") << i;
    EXPECT_EQ(store.ReadRowLine(9), "");
    EXPECT_EQ(ReadFile(store.GetPath().utf8_string()), "日本語|\r\na\r\n\r\né|é\r\n");

    const wxString path = store.GetPath();
    model.Clear();
    EXPECT_EQ(store.GetPath(), path);
    EXPECT_EQ(store.GetLineCount(), 0u);
    EXPECT_EQ(ReadFile(path.utf8_string()), "");
    EXPECT_EQ(model.GetRowCount(), 0u);
}

TEST(DuplicateRowStore, AFileThatCannotBeOpenedKeepsNoRows)
{
    // A store whose Open failed can still be called: the appended line is dropped and reading it
    // gives an empty string.
    DuplicateRowStore store;
    EXPECT_FALSE(store.Open("/nonexistent-folder/fdVirtualListCtrl.txt"));
    store.AppendRowLine("x");
    EXPECT_EQ(store.ReadRowLine(0), "");
}

// Rows the disk cannot take (it is full) are kept in memory: every row
// reads back as it was added, and the file holds whole rows only.
TEST(DuplicateRowStore, RowsAFullDiskCannotTakeAreKept)
{
    TempDir dir;
    const olvex::test::SmallDisk small(dir.Path(), 64 * 1024);
    if (!small.IsMounted())
        GTEST_SKIP() << small.Reason();
    DuplicateRowStore store;
    ASSERT_TRUE(store.Open(dir.WxPath() + "/fdVirtualListCtrl.txt"));
    // The padded number makes all rows equally long: 5 + 1 + 200 characters and 2 for the line end
    // are 208 bytes. The 2000 rows need 416000 bytes, while the disk has at most 65536.
    const auto line = [](int row) { return wxString::Format("%05d|%s", row, std::string(200, 'r')); };
    constexpr int kRows = 2000;
    for (int row = 0; row < kRows; ++row)
        store.AppendRowLine(line(row));
    for (int row = 0; row < kRows; ++row)
        ASSERT_EQ(store.ReadRowLine(row), line(row) + "\r\n") << row;
    const std::string written = ReadFile(dir / "fdVirtualListCtrl.txt");
    ASSERT_LT(written.size(), size_t(kRows) * 208);
    // Whole rows are joined until they reach the file's length. If the file ended inside a row,
    // they would overshoot it and the comparison would fail: 1000 bytes on disk would be met by
    // five rows, 1040 bytes.
    std::string expected;
    for (int row = 0; expected.size() < written.size(); ++row)
        expected += (line(row) + "\r\n").utf8_string();
    EXPECT_EQ(written, expected);
}

TEST_F(DuplicateRows, GroupsNumberAndCountTheirRows)
{
    Add("g1", "/b/x", "/a/x");
    EXPECT_EQ(model.GetRowCount(), 2u);
    EXPECT_EQ(model.GetGroupCount(), 1u);
    EXPECT_EQ(Column(ColGroup), (std::vector<wxString>{"1", "1"}));
    EXPECT_EQ(Column(ColDups), (std::vector<wxString>{"2", "2"}));

    // /b/x is already in g1, so only /c/x is new, and 2 + 1 + 2 rows make five. The count in the
    // Dup's column belongs to the group, so the rows added earlier also rise from 2 to 3.
    model.AddResult("g1", {File("/b/x"), File("/c/x")});
    Add("g2", "/z/q", "/z/p");
    EXPECT_EQ(model.GetRowCount(), 5u);
    EXPECT_EQ(Column(ColFolder), (std::vector<wxString>{"/a/", "/b/", "/c/", "/z/", "/z/"}))
        << "the smaller folder first; a known group adds only its second file";
    EXPECT_EQ(Column(ColName), (std::vector<wxString>{"x", "x", "x", "p", "q"}))
        << "in one folder, the smaller name first";
    EXPECT_EQ(Column(ColGroup), (std::vector<wxString>{"1", "1", "1", "2", "2"}));
    EXPECT_EQ(Column(ColDups), (std::vector<wxString>{"3", "3", "3", "2", "2"}));

    model.Clear();
    Add("g2", "/a", "/b");
    EXPECT_EQ(Column(ColGroup), (std::vector<wxString>{"1", "1"})) << "numbers start again after a clear";
}

TEST(DuplicateSize, TextsOfSizes)
{
    // A unit starts at exactly 1024 of the one below: 1023 stays in bytes, and 1536 / 1024 gives
    // 1.5 KB. TB is the last unit, so the largest 64-bit size reads as 2^64 / 2^40 = 16777216 of
    // them.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},       {1024, "1.0 KB"},
        {1536, "1.5 KB"},    {1048576, "1.0 MB"},    {1073741824ULL * 3 / 2, "1.5 GB"},
        {1ULL << 40, "1.0 TB"}, {UINT64_MAX, "16777216.0 TB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FormatDuplicateSize(size), wxString::FromUTF8(text)) << size;
}

TEST_F(DuplicateRows, SortsAreStableAndAlternate)
{
    Add("a", "/f/one", "/f/two", 300);
    Add("b", "/f/three", "/f/four", 100);
    Add("c", "/f/five", "/f/six", 300);
    const std::vector<wxString> arrival = Column(ColName);

    EXPECT_TRUE(model.SortByColumn(ColSize));
    EXPECT_EQ(Column(ColName), (std::vector<wxString>{"four", "three", "one", "two", "five", "six"}));
    EXPECT_FALSE(model.SortByColumn(ColSize));
    // Descending is not the ascending list read backwards: the rows of size 300 come first, but
    // one, two, five, six stay in order of arrival.
    EXPECT_EQ(Column(ColName), (std::vector<wxString>{"one", "two", "five", "six", "four", "three"}))
        << "equal sizes keep their order";

    model.Clear();
    Add("a", "/f/one", "/f/two");
    Add("b", "/f/three", "/f/four");
    EXPECT_FALSE(model.SortByColumn(ColGroup)) << "the first sort by group after a clear is descending";
    EXPECT_EQ(Column(ColGroup), (std::vector<wxString>{"2", "2", "1", "1"}));
    EXPECT_TRUE(model.SortByColumn(ColName));
    EXPECT_EQ(Column(ColName), (std::vector<wxString>{"four", "one", "three", "two"}));
}

TEST_F(DuplicateRows, EveryColumnSorts)
{
    model.AddResult("k1", {File("/b/x", 5, 1700000300), File("/a/y", 5, 1700000100)});
    model.AddResult("k2", {File("/c/z", 9, 1700000200), File("/c/w", 9, 1700000400)});
    model.AddResult("k2", {File("/c/z", 9, 1700000200), File("/d/v", 9, 1700000000)});
    for (int column = 0; column < kDuplicateColumnCount; ++column) {
        for (bool pass : {true, false}) {
            const bool ascending = model.SortByColumn(column);
            EXPECT_EQ(ascending, column == ColGroup ? !pass : pass) << column;
            std::vector<std::int64_t> values;
            for (std::uint64_t row = 0; row < model.GetRowCount(); ++row) {
                const DuplicateFileEntry& e = model.GetRowEntry(row);
                // Number and members share one value, 12 for k1 and 23 for k2. It serves both
                // columns because the later group is also the larger one. The remaining columns
                // give 0 for each row, so for them only the returned direction is tested.
                values.push_back(column == ColSize       ? static_cast<std::int64_t>(e.Size)
                                 : column == ColModified ? e.Modified.GetTicks()
                                 : column >= ColGroup && column <= ColDups
                                     ? model.FindGroup(e.GroupKey)->Number * 10 + model.FindGroup(e.GroupKey)->Members
                                     : 0);
            }
            EXPECT_TRUE(ascending ? std::is_sorted(values.begin(), values.end())
                                  : std::is_sorted(values.rbegin(), values.rend()))
                << column;
        }
    }
    model.SortByColumn(ColModified);  // ascending again
    EXPECT_EQ(model.GetCellText(0, ColName), "v");
    EXPECT_EQ(model.GetCellText(4, ColName), "w");
}

TEST_F(DuplicateRows, BandsFollowGroupsAndSortRuns)
{
    Add("a", "/f/1", "/f/2", 7);
    Add("b", "/f/3", "/f/4", 7);
    // The second argument tells that a search is running: the row gets its band at once but stays
    // marked as pending until it is assigned again with false.
    for (std::uint64_t row = 0; row < 4; ++row)
        model.AssignRowBand(row, true);
    EXPECT_EQ(model.GetRecord(0)->Colour, DuplicateRowColour::Band1) << "group 1 is odd";
    EXPECT_EQ(model.GetRecord(2)->Colour, DuplicateRowColour::Band0);
    EXPECT_TRUE(model.GetRecord(0)->Flags & RowBandPending) << "kept while a search runs";
    model.AssignRowBand(0, false);
    EXPECT_FALSE(model.GetRecord(0)->Flags & RowBandPending);

    // All sizes are 7, so the stable sort moves no row and the indexes below still mean the same
    // files. Row 2 had Band0 for its even group and now takes the Band1 of the single run.
    model.RenameRow(1, "renamed");
    model.MarkRowRemoved(3);
    model.SortByColumn(ColSize);  // one run: every live row in band 1
    EXPECT_EQ(model.GetRecord(0)->Colour, DuplicateRowColour::Band1);
    EXPECT_EQ(model.GetRecord(2)->Colour, DuplicateRowColour::Band1);
    EXPECT_EQ(model.GetRecord(1)->Colour, DuplicateRowColour::Renamed) << "a renamed row keeps its colour";
    EXPECT_EQ(model.GetRecord(3)->Colour, DuplicateRowColour::Removed);
}

TEST_F(DuplicateRows, ChecksSkipRemovedRows)
{
    Add("a", "/f/1", "/f/2");
    model.CheckRow(0);
    model.CheckRow(0);
    EXPECT_EQ(model.GetCheckedCount(), 1u);
    model.MarkRowRemoved(0);
    EXPECT_EQ(model.GetCheckedCount(), 0u);
    model.CheckRow(0);
    EXPECT_FALSE(model.GetRecord(0)->Flags & RowChecked) << "a removed row cannot be checked";
    EXPECT_EQ(model.GetRemovedCount(), 1u);
}

TEST_F(DuplicateRows, TheParsedRowFollowsEveryChange)
{
    // Row 0 is read before each change and again after it, so a parsed row kept too long would
    // show up as the old text.
    Add("a", "/f/1", "/f/2", 2);
    Add("b", "/f/3", "/f/4", 1);
    EXPECT_EQ(model.GetCellText(0, ColName), "1");
    model.SortByColumn(ColSize);
    EXPECT_EQ(model.GetCellText(0, ColName), "3") << "after a sort";
    model.RenameRow(0, "new");
    EXPECT_EQ(model.GetCellText(0, ColName), "new") << "after a rename";
    model.Clear();
    EXPECT_EQ(model.GetCellText(0, ColName), "") << "after a clear";
    Add("c", "/g/5", "/g/6");
    EXPECT_EQ(model.GetCellText(0, ColName), "5");
    EXPECT_EQ(model.GetCellText(100, ColName), "") << "no row is kept before it is read";
}

TEST_F(DuplicateRows, TextQuotesEveryValue)
{
    EXPECT_EQ(model.GetAllText(AllColumns()),
              "\"Name\",\"Folder\",\"Group\",\"Dup's\",\"Size\",\"Created\",\"Modified\",\"Attributes\"\r\n");
    // Each value is quoted and a quote inside it is doubled, so the comma in b,c and the quotes
    // around hi stay within their cells.
    model.AddResult("k", {File("/d/say \"hi\", now", 0), File("/e/b,c", 0)});
    DuplicateColumnView view = AllColumns();
    view.Shown.fill(false);
    EXPECT_EQ(model.GetAllText(view), "") << "no column shown";
    view.Shown[ColName] = view.Shown[ColSize] = true;
    EXPECT_EQ(model.GetAllText(view), "\"Name\",\"Size\"\r\n\"say \"\"hi\"\", now\",\"0 B\"\r\n\"b,c\",\"0 B\"\r\n");
}

TEST_F(DuplicateRows, ExportSeparatesRunsOfTheSortColumn)
{
    TempDir out;
    auto write = [&](const DuplicateColumnView& view, bool& result) {
        platform::TextFileWriter file;
        const std::string path = out / "export.txt";
        EXPECT_TRUE(file.Open(wxString::FromUTF8(path)));
        result = model.WriteResults(file, view);
        EXPECT_TRUE(file.Commit().written);
        return ReadFile(path);
    };
    bool result = false;
    EXPECT_EQ(write(AllColumns(), result), "") << "an empty list writes nothing";
    EXPECT_TRUE(result);

    // /a/ ends up with one row and /b/ with two. Sorted by folder, the dashes stand only where the
    // folder changes, not after the last run.
    model.AddResult("k", {File("/a/x,1", 0), File("/b/x", 0)});
    model.AddResult("k", {File("/a/x,1", 0), File("/b/y", 0)});
    model.SortByColumn(ColFolder);
    DuplicateColumnView view = AllColumns();
    view.Shown.fill(false);
    view.Shown[ColName] = view.Shown[ColFolder] = true;
    EXPECT_EQ(write(view, result),
              "Name,Folder,\r\n=============\r\n\"x,1\",\"/a/\",\r\n------------\r\n\"x\",\"/b/\",\r\n\"y\",\"/b/\",\r\n");
    view.Shown.fill(false);
    // The empty file alone does not tell the cases apart: no rows returned true, no columns
    // returns false.
    EXPECT_EQ(write(view, result), "");
    EXPECT_FALSE(result) << "no column shown";
}

// The list's header as a table of widths and the arrow it shows.
class FakeHeader : public DuplicateColumnHeader {
public:
    int GetColumnWidth(int column) const override { return widths[column]; }
    void SetColumnWidth(int column, int width) override { widths[column] = width; }
    void ShowSortArrow(int column, bool) override { arrow = column; }
    void RemoveSortArrow(int column) override
    {
        if (arrow == column)
            arrow = -1;
    }
    std::vector<int> widths{200, 350, 150, 150, 150, 300, 300, 200};
    int arrow = 0;
};

TEST(DuplicateColumnStates, HidingAndShowingColumns)
{
    FakeHeader header;
    DuplicateColumnStates states;
    for (int column = 0; column < kDuplicateColumnCount; ++column)
        states.InsertColumnState(column, {});

    // The fourth argument is the column the list is sorted by, here Name, so hiding Name takes the
    // arrow away and showing it brings it back.
    states.SetColumnShown(header, 0, false, 0, true);
    EXPECT_EQ(header.widths[0], 20) << "Name keeps its check box";
    EXPECT_EQ(header.arrow, -1);
    // 77 differs from the initial 150, so getting it back shows that the width is saved at the
    // moment of hiding.
    header.widths[3] = 77;
    states.SetColumnShown(header, 3, false, 0, true);
    header.widths[0] = 5;
    states.SetColumnShown(header, 3, true, 0, true);
    EXPECT_EQ(header.widths[3], 77) << "the width it had when hidden";
    EXPECT_EQ(header.widths[0], 20) << "showing another column while Name is hidden";
    states.SetColumnShown(header, 0, true, 0, true);
    EXPECT_EQ(header.widths[0], 200);
    EXPECT_EQ(header.arrow, 0) << "the sorted Name column gets its arrow back";
    EXPECT_EQ(states.GetHiddenCount(), 0);

    // While another column is shown, a hidden Name keeps 20 pixels; once none is left, it drops to
    // 0.
    for (int column = 0; column < kDuplicateColumnCount; ++column)
        states.SetColumnShown(header, column, false, 2, true);
    EXPECT_EQ(states.GetHiddenCount(), 8);
    EXPECT_EQ(header.widths[0], 0) << "with every column hidden";
    states.SetColumnShown(header, 5, false, 2, true);
    EXPECT_EQ(states.GetHiddenCount(), 8) << "hiding twice counts once";
}

}  // namespace
