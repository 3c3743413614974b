#include "platform/StagedFile.h"
#include "platform/FileNameConversion.h"
#include "platform/GuardedFileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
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

const char kStagedInfix[] = ".staged-";
const size_t kStagedRandomLength = 6;  // the letters mkostemp fills in

// The name of the file whose temporary file `name` is; empty when `name` is
// no such name.
std::string StagedTargetName(const std::string& name)
{
    const size_t infix = name.rfind(kStagedInfix);
    if (infix == std::string::npos || infix == 0 ||
        name.size() != infix + std::strlen(kStagedInfix) + kStagedRandomLength)
        return std::string();
    const bool random = std::all_of(name.end() - kStagedRandomLength, name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return random ? name.substr(0, infix) : std::string();
}

// Removes the temporary file at `path` unless a live staged file holds it.
void RemoveWhenUnheld(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | kGuardedOpenFlags);
    if (fd < 0)
        return;
    if (IsRegularFile(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

void RemoveStaleCopiesInFolder(const std::filesystem::path& folder,
                               const std::function<bool(const std::string& targetName)>& owned)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string targetName = StagedTargetName(entry->path().filename().string());
        if (!targetName.empty() && owned(targetName))
            RemoveWhenUnheld(entry->path().string());
    }
}

}  // namespace

StagedFile::StagedFile(const wxString& target) : m_target(target)
{
    std::string pattern(platform::NativeName(target));
    pattern += kStagedInfix + std::string(kStagedRandomLength, 'X');
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_tempPath = wxString(pattern.c_str(), wxConvFile);
    // A second descriptor of the file holds its lock after the stream closes,
    // until the file is renamed or removed.
    m_lockFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    ::fchmod(m_fd, ModeForTarget(target));
    m_stream = std::make_unique<wxFileOutputStream>(m_fd);
}

StagedFile::~StagedFile()
{
    m_stream.reset();  // closes the descriptor
    if (!m_tempPath.empty())
        ::unlink(platform::NativeName(m_tempPath));
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void StagedFile::RemoveStaleCopies(const wxString& target)
{
    const std::filesystem::path path(platform::NativeName(target).data());
    const std::string targetName = path.filename().string();
    RemoveStaleCopiesInFolder(path.parent_path(), [&targetName](const std::string& name) { return name == targetName; });
}

void StagedFile::RemoveStaleCopiesIn(const wxString& folder,
                                     const std::function<bool(const std::string& targetName)>& owned)
{
    RemoveStaleCopiesInFolder(std::filesystem::path(platform::NativeName(folder).data()), owned);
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
