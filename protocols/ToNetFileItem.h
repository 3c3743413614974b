#pragma once

#include <wx/string.h>

#include "protocols/ListLineRecord.h"
#include "Net/NetFileItem.h"

namespace qor {

// Fills `item` from a parsed listing line of the account `accountId`: the
// modification time (local; a UTC record is converted) only when the record
// holds a valid date, its "%x" text, the name, size, permissions and kind.
void ToNetFileItem(NetFileItem& item, const ListLineRecord& record, const wxString& accountId);
// The kind of entry a listing row gives: a link, a folder or a file (a
// link to a folder is a link).
int32_t ListedKind(const ListLineRecord& record);
// The text a listed entry of `kind` shows: "Link", "Folder" or "File", translated.
wxString ListedKindText(int32_t kind);

}  // namespace qor
