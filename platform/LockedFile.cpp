/*
 * Reads small stored text files and edits them under a lock that cooperating processes share.
 * ChangeFileLocked takes the lock, reads, lets the callback edit the text in memory and commits it
 * through a staged file. The lock object is declared before the staged one and so is released
 * after it.
 */
#include "platform/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include "platform/GuardedFileRead.h"
#include "platform/StagedFile.h"
#include "platform/FileNameConversion.h"

namespace platform {

namespace {

// An exclusive advisory lock held for the life of the object.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const wxString& path)
        : m_fd(::open(platform::NativeName(path), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        // A signal may interrupt the wait, which then starts again; after another error the
        // descriptor is closed and set to -1, which IsHeld reports as no lock.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~ExclusiveLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd;
};

}  // namespace

FileRead ReadFileText(const wxString& file, std::string& text)
{
    switch (ReadRegularFile(file, kMaxStoredTextBytes, text)) {
    case FileReadResult::Read: return FileRead::Read;
    case FileReadResult::Missing: return FileRead::Missing;
    default: return FileRead::Failed;
    }
}

bool ChangeFileLocked(const wxString& file, const std::function<bool(std::string& text)>& change)
{
    const std::filesystem::path folder = std::filesystem::path(platform::NativeName(file).data()).parent_path();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    const ExclusiveLock lock(file + ".lock");
    if (!lock.IsHeld())
        return false;
    std::string text;
    // A missing file goes on with empty text, but a failed read stops here, before `change` could
    // build new contents without the old ones.
    if (ReadFileText(file, text) == FileRead::Failed || !change(text))
        return false;
    StagedFile staged(file);
    if (!staged.IsOk())
        return false;
    staged.Stream().Write(text.data(), text.size());
    return staged.Finish() && staged.Commit();
}

}  // namespace platform
