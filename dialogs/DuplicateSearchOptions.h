#pragma once

// The find-duplicates panel's options without the window: what its controls
// hold, how sizes convert between the settings' byte counts and the fields'
// texts, the checks a start goes through in order, and the criteria handed
// to the duplicate finder.

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "search/DuplicateCriteria.h"

class ovConfig;

struct DuplicateSearchOptions {
    wxArrayString Paths;
    bool Content = false;
    bool Name = true;
    bool IgnoreCase = false;
    bool IgnoreExtension = false;
    bool Dates = false;
    bool CreationDate = true;
    bool ModifiedDate = true;
    bool Size = false;
    bool MinSize = false;
    wxString MinText;  // the field's text
    wxString MinUnit;  // "B", "KB" or "MB" as shown
    bool MaxSize = false;
    wxString MaxText;
    wxString MaxUnit;
    bool IgnoreZeroByte = true;
    bool IgnoreSystemFiles = true;
    bool IgnoreHiddenFiles = true;
    bool IgnoreRecycleBin = true;
    bool IgnoreWindowFiles = true;
    bool SearchSubdirectories = true;
    bool IgnoreHiddenDirectories = true;
    wxString IncludeFilters;
    wxString ExcludeFilters;
    wxString ExcludeFolders;
};

// Why a start is refused, in the order the checks run.
enum class DuplicateStartRefusal { None, NoPaths, NoCriteria, MaxSizeText, MinSizeText, SizeOrder };

// The bytes of a size field: the text as a decimal number times its unit
// (KB 1024, MB 1024 x 1024, GB 1024 x 1024 x 1000, else 1), cut to a whole
// number within 0 to 2^64-1.
std::uint64_t SizeTextToBytes(const wxString& text, const wxString& unit);
// A stored byte count as the field shows it in its unit: two decimals for
// KB, MB and GB, none for bytes; a text that is no number counts as 0.
wxString BytesToSizeText(const wxString& bytes, const wxString& unit);
// Whether a size field may hold `text`: digits, and one "." unless the
// unit is bytes; empty passes.
bool IsSizeTextAllowed(const wxString& text, const wxString& unit);

// The limit's bytes when it is on, else 0.
std::uint64_t MinSizeBytes(const DuplicateSearchOptions& options);
std::uint64_t MaxSizeBytes(const DuplicateSearchOptions& options);

// The first check a start fails: paths, then criteria ("Dates" alone is
// none), then the size texts (maximum first) and their order.
DuplicateStartRefusal CheckDuplicateStart(const DuplicateSearchOptions& options);
// The message of a refusal, translated.
wxString RefusalMessage(DuplicateStartRefusal refusal);

// Every flag as its check box stands, also a disabled one.
DuplicateCriteria BuildDuplicateCriteria(const DuplicateSearchOptions& options);

// The options in the settings object, and back. The size fields hold their
// byte counts converted to their units.
DuplicateSearchOptions LoadDuplicateSearchOptions(const ovConfig& config);
void SaveDuplicateSearchOptions(const DuplicateSearchOptions& options, ovConfig& config);
