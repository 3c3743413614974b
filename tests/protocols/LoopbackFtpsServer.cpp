#include "tests/protocols/LoopbackFtpsServer.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/LoopbackPort.h"

extern char** environ;

namespace olvex::test {

namespace {

const char* const kProftpd = "/usr/sbin/proftpd";

// What `command` writes on its standard output, without the line end.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            text += buffer;
        ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}  // namespace

LoopbackFtpsServer::LoopbackFtpsServer()
{
    if (::access(kProftpd, X_OK) != 0) {
        m_error = "proftpd is not installed (Debian package proftpd-core)";
        return;
    }
    char folder[] = "/tmp/olvex-ftps-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        m_error = "no temporary folder";
        return;
    }
    m_folder = folder;
    std::filesystem::create_directory(Home());
    std::ofstream(Home() + "/hello.txt") << "hello over ftps\n";
    const passwd* user = ::getpwuid(::getuid());
    const group* group = ::getgrgid(::getgid());
    const std::string hash = Output("openssl passwd -6 '" + m_password + "'");
    std::ofstream(m_folder + "/ftpd.passwd") << m_user << ":" << hash << ":" << ::getuid() << ":" << ::getgid()
                                             << "::" << Home() << ":/bin/sh\n";
    std::ofstream(m_folder + "/ftpd.group") << (group != nullptr ? group->gr_name : "root") << ":x:" << ::getgid()
                                            << ":\n";
    std::filesystem::permissions(m_folder + "/ftpd.passwd", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write);
    m_port = FreeLoopbackPort();
    const bool root = ::getuid() == 0;
    // Only root may lock a session into its home folder.
    std::ofstream(m_folder + "/proftpd.conf")
        << "ModulePath /usr/lib/proftpd\n<IfModule mod_dso.c>\n  LoadModule mod_tls.c\n</IfModule>\n"
        << "ServerName \"Olvex loopback FTPS\"\nServerType standalone\nDefaultServer on\n"
        << "DefaultAddress 127.0.0.1\nSocketBindTight on\nPort " << m_port << "\n"
        << "User " << (user != nullptr ? user->pw_name : "root") << "\nGroup "
        << (group != nullptr ? group->gr_name : "root") << "\n"
        << "PidFile " << m_folder << "/proftpd.pid\nScoreboardFile " << m_folder << "/proftpd.scoreboard\n"
        << "DelayTable none\nUseReverseDNS off\nSystemLog " << m_folder << "/proftpd.log\nUseFtpUsers off\n"
        << "MaxInstances 30\n<Directory />\n  AllowOverwrite on\n</Directory>\n"
        << "AuthOrder mod_auth_file.c\nAuthUserFile " << m_folder << "/ftpd.passwd\nAuthGroupFile " << m_folder
        << "/ftpd.group\nRequireValidShell off\nRootLogin " << (root ? "on" : "off")
        << "\nTransferLog none\nWtmpLog off\n"
        << (root ? "DefaultRoot ~\n" : "") << "TLSEngine on\nTLSLog " << m_folder
        << "/proftpd-tls.log\nTLSProtocol TLSv1.2 TLSv1.3\nTLSRSACertificateFile " << m_folder
        << "/server.pem\nTLSRSACertificateKeyFile " << m_folder << "/server.key\nTLSVerifyClient off\n"
        << "TLSOptions NoSessionReuseRequired\nTLSRequired off\n";
    if (!MakeCertificate() || !Start())
        Stop();
}

LoopbackFtpsServer::~LoopbackFtpsServer()
{
    Stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool LoopbackFtpsServer::Restart()
{
    Stop();
    return MakeCertificate() && Start();
}

bool LoopbackFtpsServer::MakeCertificate()
{
    const std::string certificate = m_folder + "/server.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                                m_folder + "/server.key -out " + certificate + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        m_error = "openssl could not make a certificate";
        return false;
    }
    const std::string line = Output("openssl x509 -in " + certificate + " -noout -fingerprint -sha256");
    m_fingerprint = line.substr(line.find('=') + 1);
    return true;
}

bool LoopbackFtpsServer::Start()
{
    // Spawned, not forked: the program beside it runs threads. A group of
    // its own, so that its sessions end with it.
    const std::string output = m_folder + "/proftpd.out";
    const std::string config = m_folder + "/proftpd.conf";
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    const char* argv[] = {kProftpd, "--nodaemon", "--config", config.c_str(), nullptr};
    if (::posix_spawn(&m_pid, kProftpd, &actions, &attributes, const_cast<char* const*>(argv), environ) != 0)
        m_pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    // A generous bound for the server to listen, not a timing.
    for (int i = 0; i < 300 && m_pid > 0; ++i) {
        if (LoopbackPortAccepts(m_port))
            return true;
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream log(output);
    m_error = "proftpd did not start: " + std::string(std::istreambuf_iterator<char>(log), {});
    return false;
}

void LoopbackFtpsServer::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    // The sessions of the group end too; the port is free once none listens.
    for (int i = 0; i < 100 && LoopbackPortAccepts(m_port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_pid = -1;
}

}  // namespace olvex::test
