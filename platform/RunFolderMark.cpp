#include "platform/RunFolderMark.h"
#include "platform/WholeFileLock.h"

#include <cerrno>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/FileNameConversion.h"
#include "platform/FolderDeletion.h"

namespace platform {

namespace {

const char kMarkName[] = "Olvex.run";

// The mark's whole text: the device and inode numbers of its folder.
std::string RecordOf(const struct stat& folder)
{
    return std::to_string(static_cast<unsigned long long>(folder.st_dev)) + " " +
           std::to_string(static_cast<unsigned long long>(folder.st_ino)) + "\n";
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A new mark in the folder open as `folderFd`, open and locked; -1 when it
// cannot be made (one is there already) or locked.
int MakeMark(int folderFd)
{
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0)
        return -1;
    const int fd = ::openat(folderFd, kMarkName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // The record only once the lock is held (see TakeEndedMark).
    const std::string record = RecordOf(folder);
    if (LockWholeFile(fd) && ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size()))
        return fd;
    ::close(fd);
    ::unlinkat(folderFd, kMarkName, 0);
    return -1;
}

// The mark of the folder open as `folderFd` (`folder` its status), open and
// locked by this call; -1 when the folder holds no valid mark of its own or
// a running program holds it. The text is read before the lock is tried:
// a run writes it only once it holds its lock, so a mark being made is
// never locked here, and its maker never fails to take it.
int TakeEndedMark(int folderFd, const struct stat& folder)
{
    const int fd = ::openat(folderFd, kMarkName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat mark {};
    const std::string expected = RecordOf(folder);
    std::string text(expected.size() + 1, '\0');
    const bool valid = ::fstat(fd, &mark) == 0 && S_ISREG(mark.st_mode) && mark.st_uid == ::geteuid() &&
                       ::pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(expected.size()) &&
                       text.compare(0, expected.size(), expected) == 0;
    if (!valid || !LockWholeFile(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RunFolderMark::~RunFolderMark()
{
    Release();
}

bool RunFolderMark::Take(const wxString& folder)
{
    Release();
    const int folderFd = ::open(NativeName(folder), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    m_fd = MakeMark(folderFd);
    ::close(folderFd);
    return m_fd >= 0;
}

void RunFolderMark::Release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

std::vector<wxString> RemoveEndedRunFolders(
    const wxString& parent, const std::function<bool(const wxString& name)>& isRunFolderName,
    const std::function<bool()>& isStopped,
    const std::function<void(const wxString& folder, EndedRunFolderStep step)>& tell)
{
    std::vector<wxString> removed;
    const int parentFd = parent.empty() ? -1 : ::open(NativeName(parent), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return removed;
    DIR* listing = ::fdopendir(parentFd);
    if (listing == nullptr) {
        ::close(parentFd);
        return removed;
    }
    while (const dirent* entry = ::readdir(listing)) {
        // Stopped, the folders not yet reached are not even opened.
        if (isStopped && isStopped())
            break;
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !isRunFolderName(wxString(name.c_str(), *wxConvFileName)))
            continue;
        struct stat listed {};
        if (::fstatat(parentFd, name.c_str(), &listed, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(listed.st_mode) ||
            listed.st_uid != ::geteuid())
            continue;
        // What is checked and emptied is the folder opened here, whatever
        // its name comes to stand for meanwhile.
        const int folderFd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0)
            continue;
        struct stat folder {};
        const int markFd = ::fstat(folderFd, &folder) == 0 && SameFile(folder, listed)
                               ? TakeEndedMark(folderFd, folder)
                               : -1;
        if (markFd >= 0) {
            const wxString path = wxFileName(parent, wxString(name.c_str(), *wxConvFileName)).GetFullPath();
            const auto told = [&tell, &path](EndedRunFolderStep step) {
                if (tell)
                    tell(path, step);
            };
            told(EndedRunFolderStep::Removing);
            const FolderLeftovers left = DeleteFolderContents(folderFd, isStopped);
            struct stat now {};
            if (left.None() && ::fstatat(parentFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFile(now, folder) && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) {
                removed.push_back(path);
                told(EndedRunFolderStep::Removed);
            } else {
                if (const int again = MakeMark(folderFd); again >= 0) {
                    // Marked again, what could not go is tried at the next start.
                    ::close(again);
                }
                if (left.mounted)
                    told(EndedRunFolderStep::KeptMounted);
                // Emptied, the folder itself could not go.
                if (left.unremoved || left.None())
                    told(EndedRunFolderStep::KeptUnremoved);
                if (left.stopped)
                    told(EndedRunFolderStep::KeptStopped);
            }
            ::close(markFd);
        }
        ::close(folderFd);
    }
    ::closedir(listing);
    return removed;
}

}  // namespace platform
