#pragma once

#include <wx/string.h>

// What the find-in-files log tells of a file: its size in bytes (the full
// 64-bit number) and its attribute letters.
struct FileLogFacts {
    explicit FileLogFacts(const wxString& path);

    wxString size;
    wxString attributes;
};
