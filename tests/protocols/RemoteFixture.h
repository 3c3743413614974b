#pragma once

#include <memory>
#include <ostream>
#include <string>

#include <wx/string.h>

#include "protocols/NetProtocolCurl.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// One loopback server of the remote-operation tests.
struct LoopbackServer {
    const char* name;
    const char* protocol;  // the account's "Protocol"
    const char* portKey;   // its port in servers.env
};

// FTP, explicit FTPS (control only and with TLS data), implicit FTPS and SFTP.
extern const LoopbackServer kLoopbackServers[5];

// Test parameters print as the server's name.
void PrintTo(const LoopbackServer& server, std::ostream* out);

// A folder of its own on the loopback servers' disk, seen remotely as
// Remote(...) and locally as Local(...), removed afterwards; the trust files
// accept the servers, and protocols made here talk to `server`.
class RemoteFixture {
public:
    // The folder is named after `tag`, the server and the process.
    RemoteFixture(const LoopbackServer& server, const std::string& tag);
    // The same, named after the running test.
    explicit RemoteFixture(const LoopbackServer& server);
    ~RemoteFixture();
    RemoteFixture(const RemoteFixture&) = delete;
    RemoteFixture& operator=(const RemoteFixture&) = delete;

    // The remote path of `relative` inside the folder (the folder itself for "").
    wxString Remote(const std::string& relative) const;
    // The local path of `relative` inside the folder.
    std::string Local(const std::string& relative) const;
    std::string Write(const std::string& relative, const std::string& content) const;
    void MakeFolder(const std::string& relative) const;

    qor::NetAccountProperties Account() const;
    std::unique_ptr<qor::NetProtocolCurl> NewProtocol(wxEvtHandler* owner) const;
    bool IsSftp() const;

private:
    const LoopbackServer& m_server;
    std::string m_folder;  // "/name" below the servers' root
    qor::NetAccountProperties m_account;
    TempDir m_trust;
};

// A folder item of a request list.
qor::NetFileItem FolderItem(const wxString& name);

}  // namespace olvex::test
