#include "platform/InPlaceFile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CloseWritten.h"
#include "platform/FileNameConversion.h"

namespace platform {

namespace {

// Holds SIGPIPE off the calling thread while it lives: a write to a pipe
// whose reader has gone fails with EPIPE instead of ending the program, and
// the signal that write raised is taken back.
class PipeSignalHold {
public:
    PipeSignalHold()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalHold()
    {
        const int error = errno;
        if (!m_wasPending) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        errno = error;
    }
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending = false;
};

}  // namespace

InPlaceFile::InPlaceFile(const wxString& path, std::chrono::milliseconds stallLimit) : m_stallLimit(stallLimit)
{
    // Without blocking: a pipe with no reader is refused at once, not waited
    // on; a terminal never becomes the program's.
    m_fd = ::open(NativeName(path), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    struct stat status {};
    m_regular = ::fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode);
    m_opened = true;
}

InPlaceFile::~InPlaceFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InPlaceFile::Begin()
{
    if (m_touched)
        return true;
    m_touched = true;
    if (m_regular && ::ftruncate(m_fd, 0) != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

bool InPlaceFile::WaitUntilWritable()
{
    pollfd wanted{m_fd, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&wanted, 1, static_cast<int>(m_stallLimit.count()));
        if (ready > 0)
            return true;  // room, or a reader gone, which the next write tells
        if (ready == 0) {
            m_error = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR) {
            m_error = errno;
            return false;
        }
    }
}

bool InPlaceFile::Write(const void* data, size_t length)
{
    if (m_fd < 0 || m_error != 0 || !Begin())
        return false;
    std::optional<PipeSignalHold> hold;
    if (!m_regular)
        hold.emplace();
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN && WaitUntilWritable())
            continue;
        if (m_error == 0)
            m_error = written < 0 ? errno : ENOSPC;
        return false;
    }
    return true;
}

bool InPlaceFile::Finish(bool durable)
{
    if (m_fd < 0)
        return false;
    // A pipe or a device has nothing to flush.
    const int error = CloseWritten(m_fd, m_error == 0 && Begin() && durable && m_regular);
    m_fd = -1;
    if (m_error == 0)
        m_error = error;
    return m_error == 0;
}

}  // namespace platform
