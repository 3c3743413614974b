#pragma once

#include <wx/string.h>
#include <wx/textfile.h>

// The optional log of one extraction: a text file named by the caller that
// must already exist. Lines are appended, and the file is written back (in
// UTF-8) after each. Without a path, or when the file is missing or does not
// open, nothing is logged.
class ExtractionLog {
public:
    explicit ExtractionLog(const wxString& path);

    void Add(const wxString& line);

private:
    wxTextFile m_file;
    bool m_open = false;
};
