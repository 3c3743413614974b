#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "platform/StagedFile.h"

namespace qor {

// Writes an exported results file as UTF-8 text. The text goes to a temporary
// file beside the target, which replaces the target only when every write
// succeeded and reached the disk: a failed export never destroys an older file.
class ResultTextWriter {
public:
    bool Open(const wxString& path);
    // Buffers the text; a failed write is remembered and later writes are
    // skipped.
    void Write(const wxString& text);
    // Moves the file into place; false when any step failed.
    bool Commit();

private:
    void FlushBuffer();

    std::unique_ptr<platform::StagedFile> m_file;
    std::string m_buffer;  // UTF-8 not yet written
    bool m_ok = false;
};

}  // namespace qor
