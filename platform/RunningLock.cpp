#include "platform/RunningLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/PrivateTempFolder.h"
#include "platform/FileNameConversion.h"

namespace platform {

namespace {

// A lock record over the whole file.
struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

wxString GetRunningLockPath()
{
    const wxString base = GetPrivateTempBase();
    return base.empty() ? wxString() : wxFileName(base, "Olvex.running").GetFullPath();
}

RunningLock::~RunningLock()
{
    Release();
}

bool RunningLock::Take()
{
    if (m_fd >= 0)
        return true;
    const wxString path = GetRunningLockPath();
    if (path.empty())
        return false;
    const int fd = ::open(platform::NativeName(path), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct flock lock = WholeFile(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void RunningLock::Release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

bool RunningLock::IsHeld()
{
    const wxString path = GetRunningLockPath();
    if (path.empty())
        return false;
    const int fd = ::open(platform::NativeName(path), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asks whether an exclusive lock could be taken, without taking it: it
    // could not while any holder's shared lock stands.
    struct flock probe = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace platform
