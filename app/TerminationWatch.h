#pragma once

// A termination request (SIGTERM: a log-out, a kill from the desktop) is
// honoured whatever the program is doing. The signal first asks the program
// to close as its close box would; when the program is still running `grace`
// later (its main thread busy, or a modal window in the way of the close),
// `lastWords` runs on the watch's own thread and is expected to keep what
// must be kept and end the process. The watch takes the signal from its
// construction to its destruction.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class TerminationWatch {
public:
    TerminationWatch(std::function<void()> askToClose, std::function<void()> lastWords,
                     std::chrono::milliseconds grace);
    // Gives the signal its default action back; a `lastWords` already under
    // way is waited for.
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // A termination request came while the watch took the signal.
    bool WasRequested() const { return m_requested; }

private:
    void Watch();

    std::function<void()> m_askToClose;
    std::function<void()> m_lastWords;
    std::chrono::milliseconds m_grace;
    std::atomic<bool> m_requested{false};
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};
