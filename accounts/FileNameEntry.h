#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "Net/NetFileItem.h"
#include "accounts/AccountEnums.h"

// The entry shown in the list row whose text is exactly `name`, or null.
using RemoteRowLookup = std::function<const qor::NetFileItem*(const wxString& name)>;

// Turns the text typed into the remote file dialog's name field (one name, or
// several names each in double quotes) into entries with folder, name and
// kind, appended to `output`. Names are taken relative to `currentFolder`; a
// name that a listed row shows takes that row's kind, every other is a file.
// Blanks after the last closing quote name nothing.
void ParseFileNameEntry(ServerType serverType, const wxString& accountId, const wxString& currentFolder,
                        const wxString& text, const RemoteRowLookup& findRow,
                        std::vector<qor::NetFileItem>& output);
