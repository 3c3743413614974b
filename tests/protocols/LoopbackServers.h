#pragma once

#include <map>
#include <string>

#include "protocols/NetAccountRecord.h"

namespace olvex::test {

// The ports, users and files of the loopback servers that
// tests/net/loopback-servers.sh runs (its servers.env).
class LoopbackServers {
public:
    static const LoopbackServers& Get();

    std::string operator[](const std::string& key) const;
    bool Running() const { return !m_values.empty(); }
    // The folder the servers' files are in.
    std::string Folder() const;
    // proftpd's host key as the known_hosts line of the port of `portKey`.
    std::string ProftpdKnownHost(const std::string& portKey) const;
    // sshd's host key as the known_hosts line of its port.
    std::string SshdKnownHost() const;
    // proftpd's certificate pinned to each of its TLS ports, as the trusted
    // certificates file holds it.
    std::string CertificatePins() const;

private:
    LoopbackServers();
    std::string KnownHost(const std::string& keyFile, const std::string& portKey) const;

    std::map<std::string, std::string> m_values;
};

// An account of the proftpd virtual user by `protocol` ("FTP", "SFTP", ...)
// on the port of `portKey`; each has an id of its own, so the process-wide
// secret caches start empty for it.
qor::NetAccountProperties LoopbackAccount(const wxString& protocol, const std::string& portKey);
// The test user's key login to sshd, which serves the whole file system.
qor::NetAccountProperties SshdAccount();

}  // namespace olvex::test
