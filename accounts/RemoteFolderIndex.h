#pragma once

#include <wx/string.h>

#include "Net/NetFileItem.h"

// One line of a remote folder index: 22 fields separated by "|", every free
// text as its hexadecimal UTF-8 form so no field holds "|"; no line end. An
// entry whose modification time is unknown has an empty time field.
void SerializeRemoteFileItem(const qor::NetFileItem& entry, wxString& line);
