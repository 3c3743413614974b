#include "tests/support/OwnDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/ServerProcess.h"

namespace olvex::test {

namespace {

// A bound for a server that does not start, not a wait: a busy machine may
// take a while to start one.
constexpr int kStartMilliseconds = 60000;

// Reads the display number the server writes once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, kStartMilliseconds) <= 0)
            return {};
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return number;
        number += c;
    }
}

}  // namespace

OwnDisplay::OwnDisplay()
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const pid_t child = StartServerProcess({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                                            "tcp", "-noreset"},
                                           pipeFds[1]);
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        return;
    }
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    ::close(pipeFds[0]);
    if (number.empty()) {
        StopServerProcess(child);
        std::fprintf(stderr, "no virtual X server of its own: the given display is used\n");
        return;
    }
    m_server = child;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

OwnDisplay::~OwnDisplay()
{
    if (m_server <= 0)
        return;
    StopServerProcess(m_server);
}

}  // namespace olvex::test
