#include "platform/StagedFile.h"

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
    if (::lstat(target.fn_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

}  // namespace

StagedFile::StagedFile(const wxString& target) : m_target(target)
{
    std::string pattern(target.fn_str());
    pattern += ".XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return;
    m_tempPath = wxString(pattern.c_str(), wxConvFile);
    ::fchmod(m_fd, ModeForTarget(target));
    m_stream = std::make_unique<wxFileOutputStream>(m_fd);
}

StagedFile::~StagedFile()
{
    m_stream.reset();  // closes the descriptor
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.fn_str());
}

bool StagedFile::Finish(bool durable)
{
    if (!m_stream)
        return false;
    const bool written = m_stream->IsOk() && (!durable || ::fsync(m_fd) == 0);
    m_finished = m_stream->Close() && written;
    return m_finished;
}

bool StagedFile::Commit()
{
    if (!m_finished)
        return false;
    if (::rename(m_tempPath.fn_str(), m_target.fn_str()) != 0)
        return false;
    m_tempPath.clear();
    return true;
}

}  // namespace platform
