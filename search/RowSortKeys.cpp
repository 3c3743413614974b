#include "search/RowSortKeys.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include <unicode/uchar.h>

#include "search/ParallelTasks.h"
#include "search/ResultItemFile.h"
#include "search/ResultsSortedDataStore.h"

namespace qor {

namespace {

bool IsTextKind(int kind)
{
    return kind <= SK_NAME_DESC || kind == SK_PATH_ASC || kind == SK_PATH_DESC;
}

bool IsTimeKind(int kind)
{
    return kind >= SK_CREATED_ASC && kind <= SK_ACCESSED_DESC;
}

std::int64_t Seconds(SearchTime time)
{
    return IsValidTime(time) && time >= 0 ? time / 1000 : -1;
}

constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << 56) - 1;
constexpr int kClassShift = 61;
constexpr int kSummaryShift = 63;
constexpr std::uint64_t kLocalFile = 0;
constexpr std::uint64_t kLocalFolder = 1;
constexpr std::uint64_t kNotLocal = 2;
constexpr std::size_t kHeadUnits = 8;
// Units of a chunk of tails, at most: a huge page of them.
constexpr std::size_t kChunkUnits = std::size_t{1} << 20;

std::uint64_t NextSortId()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::uint64_t KindClass(std::int32_t kind)
{
    if (kind == IK_LOCAL_FILE)
        return kLocalFile;
    return kind == IK_LOCAL_FOLDER ? kLocalFolder : kNotLocal;
}

}  // namespace

RowSortKeys::RowSortKeys(int kind, std::uint64_t count)
    : m_kind(kind),
      m_text(IsTextKind(kind)),
      m_id(NextSortId()),
      m_count(count),
      m_textRows(m_text ? count : 0),
      m_tailEnds(m_text ? count : 0)
{
    if (m_text) {
        // The rows are left unset: each is set where its block is read, on
        // that thread, or when the sort begins if it never was (an item that
        // could not be read sorts as an empty text of a local file).
        m_tails.resize((count + kBlockRows - 1) / kBlockRows);
    } else {
        m_summary.assign(count, 0);
        m_numbers.assign(count, 0);
    }
}

std::uint32_t RowSortKeys::Fields() const
{
    const std::uint32_t always = item_field::kSummary;
    switch (m_kind) {
    case SK_TYPE_NAME_ASC:
    case SK_TYPE_NAME_DESC:
    case SK_NAME_ASC:
    case SK_NAME_DESC: return always | item_field::kKind | item_field::kName;
    case SK_PATH_ASC:
    case SK_PATH_DESC: return always | item_field::kKind | item_field::kFullPath;
    case SK_MATCHES_ASC:
    case SK_MATCHES_DESC: return always | item_field::kMatchCount;
    case SK_SIZE_ASC:
    case SK_SIZE_DESC: return always | item_field::kSize;
    case SK_CREATED_ASC:
    case SK_CREATED_DESC: return always | item_field::kCreated;
    case SK_MODIFIED_ASC:
    case SK_MODIFIED_DESC: return always | item_field::kModified;
    case SK_ACCESSED_ASC:
    case SK_ACCESSED_DESC: return always | item_field::kAccessed;
    default: return always | item_field::kAttributes;
    }
}

void RowSortKeys::MarkUntaken(std::uint64_t first, std::uint64_t end)
{
    const std::uint32_t used = first % kBlockRows == 0 ? 0 : m_tailEnds[first - 1];
    for (std::uint64_t index = first; index < end; ++index) {
        m_textRows[index] = TextRow{{0, 0}, index};
        m_tailEnds[index] = used;
    }
}

char16_t* RowSortKeys::TailRoom(TailBlock& tails, std::uint32_t used, std::size_t extra)
{
    // The free stretch of the chunk this thread fills for one sort.
    struct Cursor {
        std::uint64_t sort = 0;
        char16_t* next = nullptr;
        char16_t* end = nullptr;
    };
    thread_local Cursor cursor;
    const bool mine = cursor.sort == m_id && (tails.units == nullptr || tails.units + used == cursor.next);
    if (mine && static_cast<std::size_t>(cursor.end - cursor.next) >= extra) {
        if (tails.units == nullptr)
            tails.units = cursor.next;
        cursor.next += extra;
        return tails.units + used;
    }
    // A new chunk, to which the block's units so far move.
    const std::size_t units =
        std::max<std::size_t>(used + extra, std::clamp<std::size_t>(m_count * 16, 4096, kChunkUnits));
    char16_t* chunk = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_chunksMutex);
        m_tailChunks.push_back(std::make_unique<HugePageTable<char16_t>>(units));
        chunk = m_tailChunks.back()->Data();
    }
    if (used > 0)
        std::copy(tails.units, tails.units + used, chunk);
    tails.units = chunk;
    cursor = {m_id, chunk + used + extra, chunk + units};
    return chunk + used;
}

void RowSortKeys::Take(std::uint64_t index, const SearchResultItem& item)
{
    if (m_text) {
        // Keys of a block come in primary order; an index that was skipped
        // keeps an empty text.
        if (index >= m_count)
            return;
        TailBlock& tails = m_tails[index / kBlockRows];
        const std::uint64_t inBlock = index % kBlockRows;
        if (inBlock < tails.taken)
            return;
        const std::uint64_t first = index - inBlock;
        const std::uint32_t used = tails.taken == 0 ? 0 : m_tailEnds[first + tails.taken - 1];
        MarkUntaken(first + tails.taken, index);
        TextRow& row = m_textRows[index];
        row = TextRow{{0, 0}, 0};
        row.tag = index | KindClass(item.Kind) << kClassShift |
                  static_cast<std::uint64_t>(item.Summary != 0) << kSummaryShift;
        const bool path = m_kind == SK_PATH_ASC || m_kind == SK_PATH_DESC;
        const std::u16string_view text =
            path ? SearchResultItem::View(item.FullPath) : SearchResultItem::View(item.Name);
        char16_t* tail = text.size() > kHeadUnits ? TailRoom(tails, used, text.size() - kHeadUnits) : nullptr;
        std::size_t at = 0;
        for (const char16_t unit : text) {
            // ASCII folds as the library folds it, without a call.
            const auto folded = static_cast<char16_t>(unit >= u'A' && unit <= u'Z' ? unit + 32
                                                      : unit < 0x80                ? unit
                                                                                   : u_tolower(unit));
            if (at < kHeadUnits)
                row.head[at / 4] |= std::uint64_t{folded} << (48 - 16 * (at % 4));
            else
                *tail++ = folded;
            ++at;
        }
        m_tailEnds[index] = used + static_cast<std::uint32_t>(text.size() - std::min(text.size(), kHeadUnits));
        tails.taken = inBlock + 1;
        return;
    }
    if (index >= m_summary.size())
        return;
    m_summary[index] = item.Summary != 0;
    switch (m_kind) {
    case SK_MATCHES_ASC:
    case SK_MATCHES_DESC: m_numbers[index] = item.MatchCount; break;
    case SK_SIZE_ASC:
    case SK_SIZE_DESC: m_numbers[index] = item.Size; break;
    case SK_CREATED_ASC:
    case SK_CREATED_DESC: m_numbers[index] = static_cast<std::uint64_t>(Seconds(item.Created)); break;
    case SK_MODIFIED_ASC:
    case SK_MODIFIED_DESC: m_numbers[index] = static_cast<std::uint64_t>(Seconds(item.Modified)); break;
    case SK_ACCESSED_ASC:
    case SK_ACCESSED_DESC: m_numbers[index] = static_cast<std::uint64_t>(Seconds(item.Accessed)); break;
    default: m_numbers[index] = item.Attributes; break;
    }
}

std::u16string_view RowSortKeys::Tail(const TextRow& row) const
{
    const std::uint64_t index = row.tag & kIndexMask;
    const TailBlock& tails = m_tails[index / kBlockRows];
    const std::uint64_t inBlock = index % kBlockRows;
    if (inBlock >= tails.taken)
        return {};
    const std::uint32_t start = inBlock == 0 ? 0 : m_tailEnds[index - 1];
    return std::u16string_view(tails.units + start, m_tailEnds[index] - start);
}

// The heads hold the first units in the order of their significance, padded
// with zero units, which no name holds: comparing them compares the texts'
// beginnings, a shorter text first.
int RowSortKeys::CompareText(const TextRow& a, const TextRow& b) const
{
    for (std::size_t part = 0; part < 2; ++part) {
        if (a.head[part] != b.head[part])
            return a.head[part] < b.head[part] ? -1 : 1;
    }
    return Tail(a).compare(Tail(b));
}

bool RowSortKeys::TextBefore(const TextRow& a, const TextRow& b) const
{
    if (a.tag >> kSummaryShift)
        return false;
    if (b.tag >> kSummaryShift)
        return true;
    switch (m_kind) {
    case SK_TYPE_NAME_ASC:
    case SK_TYPE_NAME_DESC: {
        const std::uint64_t ka = (a.tag >> kClassShift) & 3;
        const std::uint64_t kb = (b.tag >> kClassShift) & 3;
        if (ka == kNotLocal || kb == kNotLocal)
            return false;
        if (ka == kb)
            return CompareText(a, b) < 0;
        return ka == (m_kind == SK_TYPE_NAME_ASC ? kLocalFolder : kLocalFile);
    }
    case SK_NAME_ASC:
    case SK_PATH_ASC: return CompareText(a, b) < 0;
    default: return CompareText(b, a) < 0;
    }
}

bool RowSortKeys::Before(std::uint64_t a, std::uint64_t b) const
{
    if (m_text)
        return TextBefore(m_textRows[a], m_textRows[b]);
    if (m_summary[a])
        return false;
    if (m_summary[b])
        return true;
    if (IsTimeKind(m_kind)) {
        const auto ta = static_cast<std::int64_t>(m_numbers[a]);
        const auto tb = static_cast<std::int64_t>(m_numbers[b]);
        if (ta < 0 || tb < 0)
            return false;
        return (m_kind % 2 == 0) ? ta < tb : tb < ta;
    }
    return (m_kind % 2 == 0) ? m_numbers[a] < m_numbers[b] : m_numbers[b] < m_numbers[a];
}

void RowSortKeys::Sort(std::vector<std::uint64_t>& rows)
{
    if (m_text) {
        for (std::uint64_t block = 0; block < m_tails.size(); ++block) {
            const std::uint64_t first = block * kBlockRows;
            MarkUntaken(first + m_tails[block].taken, std::min(first + kBlockRows, m_count));
        }
    }
    if (!m_text || m_count != rows.size()) {
        StableMergeSort(rows, [this](std::uint64_t a, std::uint64_t b) { return Before(a, b); });
        return;
    }
    if (m_kind == SK_NAME_ASC || m_kind == SK_NAME_DESC || m_kind == SK_PATH_ASC || m_kind == SK_PATH_DESC) {
        SortByHeadThenTail(rows);
        return;
    }
    // The text rows are sorted themselves, in primary order to begin with as
    // the rows are: a comparison reads the heads of the rows it merges, one
    // after the other, and nothing by index unless the heads agree.
    StableMergeSort(m_textRows.Data(), m_count, [this](const TextRow& a, const TextRow& b) { return TextBefore(a, b); });
    for (std::size_t at = 0; at < m_count; ++at)
        rows[at] = m_textRows[at].tag & kIndexMask;
}

// By name or by path, every two rows compare (summary rows as equals after
// all others), so a stable sort has one result: the rows ordered by summary
// flag and text, ties by primary index. With the index as the last key no two
// rows tie, so any sort gives that result. Each part is sorted first by head,
// then each run of rows with the same head by the rest of its text: only the
// second step reads texts, and only those of one run, which stay in the
// cache. The parts' merge reads texts only where two heads agree.
void RowSortKeys::SortByHeadThenTail(std::vector<std::uint64_t>& rows)
{
    const bool descending = m_kind == SK_NAME_DESC || m_kind == SK_PATH_DESC;
    const auto summary = [](const TextRow& row) { return (row.tag >> kSummaryShift) != 0; };
    const auto index = [](const TextRow& row) { return row.tag & kIndexMask; };
    const auto sameHead = [](const TextRow& a, const TextRow& b) {
        return a.head[0] == b.head[0] && a.head[1] == b.head[1];
    };
    const auto byHead = [&](const TextRow& a, const TextRow& b) {
        if (summary(a) != summary(b))
            return summary(b);
        if (!summary(a) && !sameHead(a, b)) {
            const bool less = a.head[0] != b.head[0] ? a.head[0] < b.head[0] : a.head[1] < b.head[1];
            return less != descending;
        }
        return index(a) < index(b);
    };
    // Rows of one head, by the rest of their texts.
    const auto byTails = [&](std::u16string_view tailA, std::u16string_view tailB, const TextRow& a,
                             const TextRow& b) {
        const int order = tailA.compare(tailB);
        if (order != 0)
            return (order < 0) != descending;
        return index(a) < index(b);
    };
    const auto byTail = [&](const TextRow& a, const TextRow& b) { return byTails(Tail(a), Tail(b), a, b); };
    const auto byText = [&](const TextRow& a, const TextRow& b) {
        return summary(a) || summary(b) || !sameHead(a, b) ? byHead(a, b) : byTail(a, b);
    };
    // What the merge compares: a row, and its tail once looked up. The
    // parts' next rows meet again and again, mostly of one head.
    struct MergeKey {
        const TextRow* row = nullptr;
        mutable std::optional<std::u16string_view> tail;
    };
    const auto tailOf = [this](const MergeKey& key) {
        if (!key.tail)
            key.tail = Tail(*key.row);
        return *key.tail;
    };
    const auto keyByText = [&](const MergeKey& a, const MergeKey& b) {
        if (summary(*a.row) || summary(*b.row) || !sameHead(*a.row, *b.row))
            return byHead(*a.row, *b.row);
        return byTails(tailOf(a), tailOf(b), *a.row, *b.row);
    };
    const auto sortPart = [&](TextRow* first, TextRow* last) {
        std::sort(first, last, byHead);
        while (first != last) {
            TextRow* end = first + 1;
            while (end != last && !summary(*end) && sameHead(*end, *first))
                ++end;
            if (end - first > 1 && !summary(*first))
                std::sort(first, end, byTail);
            first = end;
        }
    };
    ParallelSort(
        m_textRows.Data(), m_count, byText, sortPart, [](const TextRow& row) { return MergeKey{&row, {}}; },
        keyByText, [&rows, &index](std::size_t at, const TextRow& row) { rows[at] = index(row); });
}

}  // namespace qor
