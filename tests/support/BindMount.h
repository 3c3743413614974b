#pragma once

#include <string>

#include <sys/mount.h>

namespace olvex::test {

// The folder or file `source` seen also at `target` (a folder or a file as
// it is) while the object lives, through a bind mount, which is a mount of
// its own on the same file system. Mounting takes root.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target) : m_target(target)
    {
        m_mounted = ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (m_mounted)
            ::umount2(m_target.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool IsMounted() const { return m_mounted; }

private:
    std::string m_target;
    bool m_mounted = false;
};

}  // namespace olvex::test
