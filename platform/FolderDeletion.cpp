#include "platform/FolderDeletion.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using MountId = std::optional<std::uint64_t>;

// The id of the mount that the open `fd` lies on; none when the system does
// not tell. A bind mount of a folder of the same file system is a mount of
// its own, so the device number would not do.
MountId MountOf(int fd)
{
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) == 0 && (status.stx_mask & STATX_MNT_ID) != 0)
        return status.stx_mnt_id;
    // Kernels before 5.8 give it with the descriptor's details only.
    std::ifstream details("/proc/self/fdinfo/" + std::to_string(fd));
    std::string field;
    std::uint64_t id = 0;
    while (details >> field)
        if (field == "mnt_id:" && details >> id)
            return id;
    return std::nullopt;
}

// Deletes the entries of the open folder `folderFd`, which lies on `mount`;
// takes ownership of it. A sub-folder on another mount is left whole, as is
// one whose mount cannot be told; a file mounted on is kept by the system
// (EBUSY). What stays, and why, goes into `left`; true when nothing did.
bool DeleteEntries(int folderFd, const MountId& mount, const std::function<bool()>& isStopped,
                   FolderLeftovers& left)
{
    DIR* folder = ::fdopendir(folderFd);
    if (folder == nullptr) {
        ::close(folderFd);
        left.unremoved = true;
        return false;
    }
    bool emptied = true;
    // What stays of an entry, and why.
    const auto keep = [&emptied](bool& why) {
        why = true;
        emptied = false;
    };
    while (const dirent* entry = ::readdir(folder)) {
        if (isStopped && isStopped()) {
            keep(left.stopped);
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            keep(left.unremoved);
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // O_NOFOLLOW: an entry swapped for a link since fstatat is refused.
            const int childFd =
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childFd < 0) {
                keep(left.unremoved);
                continue;
            }
            const MountId childMount = MountOf(childFd);
            if (!mount || !childMount || childMount != mount) {
                ::close(childFd);
                keep(mount && childMount ? left.mounted : left.unremoved);
                continue;
            }
            // A folder that keeps something is not removed: its reason is told.
            if (!DeleteEntries(childFd, mount, isStopped, left))
                emptied = false;
            else if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0)
                keep(left.unremoved);
        } else if (::unlinkat(folderFd, name.c_str(), 0) != 0) {
            keep(errno == EBUSY ? left.mounted : left.unremoved);
        }
    }
    ::closedir(folder);
    return emptied;
}

FolderLeftovers DeleteOpenFolderContents(int fd, const std::function<bool()>& isStopped)
{
    FolderLeftovers left;
    left.unremoved = fd < 0;
    if (fd >= 0)
        DeleteEntries(fd, MountOf(fd), isStopped, left);
    return left;
}

}  // namespace

bool DeleteFolderContents(const wxString& folder)
{
    if (folder.empty())
        return false;
    return DeleteOpenFolderContents(
               ::open(platform::NativeName(folder), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), {})
        .None();
}

FolderLeftovers DeleteFolderContents(int folderFd, const std::function<bool()>& isStopped)
{
    // A description of its own: the listing's position is not the caller's.
    return DeleteOpenFolderContents(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), isStopped);
}

}  // namespace platform
