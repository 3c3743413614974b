#include "protocols/ToNetFileItem.h"

#include <ctime>

#include <wx/intl.h>

namespace qor {

namespace {

// Years the date type holds without trouble; listings never need others.
constexpr int32_t kLastYear = 9999;

bool IsValidDate(const ListLineRecord& record, int32_t month)
{
    if (month > 12 || record.year < 0 || record.year > kLastYear)
        return false;
    const int32_t days = wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), record.year);
    return record.day >= 1 && record.day <= days && record.hour >= 0 && record.hour < 24 && record.minute >= 0 &&
           record.minute < 60 && record.second >= 0 && record.second < 62;
}

wxDateTime MakeTime(const ListLineRecord& record, int32_t month)
{
    if (!record.isUtc)
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(record.day), static_cast<wxDateTime::Month>(month - 1),
                          record.year, static_cast<wxDateTime::wxDateTime_t>(record.hour),
                          static_cast<wxDateTime::wxDateTime_t>(record.minute),
                          static_cast<wxDateTime::wxDateTime_t>(record.second));
    std::tm utc{};
    utc.tm_year = record.year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = record.day;
    utc.tm_hour = record.hour;
    utc.tm_min = record.minute;
    utc.tm_sec = record.second;
    return wxDateTime(static_cast<time_t>(timegm(&utc)));
}

}  // namespace

void ToNetFileItem(NetFileItem& item, const ListLineRecord& record, const wxString& accountId)
{
    item = NetFileItem();
    item.AccountId = accountId;
    const int32_t month = record.month < 1 ? 1 : record.month;
    if (IsValidDate(record, month)) {
        item.Modified = MakeTime(record, month);
        if (item.Modified.IsValid())
            item.ModifiedText = item.Modified.Format("%x");
    }
    item.Name = wxString::FromUTF8(record.name.data(), record.name.size());
    if (item.Name.empty() && !record.name.empty())
        item.Name = wxString::From8BitData(record.name.data(), record.name.size());
    item.OtherName = wxString::FromUTF8(record.otherName.data(), record.otherName.size());
    item.Size = record.size;
    item.Permissions = record.permissions;
    item.Kind = ListedKind(record);
    item.KindText = ListedKindText(item.Kind);
}

int32_t ListedKind(const ListLineRecord& record)
{
    if (record.isLink)
        return FileItemTypeLink;
    return record.isDirectory ? FileItemTypeDirectory : FileItemTypeFile;
}

wxString ListedKindText(int32_t kind)
{
    switch (kind) {
    case FileItemTypeLink: return _("Link");
    case FileItemTypeDirectory: return _("Folder");
    default: return _("File");
    }
}

}  // namespace qor
