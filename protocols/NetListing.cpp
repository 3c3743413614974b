#include "protocols/NetListing.h"

#include <utility>

#include "protocols/FolderWalkRecord.h"
#include "protocols/ToNetFileItem.h"

namespace qor {

int64_t NetListing::RowBytes(const Row& row)
{
    return static_cast<int64_t>(sizeof(Row)) + HeapBytes(row.name) + HeapBytes(row.otherName);
}

void NetListing::Add(const NetFileItem& item)
{
    Row row;
    row.name = item.Name.utf8_string();
    row.name.shrink_to_fit();
    row.otherName = item.OtherName.utf8_string();
    row.size = item.Size;
    row.timed = item.Modified.IsValid();
    row.modified = row.timed ? item.Modified.GetValue().GetValue() : 0;
    row.permissions = item.Permissions;
    row.kind = item.Kind;
    m_bytes += RowBytes(row);
    m_rows.push_back(std::move(row));
}

void NetListing::Add(const ListLineRecord& record)
{
    NetFileItem item;
    ToNetFileItem(item, record, wxString());
    Add(item);
    m_rows.back().readsAsFolderItself = record.readsAsFolderItself;
}

void NetListing::RemoveLast()
{
    m_bytes -= RowBytes(m_rows.back());
    m_rows.pop_back();
}

void NetListing::Rename(size_t row, std::string name, std::string otherName)
{
    Row& renamed = m_rows[row];
    m_bytes -= RowBytes(renamed);
    renamed.name = std::move(name);
    renamed.otherName = std::move(otherName);
    m_bytes += RowBytes(renamed);
}

void NetListing::Drop(const std::vector<bool>& dropped)
{
    size_t kept = 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (dropped[row]) {
            m_bytes -= RowBytes(m_rows[row]);
            continue;
        }
        if (kept != row)
            m_rows[kept] = std::move(m_rows[row]);
        ++kept;
    }
    m_rows.resize(kept);
}

wxString NetListing::Name(size_t row) const
{
    const std::string& name = m_rows[row].name;
    return wxString::FromUTF8(name.data(), name.size());
}

NetFileItem NetListing::Item(size_t number, const wxString& accountId) const
{
    const Row& row = m_rows[number];
    NetFileItem item;
    item.AccountId = accountId;
    item.Name = Name(number);
    item.OtherName = wxString::FromUTF8(row.otherName.data(), row.otherName.size());
    item.Size = row.size;
    item.Permissions = row.permissions;
    item.Kind = row.kind;
    item.KindText = ListedKindText(row.kind);
    if (row.timed) {
        item.Modified = wxDateTime(wxLongLong(row.modified));
        item.ModifiedText = item.Modified.Format("%x");
    }
    return item;
}

std::vector<NetFileItem> NetListing::Items(const wxString& accountId) const
{
    std::vector<NetFileItem> items;
    items.reserve(m_rows.size());
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (!m_rows[row].readsAsFolderItself)
            items.push_back(Item(row, accountId));
    return items;
}

void NetListing::SetModified(size_t row, const wxDateTime& time)
{
    m_rows[row].timed = time.IsValid();
    m_rows[row].modified = m_rows[row].timed ? time.GetValue().GetValue() : 0;
}

void NetListing::Clear()
{
    m_rows = {};
    m_bytes = 0;
}

}  // namespace qor
