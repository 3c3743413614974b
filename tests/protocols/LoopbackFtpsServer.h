#pragma once

#include <string>
#include <sys/types.h>

namespace olvex::test {

// proftpd on 127.0.0.1, on a free port, serving FTP with explicit TLS to one
// user, with a self-signed certificate, its configuration and the user's
// home in a temporary folder of its own; stopped with its sessions when the
// object goes. Unlike the shared loopback servers it can be restarted with
// another certificate, as a server whose certificate was replaced.
class LoopbackFtpsServer {
public:
    LoopbackFtpsServer();
    ~LoopbackFtpsServer();
    LoopbackFtpsServer(const LoopbackFtpsServer&) = delete;
    LoopbackFtpsServer& operator=(const LoopbackFtpsServer&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    const std::string& Error() const { return m_error; }
    int Port() const { return m_port; }
    const std::string& User() const { return m_user; }
    const std::string& Password() const { return m_password; }
    // The folder the user's login starts in.
    std::string Home() const { return m_folder + "/home"; }
    // The SHA-256 fingerprint of the certificate served now, as the trusted
    // certificates file pins it.
    const std::string& Fingerprint() const { return m_fingerprint; }

    // Ends the server and every session, and starts it again on the same
    // port with a new certificate; false when it did not come back.
    bool Restart();

private:
    bool MakeCertificate();
    bool Start();
    void Stop();

    std::string m_folder;
    std::string m_error;
    std::string m_user = "olvex";
    std::string m_password = "loopback-ftps";
    std::string m_fingerprint;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace olvex::test
