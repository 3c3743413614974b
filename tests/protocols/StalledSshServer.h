#pragma once

#include <atomic>
#include <thread>

namespace olvex::test {

// An SSH server on 127.0.0.1 that opens its key exchange (curve25519) and
// never answers the client's half of it: a login to it waits there until
// the client gives up. One client, served on a thread of its own until
// destruction.
class StalledSshServer {
public:
    StalledSshServer();
    ~StalledSshServer();
    StalledSshServer(const StalledSshServer&) = delete;
    StalledSshServer& operator=(const StalledSshServer&) = delete;

    int Port() const { return m_port; }
    // Whether the client sent its half of the key exchange, left unanswered.
    bool KeyExchangeWaits() const { return m_waiting; }
    // Whether the client closed the connection.
    bool HungUp() const { return m_hungUp; }

private:
    void Serve();

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_hungUp{false};
    std::thread m_thread;
};

}  // namespace olvex::test
