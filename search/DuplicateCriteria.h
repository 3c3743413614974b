#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

// The options of one duplicates search, as the find-duplicates panel sets them.
// Sizes are in bytes; the units are only what the panel shows with them.
struct DuplicateCriteria {
    wxArrayString Paths;
    bool IgnoreCase = false;
    bool IgnoreExtensions = false;
    bool UseMinSize = false;
    std::uint64_t MinSize = 0;
    wxString MinSizeUnit;
    bool UseMaxSize = false;
    std::uint64_t MaxSize = 0;
    wxString MaxSizeUnit;
    bool CompareCreated = false;
    bool CompareModified = false;
    bool IgnoreZeroByte = false;
    bool IgnoreSystem = false;
    bool IgnoreHidden = false;
    bool IgnoreRecycleBin = false;
    bool IgnoreWindowsFiles = false;
    bool SearchSubfolders = false;
    bool IgnoreHiddenFolders = false;
    bool CompareName = false;
    bool CompareSize = false;
    bool CompareDates = false;
    bool CompareContent = false;
    wxArrayString IncludeTypes;
    wxArrayString ExcludeTypes;
    wxArrayString ExcludeFolders;
};
