#include "tests/protocols/ScriptedSftpServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "protocols/NetProtocolFactory.h"
#include "protocols/NetTrust.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/ServerProcess.h"

namespace olvex::test {

namespace {

// `text` as a JSON string.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string ScriptText(const ScriptedSftpServer::Script& script)
{
    std::string text = "{";
    for (const auto& [folder, entries] : script) {
        text += (text.size() > 1 ? ", " : "") + Quoted(folder) + ": [";
        for (size_t n = 0; n < entries.size(); ++n)
            text += std::string(n > 0 ? ", " : "") + "{\"name\": " + Quoted(entries[n].name) + ", \"kind\": \"" +
                    (entries[n].folder ? "folder" : "file") + "\", \"content\": " + Quoted(entries[n].content) + "}";
        text += "]";
    }
    return text + "}";
}

// What the server writes to the pipe `fd` before it closes it; the server
// starts within a few seconds, or never.
std::string ReadReport(int fd)
{
    std::string report;
    pollfd ready{fd, POLLIN, 0};
    char buffer[512];
    while (::poll(&ready, 1, 30000) == 1) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        report.append(buffer, static_cast<size_t>(got));
    }
    return report;
}

}  // namespace

ScriptedSftpServer::ScriptedSftpServer(const Script& script)
{
    const std::string scriptFile = m_folder.WriteFile("script.json", ScriptText(script));
    const std::string record = m_folder.WriteFile("record", "");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_failure = "no pipe for the server's report";
        return;
    }
    // Debian's own Python, which the paramiko package is installed for.
    m_server = StartServerProcess({"/usr/bin/python3", OLVEX_SCRIPTED_SFTP_SERVER, scriptFile.c_str(), record.c_str()},
                                  pipeFds[1]);
    ::close(pipeFds[1]);
    const std::string report = ReadReport(pipeFds[0]);
    ::close(pipeFds[0]);
    const size_t lineEnd = report.find('\n');
    if (m_server < 0 || report.rfind("error ", 0) == 0 || lineEnd == std::string::npos) {
        m_failure = "the scripted SFTP server did not start: " + report;
        return;
    }
    m_port = std::stoi(report.substr(0, lineEnd));
    m_hostKey = report.substr(lineEnd + 1, report.find('\n', lineEnd + 1) - lineEnd - 1);
    m_folder.WriteFile("known_hosts", "[127.0.0.1]:" + std::to_string(m_port) + " " + m_hostKey + "\n");
    m_folder.WriteFile("certificates.pem", "");
}

ScriptedSftpServer::~ScriptedSftpServer()
{
    if (m_server > 0)
        StopServerProcess(m_server);
}

qor::NetAccountProperties ScriptedSftpServer::Account(const wxString& id) const
{
    return TestAccount(
        id, "user", "password",
        {{"Account Type", "AccountTypeSFTP"}, {"Protocol", "SFTP"}, {"Port", wxString::Format("%d", m_port)}});
}

std::unique_ptr<qor::NetProtocolCurl> ScriptedSftpServer::NewProtocol(wxEvtHandler* owner) const
{
    qor::SetNetTrustFiles({m_folder.WxPath() + "/certificates.pem", m_folder.WxPath() + "/known_hosts"});
    return std::unique_ptr<qor::NetProtocolCurl>(
        dynamic_cast<qor::NetProtocolCurl*>(qor::CreateNetProtocol(Account("scripted"), owner)));
}

std::vector<std::string> ScriptedSftpServer::TakeRequests()
{
    std::ifstream in(m_folder / "record", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(m_recordRead));
    std::vector<std::string> requests;
    std::string line;
    while (std::getline(in, line) && !in.eof()) {
        requests.push_back(line);
        m_recordRead += line.size() + 1;
    }
    return requests;
}

}  // namespace olvex::test
