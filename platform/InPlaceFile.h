#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include <sys/types.h>

#include <wx/string.h>

namespace platform {

// An existing file written where it is, for a file that a staged copy
// cannot replace and keep what the person keeps: one with other hard links,
// a pipe, a device, one whose owner the copy cannot keep, one in a folder
// that takes no new files. A regular file loses its old text at the first
// write (or at Finish, when nothing is written): after a failure it may hold
// part of the new text. One told the text's size first (Reserve) keeps its
// old text until the disk has room for the new one, and is written over
// from its start and cut where the new text ends. A pipe with no reader is
// refused at once (ENXIO), and a reader that takes nothing for `stallLimit`
// gives the write up (ETIMEDOUT); one that goes away is told (EPIPE), never
// a signal. A regular file or a pipe that another write holds (under any
// of its names) is refused (EBUSY).
class InPlaceFile {
public:
    InPlaceFile(const wxString& path, std::chrono::milliseconds stallLimit);
    ~InPlaceFile();
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;

    // False when the file could not be opened for writing.
    bool IsOk() const { return m_opened; }
    // Before the first write: makes sure that the disk has room for a text
    // of `bytes` in a regular file. False, with the system's reason
    // (ENOSPC, EDQUOT), when it has none: the file is left as it was, and
    // what the attempt took on the disk is given back. Otherwise the file
    // keeps its old text until the first write, is written over from its
    // start, and ends where the new text ends: at Finish, or where the
    // writing stopped when it fails or is given up.
    bool Reserve(std::uint64_t bytes);
    // Writes `length` bytes after the ones before; false when not all were.
    bool Write(const void* data, size_t length);
    // Ends the text there, flushes a regular file to disk (when `durable`)
    // and closes it; false when any step failed.
    bool Finish(bool durable);
    // The system's error number of the step that failed; 0 while none did.
    int Error() const { return m_error; }
    // Whether the file may have been changed: its old text may be gone.
    bool Touched() const { return m_touched; }
    // How many files, of any thread, are being changed where they are now:
    // touched and not yet closed, or in their first write. Ending the
    // process would leave them cut.
    static int ChangesUnderWay();

private:
    // Empties a regular file before its first write, unless reserved.
    bool Begin();
    // The file may now have lost its old text: counted as a change under way.
    void MarkTouched();
    // The file was closed: its change, if any, is no longer under way.
    void Closed();
    // Ends a reserved file where its new text ends (`whole`) or where its
    // writing stopped; where it ended before when nothing was written and
    // the text is not whole. The error number of a failure.
    int Cut(bool whole);
    // Waits until the file takes more bytes, at most the stall limit.
    bool WaitUntilWritable();

    int m_fd = -1;
    bool m_regular = false;
    bool m_touched = false;
    bool m_reserved = false;
    std::uint64_t m_written = 0;  // since the file's start
    off_t m_oldSize = 0;          // of a reserved file, before it was written
    bool m_opened = false;
    int m_error = 0;
    std::chrono::milliseconds m_stallLimit;
};

}  // namespace platform
