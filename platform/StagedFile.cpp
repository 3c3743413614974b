#include "platform/StagedFile.h"
#include "platform/CloseWritten.h"
#include "platform/FileNameConversion.h"
#include "platform/ReplacedFile.h"
#include "platform/StagedName.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The stream over a staged file: its writes go through StagedFile::Write,
// which keeps the system's reason for a failure and logs nothing.
class StagedStream : public wxOutputStream {
public:
    explicit StagedStream(StagedFile& file) : m_file(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_file.Write(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    StagedFile& m_file;
};

}  // namespace

StagedFile::StagedFile(const wxString& target) : m_target(target)
{
    const ReplacedFile replaced{std::string(NativeName(target))};
    m_file = replaced.Path();
    m_folder = replaced.Folder();
    m_stem = StagedName::StemOf(replaced.Name(), StagedName::NameMaxOf(m_folder));
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system that makes no file without a name. The copy is
        // recorded right after it is made: a process killed in between
        // leaves a file that nothing knows as its own, and that stays.
        std::string pattern = m_folder + "/" + StagedName::CopyPattern(m_stem);
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd >= 0) {
            m_tempPath = pattern;
            Record(m_tempPath);
        }
    }
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    // A second descriptor keeps a file without a name until it is given one,
    // after the first closes.
    m_keptFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_keptFd < 0) {
        m_error = errno;
        return;
    }
    m_keepsAttributes = replaced.GiveAttributesTo(m_fd);
    m_stream = std::make_unique<StagedStream>(*this);
}

StagedFile::~StagedFile()
{
    m_stream.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_record.Remove();
    if (m_keptFd >= 0)
        ::close(m_keptFd);
}

void StagedFile::RemoveStaleCopies()
{
    StagedCopyRecord::RemoveStale();
}

void StagedFile::Record(const std::string& path)
{
    // Without a record (the private temporary folder cannot be used) the
    // copy is still written: only a killed save would leave it behind.
    struct stat status {};
    if (::fstat(m_fd >= 0 ? m_fd : m_keptFd, &status) == 0)
        m_record.Record(path, status.st_dev, status.st_ino);
}

bool StagedFile::Write(const void* data, size_t length)
{
    if (!m_stream || m_error != 0)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool StagedFile::Finish(bool durable)
{
    if (!m_stream || m_fd < 0)
        return m_finished;
    // Closed here, not by a stream, which would lose the system's reason.
    const int error = CloseWritten(m_fd, m_error == 0 && durable);
    m_fd = -1;
    if (m_error == 0)
        m_error = error;
    m_finished = m_error == 0;
    return m_finished;
}

bool StagedFile::Name()
{
    const std::string open = "/proc/self/fd/" + std::to_string(m_keptFd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = m_folder + "/" + StagedName::CopyName(m_stem);
        // Known as the program's own before it has the name.
        Record(path);
        if (::linkat(AT_FDCWD, open.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Taken over, not copied: a copy could fail for want of memory,
            // leaving the named copy unknown to the destructor that removes it.
            m_tempPath = std::move(path);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    m_error = errno;
    return false;
}

bool StagedFile::Commit()
{
    if (!m_finished || (m_tempPath.empty() && !Name()))
        return false;
    if (::rename(m_tempPath.c_str(), m_file.c_str()) != 0) {
        m_error = errno;
        return false;
    }
    m_tempPath.clear();
    m_record.Remove();
    m_finished = false;  // committed once
    return true;
}

}  // namespace platform
