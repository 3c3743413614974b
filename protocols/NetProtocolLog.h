#pragma once

#include <cstddef>

#include <wx/string.h>

namespace qor {

// The logged copy of protocol text with its secrets hidden, line by line: a
// line holding "PASS" (upper case, anywhere) becomes "PASS XXXXXXXX", and an
// "Authorization:" or "Proxy-Authorization:" header keeps only its name.
// Line ends stay as they were.
wxString MaskSecretsForLog(const wxString& text);

// The longest line the protocol log keeps; a longer one is cut and ends in "...".
constexpr size_t kMaxLogLineLength = 1024;

// `text` with each of its lines cut to kMaxLogLineLength characters.
wxString CapLogLines(const wxString& text);

// Protocol bytes as text: UTF-8, or ISO-8859-1 when they are not UTF-8.
wxString DecodeProtocolText(const char* data, size_t length);

}  // namespace qor
