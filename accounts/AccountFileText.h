#pragma once

// The bytes of the shared account files as text: UTF-16LE with its
// byte-order mark and a version line, or the older files' ANSI code page
// (windows-1252).

#include <string>

#include <wx/string.h>

// Decodes by the byte-order mark (UTF-16LE, UTF-8), by zero high bytes
// (UTF-16LE without a mark), else as ANSI; the text ends at its first zero
// unit. False when ANSI text gives nothing.
bool DecodeAccountFileText(const std::string& bytes, wxString& text);

// FF FE, "Ver=8" and CR LF, then the text, all UTF-16LE.
std::string EncodeUtf16AccountFile(const wxString& text);
// The text in the ANSI code page; false when a non-empty text gives nothing.
bool EncodeAnsiText(const wxString& text, std::string& bytes);
wxString DecodeAnsiText(const std::string& bytes);

// The section that lists the account ids of both shared files.
extern const char kAccountListSection[];

// Keys whose values both shared files hold hex-encoded once more:
// "Initial Directory2" and the path-history items.
bool IsHexLayerKey(const wxString& key);

// The text with every CR and LF written as a blank: the files have no
// quoting, so a line break in a name or value would start a line of its own.
wxString AccountFileLine(const wxString& text);
