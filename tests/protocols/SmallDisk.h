#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace olvex::test {

// A file system of `bytes` mounted over the folder `path` while the object
// lives: writes there meet a full disk (ENOSPC) as on a real one. Mounting
// takes root; Reason() says why the disk could not be made.
class SmallDisk {
public:
    SmallDisk(const std::string& path, size_t bytes) : m_path(path)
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

private:
    std::string m_path;
    std::string m_reason;
    bool m_mounted = false;
};

}  // namespace olvex::test
