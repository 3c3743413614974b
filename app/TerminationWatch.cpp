#include "app/TerminationWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr char kTerminate = 'T';
constexpr char kStop = 'S';

// Where the handler writes; a signal handler may only write to a pipe.
std::atomic<int> g_wakeWriter{-1};

void OnTerminate(int)
{
    const int saved = errno;
    const int writer = g_wakeWriter.load();
    if (writer >= 0)
        [[maybe_unused]] const ssize_t written = ::write(writer, &kTerminate, 1);
    errno = saved;
}

// The next byte of the pipe within `timeout` (forever when negative); 0 when
// none came.
char NextByte(int reader, int timeoutMilliseconds)
{
    pollfd wait{reader, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&wait, 1, timeoutMilliseconds)) < 0 && errno == EINTR) {
    }
    char byte = 0;
    if (ready > 0 && ::read(reader, &byte, 1) == 1)
        return byte;
    return 0;
}

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> askToClose, std::function<void()> lastWords,
                                   std::chrono::milliseconds grace)
    : m_askToClose(std::move(askToClose)), m_lastWords(std::move(lastWords)), m_grace(grace)
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    g_wakeWriter = m_wake[1];
    m_thread = std::thread([this] { Watch(); });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationWatch::~TerminationWatch()
{
    if (m_wake[1] < 0)
        return;
    std::signal(SIGTERM, SIG_DFL);
    g_wakeWriter = -1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &kStop, 1);
    m_thread.join();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void TerminationWatch::Watch()
{
    if (NextByte(m_wake[0], -1) != kTerminate)
        return;
    m_requested = true;
    m_askToClose();
    // A second request, or the grace gone, ends the wait; the program's own
    // end stops the watch.
    if (NextByte(m_wake[0], static_cast<int>(m_grace.count())) == kStop)
        return;
    m_lastWords();
}
