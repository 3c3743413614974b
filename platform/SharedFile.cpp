#include "platform/SharedFile.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::mutex& SleepLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void(std::chrono::milliseconds)>& SleepFunction()
{
    static std::function<void(std::chrono::milliseconds)> sleep;
    return sleep;
}

void Pause(std::chrono::milliseconds pause)
{
    std::function<void(std::chrono::milliseconds)> sleep;
    {
        std::lock_guard<std::mutex> lock(SleepLock());
        sleep = SleepFunction();
    }
    if (sleep)
        sleep(pause);
    else
        std::this_thread::sleep_for(pause);
}

SharedFileError ErrorOf(int error)
{
    switch (error) {
    case ENOENT: return SharedFileError::NotFound;
    case EACCES:
    case EPERM: return SharedFileError::AccessDenied;
    default: return SharedFileError::Other;
    }
}

// Whether the open file is still the one the path names.
bool StillNamedBy(int fd, const wxString& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(platform::NativeName(path), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// One attempt: open, lock, check. Sets `error` and returns -1 on failure.
int TryOpen(const wxString& path, SharedFileAccess access, bool& created, SharedFileError& error)
{
    const auto name = platform::NativeName(path);
    int fd = -1;
    if (access == SharedFileAccess::Read) {
        fd = ::open(name, O_RDONLY | O_CLOEXEC | kGuardedOpenFlags);
    } else {
        fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | kGuardedOpenFlags, 0600);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(name, O_RDWR | O_CLOEXEC | kGuardedOpenFlags);
    }
    if (fd < 0) {
        const int openError = errno;
        struct stat st {};
        error = ::stat(name, &st) == 0 && !S_ISREG(st.st_mode) ? SharedFileError::NotRegular : ErrorOf(openError);
        return -1;
    }
    if (!IsRegularFile(fd)) {
        error = SharedFileError::NotRegular;
        ::close(fd);
        return -1;
    }
    struct flock lock {};
    lock.l_type = access == SharedFileAccess::Read ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        error = errno == EAGAIN || errno == EACCES ? SharedFileError::SharingViolation : SharedFileError::Other;
        ::close(fd);
        return -1;
    }
    if (!StillNamedBy(fd, path)) {
        // Replaced (or removed) between the open and the lock: open it anew.
        error = SharedFileError::SharingViolation;
        ::close(fd);
        return -1;
    }
    error = SharedFileError::None;
    return fd;
}

}  // namespace

SharedFile::~SharedFile() { Close(); }

SharedFile::SharedFile(SharedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error), m_created(other.m_created)
{
}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_created = other.m_created;
    }
    return *this;
}

void SharedFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileReadResult SharedFile::ReadAll(std::string& bytes, std::size_t maxBytes) const
{
    return ReadOpenFile(m_fd, maxBytes, bytes);
}

SharedFile OpenSharedFile(const wxString& path, SharedFileAccess access, const SharedFileRetry& retry)
{
    SharedFile file;
    for (int attempt = 1;; ++attempt) {
        bool created = false;
        file.m_fd = TryOpen(path, access, created, file.m_error);
        file.m_created = file.m_created || created;
        const bool retried = file.m_error == SharedFileError::SharingViolation ||
                             (retry.retryAccessDenied && file.m_error == SharedFileError::AccessDenied);
        if (file.m_fd >= 0 || !retried || attempt >= retry.attempts)
            return file;
        Pause(retry.pause);
    }
}

void SetSharedFileSleep(std::function<void(std::chrono::milliseconds)> sleep)
{
    std::lock_guard<std::mutex> lock(SleepLock());
    SleepFunction() = std::move(sleep);
}

}  // namespace platform
