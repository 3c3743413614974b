#include "tests/protocols/RemoteFixture.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "protocols/NetProtocolFactory.h"
#include "protocols/NetStartup.h"
#include "protocols/NetTrust.h"
#include "tests/protocols/LoopbackServers.h"

namespace olvex::test {

const LoopbackServer kLoopbackServers[5] = {
    {"FTP", "FTP", "PORT_FTP"},
    {"FTPS_control", "FTPS - Control Only", "PORT_FTP"},
    {"FTPS_data", "FTPS - Control + Data", "PORT_FTPS_DATA"},
    {"FTPS_implicit", "FTPS - Implicit", "PORT_FTPS_IMPLICIT"},
    {"SFTP", "SFTP", "PORT_SFTP"},
};

void PrintTo(const LoopbackServer& server, std::ostream* out)
{
    *out << server.name;
}

namespace {

// The network layer's temporary folder, made once for the test program.
void InitializeNetwork()
{
    static TempDir folder;
    static const bool initialized = qor::NetInitialize(folder.WxPath());
    (void)initialized;
}

}  // namespace

RemoteFixture::RemoteFixture(const LoopbackServer& server, const std::string& tag) : m_server(server)
{
    InitializeNetwork();
    const LoopbackServers& servers = LoopbackServers::Get();
    m_account = LoopbackAccount(server.protocol, server.portKey);
    m_account["Use Extended FTP Commands"] = "false";
    m_folder = "/t-" + tag + "-" + server.name + "-" + std::to_string(::getpid());
    wxFileName::Rmdir(wxString::FromUTF8(Local("")), wxPATH_RMDIR_RECURSIVE);
    MakeFolder("");
    std::ofstream(m_trust / "certificates.pem") << servers.CertificatePins();
    std::ofstream(m_trust / "known_hosts") << servers.ProftpdKnownHost("PORT_SFTP") << "\n"
                                           << servers.SshdKnownHost() << "\n";
    qor::SetNetTrustFiles({wxString::FromUTF8(m_trust / "certificates.pem"), wxString::FromUTF8(m_trust / "known_hosts")});
}

RemoteFixture::RemoteFixture(const LoopbackServer& server)
    : RemoteFixture(server, [] {
          // A parameterised test's name ends in "/" and its parameter.
          const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
          return test.substr(0, test.find('/'));
      }())
{
}

RemoteFixture::~RemoteFixture()
{
    wxFileName::Rmdir(wxString::FromUTF8(Local("")), wxPATH_RMDIR_RECURSIVE);
}

wxString RemoteFixture::Remote(const std::string& relative) const
{
    // proftpd locks a session run by root into the home folder, which then
    // is "/"; any other user sees the whole file system.
    const std::string root = ::getuid() == 0 ? "" : LoopbackServers::Get()["FTP_HOME"];
    return wxString::FromUTF8(root + m_folder + (relative.empty() ? "" : "/" + relative));
}

std::string RemoteFixture::Local(const std::string& relative) const
{
    return LoopbackServers::Get()["FTP_HOME"] + m_folder + (relative.empty() ? "" : "/" + relative);
}

std::string RemoteFixture::Write(const std::string& relative, const std::string& content) const
{
    const std::string path = Local(relative);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void RemoteFixture::MakeFolder(const std::string& relative) const
{
    wxFileName::Mkdir(wxString::FromUTF8(Local(relative)), 0755, wxPATH_MKDIR_FULL);
}

qor::NetAccountProperties RemoteFixture::Account() const
{
    return m_account;
}

std::unique_ptr<qor::NetProtocolCurl> RemoteFixture::NewProtocol(wxEvtHandler* owner) const
{
    return std::unique_ptr<qor::NetProtocolCurl>(
        dynamic_cast<qor::NetProtocolCurl*>(qor::CreateNetProtocol(Account(), owner)));
}

bool RemoteFixture::IsSftp() const
{
    return std::string(m_server.protocol) == "SFTP";
}

qor::NetFileItem FolderItem(const wxString& name)
{
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = qor::FileItemTypeDirectory;
    return item;
}

}  // namespace olvex::test
