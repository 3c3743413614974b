#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace olvex::test {

// Root reads and writes every file and folder whatever its mode; for the
// length of a test the calling thread (and the threads it starts) gives up
// that right.
class WithoutReadOverride {
public:
    WithoutReadOverride()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutReadOverride()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (m_changed)
            syscall(SYS_capset, &header, m_saved);
    }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_changed = false;
};

}  // namespace olvex::test
