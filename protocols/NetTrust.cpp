#include "protocols/NetTrust.h"

#include <algorithm>
#include <mutex>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <wx/filename.h>

#include "platform/AppDataFolder.h"

namespace qor {

namespace {

std::mutex trustFilesLock;
NetTrustFiles* trustFiles = nullptr;

// The trust context of the verify callback, in the SSL context's own slot.
int ContextSlot()
{
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// The user's answer for one connection, in the connection's own slot.
int DecisionSlot()
{
    static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

char acceptedMark;
char declinedMark;

wxString Hex(const unsigned char* bytes, size_t length)
{
    wxString text;
    for (size_t i = 0; i < length; ++i)
        text << (i > 0 ? ":" : "") << wxString::Format("%02X", bytes[i]);
    return text;
}

wxString NameText(const X509_NAME* name)
{
    char buffer[512] = {};
    X509_NAME_oneline(name, buffer, sizeof buffer);
    return wxString::FromUTF8(buffer);
}

wxString DescribeCertificate(X509* certificate, int error)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509_digest(certificate, EVP_sha256(), digest, &length);
    wxString text;
    text << "Subject: " << NameText(X509_get_subject_name(certificate)) << "\n"
         << "Issuer: " << NameText(X509_get_issuer_name(certificate)) << "\n"
         << "SHA-256: " << Hex(digest, length) << "\n"
         << "Problem: " << wxString::FromUTF8(X509_verify_cert_error_string(error));
    return text;
}

bool AppendCertificate(const wxString& file, X509* certificate)
{
    if (file.empty())
        return false;
    const wxString folder = wxFileName(file).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    FILE* out = std::fopen(file.fn_str(), "a");
    if (out == nullptr)
        return false;
    const bool written = PEM_write_X509(out, certificate) == 1;
    return std::fclose(out) == 0 && written;
}

int VerifyCertificate(int preverified, X509_STORE_CTX* store)
{
    if (preverified == 1)
        return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* context = static_cast<TlsTrustContext*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ContextSlot()));
    if (context == nullptr)
        return 0;
    // The chain failed: ask once about the server's own certificate, and let
    // the rest of this chain pass once it is trusted.
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(store);
    X509* leaf = chain != nullptr && sk_X509_num(chain) > 0 ? sk_X509_value(chain, 0)
                                                            : X509_STORE_CTX_get0_cert(store);
    void* decided = SSL_get_ex_data(ssl, DecisionSlot());
    if (decided == nullptr) {
        const bool accepted =
            context->ask && context->ask(DescribeCertificate(leaf, X509_STORE_CTX_get_error(store)));
        if (accepted)
            AppendCertificate(context->certificatesFile, leaf);
        decided = accepted ? &acceptedMark : &declinedMark;
        SSL_set_ex_data(ssl, DecisionSlot(), decided);
    }
    if (decided != &acceptedMark)
        return 0;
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
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(blob.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    const size_t padding = text.size() >= 2 ? std::count(text.end() - 2, text.end(), '=') : 0;
    blob.resize(decoded > 0 ? static_cast<size_t>(decoded) - padding : 0);
    return blob;
}

std::string Base64(const std::string& blob)
{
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
    const size_t length = (size_t{bytes[0]} << 24) | (size_t{bytes[1]} << 16) | (size_t{bytes[2]} << 8) | bytes[3];
    return length <= blob.size() - 4 ? blob.substr(4, length) : std::string();
}

bool AppendKnownHost(const wxString& file, const wxString& host, int port, const std::string& blob)
{
    const std::string type = KeyTypeName(blob);
    if (file.empty() || type.empty())
        return false;
    const wxString folder = wxFileName(file).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string name = port == 22 ? host.utf8_string() : "[" + host.utf8_string() + "]:" + std::to_string(port);
    FILE* out = std::fopen(file.fn_str(), "a");
    if (out == nullptr)
        return false;
    const bool written = std::fprintf(out, "%s %s %s\n", name.c_str(), type.c_str(), Base64(blob).c_str()) > 0;
    return std::fclose(out) == 0 && written;
}

}  // namespace

NetTrustFiles GetNetTrustFiles()
{
    std::lock_guard lock(trustFilesLock);
    if (trustFiles != nullptr)
        return {trustFiles->certificates.Clone(), trustFiles->knownHosts.Clone()};
    const wxString folder = platform::GetProductAppDataDir();
    return {wxFileName(folder, "trusted-certificates.pem").GetFullPath(),
            wxFileName(folder, "known_hosts").GetFullPath()};
}

void SetNetTrustFiles(const NetTrustFiles& files)
{
    std::lock_guard lock(trustFilesLock);
    static NetTrustFiles stored;
    stored = {files.certificates.Clone(), files.knownHosts.Clone()};
    trustFiles = &stored;
}

CURLcode InstallCertificateTrust(void* sslContext, TlsTrustContext* context)
{
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    if (!context->certificatesFile.empty() && wxFileName::FileExists(context->certificatesFile))
        X509_STORE_load_file(store, context->certificatesFile.fn_str());
    // An accepted server certificate is an anchor of its own.
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
    SSL_CTX_set_ex_data(ctx, ContextSlot(), context);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerifyCertificate);
    return CURLE_OK;
}

curl_khstat DecideHostKey(const curl_khkey* found, curl_khmatch match, const wxString& host, int port,
                          const wxString& knownHostsFile, const NetTrustQuestion& ask)
{
    switch (match) {
    case CURLKHMATCH_OK:
        return CURLKHSTAT_FINE;
    case CURLKHMATCH_MISSING: {
        if (found == nullptr)
            return CURLKHSTAT_REJECT;
        const std::string blob = KeyBlob(found);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(blob.data(), blob.size(), digest, &length, EVP_sha256(), nullptr);
        wxString description;
        description << "Unknown SSH host key of " << host << ":" << port << "\n"
                    << "Type: " << wxString::FromUTF8(KeyTypeName(blob)) << "\n"
                    << "SHA-256: " << Hex(digest, length);
        if (!ask || !ask(description))
            return CURLKHSTAT_REJECT;
        AppendKnownHost(knownHostsFile, host, port, blob);
        return CURLKHSTAT_FINE;
    }
    default:
        // A different key than the one known for this host: never accepted here.
        return CURLKHSTAT_REJECT;
    }
}

}  // namespace qor
