#pragma once

// The translation of the find-files panel's options, as the settings object
// holds them, into the criteria of a file-name search.

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "search/SearchCriteria.h"

class ovConfig;

// What the criteria take from the panel's controls rather than the settings.
struct FindFilesPanelChoices {
    bool fileNames = false;    // "File name" ticked
    bool folderNames = false;  // "Folder name" ticked
    int methodChoice = 0;      // selection of the search-method choice
    bool methodFallback = false;
};

enum class CriteriaOutcome { Built, InvalidExpression };

// Builds the criteria from `config` and `choices`, dates relative to `now`.
// An invalid Perl expression leaves `out` untouched.
CriteriaOutcome BuildFindFilesCriteria(const ovConfig& config, const FindFilesPanelChoices& choices,
                                       const wxDateTime& now, SearchCriteria& out);

// Whether the search's own engine accepts `text` as a Perl expression: the
// file-name test for a name search, the content finder otherwise.
bool IsValidPerlExpression(const wxString& text, bool nameSearch);

bool HasWildcards(const wxString& text);
// Trims trailing white space from every entry.
void TrimMaskList(wxArrayString& list);
// A ";"-separated mask text as the search compares it: "*.txt" as "txt",
// and any "*" or "*.*" piece standing for every file.
wxArrayString SplitMaskList(const wxString& text);

// "In the last N days": from the start of the day N calendar days before
// `now` to the end of today, local time.
void LastDaysRange(const wxDateTime& now, int days, wxDateTime& from, wxDateTime& to);
