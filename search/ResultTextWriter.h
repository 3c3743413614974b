#pragma once

#include <wx/file.h>
#include <wx/string.h>

namespace qor {

// Writes an exported results file as UTF-8 text. The text goes to a temporary
// file beside the target, which replaces the target only when every write
// succeeded: a failed export never destroys an older file.
class ResultTextWriter {
public:
    bool Open(const wxString& path);
    // Remembers a failed write; later writes are skipped.
    void Write(const wxString& text);
    // Moves the file into place; false when any step failed.
    bool Commit();

private:
    wxTempFile m_file;
    bool m_ok = false;
};

}  // namespace qor
