/*
 * Decides whether a server that has no approval yet may be used, for TLS certificates and SSH host
 * keys alike, and keeps the user's answers in two text files. For TLS, InstallCertificateTrust
 * attaches a context to the SSL context; during the handshake the verify callback fetches it,
 * compares the pinned fingerprint, asks the user if needed and writes the pin. For SSH,
 * DecideHostKey acts on libcurl's match result, while KnowsHost and RefusalOfChangedKey read the
 * known hosts themselves. One mutex guards the configured file names, another the writes to either
 * file.
 */
#include "protocols/NetTrust.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <wx/filename.h>
#include <wx/intl.h>

#include "platform/AppDataFolder.h"
#include "protocols/NetAccountRecord.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

// Guards trustFiles and the strings it points to; null means that no names were set and the
// defaults apply.
std::mutex trustFilesLock;
NetTrustFiles* trustFiles = nullptr;

// The trust context of the verify callback, in the SSL context's own slot.
int ContextSlot()
{
    // The index is reserved once per process, on first use, because storing and fetching must use
    // the same number. The static makes that first call thread-safe.
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// The user's answer for one connection, in the connection's own slot.
int DecisionSlot()
{
    static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// Only the addresses of these two matter: they are the non-null values of the decision slot, so a
// slot that still holds null means that nothing was decided for the connection.
char acceptedMark;
char declinedMark;

// Two upper-case digits per byte with colons between them, so the bytes 0A FF give "0A:FF" and no
// bytes give an empty text.
wxString Hex(const unsigned char* bytes, size_t length)
{
    wxString text;
    for (size_t i = 0; i < length; ++i)
        text << (i > 0 ? ":" : "") << wxString::Format("%02X", bytes[i]);
    return text;
}

// The name comes out on one line and is cut to what fits in 511 characters and the terminator.
wxString NameText(const X509_NAME* name)
{
    char buffer[512] = {};
    X509_NAME_oneline(name, buffer, sizeof buffer);
    return wxString::FromUTF8(buffer);
}

// Hashes the whole encoded certificate, so a renewed certificate has another fingerprint even with
// the same key. The 32 bytes become 95 characters (64 digits and 31 colons). This exact text is
// stored as the pin and compared later, so changing its format would make existing pins stop
// matching.
wxString CertificateFingerprint(X509* certificate)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509_digest(certificate, EVP_sha256(), digest, &length);
    return Hex(digest, length);
}

wxString DescribeCertificate(X509* certificate, int error)
{
    wxString text;
    text << "Subject: " << NameText(X509_get_subject_name(certificate)) << "\n"
         << "Issuer: " << NameText(X509_get_issuer_name(certificate)) << "\n"
         << "SHA-256: " << CertificateFingerprint(certificate) << "\n"
         << "Problem: " << wxString::FromUTF8(X509_verify_cert_error_string(error));
    return text;
}

// Held over the whole of a write, so that two connections in this process can't mix their lines or
// lose each other's pin between the reading and the rewriting.
std::mutex trustWriteLock;

// Makes the folder of `file` and opens the file for `flags`, readable and
// writable by the user alone whether it is new or was made more open before.
int OpenPrivate(const wxString& file, int flags)
{
    if (file.empty())
        return -1;
    const wxString folder = wxFileName(file).GetPath();
    // A bare file name has no folder part and needs none made; a missing folder is made with its
    // parents, open to the user alone.
    if (!folder.empty() && !wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return -1;
    // The mode given here counts only when the file is created, which is why the permissions are
    // set again on the open descriptor.
    const int fd = ::open(platform::NativeName(file), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::fchmod(fd, 0600);
    return fd;
}

// A write may take only part of the text, so the loop goes on from the first byte not yet written;
// an empty text succeeds without writing.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The fingerprint pinned to `server`; empty when none is.
wxString PinnedFingerprint(const wxString& file, const wxString& server)
{
    std::ifstream in(platform::NativeName(file));
    std::string line;
    const std::string key = server.utf8_string();
    while (std::getline(in, line)) {
        // The part before the first blank must equal the whole server name: in "ftp.a:990 AB:CD"
        // the blank is at 9, so "ftp.a:990" matches and "ftp.a:99" does not. The first matching
        // line wins.
        const size_t blank = line.find(' ');
        if (blank != std::string::npos && line.compare(0, blank, key) == 0)
            return wxString::FromUTF8(line.substr(blank + 1));
    }
    return wxString();
}

// Pins `fingerprint` to `server`, replacing the certificate pinned to it before.
bool PinCertificate(const wxString& file, const wxString& server, const wxString& fingerprint)
{
    std::lock_guard lock(trustWriteLock);
    std::string kept;
    {
        // This inner block closes the reader before the file is opened again with O_TRUNC; the
        // lines to keep must be in memory by then.
        std::ifstream in(platform::NativeName(file));
        std::string line;
        // The blank belongs to the prefix: without it, pinning "ftp.a:99" would also drop the line
        // of "ftp.a:990".
        const std::string prefix = server.utf8_string() + " ";
        while (std::getline(in, line)) {
            if (!line.empty() && line.rfind(prefix, 0) != 0)
                kept += line + "\n";
        }
    }
    const int fd = OpenPrivate(file, O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, kept + server.utf8_string() + " " + fingerprint.utf8_string() + "\n");
    // The descriptor is closed even after a failed write, and a failing close counts as a failure
    // too, since write errors can surface only there.
    return ::close(fd) == 0 && written;
}

// OpenSSL calls this for problems in the chain and for certificates that passed; returning 0 ends
// the handshake, 1 lets it go on.
int VerifyCertificate(int preverified, X509_STORE_CTX* store)
{
    if (preverified == 1)
        return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* context = static_cast<TlsTrustContext*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot()));
    if (context == nullptr)
        return 0;
    // The chain failed: only the server's own certificate can still be
    // trusted, by its pin or by the user, and then the rest of this chain
    // passes for this connection.
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(store);
    // The problem may concern an issuer further up the chain, so the certificate to judge is taken
    // from position 0, the server's own, and the current one serves only when there is no chain.
    X509* leaf = chain != nullptr && sk_X509_num(chain) > 0 ? sk_X509_value(chain, 0)
                                                            : X509_STORE_CTX_get0_cert(store);
    // One handshake can bring several calls, for example for an unknown issuer and then for an
    // expired certificate. The stored mark makes the first answer hold for the rest, so the user
    // is asked once.
    void* decided = SSL_get_ex_data(ssl, DecisionSlot());
    if (decided == nullptr) {
        const wxString fingerprint = CertificateFingerprint(leaf);
        const wxString pinned = PinnedFingerprint(context->certificatesFile, context->server);
        // Without a pin the left side is empty and can't equal a fingerprint, so the user is
        // asked. A matching pin passes without a question.
        bool accepted = pinned == fingerprint;
        if (!accepted) {
            const int error = X509_STORE_CTX_get_error(store);
            const bool changed = !pinned.empty();
            wxString description = "Server: " + context->server + "\n";
            if (changed)
                description << "Trusted before: SHA-256: " << pinned << "\n"
                            << "Offered now: SHA-256: " << fingerprint << "\n";
            description << DescribeCertificate(leaf, error);
            // With no question function set, the answer is a refusal.
            accepted = context->ask && context->ask(description, changed);
            if (accepted)
                PinCertificate(context->certificatesFile, context->server, fingerprint);
            else if (changed)
                context->refusal = wxString::Format(_("The server's certificate has changed and was refused. "
                                                      "Trusted certificate SHA-256: %s; offered certificate "
                                                      "SHA-256: %s"),
                                                    pinned, fingerprint);
            else
                context->refusal = wxString::Format(_("The server's certificate is not trusted (%s); SHA-256: %s"),
                                                    wxString::FromUTF8(X509_verify_cert_error_string(error)),
                                                    fingerprint);
        }
        decided = accepted ? &acceptedMark : &declinedMark;
        SSL_set_ex_data(ssl, DecisionSlot(), decided);
    }
    if (decided != &acceptedMark)
        return 0;
    // Clears the recorded error, which would otherwise remain as the connection's verify result
    // although the certificate was accepted.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

// The key blob that libcurl passes, as base64 text (len 0) or raw bytes.
std::string KeyBlob(const curl_khkey* key)
{
    if (key->len != 0)
        return std::string(key->key, key->len);
    const std::string text(key->key);
    std::string blob(text.size(), '\0');
    // The decoder counts padding as zero bytes: 8 characters ending in "==" decode to 6 bytes, of
    // which 2 are cut off below, leaving 4. Text that can't be decoded gives an empty blob.
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(blob.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    const size_t padding = text.size() >= 2 ? std::count(text.end() - 2, text.end(), '=') : 0;
    blob.resize(decoded > 0 ? static_cast<size_t>(decoded) - padding : 0);
    return blob;
}

std::string Base64(const std::string& blob)
{
    // Four characters for each started group of three bytes, plus one for the terminator that the
    // encoder writes: 32 bytes need 44 + 1. The resize below drops the terminator.
    std::string text(4 * ((blob.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(blob.data()),
                                        static_cast<int>(blob.size()));
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

// The key's type name, the first string of its blob ("ssh-ed25519", ...).
std::string KeyTypeName(const std::string& blob)
{
    if (blob.size() < 4)
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(blob.data());
    // The blob starts with a big-endian length of four bytes: 00 00 00 0B announces the 11
    // characters of "ssh-ed25519". A length beyond the end of the blob gives an empty name.
    const size_t length = (size_t{bytes[0]} << 24) | (size_t{bytes[1]} << 16) | (size_t{bytes[2]} << 8) | bytes[3];
    return length <= blob.size() - 4 ? blob.substr(4, length) : std::string();
}

// The name the known hosts give a server: the host alone on port 22,
// "[host]:port" on any other.
std::string KnownHostName(const wxString& host, int port)
{
    const std::string bare = BareHost(host).utf8_string();
    return port == 22 ? bare : "[" + bare + "]:" + std::to_string(port);
}

// The type is read from the blob before the file is opened, so a blob without a readable type
// leaves the file untouched. O_APPEND keeps the existing lines.
bool AppendKnownHost(const wxString& file, const wxString& host, int port, const std::string& blob)
{
    const std::string type = KeyTypeName(blob);
    if (type.empty())
        return false;
    std::lock_guard lock(trustWriteLock);
    const int fd = OpenPrivate(file, O_APPEND);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, KnownHostName(host, port) + " " + type + " " + Base64(blob) + "\n");
    return ::close(fd) == 0 && written;
}

// The key blobs the known hosts hold for the server (plain names only: the
// program never writes hashed ones).
std::vector<std::string> KnownKeys(const wxString& file, const wxString& host, int port)
{
    std::vector<std::string> keys;
    std::ifstream in(platform::NativeName(file));
    const std::string name = KnownHostName(host, port);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string names, type, base64;
        // Skips lines with fewer than three fields, comments, hashed names and lines that start
        // with an @ marker.
        if (!(fields >> names >> type >> base64) || names[0] == '#' || names[0] == '|' || names[0] == '@')
            continue;
        std::istringstream list(names);
        for (std::string one; std::getline(list, one, ',');) {
            if (one == name) {
                // Length 0 tells KeyBlob that the text is base64, so these blobs compare byte for
                // byte with an offered key however libcurl passed it.
                const curl_khkey key{base64.c_str(), 0, CURLKHTYPE_UNKNOWN};
                keys.push_back(KeyBlob(&key));
                // A line that names the server twice still gives its key once.
                break;
            }
        }
    }
    return keys;
}

// As ssh-keygen -l writes it: "SHA256:" and the digest in base64 without padding.
wxString KeyFingerprint(const std::string& blob)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(blob.data(), blob.size(), digest, &length, EVP_sha256(), nullptr);
    // The 32 bytes of the digest give 44 characters ending in one "=", so 43 remain.
    std::string text = Base64(std::string(reinterpret_cast<const char*>(digest), length));
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return "SHA256:" + wxString::FromUTF8(text);
}

wxString ChangedKeyRefusal(const std::string& known, const std::string& offered)
{
    return wxString::Format(_("The server's SSH host key has changed and was refused. Known key (%s): %s; "
                              "offered key (%s): %s"),
                            wxString::FromUTF8(KeyTypeName(known)), KeyFingerprint(known),
                            wxString::FromUTF8(KeyTypeName(offered)), KeyFingerprint(offered));
}

}  // namespace

// The names are cloned under the lock, so the caller's strings share no buffer with those another
// thread may be replacing. The checks in this code take their paths as arguments, so new names
// reach only those who ask again.
NetTrustFiles GetNetTrustFiles()
{
    std::lock_guard lock(trustFilesLock);
    if (trustFiles != nullptr)
        return {trustFiles->certificates.Clone(), trustFiles->knownHosts.Clone()};
    const wxString folder = platform::GetProductAppDataDir();
    return {wxFileName(folder, "trusted_certificates").GetFullPath(),
            wxFileName(folder, "known_hosts").GetFullPath()};
}

void SetNetTrustFiles(const NetTrustFiles& files)
{
    std::lock_guard lock(trustFilesLock);
    // Static, because trustFiles keeps pointing at it after the call; a later call overwrites it
    // in place.
    static NetTrustFiles stored;
    stored = {files.certificates.Clone(), files.knownHosts.Clone()};
    trustFiles = &stored;
}

CURLcode InstallCertificateTrust(void* sslContext, TlsTrustContext* context)
{
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    // The verify callback has no argument of its own for this, so the pointer travels in the slot;
    // it is stored as it is, without a copy of the context.
    SSL_CTX_set_ex_data(ctx, ContextSlot(), context);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerifyCertificate);
    return CURLE_OK;
}

// The order of the checks matters: the user is asked only after a match, a missing key and a
// changed key have been ruled out.
curl_khstat DecideHostKey(const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                          const wxString& host, int port, const wxString& knownHostsFile,
                          const NetTrustQuestion& ask, wxString& refusal)
{
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    if (found == nullptr) {
        refusal = _("The server's SSH host key was refused: the server offered none.");
        return CURLKHSTAT_REJECT;
    }
    const std::string blob = KeyBlob(found);
    const wxString fingerprint = KeyFingerprint(blob);
    if (match != CURLKHMATCH_MISSING) {
        // A different key than the one known for this host: never accepted here.
        refusal = ChangedKeyRefusal(known != nullptr ? KeyBlob(known) : std::string(), blob);
        return CURLKHSTAT_REJECT;
    }
    wxString description;
    description << "Unknown SSH host key of " << HostAndPort(host, port) << "\n"
                << "Type: " << wxString::FromUTF8(KeyTypeName(blob)) << "\n"
                << "Fingerprint: " << fingerprint;
    if (!ask || !ask(description, false)) {
        refusal = _("The server's SSH host key was refused; fingerprint: ") + fingerprint;
        return CURLKHSTAT_REJECT;
    }
    // CURLKHSTAT_FINE makes libcurl accept the key without writing it to its known-hosts file, so
    // this line is what records it.
    AppendKnownHost(knownHostsFile, host, port, blob);
    return CURLKHSTAT_FINE;
}

bool KnowsHost(const wxString& knownHostsFile, const wxString& host, int port)
{
    return !KnownKeys(knownHostsFile, host, port).empty();
}

wxString RefusalOfChangedKey(const curl_khkey* found, const wxString& host, int port,
                             const wxString& knownHostsFile)
{
    if (found == nullptr)
        return wxString();
    const std::string offered = KeyBlob(found);
    const std::vector<std::string> known = KnownKeys(knownHostsFile, host, port);
    // A server may have several known keys, and any of them equal to the offered one is enough. A
    // server with none is new rather than changed, so it gives no refusal either.
    if (known.empty() || std::find(known.begin(), known.end(), offered) != known.end())
        return wxString();
    return ChangedKeyRefusal(known.front(), offered);
}

}  // namespace qor
