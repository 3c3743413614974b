#pragma once

#include <functional>

#include <curl/curl.h>
#include <wx/string.h>

namespace qor {

// The user's own trust: certificates accepted beyond the system's
// authorities, each pinned to its server (lines "host:port SHA-256", the
// fingerprint in colon-separated hexadecimal), and the SSH hosts known by
// key. Both files are the user's alone (0600).
struct NetTrustFiles {
    wxString certificates;
    wxString knownHosts;
};

// By default "trusted_certificates" and "known_hosts" in the product's
// folder of the user's configuration.
NetTrustFiles GetNetTrustFiles();
void SetNetTrustFiles(const NetTrustFiles& files);

// Asks the user whether to trust what `description` tells; false declines.
using NetTrustQuestion = std::function<bool(const wxString& description)>;

// What the trust checks of one connection need, and what they found.
struct TlsTrustContext {
    wxString certificatesFile;
    wxString server;  // "host:port" of the connection
    NetTrustQuestion ask;
    // Why the server was refused; empty while nothing was refused.
    wxString refusal;
};

// Called from libcurl's SSL-context hook, before the handshake: a chain the
// system's authorities vouch for passes; otherwise the server's own
// certificate passes when it is the one pinned to this server, and is put to
// the user during the handshake when not, so nothing of the login goes out
// before the server is trusted. An accepted certificate is pinned to this
// host and port only: it vouches for no other server, and is never an
// authority. `context` must outlive the connection.
CURLcode InstallCertificateTrust(void* sslContext, TlsTrustContext* context);

// The answer to an SSH host key as libcurl checked it against the known
// hosts: a known key passes; a changed one is refused, naming both keys'
// fingerprints; a new one is put to the user and, when accepted, appended to
// `knownHostsFile` under the host and its port ("[host]:port" for a port
// other than 22), so that servers on other ports of the same host keep keys
// of their own. A refusal says why in `refusal`.
curl_khstat DecideHostKey(const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                          const wxString& host, int port, const wxString& knownHostsFile,
                          const NetTrustQuestion& ask, wxString& refusal);

// libcurl offers a server only the key types the known hosts hold for it: a
// server whose key is now of another type fails the key exchange instead.
// A second look that knows no host learns the key it offers (`found`), for
// these two.
// Whether the known hosts hold any key of the server.
bool KnowsHost(const wxString& knownHostsFile, const wxString& host, int port);
// The refusal of a changed key, naming both, when the known hosts hold keys
// of the server but not `found`; empty otherwise.
wxString RefusalOfChangedKey(const curl_khkey* found, const wxString& host, int port,
                             const wxString& knownHostsFile);

}  // namespace qor
