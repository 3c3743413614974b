#pragma once

#include <csignal>
#include <sys/resource.h>

namespace olvex::test {

// A disk that takes no file past `bytes` for this process while the object
// lives: a write beyond fails with EFBIG (the signal it would raise is
// ignored meanwhile), as a full disk fails one with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool IsSet() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_previousSignal)(int);
    bool m_set = false;
};

}  // namespace olvex::test
