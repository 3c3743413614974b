#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/stream.h>
#include <wx/string.h>

namespace platform {

// The new content of a stored file, written to a temporary file beside it and
// renamed over it only by Commit: a write that fails never touches the old
// file. A staged file that is not committed is removed when the object goes.
// The temporary file is named "<target>.staged-" and six letters or digits,
// and is locked while its object lives.
class StagedFile {
public:
    explicit StagedFile(const wxString& target);

    // Removes the temporary files beside `target` that no staged file holds
    // any more: those of a process killed while it wrote them.
    static void RemoveStaleCopies(const wxString& target);
    // The same in `folder` for every target whose name `owned` accepts: the
    // files of one kind that a program keeps there, its themes say.
    static void RemoveStaleCopiesIn(const wxString& folder,
                                    const std::function<bool(const std::string& targetName)>& owned);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False when the temporary file could not be created.
    bool IsOk() const { return m_stream != nullptr; }
    // The stream to write the new content into (only while IsOk).
    wxOutputStream& Stream() { return *m_stream; }
    // Appends `length` bytes straight to the file, for a writer that wants
    // the system's reason when they do not fit; false when not all were written.
    bool Write(const void* data, size_t length);
    // The system's error number of the last step that failed here (making
    // the file, Write, Finish or Commit); 0 while none did.
    int Error() const { return m_error; }

    // Flushes the new content to disk; false when any write failed. Call it for
    // every staged file of a group before committing any of them. A copy that
    // nobody misses after a crash need not wait for the disk (`durable` false).
    bool Finish(bool durable = true);
    // Renames the finished temporary file over the target.
    bool Commit();
    // The file the new content replaces.
    const wxString& Target() const { return m_target; }

private:
    wxString m_target;
    wxString m_tempPath;
    int m_fd = -1;  // owned by m_stream
    int m_lockFd = -1;  // holds the lock on the temporary file
    std::unique_ptr<wxOutputStream> m_stream;
    bool m_finished = false;
    int m_error = 0;
};

}  // namespace platform
