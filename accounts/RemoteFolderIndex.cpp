/*
 * Writes one remote file entry as a line of "|" fields, whose order alone tells a reader what each
 * one is.
 */
#include "accounts/RemoteFolderIndex.h"

#include "accounts/AccountEnums.h"
#include "util/identifiers.h"

namespace {

const char* FlagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

void SerializeRemoteFileItem(const qor::NetFileItem& entry, wxString& line)
{
    // An invalid date must not be formatted. The text is local time and carries no zone.
    const wxString modified =
        entry.Modified.IsValid() ? entry.Modified.Format("%Y-%m-%dT%H:%M:%S", wxDateTime::Local) : wxString();
    wxString kind;
    FileItemTypeToText(static_cast<FileItemType>(entry.Kind), kind);
    // The assignment discards whatever the line held before.
    line = entry.AccountId;
    for (const wxString* text : {&entry.FullPath, &entry.Name, &entry.ModifiedText, &entry.KindText, &entry.LocalPath,
                                 &entry.Text6, &entry.Folder, &entry.Text9, &entry.Text10})
        line << '|' << StringToHex(*text);
    // The id and nine texts fill fields 1 to 10; size, permissions, time and kind are 11 to 14,
    // the flags 15 to 21, the checksum 22.
    line << '|' << wxString::Format("%lld|%d|", static_cast<long long>(entry.Size), entry.Permissions)
         << StringToHex(modified) << '|' << kind;
    for (const bool flag : {entry.Flag1, entry.Flag2, entry.Flag3, entry.Flag4,
                            entry.IsFolderRequest, entry.Flag6, entry.Flag7})
        line << '|' << FlagText(flag);
    line << '|' << StringToHex(entry.Checksum);
}
