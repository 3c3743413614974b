#pragma once

// One row of the duplicates list as a line of its backing file: nine tokens,
// each followed by "|": name, folder (with its trailing separator), size in
// decimal, creation and modification times, attribute text, remote path,
// account id and group key. Texts that may hold "|" are hex-coded UTF-8; the
// times are milliseconds since 1970 in decimal, empty when unknown, so that
// they read back exactly whatever the locale.

#include <wx/datetime.h>
#include <wx/string.h>

#include "FindWhat/DuplicateFileEntry.h"

wxString BuildRowLine(const DuplicateFileEntry& entry, const wxString& groupKey);

// A new entry from the line's tokens: Name, FullPath (the folder), Size,
// Created, Modified, AttributesText, RemoteDisplayPath, AccountId and
// GroupKey. Missing tokens leave their fields empty, zero or invalid; tokens
// after the ninth are ignored. `tokens` (bit n for token n) limits the
// decoding to the fields a caller needs, as a sort needs one.
constexpr unsigned kAllRowTokens = 0x1FF;
DuplicateFileEntry ParseRowLine(const wxString& line, unsigned tokens = kAllRowTokens);

// The folder of a path, up to and including its last "/"; empty without one.
wxString FolderOfPath(const wxString& path);
