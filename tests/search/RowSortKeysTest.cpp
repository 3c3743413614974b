#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "search/ResultsSortedDataStore.h"
#include "search/RowSortKeys.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

using qor::RowSortKeys;

// Names whose order hangs on case, on units beyond the packed head of eight,
// on lengths around it, on text beyond ASCII and on surrogates.
const std::u16string kNames[] = {
    u"", u"a", u"A", u"ab", u"abcdefg", u"abcdefgh", u"ABCDEFGH", u"abcdefgh1", u"abcdefgH1", u"abcdefgh10",
    u"abcdefgh1.txt", u"abcdefgh1.TXT", u"abcdefghijklmnop", u"abcdefghijklmnoP", u"abcdefghijklmnopq",
    u"file9.txt", u"file10.txt", u"File1000000001.txt", u"file1000000001.txt", u"file100000000.txt",
    u"Ärger", u"ärger", u"arger", u"zebra", u"Zebra", u"é", u"É", u"e\u0301", u"\u0130stanbul", u"istanbul",
    u"\u01C4a", u"\u01C5a", u"\u01C6a", u"\u03A3\u03C3\u03C2", u"\U0001F600", u"\U0001F600a", u"\uFFFF",
    u"\uFF21", u"\uFF41", u"a\xD800", u"a\xDC00", u"abcdefg\xD800", u"abcdefgh\xDBFF", u"\uE0FFb", u"~", u"_a",
    u"a b", u"a\tb", u"12", u"1",
};

// The comparison the store sorted with before text keys got their packed
// heads: every unit folded, then the folded texts compared whole.
std::u16string Folded(std::u16string_view text)
{
    std::u16string folded;
    for (const char16_t unit : text)
        folded += static_cast<char16_t>(u_tolower(unit));
    return folded;
}

struct Row {
    SearchResultItem item;
    bool taken = true;
};

std::vector<Row> MakeRows()
{
    std::vector<Row> rows;
    const std::int32_t kinds[] = {IK_LOCAL_FILE, IK_LOCAL_FOLDER, IK_LOCAL_FILE, IK_REMOTE_FILE, IK_LOCAL_FOLDER,
                                  IK_LOCAL_FILE, IK_REMOTE_FOLDER};
    std::size_t n = 0;
    // Each name twice, in two places, so that equal keys show stability.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::u16string& name : kNames) {
            Row row;
            const wxString text = FromUtf16(name.data(), name.size());
            row.item.SetName(text);
            row.item.SetFullPath((pass == 0 ? "/b/" : "/A/") + text);
            row.item.Kind = kinds[n % std::size(kinds)];
            row.item.Summary = n % 17 == 5;
            row.taken = n % 23 != 7;  // an item that could not be read keeps empty keys
            rows.push_back(row);
            ++n;
        }
    }
    return rows;
}

std::vector<std::uint64_t> ReferenceOrder(const std::vector<Row>& rows, int kind)
{
    std::vector<std::u16string> texts;
    for (const Row& row : rows) {
        const bool path = kind == qor::SK_PATH_ASC || kind == qor::SK_PATH_DESC;
        const std::u16string_view text =
            path ? SearchResultItem::View(row.item.FullPath) : SearchResultItem::View(row.item.Name);
        texts.push_back(row.taken ? Folded(text) : std::u16string());
    }
    const auto summary = [&rows](std::uint64_t i) { return rows[i].taken && rows[i].item.Summary != 0; };
    const auto itemKind = [&rows](std::uint64_t i) { return rows[i].taken ? rows[i].item.Kind : IK_LOCAL_FILE; };
    const auto before = [&](std::uint64_t a, std::uint64_t b) {
        if (summary(a))
            return false;
        if (summary(b))
            return true;
        switch (kind) {
        case qor::SK_TYPE_NAME_ASC:
        case qor::SK_TYPE_NAME_DESC: {
            const std::int32_t ka = itemKind(a);
            const std::int32_t kb = itemKind(b);
            if ((ka != IK_LOCAL_FILE && ka != IK_LOCAL_FOLDER) || (kb != IK_LOCAL_FILE && kb != IK_LOCAL_FOLDER))
                return false;
            if (ka == kb)
                return texts[a].compare(texts[b]) < 0;
            return ka == (kind == qor::SK_TYPE_NAME_ASC ? IK_LOCAL_FOLDER : IK_LOCAL_FILE);
        }
        case qor::SK_NAME_ASC:
        case qor::SK_PATH_ASC: return texts[a].compare(texts[b]) < 0;
        default: return texts[b].compare(texts[a]) < 0;
        }
    };
    std::vector<std::uint64_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::uint64_t{0});
    qor::StableMergeSort(order, before);
    return order;
}

// Takes the keys of the rows from `first` up to `end` that could be read.
void TakeRows(RowSortKeys& keys, const std::vector<Row>& rows, std::uint64_t first, std::uint64_t end)
{
    for (std::uint64_t index = first; index < end; ++index) {
        if (rows[index].taken)
            keys.Take(index, rows[index].item);
    }
}

std::vector<std::uint64_t> SortedRows(RowSortKeys& keys, std::size_t count)
{
    std::vector<std::uint64_t> order(count);
    std::iota(order.begin(), order.end(), std::uint64_t{0});
    keys.Sort(order);
    return order;
}

TEST(RowSortKeysTest, TextOrdersAgreeWithComparingTheFoldedTextsWhole)
{
    const std::vector<Row> rows = MakeRows();
    for (const int kind : {qor::SK_TYPE_NAME_ASC, qor::SK_TYPE_NAME_DESC, qor::SK_NAME_ASC, qor::SK_NAME_DESC,
                           qor::SK_PATH_ASC, qor::SK_PATH_DESC}) {
        RowSortKeys keys(kind, rows.size());
        TakeRows(keys, rows, 0, rows.size());
        EXPECT_EQ(SortedRows(keys, rows.size()), ReferenceOrder(rows, kind)) << "sort kind " << kind;
    }
}

// A sort reads its rows on several threads, each block of indices on one of
// them: blocks taken in any order, at once, must sort as rows taken in order.
TEST(RowSortKeysTest, BlocksTakenOnThreadsInAnyOrderSortTheSame)
{
    std::vector<Row> rows;
    while (rows.size() < 2 * RowSortKeys::kBlockRows + 100) {
        for (Row& row : MakeRows()) {
            row.item.SetFullPath(row.item.GetFullPath() + wxString::Format("%zu", rows.size() % 7));
            row.item.Size = rows.size() * 7919 % 1000;
            rows.push_back(std::move(row));
        }
    }
    const std::uint64_t blocks = (rows.size() + RowSortKeys::kBlockRows - 1) / RowSortKeys::kBlockRows;
    for (const int kind : {qor::SK_NAME_ASC, qor::SK_PATH_DESC, qor::SK_TYPE_NAME_ASC, qor::SK_SIZE_ASC}) {
        RowSortKeys keys(kind, rows.size());
        std::vector<std::thread> threads;
        for (std::uint64_t block = blocks; block-- > 0;) {
            threads.emplace_back([&keys, &rows, block] {
                const std::uint64_t first = block * RowSortKeys::kBlockRows;
                TakeRows(keys, rows, first, std::min<std::uint64_t>(first + RowSortKeys::kBlockRows, rows.size()));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        const std::vector<std::uint64_t> order = SortedRows(keys, rows.size());
        // The same keys taken one after the other, on one thread.
        RowSortKeys inOrder(kind, rows.size());
        TakeRows(inOrder, rows, 0, rows.size());
        EXPECT_EQ(order, SortedRows(inOrder, rows.size())) << "sort kind " << kind;
        if (kind != qor::SK_SIZE_ASC) {
            EXPECT_EQ(order, ReferenceOrder(rows, kind)) << "sort kind " << kind;
        }
    }
}

}  // namespace

namespace {

// Enough rows for the sort by name or path to sort parts on several threads
// and merge them: runs of many rows share a head and differ only in their
// tails, so the merge compares tails across parts.
TEST(RowSortKeysTest, PartsSortedOnThreadsMergeToTheOneOrder)
{
    // Two parts on a machine of two cores or more.
    const std::size_t count = 2 * 65536 + 123;
    const auto nameOf = [](std::size_t index) {
        const std::u16string& base = kNames[index * 7 % std::size(kNames)];
        return base + ToUtf16(std::to_string(index * 7919 % 4099));
    };
    const auto summary = [](std::size_t index) { return index % 9973 == 11; };
    std::vector<std::u16string> names(count);
    std::vector<std::u16string> foldedNames(count);
    for (std::size_t index = 0; index < count; ++index) {
        names[index] = nameOf(index);
        foldedNames[index] = Folded(names[index]);
    }
    for (const int kind : {qor::SK_NAME_DESC, qor::SK_PATH_ASC}) {
        RowSortKeys keys(kind, count);
        SearchResultItem item;
        for (std::size_t index = 0; index < count; ++index) {
            SearchResultItem::Store(item.Name, names[index]);
            SearchResultItem::Store(item.FullPath, u"/P/" + names[index]);
            item.Summary = summary(index);
            keys.Take(index, item);
        }
        std::vector<std::uint64_t> expected(count);
        std::iota(expected.begin(), expected.end(), std::uint64_t{0});
        std::stable_sort(expected.begin(), expected.end(), [&](std::uint64_t a, std::uint64_t b) {
            if (summary(a) || summary(b))
                return !summary(a) && summary(b);
            const std::u16string& textA = foldedNames[a];
            const std::u16string& textB = foldedNames[b];
            return kind == qor::SK_NAME_DESC ? textB < textA : textA < textB;
        });
        EXPECT_EQ(SortedRows(keys, count), expected) << "sort kind " << kind;
    }
}

}  // namespace
