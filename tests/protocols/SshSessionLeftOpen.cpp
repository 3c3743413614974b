// Opens an SSH session to the loopback sshd, makes its handshake, then has
// libssh2 allocate for the session (its known-hosts list, as a handle is),
// and ends without freeing either, as a program that forgets a session or a
// handle would. Its run must end in a leak report that names both: the leak
// check of the tests leaves out what a handshake allocates, never the
// session itself, nor anything allocated after the handshake.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include <libssh2.h>

#include "tests/protocols/LoopbackServers.h"
#include "tests/support/LoopbackPort.h"

namespace {

// Whether the handshake was made. The session is opened on a thread of its
// own, as the program's are: that thread's stack is gone when the leak check
// runs, so no stale copy of the session's address hides the leak.
bool OpenAndLeaveSession(int port)
{
    const int socket = olvex::test::ConnectToLoopback(port);
    if (socket < 0) {
        std::fprintf(stderr, "nothing listens on port %d\n", port);
        return false;
    }
    LIBSSH2_SESSION* session = libssh2_session_init();
    const bool made = session != nullptr && libssh2_session_handshake(session, socket) == 0;
    ::close(socket);
    if (made && libssh2_knownhost_init(session) == nullptr) {
        std::fprintf(stderr, "libssh2 allocated nothing after the handshake\n");
        return false;
    }
    if (!made && session != nullptr) {
        std::fprintf(stderr, "the SSH handshake failed: %d\n", libssh2_session_last_errno(session));
        libssh2_session_free(session);
    }
    return made;
}

}  // namespace

int main()
{
    const std::string port = olvex::test::LoopbackServers::Get()["PORT_SSHD"];
    if (port.empty()) {
        std::fprintf(stderr, "the loopback servers are not running (OLVEX_NET_SERVERS)\n");
        return 1;
    }
    if (libssh2_init(0) != 0)
        return 1;
    bool made = false;
    std::thread([&] { made = OpenAndLeaveSession(std::stoi(port)); }).join();
    libssh2_exit();
    if (!made)
        return 1;
    std::fprintf(stderr, "session left open\n");
    return 0;
}
