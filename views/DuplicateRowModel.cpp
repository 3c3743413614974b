/*
 * Keeps each file's text in a backing file and a small record per row in memory, with m_rows
 * giving the visible order as indexes into m_records. AddResult appends lines and records; readers
 * go from row to record to line, through a small cache (GetRowEntry) or afresh (ReadEntry) for
 * sorting, purging and export. Sorting and purging change m_rows but leave m_records in place, so
 * record and line indexes hold until Clear. Group numbers and counts live in m_groups under the
 * key stored in the line, so a changed count shows without rewriting any line.
 */
#include "views/DuplicateRowModel.h"

#include <algorithm>
#include <climits>

#include "platform/TextFileWriter.h"
#include "views/DuplicateRowLine.h"

namespace {

// Enough for every row of a page with room to scroll: a repaint reads each
// row's line once however many cells it asks for.
constexpr std::size_t kCacheSlots = 256;

// The row line's tokens that a column's value comes from (all for -1).
unsigned TokensOf(int column)
{
    switch (column) {
    case ColName: return 1u << 0;
    // A remote row shows the folder of its remote path, which ReadEntry can put in place only if
    // token 6 is decoded as well.
    case ColFolder: return 1u << 1 | 1u << 6;
    case ColGroup:
    case ColDups: return 1u << 8;
    case ColSize: return 1u << 2;
    case ColCreated: return 1u << 3;
    case ColModified: return 1u << 4;
    case ColAttributes: return 1u << 5;
    default: return kAllRowTokens;
    }
}

bool IsTextColumn(int column)
{
    return column == ColName || column == ColFolder || column == ColAttributes;
}

// A value of comma-separated text: always in double quotation marks, with
// the marks inside doubled.
wxString Quoted(const wxString& value)
{
    wxString text = value;
    text.Replace("\"", "\"\"");
    return '"' + text + '"';
}

}  // namespace

wxString FormatDuplicateSize(std::uint64_t size)
{
    if (size < 1024)
        return wxString::Format("%llu B", static_cast<unsigned long long>(size));
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(size) / 1024;
    std::size_t unit = 0;
    // 1536 bytes give "1.5 KB". TB is the last unit, so beyond it the number just grows, as in
    // "2048.0 TB".
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    return wxString::Format("%.1f %s", value, units[unit]);
}

DuplicateRowModel::DuplicateRowModel() : m_cache(kCacheSlots)
{
    // The first sort by Group is descending; the other columns start ascending.
    m_descendingNext[ColGroup] = true;
}

// Opening empties the file, so the line indexes of rows already held would no longer lead to their
// text: open it before adding rows or after Clear.
bool DuplicateRowModel::OpenRowStore(const wxString& path)
{
    DropCache();
    return m_store.Open(path);
}

void DuplicateRowModel::Clear()
{
    m_store.Reset();
    m_records.clear();
    m_rows.clear();
    m_groups.clear();
    m_groupKeys.clear();
    m_knownKeys.clear();
    m_descendingNext.fill(false);
    m_descendingNext[ColGroup] = true;
    m_sortColumn = ColGroup;
    m_checkedCount = 0;
    m_removedCount = 0;
    DropCache();
}

void DuplicateRowModel::DropCache()
{
    for (CacheSlot& slot : m_cache)
        slot.Record = UINT64_MAX;
}

void DuplicateRowModel::AddRow(const DuplicateFileEntry& entry, const wxString& groupKey)
{
    DuplicateRowRecord record;
    record.LineIndex = m_store.GetLineCount();
    m_store.AppendRowLine(BuildRowLine(entry, groupKey));
    record.Flags = RowBandPending;
    // The line has no token for these two properties, so the record's flags are where they are
    // kept.
    if (entry.Remote)
        record.Flags |= RowRemote;
    if (entry.InArchive)
        record.Flags |= RowInArchive;
    // This is the index of the record pushed next, so the order of the two calls matters. New rows
    // go to the end whatever the current sort.
    m_rows.push_back(m_records.size());
    m_records.push_back(std::move(record));
}

void DuplicateRowModel::AddResult(const wxString& groupKey, const DuplicateFilePair& pair)
{
    // The pair's first file is taken to be in the list already, so pairs A-B and A-C under one key
    // give three rows, not four.
    if (m_knownKeys.contains(groupKey)) {
        AddRow(pair.Second, groupKey);
        ++m_groups[groupKey].Members;
        return;
    }
    m_knownKeys.insert(groupKey);
    m_groupKeys.push_back(groupKey);
    DuplicateGroupInfo& group = m_groups[groupKey];
    group.Members = 2;
    // operator[] has already added the group, so the size includes it and the first group gets
    // number 1.
    group.Number = static_cast<std::int32_t>(m_groups.size());

    // The file in the smaller folder first; in one folder, the smaller name.
    auto folderOf = [](const DuplicateFileEntry& entry) {
        return FolderOfPath(entry.Remote ? entry.RemoteDisplayPath : entry.FullPath);
    };
    const wxString firstFolder = folderOf(pair.First);
    const wxString secondFolder = folderOf(pair.Second);
    bool firstLeads = firstFolder < secondFolder;
    if (firstFolder == secondFolder)
        firstLeads = pair.First.FullPath.Mid(firstFolder.length()) <= pair.Second.FullPath.Mid(secondFolder.length());
    AddRow(firstLeads ? pair.First : pair.Second, groupKey);
    AddRow(firstLeads ? pair.Second : pair.First, groupKey);
}

const DuplicateGroupInfo* DuplicateRowModel::FindGroup(const wxString& groupKey) const
{
    // operator[] would add an empty group and raise the group count. The pointer returned stays
    // good until the group is purged or the list cleared.
    const auto found = m_groups.find(groupKey);
    return found == m_groups.end() ? nullptr : &found->second;
}

wxString DuplicateRowModel::GetGroupNumberText(const wxString& groupKey) const
{
    const DuplicateGroupInfo* group = FindGroup(groupKey);
    return wxString::Format("%i", group == nullptr ? 0 : group->Number);
}

wxString DuplicateRowModel::GetGroupSizeText(const wxString& groupKey) const
{
    const DuplicateGroupInfo* group = FindGroup(groupKey);
    return wxString::Format("%i", group == nullptr ? 0 : group->Members);
}

// The pointer leads into m_records and must not be kept across AddResult, which can move the
// records.
DuplicateRowRecord* DuplicateRowModel::GetRecord(std::uint64_t row)
{
    if (row >= m_rows.size() || m_rows[row] >= m_records.size())
        return nullptr;
    return &m_records[m_rows[row]];
}

DuplicateFileEntry DuplicateRowModel::ReadEntry(const DuplicateRowRecord& record, int column)
{
    DuplicateFileEntry entry = ParseRowLine(m_store.ReadRowLine(record.LineIndex), TokensOf(column));
    // A rename is not written to the line, so the display name is laid over the stored one on each
    // read.
    if (record.Flags & RowRenamed)
        entry.Name = record.DisplayName;
    if ((record.Flags & RowRemote) && !entry.RemoteDisplayPath.empty())
        entry.FullPath = FolderOfPath(entry.RemoteDisplayPath);
    return entry;
}

const DuplicateFileEntry& DuplicateRowModel::GetRowEntry(std::uint64_t row)
{
    const DuplicateRowRecord* record = GetRecord(row);
    if (record == nullptr)
        return m_empty;
    const std::uint64_t index = m_rows[row];
    // With 256 slots, records 3 and 259 share slot 3 and push each other out. The returned
    // reference is therefore good only until another row is read; callers that go on to other rows
    // copy what they need.
    CacheSlot& slot = m_cache[index % m_cache.size()];
    if (slot.Record != index) {
        slot.Entry = ReadEntry(*record);
        slot.Record = index;
    }
    return slot.Entry;
}

wxString DuplicateRowModel::TextOf(const DuplicateFileEntry& entry, int column) const
{
    switch (column) {
    case ColName: return entry.Name;
    case ColFolder: return entry.FullPath;
    case ColGroup: return GetGroupNumberText(entry.GroupKey);
    case ColDups: return GetGroupSizeText(entry.GroupKey);
    case ColSize: return FormatDuplicateSize(entry.Size);
    case ColCreated: return entry.Created.IsValid() ? entry.Created.Format("%c") : wxString();
    case ColModified: return entry.Modified.IsValid() ? entry.Modified.Format("%c") : wxString();
    case ColAttributes: return entry.AttributesText;
    default: return wxString();
    }
}

wxString DuplicateRowModel::GetCellText(std::uint64_t row, int column)
{
    // Without this test the empty entry would still give text in the count and size columns.
    if (GetRecord(row) == nullptr)
        return wxString();
    return TextOf(GetRowEntry(row), column);
}

void DuplicateRowModel::AssignRowBand(std::uint64_t row, bool searchRunning)
{
    DuplicateRowRecord* record = GetRecord(row);
    if (record == nullptr)
        return;
    if (record->Flags & (RowRemoved | RowRenamed)) {
        record->Flags &= ~RowBandPending;
        return;
    }
    const DuplicateGroupInfo* group = FindGroup(GetRowEntry(row).GroupKey);
    const int number = group == nullptr ? 0 : group->Number;
    // Group 2 gets Band0 and group 3 Band1: the band follows the group's number, not the
    // neighbouring rows as in SortByColumn.
    record->Colour = number % 2 == 0 ? DuplicateRowColour::Band0 : DuplicateRowColour::Band1;
    if (!searchRunning)
        record->Flags &= ~RowBandPending;
}

void DuplicateRowModel::CheckRow(std::uint64_t row)
{
    DuplicateRowRecord* record = GetRecord(row);
    // Counting only when the flag really changes keeps m_checkedCount equal to the number of
    // checked rows, however often a command is repeated.
    if (record == nullptr || (record->Flags & (RowRemoved | RowChecked)))
        return;
    record->Flags |= RowChecked;
    ++m_checkedCount;
}

void DuplicateRowModel::UncheckRow(std::uint64_t row)
{
    DuplicateRowRecord* record = GetRecord(row);
    if (record == nullptr || (record->Flags & RowRemoved) || !(record->Flags & RowChecked))
        return;
    record->Flags &= ~RowChecked;
    --m_checkedCount;
}

void DuplicateRowModel::MarkRowRemoved(std::uint64_t row)
{
    DuplicateRowRecord* record = GetRecord(row);
    if (record == nullptr || (record->Flags & RowRemoved))
        return;
    // Must come before the flag is set, because UncheckRow ignores removed rows and the count
    // would keep this one. PurgeRemovedRows relies on this: it drops rows without touching the
    // checked count.
    UncheckRow(row);
    record->Flags |= RowRemoved;
    record->Colour = DuplicateRowColour::Removed;
    ++m_removedCount;
    DropCache();
}

void DuplicateRowModel::RenameRow(std::uint64_t row, const wxString& displayName)
{
    DuplicateRowRecord* record = GetRecord(row);
    if (record == nullptr)
        return;
    record->Flags |= RowRenamed;
    record->DisplayName = displayName;
    record->Colour = DuplicateRowColour::Renamed;
    // The cached entry may still hold the former name.
    DropCache();
}

void DuplicateRowModel::AddDeletions(const wxString& groupKey, std::int32_t count)
{
    const auto found = m_groups.find(groupKey);
    if (found != m_groups.end())
        found->second.Deletions += count;
}

bool DuplicateRowModel::PurgeRemovedRows()
{
    if (m_removedCount == 0)
        return false;
    std::vector<std::uint64_t> kept;
    kept.reserve(m_rows.size() - std::min<std::uint64_t>(m_rows.size(), m_removedCount));
    for (const std::uint64_t index : m_rows) {
        const DuplicateRowRecord& record = m_records[index];
        if (!(record.Flags & RowRemoved)) {
            kept.push_back(index);
            continue;
        }
        const auto group = m_groups.find(ReadEntry(record, ColGroup).GroupKey);
        if (group == m_groups.end())
            continue;
        // Members has included the removed row until now. A group of three with two rows removed
        // drops to 1 and stays; a group of two with both removed reaches 0 and is erased.
        --group->second.Members;
        if (group->second.Deletions > 0)
            --group->second.Deletions;
        if (group->second.Members < 1)
            m_groups.erase(group);
    }
    m_removedCount = 0;
    m_rows = std::move(kept);
    DropCache();
    return true;
}

bool DuplicateRowModel::HaveSameSortValue(std::uint64_t first, std::uint64_t second, int column)
{
    const DuplicateRowRecord* a = GetRecord(first);
    const DuplicateRowRecord* b = GetRecord(second);
    if (a == nullptr || b == nullptr)
        return false;
    const SortValue x = ValueOf(ReadEntry(*a, column), column);
    const SortValue y = ValueOf(ReadEntry(*b, column), column);
    // Text columns fill Text and the others Number; the unused half keeps its default on both
    // sides, so one test serves every column.
    return x.Text == y.Text && x.Number == y.Number;
}

DuplicateRowModel::SortValue DuplicateRowModel::ValueOf(const DuplicateFileEntry& entry, int column) const
{
    SortValue value;
    switch (column) {
    case ColName:
    case ColFolder:
    case ColAttributes: value.Text = TextOf(entry, column); break;
    case ColGroup:
    case ColDups: {
        const DuplicateGroupInfo* group = FindGroup(entry.GroupKey);
        value.Number = group == nullptr ? 0 : (column == ColGroup ? group->Number : group->Members);
        break;
    }
    case ColSize: value.Number = static_cast<std::int64_t>(entry.Size); break;
    default: {
        // Unknown dates sort before every known one.
        const wxDateTime& date = column == ColCreated ? entry.Created : entry.Modified;
        value.Number = date.IsValid() ? date.GetValue().GetValue() : LLONG_MIN;
        break;
    }
    }
    return value;
}

bool DuplicateRowModel::SortByColumn(int column)
{
    if (column < 0 || column >= kDuplicateColumnCount)
        return true;
    m_sortColumn = column;
    struct Key {
        SortValue Value;
        std::uint64_t Record;
    };
    std::vector<Key> keys;
    keys.reserve(m_rows.size());
    // Values are decoded once per row here, so the comparisons of the sort need no reads from the
    // backing file.
    for (const std::uint64_t record : m_rows)
        keys.push_back({ValueOf(ReadEntry(m_records[record], column), column), record});

    const bool ascending = !m_descendingNext[column];
    const bool text = IsTextColumn(column);
    // Descending order swaps the operands instead of negating the result: equal values must
    // compare as not less in both directions, as std::stable_sort requires, and so keep their
    // former order. Text goes by character code, so "Zeta" comes before "apple" when ascending.
    std::stable_sort(keys.begin(), keys.end(), [ascending, text](const Key& a, const Key& b) {
        if (text)
            return ascending ? a.Value.Text.compare(b.Value.Text) < 0 : b.Value.Text.compare(a.Value.Text) < 0;
        return ascending ? a.Value.Number < b.Value.Number : b.Value.Number < a.Value.Number;
    });
    m_descendingNext[column] = !m_descendingNext[column];

    bool band = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Values 5, 5, 7 get Band1, Band1, Band0. Removed and renamed rows keep their own colour
        // but still take part in the alternation.
        if (i > 0 && (keys[i].Value.Text != keys[i - 1].Value.Text || keys[i].Value.Number != keys[i - 1].Value.Number))
            band = !band;
        DuplicateRowRecord& record = m_records[keys[i].Record];
        if (!(record.Flags & (RowRemoved | RowRenamed)))
            record.Colour = band ? DuplicateRowColour::Band1 : DuplicateRowColour::Band0;
        record.Flags &= ~RowBandPending;
        m_rows[i] = keys[i].Record;
    }
    DropCache();
    return ascending;
}

wxString DuplicateRowModel::GetAllText(const DuplicateColumnView& columns)
{
    wxString text;
    if (std::none_of(columns.Shown.begin(), columns.Shown.end(), [](bool shown) { return shown; }))
        return text;
    auto appendLine = [&](auto valueOf) {
        wxString line;
        for (int column = 0; column < kDuplicateColumnCount; ++column)
            if (columns.Shown[column])
                line << Quoted(valueOf(column)) << ',';
        // Takes off the last comma; the early return above ensures a shown column, so the line is
        // not empty here.
        line.RemoveLast();
        text << line << "\r\n";
    };
    appendLine([&](int column) { return columns.Titles[column]; });
    for (std::uint64_t row = 0; row < m_rows.size(); ++row) {
        const DuplicateFileEntry entry = ReadEntry(m_records[m_rows[row]]);
        appendLine([&](int column) { return TextOf(entry, column); });
    }
    return text;
}

bool DuplicateRowModel::WriteResults(platform::TextFileWriter& file, const DuplicateColumnView& columns)
{
    if (std::none_of(columns.Shown.begin(), columns.Shown.end(), [](bool shown) { return shown; }))
        return false;
    wxString header;
    // Attributes, the last column, is handled after the loop so that no comma follows its title;
    // the value lines below do end with one.
    for (int column = 0; column < ColAttributes; ++column)
        if (columns.Shown[column])
            header << columns.Titles[column] << ',';
    if (columns.Shown[ColAttributes])
        header << columns.Titles[ColAttributes];
    header << "\r\n=============\r\n";

    // SetSortColumn accepts any number, so one outside the columns falls back to Group.
    const int sortColumn = m_sortColumn >= 0 && m_sortColumn < kDuplicateColumnCount ? m_sortColumn : ColGroup;
    SortValue previous;
    for (std::uint64_t row = 0; row < m_rows.size(); ++row) {
        const DuplicateFileEntry entry = ReadEntry(m_records[m_rows[row]]);
        const SortValue value = ValueOf(entry, sortColumn);
        // The header is written together with the first row, so a list without rows writes nothing
        // and still returns true.
        wxString line = row == 0 ? header : wxString();
        // Sort values 5, 5, 7 get one divider, before the 7.
        if (row > 0 && (value.Text != previous.Text || value.Number != previous.Number))
            line << "------------\r\n";
        for (int column = 0; column < kDuplicateColumnCount; ++column)
            if (columns.Shown[column])
                line << Quoted(TextOf(entry, column)) << ',';
        line << "\r\n";
        file.Write(line);
        previous = value;
    }
    return true;
}
