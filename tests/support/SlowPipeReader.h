#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace olvex::test {

// The far end of a named pipe, as a slow program or disk is: it takes what
// is written a few kilobytes a fifth of a second, keeping every byte, until
// it is told to take the rest as fast as it comes.
class SlowPipeReader {
public:
    explicit SlowPipeReader(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), m_thread([this] { Read(); })
    {
    }
    ~SlowPipeReader()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SlowPipeReader(const SlowPipeReader&) = delete;
    SlowPipeReader& operator=(const SlowPipeReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    void TakeTheRest() { m_draining = true; }
    // Every writer that opened the pipe has closed it.
    bool Ended() const { return m_ended; }
    std::string Bytes() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_bytes;
    }

private:
    void Read()
    {
        using namespace std::chrono_literals;
        char buffer[4096];
        bool written = false;
        while (!m_stop && !m_ended) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got > 0) {
                written = true;
                const std::lock_guard<std::mutex> lock(m_lock);
                m_bytes.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 && written) {
                m_ended = true;
                break;
            }
            std::this_thread::sleep_for(got > 0 && !m_draining ? 200ms : 10ms);
        }
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_draining{false};
    std::atomic<bool> m_ended{false};
    mutable std::mutex m_lock;
    std::string m_bytes;
    std::thread m_thread;
};

}  // namespace olvex::test
