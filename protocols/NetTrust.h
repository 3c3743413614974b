#pragma once

#include <functional>

#include <curl/curl.h>
#include <wx/string.h>

namespace qor {

// The user's own trust: certificates accepted beyond the system's
// authorities (PEM, one after another) and the SSH hosts known by key.
struct NetTrustFiles {
    wxString certificates;
    wxString knownHosts;
};

// By default "trusted-certificates.pem" and "known_hosts" in the product's
// folder of the user's configuration.
NetTrustFiles GetNetTrustFiles();
void SetNetTrustFiles(const NetTrustFiles& files);

// Asks the user whether to trust what `description` tells; false declines.
using NetTrustQuestion = std::function<bool(const wxString& description)>;

// What the certificate check of one TLS connection needs.
struct TlsTrustContext {
    wxString certificatesFile;
    NetTrustQuestion ask;
};

// Called from libcurl's SSL-context hook, before the handshake: the accepted
// certificates join the system's authorities as trust anchors, and a chain
// that still fails is put to the user during the handshake, so nothing of
// the login goes out before the server is trusted. An accepted certificate
// is appended to the accepted file. `context` must outlive the connection.
CURLcode InstallCertificateTrust(void* sslContext, TlsTrustContext* context);

// The answer to an SSH host key as libcurl checked it against the known
// hosts: a known key passes, a changed one is refused, a new one is put to
// the user and, when accepted, appended to `knownHostsFile` under the host
// and its port ("[host]:port" for a port other than 22), so that servers on
// other ports of the same host keep keys of their own.
curl_khstat DecideHostKey(const curl_khkey* found, curl_khmatch match, const wxString& host, int port,
                          const wxString& knownHostsFile, const NetTrustQuestion& ask);

}  // namespace qor
