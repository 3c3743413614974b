#include "platform/InPlaceFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/CloseWritten.h"
#include "platform/FileNameConversion.h"
#include "platform/WholeFileLock.h"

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

// The blocks a file of `data` blocks takes where its blocks are mapped as
// ext2 maps them: twelve from the file's own record, the rest through a
// single, a double and a triple indirect tree of `pointers` to a block. Where
// files are mapped otherwise, more than they take.
std::uint64_t BlocksToHold(std::uint64_t data, std::uint64_t pointers)
{
    constexpr std::uint64_t kDirect = 12;
    if (pointers < 2)
        return data;  // no block that maps others
    std::uint64_t blocks = data;
    std::uint64_t left = data > kDirect ? data - kDirect : 0;
    std::uint64_t reach = 1;  // the data blocks the tree of this depth maps
    for (int depth = 1; depth <= 3 && left > 0; ++depth) {
        reach *= pointers;
        const std::uint64_t mapped = std::min(left, reach);
        std::uint64_t span = 1;  // the data blocks one block of this level maps
        for (int level = 1; level <= depth; ++level) {
            span *= pointers;
            blocks += (mapped + span - 1) / span;
        }
        left -= mapped;
    }
    return blocks;
}

// Whether the disk of `fd`, a file of `status`, has room for `bytes` from
// its start and the blocks that map them, where it cannot be asked to
// reserve them: the error number of the refusal, or 0. What the file holds
// already, up to what its size takes, counts as room (a block of extended
// attributes stays the file's).
int RoomLeftFor(int fd, const struct stat& status, std::uint64_t bytes)
{
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0 || disk.f_frsize == 0)
        return 0;  // nothing known: the writes tell
    const std::uint64_t block = disk.f_frsize;
    const auto taken = [&](std::uint64_t size) { return BlocksToHold((size + block - 1) / block, block / 4) * block; };
    const std::uint64_t wanted = taken(bytes);
    const std::uint64_t held =
        std::min(static_cast<std::uint64_t>(status.st_blocks) * 512, taken(static_cast<std::uint64_t>(status.st_size)));
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * block;
    return wanted > held && wanted - held > free ? ENOSPC : 0;
}

std::atomic<int> g_changing{0};

// A file may change before a write of it returns (a slow disk takes the
// bytes part by part): the write of a file not yet counted counts as a
// change under way for as long as it runs.
class WriteUnderWay {
public:
    explicit WriteUnderWay(bool counted) : m_counted(counted)
    {
        if (m_counted)
            ++g_changing;
    }
    ~WriteUnderWay()
    {
        if (m_counted)
            --g_changing;
    }
    WriteUnderWay(const WriteUnderWay&) = delete;
    WriteUnderWay& operator=(const WriteUnderWay&) = delete;

private:
    bool m_counted;
};

}  // namespace

int InPlaceFile::ChangesUnderWay()
{
    return g_changing.load();
}

void InPlaceFile::MarkTouched()
{
    if (!m_touched)
        ++g_changing;
    m_touched = true;
}

void InPlaceFile::Closed()
{
    m_fd = -1;
    if (m_touched)
        --g_changing;
}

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
    const bool known = ::fstat(m_fd, &status) == 0;
    m_regular = known && S_ISREG(status.st_mode);
    // Held while a file or a pipe is written: a second write of it (another
    // save of the program onto the same file, under any of its names) is
    // refused, never mixed into this one. A file system that gives no
    // locks writes without.
    if ((m_regular || (known && S_ISFIFO(status.st_mode))) && !LockWholeFile(m_fd) &&
        (errno == EAGAIN || errno == EACCES)) {
        m_error = EBUSY;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_opened = true;
}

InPlaceFile::~InPlaceFile()
{
    if (m_fd < 0)
        return;
    Cut(false);
    ::close(m_fd);
    Closed();
}

bool InPlaceFile::Reserve(std::uint64_t bytes)
{
    if (!m_regular || m_touched || m_error != 0)
        return m_error == 0;
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        m_error = errno;
        return false;
    }
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        m_error = EFBIG;
        return false;
    }
    int error = 0;
    while (bytes > 0 && ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) != 0) {
        if (errno == EINTR)
            continue;
        error = errno;
        // A file system that reserves nothing: its free room is asked.
        if (error == EOPNOTSUPP || error == ENOSYS) {
            error = RoomLeftFor(m_fd, status, bytes);
            break;
        }
        // What the reservation took past the end before it failed goes
        // back; the text stays as it was.
        ::ftruncate(m_fd, status.st_size);
        break;
    }
    if (error != 0) {
        m_error = error;
        return false;
    }
    m_reserved = true;
    m_oldSize = status.st_size;
    return true;
}

bool InPlaceFile::Begin()
{
    // A reserved file keeps its blocks: it is cut once written.
    if (m_touched || m_reserved)
        return true;
    MarkTouched();
    if (m_regular && ::ftruncate(m_fd, 0) != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

int InPlaceFile::Cut(bool whole)
{
    if (!m_reserved)
        return 0;
    const off_t end = whole || m_written > 0 ? static_cast<off_t>(m_written) : m_oldSize;
    if (whole)
        MarkTouched();
    return ::ftruncate(m_fd, end) == 0 ? 0 : errno;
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
    const WriteUnderWay underWay(!m_touched);
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<size_t>(written);
            m_written += static_cast<std::uint64_t>(written);
            MarkTouched();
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
    // With nothing written, the text is empty: so is the file.
    if (m_error == 0)
        Begin();
    const int cut = Cut(m_error == 0);
    if (m_error == 0)
        m_error = cut;
    // A pipe or a device has nothing to flush.
    const int error = CloseWritten(m_fd, m_error == 0 && durable && m_regular);
    Closed();
    if (m_error == 0)
        m_error = error;
    return m_error == 0;
}

}  // namespace platform
