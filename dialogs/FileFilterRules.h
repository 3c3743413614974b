#pragma once

// The date, size and attribute filters of a file search as the "File
// filters" dialog edits them, and the checks OK runs on them. Size units are
// stored untranslated ("B", "KB", "MB", "GB"), whatever language shows them.

#include <array>
#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

class ovConfig;

// The units of the size fields, in list order.
extern const std::array<const char*, 4> kSizeUnits;

// Parses "%Y-%m-%d"; true only when the whole text was read.
bool ParseIsoDate(const wxString& text, wxDateTime& date);
wxString FormatIsoDate(const wxDateTime& date);
// The stored date, or today (midnight) when it is empty or unreadable.
wxDateTime StoredDateOrToday(const wxString& text);

// The index of a stored unit in kSizeUnits; a unit stored as a translated
// label is recognised too. 0 ("B") for anything else.
int SizeUnitIndex(const wxString& stored);
// The text read as a decimal number times the unit's factor (KB 1024, MB
// 1024 x 1024, GB 1024 x 1024 x 1000), bounded to 0 .. 2^64 - 1.
uint64_t SizeInBytes(const wxString& text, const wxString& unit);

struct FileFilterValues {
    bool dateFilter = false;
    int dateKind = -1;        // 0 created, 1 modified, 2 accessed, -1 none
    bool inTheLast = false;   // otherwise "Between:"
    int lastDays = 0;
    wxDateTime begin;
    wxDateTime end;
    bool sizeFilter = false;
    bool minSize = false;
    bool maxSize = false;
    wxString minText;
    wxString maxText;
    wxString minUnit = "B";
    wxString maxUnit = "B";
    bool attributeFilter = false;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
};

// The first check OK fails, in the order they run.
enum class FileFilterProblem {
    None,
    BeginAfterEnd,     // whatever "Date" is
    MaxSizeText,       // "Size" ticked, "Max:" ticked, no complete number
    MinSizeText,
    MaxBelowMin,       // both limits ticked, whatever "Size" is
};

FileFilterValues LoadFileFilters(const ovConfig& config);
FileFilterProblem CheckFileFilters(const FileFilterValues& values);
// Writes every key of the filters.
void StoreFileFilters(const FileFilterValues& values, ovConfig& config);
