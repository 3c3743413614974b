#pragma once

// Files that several programs of the maker read and write at the same time.
// Sharing is advisory, with open-file-description locks on the whole file: a
// reader holds a shared lock, a writer an exclusive one from its read to the
// rename of the new content over the file. A lock that another holder keeps
// is retried after a pause; a locked file that was meanwhile replaced on disk
// is opened anew, so a holder always has the file its path names.

#include <chrono>
#include <functional>
#include <string>

#include <wx/string.h>

#include "platform/GuardedFileRead.h"

namespace platform {

enum class SharedFileAccess {
    Read,       // the file must exist; other readers may share it
    ReadWrite,  // created (mode 0600) when missing; shared with no one
};

// NotRegular: a FIFO, device or folder at the path, which is never opened
// for longer than it takes to tell.
enum class SharedFileError { None, NotFound, SharingViolation, AccessDenied, NotRegular, Other };

// How often and how long to wait when the file is locked by another holder;
// with `retryAccessDenied` a refused open is waited for in the same way.
struct SharedFileRetry {
    int attempts = 40;
    std::chrono::milliseconds pause{250};
    bool retryAccessDenied = false;
};

// One open, locked file; closing it releases the lock.
class SharedFile {
public:
    SharedFile() = default;
    ~SharedFile();
    SharedFile(SharedFile&& other) noexcept;
    SharedFile& operator=(SharedFile&& other) noexcept;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    SharedFileError Error() const { return m_error; }
    int Descriptor() const { return m_fd; }
    // Whether this open created the file.
    bool Created() const { return m_created; }

    // The whole content, when it holds at most `maxBytes` bytes.
    FileReadResult ReadAll(std::string& bytes, std::size_t maxBytes) const;
    void Close();

private:
    friend SharedFile OpenSharedFile(const wxString&, SharedFileAccess, const SharedFileRetry&);
    int m_fd = -1;
    SharedFileError m_error = SharedFileError::None;
    bool m_created = false;
};

SharedFile OpenSharedFile(const wxString& path, SharedFileAccess access, const SharedFileRetry& retry = {});

// The pause between attempts; tests put in one that does not sleep.
void SetSharedFileSleep(std::function<void(std::chrono::milliseconds)> sleep);

}  // namespace platform
