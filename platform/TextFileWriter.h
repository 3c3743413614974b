#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "platform/InPlaceFile.h"
#include "platform/StagedFile.h"

namespace platform {

// How writing a file ended: whole, or not, with the system's error number
// (0 when the system gave none).
struct WriteOutcome {
    bool written = false;
    int error = 0;
    // The file was written where it is, not replaced whole, and changed:
    // after a failure it may hold only part of what was written.
    bool partial = false;
    // What failed was reading what was to be written, not writing the file.
    bool readFailed = false;
    // The write was given up on request (TextFileWriter::SetStop), leaving
    // the file as it was: nothing failed.
    bool givenUp = false;
};

// Writes a text file that a person asked for, as UTF-8, keeping what the
// person keeps: a link stays a link and its file gets the text; the file's
// owner, group, mode and extended attributes stay. The text goes to a
// staged copy of the file beside it (StagedFile), which replaces the file
// only when every write succeeded and, when durable, reached the disk: a
// failed write leaves no part of the text behind and never destroys an
// older file. Where such a copy cannot stand in for the file, the file is
// written where it is (InPlaceFile): a file with other hard links, a pipe or
// a device, a file whose owner or group the copy could not keep, a file in a
// folder that takes no new files; after a failure there the outcome says it
// may hold only part of the text, unless the text's size was told first
// (Reserve): the file is then changed only once the disk has room for the
// whole text, and is refused unchanged where it has none. What killed
// earlier writes left is taken away (StagedFile::RemoveStaleCopies). The
// system's reason for a failure is kept, so that the person can be told it.
class TextFileWriter {
public:
    // How long a pipe's reader may take no text before the write is given
    // up; ten seconds unless set.
    void SetStallLimit(std::chrono::milliseconds limit) { m_stallLimit = limit; }
    // Read before each write, from any thread: once `stop` turns true the
    // write is given up where that leaves the file as it was (a staged copy,
    // or a file written where it is that is not changed yet), and the later
    // writes are skipped. A file already changed where it is is written to
    // its end: giving it up would leave it cut. Null: never given up.
    void SetStop(const std::atomic<bool>* stop) { m_stop = stop; }
    // No write failed and none was given up: the text is worth producing.
    bool IsWriting() const { return m_ok; }
    // False when the file can be neither staged nor written where it is.
    bool Open(const wxString& path);
    // Tells the size of the whole text, in bytes of UTF-8, before any of it
    // is written: a file written where it is makes sure of the room for it
    // first. False, as after a failed write, when the disk has none; the
    // file is then left as it was.
    bool Reserve(std::uint64_t bytes);
    // Buffers the text; a failed write is remembered and later writes are
    // skipped.
    void Write(const wxString& text);
    void WriteBytes(std::string_view utf8);
    // Moves the file into place. A copy that nobody misses after a crash
    // need not wait for the disk (`durable` false).
    WriteOutcome Commit(bool durable = true);
    // What to answer when the file is given up unwritten: the system's
    // reason, when a step failed.
    WriteOutcome NotWritten() const;
    // What to answer when reading the text failed (`error`: the system's
    // reason, or 0): the file is given up as by NotWritten.
    WriteOutcome NotRead(int error) const;
    // What to answer when making the text failed otherwise (`error`: the
    // reason, or 0): the file is given up as by NotWritten.
    WriteOutcome NotMade(int error) const;

private:
    // The system's error number of the step that failed; 0 while none did.
    int Error() const;
    // Written where it is, and changed already.
    bool Partial() const;
    void FlushBuffer();
    bool OpenInPlace(const wxString& path);
    // Gives the write up when asked to and giving up leaves the file whole.
    void StopIfAsked();

    std::unique_ptr<StagedFile> m_staged;
    std::unique_ptr<InPlaceFile> m_inPlace;
    std::string m_buffer;  // UTF-8 not yet written
    bool m_ok = false;
    bool m_givenUp = false;
    const std::atomic<bool>* m_stop = nullptr;
    std::chrono::milliseconds m_stallLimit = std::chrono::seconds(10);
};

// Writes `text` whole to `path` through a TextFileWriter, its size told first.
WriteOutcome WriteTextFile(const wxString& path, const wxString& text, bool durable = true);

// What a person is told when a file they asked for was not written:
// `firstLine` (what the program says of it), the file, and the system's
// reason for `error` when there is one, a line each.
wxString WriteFailureText(const wxString& firstLine, const wxString& path, int error);
// The same with the reason in words, as another program gave it.
wxString WriteFailureText(const wxString& firstLine, const wxString& path, const wxString& reason);
// What a file holds, as a person is told of it.
enum class WrittenContent { Text, Print };
// What a person is told of `outcome`, a failed write of `path`: as above,
// unless reading the text failed, which is told as that; of a file written
// where it is and changed, that it may now hold only part of the text (or
// of the print).
wxString WriteFailureText(const wxString& firstLine, const wxString& path, const WriteOutcome& outcome,
                          WrittenContent content = WrittenContent::Text);

}  // namespace platform
