#include "search/RowSortKeys.h"

#include <algorithm>

#include <unicode/uchar.h>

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

}  // namespace

RowSortKeys::RowSortKeys(int kind, std::uint64_t count) : m_kind(kind), m_summary(count, 0)
{
    if (IsTextKind(kind)) {
        m_textEnds.reserve(count);
        if (kind <= SK_TYPE_NAME_DESC)
            m_itemKinds.assign(count, 0);
    } else {
        m_numbers.assign(count, 0);
    }
}

void RowSortKeys::Take(std::uint64_t index, const SearchResultItem& item)
{
    if (index >= m_summary.size())
        return;
    m_summary[index] = item.Summary != 0;
    if (IsTextKind(m_kind)) {
        // Keys come in primary order; an index that was skipped (an item that
        // could not be read) keeps an empty text.
        if (index < m_textEnds.size())
            return;
        m_textEnds.resize(index, m_texts.size());
        if (!m_itemKinds.empty())
            m_itemKinds[index] = item.Kind;
        const bool path = m_kind == SK_PATH_ASC || m_kind == SK_PATH_DESC;
        for (const char16_t unit : SearchResultItem::View(path ? item.FullPath : item.Name))
            m_texts += static_cast<char16_t>(u_tolower(unit));
        m_textEnds.push_back(m_texts.size());
        return;
    }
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

std::u16string_view RowSortKeys::Text(std::uint64_t index) const
{
    if (index >= m_textEnds.size())
        return {};
    const std::uint64_t start = index == 0 ? 0 : m_textEnds[index - 1];
    return std::u16string_view(m_texts).substr(start, m_textEnds[index] - start);
}

int RowSortKeys::CompareText(std::uint64_t a, std::uint64_t b) const
{
    return Text(a).compare(Text(b));
}

bool RowSortKeys::Before(std::uint64_t a, std::uint64_t b) const
{
    if (m_summary[a])
        return false;
    if (m_summary[b])
        return true;
    switch (m_kind) {
    case SK_TYPE_NAME_ASC:
    case SK_TYPE_NAME_DESC: {
        const std::int32_t ka = m_itemKinds[a];
        const std::int32_t kb = m_itemKinds[b];
        const bool localA = ka == IK_LOCAL_FILE || ka == IK_LOCAL_FOLDER;
        const bool localB = kb == IK_LOCAL_FILE || kb == IK_LOCAL_FOLDER;
        if (!localA || !localB)
            return false;
        if (ka == kb)
            return CompareText(a, b) < 0;
        const std::int32_t first = m_kind == SK_TYPE_NAME_ASC ? IK_LOCAL_FOLDER : IK_LOCAL_FILE;
        return ka == first;
    }
    case SK_NAME_ASC:
    case SK_PATH_ASC: return CompareText(a, b) < 0;
    case SK_NAME_DESC:
    case SK_PATH_DESC: return CompareText(b, a) < 0;
    default: break;
    }
    if (IsTimeKind(m_kind)) {
        const auto ta = static_cast<std::int64_t>(m_numbers[a]);
        const auto tb = static_cast<std::int64_t>(m_numbers[b]);
        if (ta < 0 || tb < 0)
            return false;
        return (m_kind % 2 == 0) ? ta < tb : tb < ta;
    }
    return (m_kind % 2 == 0) ? m_numbers[a] < m_numbers[b] : m_numbers[b] < m_numbers[a];
}

void StableMergeSort(std::vector<std::uint64_t>& rows, const RowSortKeys& keys)
{
    const std::size_t n = rows.size();
    std::vector<std::uint64_t> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right)
                buffer[out++] = keys.Before(rows[j], rows[i]) ? rows[j++] : rows[i++];
            while (i < middle)
                buffer[out++] = rows[i++];
            while (j < right)
                buffer[out++] = rows[j++];
        }
        rows.swap(buffer);
    }
}

}  // namespace qor
