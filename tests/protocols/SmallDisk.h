#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/BindMount.h"

namespace olvex::test {

// A file system of `bytes` mounted over the folder `path` while the object
// lives: writes there meet a full disk (ENOSPC) as on a real one. Mounting
// takes root; Reason() says why the disk could not be made.
class SmallDisk {
public:
    SmallDisk(const std::string& path, size_t bytes) : m_path(path), m_bytes(bytes)
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("olvex-small-disk", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            m_mounted = true;
        else
            m_reason = std::string("no small file system can be mounted here: ") + std::strerror(errno) +
                       (::geteuid() != 0 ? " (mounting takes root)" : "");
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }

    // Fills the disk with a file of its own ("filler") until `room` bytes are
    // left (0: a full disk); true once it is so.
    bool FillLeaving(size_t room) const
    {
        struct statvfs disk {};
        if (::statvfs(m_path.c_str(), &disk) != 0)
            return false;
        const size_t free = static_cast<size_t>(disk.f_bavail) * disk.f_frsize;
        if (free < room)
            return false;
        const int fd = ::open((m_path + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(64 * 1024, 'f');
        size_t left = free - room;
        while (left > 0) {
            const ssize_t written = ::write(fd, block.data(), std::min(left, block.size()));
            if (written <= 0)
                break;
            left -= static_cast<size_t>(written);
        }
        ::close(fd);
        return room == 0 ? left == 0 || errno == ENOSPC : left == 0;
    }
    // Takes the filler away again.
    void Unfill() const { ::unlink((m_path + "/filler").c_str()); }
    // No file can be made or changed on the disk any more; it must hold no
    // file open for writing.
    bool MakeReadOnly() const
    {
        const std::string options = "size=" + std::to_string(m_bytes);
        return ::mount("olvex-small-disk", m_path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       options.c_str()) == 0;
    }

private:
    std::string m_path;
    size_t m_bytes;
    std::string m_reason;
    bool m_mounted = false;
};

// The folder `path` seen read-only while the object lives, through a bind
// mount over itself: nothing can be made or changed there by its path, while
// files opened before stay as they were opened (a program's own open files
// keep working). Mounting takes root.
class ReadOnlyView {
public:
    explicit ReadOnlyView(const std::string& path)
        : m_bind(path, path),
          m_mounted(m_bind.IsMounted() &&
                    ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
    {
    }

    bool IsMounted() const { return m_mounted; }

private:
    BindMount m_bind;
    bool m_mounted;
};

}  // namespace olvex::test
