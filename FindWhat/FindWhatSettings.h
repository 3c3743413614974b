#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/ovFWFilters.h"

class ovConfig;

// The settings that one find-in-files search uses, copied from the settings
// object in one go when the search starts. The setup panel may change the
// settings on the main thread while the search runs; the search keeps the
// values it started with.
struct FindWhatSettings {
    wxString findText;              // "FindWhat"
    int criteria = 1;               // "FW Search Criteria": 0 content search, else entry list
    bool matchCase = false;         // "FWMatchCase"
    bool wholeWords = false;        // "FWWholeWords"
    int regexType = 0;              // "FWRegexType": 0 Perl, 1 Unix, 2 editor syntax
    bool listNonMatchingFiles = false;  // "FWMatchNoMatchFiles" (content search only)
    bool nonMatchingLines = false;      // "FWDisplayNoMatchLines" (content search only)
    bool useFixedEncoding = false;      // "FWUseEncoding" (content search only)
    std::int32_t fixedEncoding = -1;    // "FWFileEncoding" (content search only)
    bool useRegex = false;          // "FWUseRegex"
    wxString fileMaskText;          // "FW File Type"
    bool searchSubfolders = true;   // "Search Subdirectories"
    bool skipHidden = true;         // "Ignore Hidden Directories"
    wxString ignoredFolderText;     // "FW Ignore Directories" as entered
    wxArrayString ignoredFolders;   // the same, split at ";"
    wxArrayString ignoredFiles;     // "FW Ignore Files", split at ";"
    int useFileIndex = 0;           // "FWUseFileIndex"
    bool allowRewind = true;        // "AllowRewind"
    unsigned char caretChar = '^';  // "Caret Char": escape character of the editor syntax
    int maxColumns = 4096;          // "Max Columns"
    int sendResults = 0;            // "FWSendResults": 0 the first result store, else the second
    std::int32_t defaultOpenFileEncoding = 4;  // "Default Open File Encoding"
    bool logEnabled = false;        // "EnableFindWhatLog"
    int logType = 0;                // "FindWhatLogType"
    ovFWFilters::Settings filters;  // the file-filters dialog's settings

    // Copies the settings under the settings object's lock.
    static FindWhatSettings Take(const ovConfig& config);
};

// Cuts `text` at every ";", keeps the non-empty pieces and trims spaces from
// both ends of each (a piece of spaces only stays, as an empty entry).
void SplitSemicolonList(const wxString& text, wxArrayString& list);
