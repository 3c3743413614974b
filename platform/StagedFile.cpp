#include "platform/StagedFile.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/wfstream.h>

namespace platform {

namespace {

// The process umask, read without changing it: changed even for a moment, it
// would give the files other threads create then the wrong mode.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;  // the usual umask, should the system not tell it
}

// The mode a replaced regular file keeps. Whatever else is at the target (a
// link, which the rename replaces, a device, a pipe) lends it no mode: the
// file gets the usual 0666 less umask, as a new one does.
mode_t ModeForTarget(const wxString& target)
{
    struct stat st {};
    if (::lstat(platform::NativeName(target), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

}  // namespace

StagedFile::StagedFile(const wxString& target) : m_target(target)
{
    std::string pattern(platform::NativeName(target));
    pattern += ".XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_tempPath = wxString(pattern.c_str(), wxConvFile);
    ::fchmod(m_fd, ModeForTarget(target));
    m_stream = std::make_unique<wxFileOutputStream>(m_fd);
}

StagedFile::~StagedFile()
{
    m_stream.reset();  // closes the descriptor
    if (!m_tempPath.empty())
        ::unlink(platform::NativeName(m_tempPath));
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
    if (!m_stream)
        return false;
    bool written = m_stream->IsOk() && m_error == 0;
    if (written && durable && ::fsync(m_fd) != 0) {
        m_error = errno;
        written = false;
    }
    m_finished = m_stream->Close() && written;
    if (!m_finished && m_error == 0)
        m_error = EIO;
    return m_finished;
}

bool StagedFile::Commit()
{
    if (!m_finished)
        return false;
    if (::rename(platform::NativeName(m_tempPath), platform::NativeName(m_target)) != 0) {
        m_error = errno;
        return false;
    }
    m_tempPath.clear();
    return true;
}

}  // namespace platform
