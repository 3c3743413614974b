#pragma once

#include <string>
#include <sys/types.h>

// An OpenSSH server on 127.0.0.1, on a free port, with its own host key,
// configuration and authorized keys in a temporary folder; stopped by its
// process id when the object goes.
class LoopbackSshServer {
public:
    // `authorizedKeys`: the text of the authorized-keys file.
    explicit LoopbackSshServer(const std::string& authorizedKeys);
    ~LoopbackSshServer();
    LoopbackSshServer(const LoopbackSshServer&) = delete;
    LoopbackSshServer& operator=(const LoopbackSshServer&) = delete;

    bool IsRunning() const { return m_port != 0; }
    int Port() const { return m_port; }
    const std::string& Error() const { return m_error; }
    // What the server logged so far.
    std::string Log() const;

private:
    std::string m_folder;
    std::string m_error;
    pid_t m_pid = -1;
    int m_port = 0;
};
