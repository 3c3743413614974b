#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace olvex::test {

// Root reads and writes every file and folder whatever its mode; for the life
// of the object the calling thread (and every thread it starts meanwhile)
// gives up that right, so that tests of permission failures run as root too.
class WithoutFileRights {
public:
    WithoutFileRights()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutFileRights()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (m_changed)
            syscall(SYS_capset, &header, m_saved);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_changed = false;
};

}  // namespace olvex::test
