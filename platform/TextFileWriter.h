#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "platform/StagedFile.h"

namespace platform {

// How writing a file ended: whole, or not, with the system's error number
// (0 when the system gave none).
struct WriteOutcome {
    bool written = false;
    int error = 0;
    // The file was written where it is, not replaced whole: after a failure
    // it may hold only part of the text.
    bool partial = false;
    // What failed was reading what was to be written, not writing the file.
    bool readFailed = false;
};

// Writes a text file that a person asked for, as UTF-8. The text goes to a
// temporary file beside the target, which replaces the target only when every
// write succeeded and, when durable, reached the disk: a failed write leaves
// no part of the text behind and never destroys an older file. The system's
// reason for a failure is kept, so that the person can be told it.
class TextFileWriter {
public:
    // False when the temporary file cannot be made.
    bool Open(const wxString& path);
    // Buffers the text; a failed write is remembered and later writes are
    // skipped.
    void Write(const wxString& text);
    void WriteBytes(std::string_view utf8);
    // Moves the file into place. A copy that nobody misses after a crash
    // need not wait for the disk (`durable` false).
    WriteOutcome Commit(bool durable = true);
    // What to answer when the file is given up unwritten: the system's
    // reason, when a step failed.
    WriteOutcome NotWritten() const { return WriteOutcome{false, Error()}; }

private:
    // The system's error number of the step that failed; 0 while none did.
    int Error() const;
    void FlushBuffer();

    std::unique_ptr<StagedFile> m_file;
    std::string m_buffer;  // UTF-8 not yet written
    bool m_ok = false;
};

// Writes `text` whole to `path` through a TextFileWriter.
WriteOutcome WriteTextFile(const wxString& path, const wxString& text, bool durable = true);

// What a person is told when a file they asked for was not written:
// `firstLine` (what the program says of it), the file, and the system's
// reason for `error` when there is one, a line each.
wxString WriteFailureText(const wxString& firstLine, const wxString& path, int error);
// The same with the reason in words, as another program gave it.
wxString WriteFailureText(const wxString& firstLine, const wxString& path, const wxString& reason);
// What a person is told of `outcome`, a failed write of `path`: as above,
// unless reading the text failed, which is told as that; of a file written
// where it is, that it may now hold only part of the text.
wxString WriteFailureText(const wxString& firstLine, const wxString& path, const WriteOutcome& outcome);

}  // namespace platform
