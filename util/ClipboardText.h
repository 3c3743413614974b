#pragma once

// Puts a text on the system clipboard; false when the clipboard cannot be
// opened or refuses it.

#include <wx/string.h>

bool CopyTextToClipboard(const wxString& text);
