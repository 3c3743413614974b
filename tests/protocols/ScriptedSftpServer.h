#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocols/NetAccountRecord.h"
#include "protocols/NetProtocolCurl.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// An SFTP server on 127.0.0.1 whose folders list what the test says, names
// no file system holds among them ("", "..", "sub/dir"), run by
// tests/protocols/scripted-sftp-server.py with Debian's paramiko until
// destruction. Any user and password log in; each connection is served on
// its own, and each folder listed and file opened is recorded.
class ScriptedSftpServer {
public:
    struct Entry {
        std::string name;
        bool folder = false;
        std::string content;  // a file's; one with a plain name can be downloaded
    };
    // The entries of each folder ("/a/b"), in the order they are listed.
    using Script = std::map<std::string, std::vector<Entry>>;

    explicit ScriptedSftpServer(const Script& script);
    ~ScriptedSftpServer();
    ScriptedSftpServer(const ScriptedSftpServer&) = delete;
    ScriptedSftpServer& operator=(const ScriptedSftpServer&) = delete;

    // Why the server did not start; empty once it listens.
    const std::string& Failure() const { return m_failure; }
    int Port() const { return m_port; }
    // An SFTP account of the server with id `id`.
    qor::NetAccountProperties Account(const wxString& id) const;
    // A protocol of Account("scripted"), the server's host key trusted.
    std::unique_ptr<qor::NetProtocolCurl> NewProtocol(wxEvtHandler* owner) const;
    // The requests recorded since the last call, in order: "list PATH" and
    // "open PATH", each path as the client sent it.
    std::vector<std::string> TakeRequests();

private:
    TempDir m_folder;  // the script, the record and the known hosts
    pid_t m_server = -1;
    int m_port = 0;
    std::string m_hostKey;  // "TYPE BASE64"
    std::string m_failure;
    size_t m_recordRead = 0;  // the bytes of the record already taken
};

}  // namespace olvex::test
