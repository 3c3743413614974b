#include "LoopbackSshServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/LoopbackPort.h"

namespace {

const char* const kSshd = "/usr/sbin/sshd";

}  // namespace

LoopbackSshServer::LoopbackSshServer(const std::string& authorizedKeys)
{
    if (access(kSshd, X_OK) != 0) {
        m_error = "sshd is not installed (Debian package openssh-server)";
        return;
    }
    char folder[] = "/tmp/olvex-sshd-XXXXXX";
    if (!mkdtemp(folder)) {
        m_error = "no temporary folder";
        return;
    }
    m_folder = folder;
    const std::string hostKey = m_folder + "/host_ed25519";
    const std::string command = "ssh-keygen -q -t ed25519 -N '' -f " + hostKey + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        m_error = "ssh-keygen failed";
        return;
    }
    std::ofstream(m_folder + "/authorized_keys") << authorizedKeys;
    mkdir("/run/sshd", 0755);  // sshd's privilege separation folder

    const int port = olvex::test::FreeLoopbackPort();
    std::ofstream(m_folder + "/sshd_config")
        << "ListenAddress 127.0.0.1\nPort " << port << "\nHostKey " << hostKey << "\nPidFile " << m_folder
        << "/sshd.pid\nAuthorizedKeysFile " << m_folder << "/authorized_keys\n"
        << "StrictModes no\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
        << "PubkeyAuthentication yes\nPubkeyAcceptedAlgorithms +ssh-rsa,ssh-dss\nPermitRootLogin prohibit-password\n"
        << "Subsystem sftp internal-sftp\nLogLevel DEBUG1\n";

    // The child allocates nothing between fork and exec: a thread of the
    // test may hold the allocator's lock at the fork.
    const std::string log = m_folder + "/sshd.log";
    const std::string config = m_folder + "/sshd_config";
    m_pid = fork();
    if (m_pid == 0) {
        const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int devNull = open("/dev/null", O_WRONLY);
        if (logFile < 0 || devNull < 0 || dup2(logFile, STDERR_FILENO) < 0 || dup2(devNull, STDOUT_FILENO) < 0)
            _exit(127);
        execl(kSshd, kSshd, "-D", "-e", "-f", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait for the server to listen; a generous bound, not a timing.
    for (int i = 0; i < 300 && m_pid > 0; ++i) {
        if (olvex::test::LoopbackPortAccepts(port)) {
            m_port = port;
            return;
        }
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    m_error = "sshd did not start: " + Log();
}

LoopbackSshServer::~LoopbackSshServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

std::string LoopbackSshServer::Log() const
{
    std::ifstream in(m_folder + "/sshd.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
