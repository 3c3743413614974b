#include "tests/protocols/LoopbackServers.h"

#include <cstdlib>
#include <fstream>

#include "tests/protocols/TestAccount.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

const LoopbackServers& LoopbackServers::Get()
{
    static const LoopbackServers servers;
    return servers;
}

LoopbackServers::LoopbackServers()
{
    std::ifstream in(Folder() + "/servers.env");
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            m_values[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

std::string LoopbackServers::Folder() const
{
    const char* dir = std::getenv("OLVEX_NET_SERVERS");
    return dir != nullptr ? dir : "";
}

std::string LoopbackServers::operator[](const std::string& key) const
{
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::string();
}

std::string LoopbackServers::ProftpdKnownHost(const std::string& portKey) const
{
    return KnownHost("proftpd_host_key.pub", portKey);
}

std::string LoopbackServers::SshdKnownHost() const
{
    return KnownHost("sshd_host_key.pub", "PORT_SSHD");
}

std::string LoopbackServers::KnownHost(const std::string& keyFile, const std::string& portKey) const
{
    const std::string key = ReadFile(Folder() + "/" + keyFile);
    return "[127.0.0.1]:" + (*this)[portKey] + " " + key.substr(0, key.find(' ', key.find(' ') + 1));
}

std::string LoopbackServers::CertificatePins() const
{
    std::string pins;
    for (const char* port : {"PORT_FTP", "PORT_FTPS_DATA", "PORT_FTPS_IMPLICIT"})
        pins += "127.0.0.1:" + (*this)[port] + " " + (*this)["CERT_SHA256"] + "\n";
    return pins;
}

qor::NetAccountProperties LoopbackAccount(const wxString& protocol, const std::string& portKey)
{
    static int counter = 0;
    const LoopbackServers& servers = LoopbackServers::Get();
    const bool sftp = protocol == "SFTP";
    return TestAccount(
        wxString::Format("loopback-%d", ++counter), servers["FTP_USER"], servers["FTP_PASSWORD"],
        {{"Account Type", sftp ? "AccountTypeSFTP" : protocol == "FTP" ? "AccountTypeFTP" : "AccountTypeFTPS"},
         {"Protocol", protocol},
         {"Port", servers[portKey]}});
}

qor::NetAccountProperties SshdAccount()
{
    const LoopbackServers& servers = LoopbackServers::Get();
    qor::NetAccountProperties account = LoopbackAccount("SFTP", "PORT_SSHD");
    account["User Name"] = servers["SSH_USER"];
    account["Password"] = "";
    account["SSH Authentication Type"] = "AuthenticationTypePublicKey";
    account["SSH Private Key Path"] = servers["SSH_KEY"];
    return account;
}

}  // namespace olvex::test
