#pragma once

#include <string>

#include <wx/string.h>

// Writes the text file of an extraction: the byte-order mark FF FE, then
// `text` as UTF-16LE without a terminator, into `path`, created or emptied.
// True only when the file opened, every byte was written and it closed.
bool WriteUtf16OutputFile(const wxString& path, const std::u16string& text);
