#include "protocols/NetProtocolCurl.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "Net/NetEvent.h"
#include "Net/NetThreadRequest.h"
#include "accounts/CredentialCache.h"
#include "protocols/ListLineParser.h"
#include "protocols/NetConnectionCount.h"
#include "protocols/NetDownloadLanes.h"
#include "protocols/NetLimits.h"
#include "protocols/NetThread.h"
#include "protocols/NetThreadCommand.h"
#include "protocols/RemoteCommandText.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace qor {

namespace {

// FTP logins, proxies and key files take their texts in the 8-bit code page.
std::string CodePage(const wxString& text)
{
    return ConvertToBytes(text, kEncodingWindows1252);
}

// Whether the 8-bit code page holds every character of `text`.
bool CodePageCarries(const wxString& text)
{
    return ConvertToWide(CodePage(text), kEncodingWindows1252) == text.ToStdWstring();
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Posts `request` to `owner` from the network thread that runs this code and
// waits until the owner answers (`answered`) or the thread stops. False when
// nobody can be asked: the code does not run on a network thread.
template <class Request>
bool AskOwner(wxEvtHandler* owner, int id, Request& request, bool& answered)
{
    auto* thread = dynamic_cast<NetThread*>(wxThread::This());
    if (thread == nullptr || owner == nullptr)
        return false;
    ThreadEventData<Request> holder(&request, &thread->GetMutex(), &thread->GetCondition());
    PayloadEvent event(qorEVT_NET_PASSWORD, id);
    event.SetClientData(&holder);
    wxPostEvent(owner, event);
    while (!holder.answered && !thread->IsStopping())
        thread->GetCondition().Wait();
    answered = holder.answered;
    return true;
}

// Whether a FEAT reply names `feature` as one of its lines (" MLST type*;size*;").
bool OffersFeature(const wxString& reply, const wxString& feature)
{
    for (wxString line : wxSplit(reply, '\n', '\0')) {
        line.Trim(false);
        line.Trim(true);
        if (line.Upper() == feature || line.Upper().StartsWith(feature + " "))
            return true;
    }
    return false;
}

// What a look at a server's host key learns (see ProbeChangedHostKey).
struct HostKeyLook {
    wxString host;
    int port;
    wxString knownHostsFile;
    wxString refusal;
};

int LookAtHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch, void* data)
{
    auto* look = static_cast<HostKeyLook*>(data);
    look->refusal = RefusalOfChangedKey(found, look->host, look->port, look->knownHostsFile);
    return CURLKHSTAT_REJECT;
}

}  // namespace

NetProtocolCurl::NetProtocolCurl(const NetAccountProperties& properties, wxEvtHandler* owner)
    : NetProtocolFileBased(properties, owner)
{
    m_tlsTrust.ask = [this](const wxString& description, bool changed) { return AskTrust(description, changed); };
}

NetProtocolCurl::~NetProtocolCurl()
{
    Disconnect();
}

std::unique_ptr<CurlEasy> NetProtocolCurl::NewEasy()
{
    return std::make_unique<CurlEasy>();
}

bool NetProtocolCurl::IsSftp() const
{
    return NetConnectionProtocolFromName(m_account->GetValue("Protocol")) == NET_PROTOCOL_SFTP;
}

bool NetProtocolCurl::WantsMlsd() const
{
    return !IsSftp() && ServerType() == ServerTypeMlsd;
}

bool NetProtocolCurl::Open(const wxString&)
{
    if (!DoConnectionSetup(false))
        return false;
    return List(wxString(), wxString(), false);
}

bool NetProtocolCurl::Disconnect()
{
    m_easy.reset();
    if (m_connectionCounted) {
        CountNetConnection(m_account->GetAccountId(), -1);
        m_connectionCounted = false;
    }
    m_loginPassword.clear();
    if (m_quoteList != nullptr) {
        curl_slist_free_all(m_quoteList);
        m_quoteList = nullptr;
    }
    return true;
}

bool NetProtocolCurl::Connect()
{
    return DoConnectionSetup(false);
}

bool NetProtocolCurl::ConnectOnly16(const wxString&, void*)
{
    CommandCodeScope scope(*this, NET_CMD_CONNECT_ONLY_16);
    return DoConnectionSetup(false);
}

wxString NetProtocolCurl::BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder)
{
    NetAccountAddress address = m_account->GetAddress();
    address.serverAddress = host;
    address.port = port;
    return BuildNetUrl(address, path, asFolder);
}

wxString NetProtocolCurl::GetErrorText()
{
    return wxString::FromUTF8(m_errorBuffer);
}

bool NetProtocolCurl::DoConnectionSetup(bool reconnect)
{
    if (m_easy != nullptr && !reconnect)
        return true;
    m_easy = NewEasy();
    if (m_easy == nullptr || !m_easy->IsValid()) {
        m_easy.reset();
        SetErrorMessage(_("Unable to initialize network library."));
        PostConnectionNotice(false);
        return false;
    }
    if (!m_connectionCounted) {
        CountNetConnection(m_account->GetAccountId(), +1);
        m_connectionCounted = true;
    }
    const NetAccountRecord& account = *m_account;
    wxString startFolder = account.GetValue("Initial Directory");
    if (startFolder.empty())
        startFolder = account.GetValue("Remote Last Directory");
    if (startFolder.empty() && IsSftp())
        startFolder = "/~/";
    m_currentFolder = startFolder;
    wxString refusal = LoginTextRefusal(_("user name"), account.GetValue("User Name"));
    if (refusal.empty())
        refusal = LoginTextRefusal(_("account"), account.GetValue("User Account"));
    if (refusal.empty() && HoldsLineBreak(startFolder))
        refusal = RefusalOfLineBreakIn(_("start folder"));
    if (!refusal.empty())
        return FailConnection(refusal);
    m_tlsTrust.refusal.clear();
    if (!SetConnectionOptions(startFolder)) {
        PostConnectionNotice(false);
        Disconnect();
        return false;
    }
    // A password or passphrase the user typed and the server refused is asked
    // for again, saying why, until it is accepted or the user cancels.
    wxString failure;
    for (;;) {
        bool typed = false;
        bool asked = false;
        switch (SetSecrets(failure, typed, asked)) {
        case SecretsOutcome::Cancelled:
            SetErrorMessage(_("The login was cancelled."));
            Disconnect();
            return false;
        case SecretsOutcome::Refused:
            return FailConnection(m_lastError);
        case SecretsOutcome::Set:
            break;
        }
        if (PerformLogin()) {
            PostConnectionNotice(true);
            if (!startFolder.empty())
                m_currentFolder = startFolder;
            return true;
        }
        if (typed) {
            ForgetCachedPassword(account.GetAccountId());
            ForgetCachedPassphrase(account.GetAccountId());
        }
        if (IsSftp() && m_tlsTrust.refusal.empty() && (m_curlResult == CURLE_FAILED_INIT || m_curlResult == CURLE_SSH))
            m_tlsTrust.refusal = ProbeChangedHostKey();
        SetErrorMessage(ConnectionFailureText());
        PostLogLine(NET_LOG_TEXT, m_lastError + "\n");
        if (!asked || m_curlResult != CURLE_LOGIN_DENIED || IsCancelled())
            break;
        failure = m_lastError;
    }
    PostConnectionNotice(false);
    Disconnect();
    return false;
}

bool NetProtocolCurl::PerformLogin()
{
    m_featReply.clear();
    m_mlsdListing = false;
    m_lastReply.clear();
    if (IsSftp())
        m_quoteList = curl_slist_append(nullptr, "pwd");
    else if (m_featRequested || WantsMlsd())
        m_quoteList = curl_slist_append(nullptr, "FEAT");
    m_easy->SetOption(CURLOPT_NOBODY, 1L);
    m_easy->SetOption(CURLOPT_QUOTE, static_cast<void*>(m_quoteList));
    m_curlResult = m_easy->Perform();
    curl_slist_free_all(m_quoteList);
    m_quoteList = nullptr;
    m_easy->SetOption(CURLOPT_NOBODY, 0L);
    m_easy->SetOption(CURLOPT_QUOTE, static_cast<void*>(nullptr));

    // A server that does not know the quoted command is still connected.
    const long reply = m_easy->GetResponseCode();
    if (m_curlResult == CURLE_QUOTE_ERROR && (reply == 500 || reply == 502))
        m_curlResult = CURLE_OK;
    if (m_curlResult != CURLE_OK)
        return false;
    // MLSD facts name every entry exactly; a server without them is listed
    // with LIST.
    m_mlsdListing = WantsMlsd() && OffersFeature(m_featReply, "MLST");
    return true;
}

bool NetProtocolCurl::FailConnection(const wxString& reason)
{
    SetErrorMessage(reason);
    PostLogLine(NET_LOG_TEXT, m_lastError + "\n");
    PostConnectionNotice(false);
    Disconnect();
    return false;
}

wxString NetProtocolCurl::LoginTextRefusal(const wxString& what, const wxString& text) const
{
    // A line break would end the login's command and start another; over
    // SSH the texts are UTF-8, over FTP they must fit the code page.
    if (HoldsLineBreak(text))
        return RefusalOfLineBreakIn(what);
    return CodePageRefusal(what, text);
}

wxString NetProtocolCurl::CodePageRefusal(const wxString& what, const wxString& text) const
{
    if (IsSftp() || CodePageCarries(text))
        return wxString();
    return wxString::Format(_("Nothing was sent: the %s holds characters that an FTP command cannot carry "
                              "(it is sent in the Windows-1252 code page)."),
                            what);
}

std::string NetProtocolCurl::LoginBytes(const wxString& text) const
{
    return IsSftp() ? Utf8(text) : CodePage(text);
}

wxString NetProtocolCurl::ProbeChangedHostKey()
{
    // libcurl offers the server only the key types known for it, so a key
    // of another type ends in a failed key exchange. A look that knows no
    // host learns the key now offered, and refuses it before any login.
    const NetAccountRecord& account = *m_account;
    HostKeyLook look{account.GetValue("Server Address"), account.GetPort(), GetNetTrustFiles().knownHosts, {}};
    if (!KnowsHost(look.knownHostsFile, look.host, look.port))
        return wxString();
    const std::unique_ptr<CurlEasy> probe = NewEasy();
    if (probe == nullptr || !probe->IsValid())
        return wxString();
    probe->SetOption(CURLOPT_NOSIGNAL, 1L);
    probe->SetOption(CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeout);
    probe->SetOption(CURLOPT_SERVER_RESPONSE_TIMEOUT, m_limits.responseTimeout);
    probe->SetOption(CURLOPT_URL, TransferUrl(BuildUrl(look.host, look.port, "/", true)));
    probe->SetOption(CURLOPT_USERNAME, LoginBytes(account.GetValue("User Name")));
    probe->SetOption(CURLOPT_SSH_KNOWNHOSTS, std::string("/dev/null"));
    probe->SetOption(CURLOPT_SSH_KEYFUNCTION, reinterpret_cast<void*>(&LookAtHostKey));
    probe->SetOption(CURLOPT_SSH_KEYDATA, static_cast<void*>(&look));
    probe->SetOption(CURLOPT_NOBODY, 1L);
    probe->Perform();
    return look.refusal;
}

wxString NetProtocolCurl::ServerRefusal() const
{
    if (IsSftp() || !m_lastReply.StartsWith("5"))
        return wxString();
    return " (" + m_lastReply + ")";
}

wxString NetProtocolCurl::ConnectionFailureText() const
{
    // The trust checks know best why they refused the server.
    if (!m_tlsTrust.refusal.empty())
        return m_tlsTrust.refusal;
    switch (m_curlResult) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return _("Unable to connect. Please check network connection.");
    case CURLE_COULDNT_CONNECT:
        return _("The server refused the connection.");
    case CURLE_OPERATION_TIMEDOUT:
        return _("The server did not answer in time.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return IsSftp() ? _("The server's SSH host key was refused.") : _("The server's certificate is not trusted.");
    case CURLE_LOGIN_DENIED:
        // An FTP server's own refusal says which part it refused.
        if (!ServerRefusal().empty())
            return _("Login failed. Please check login credentials.") + ServerRefusal();
        return _("Login failed. Please check login credentials.");
    default: {
        const wxString detail = wxString::FromUTF8(m_errorBuffer);
        return _("Unable to connect: ") +
               (detail.empty() ? wxString::FromUTF8(curl_easy_strerror(m_curlResult)) : detail);
    }
    }
}

std::string NetProtocolCurl::TransferUrl(const wxString& url) const
{
    // Implicit TLS speaks TLS from the first byte: libcurl needs its own scheme
    // for that, while the URLs shown and stored keep the plain form.
    wxString scheme = url;
    if (NetConnectionProtocolFromName(m_account->GetValue("Protocol")) == NET_PROTOCOL_FTPS_IMPLICIT &&
        scheme.StartsWith("ftp://"))
        scheme.replace(0, 3, "ftps");
    return EncodeUrlForTransfer(scheme);
}

bool NetProtocolCurl::SetConnectionOptions(const wxString& startFolder)
{
    const NetAccountRecord& account = *m_account;
    CurlEasy& easy = *m_easy;
    const int protocol = NetConnectionProtocolFromName(account.GetValue("Protocol"));
    const bool sftp = protocol == NET_PROTOCOL_SFTP;
    easy.SetOption(CURLOPT_NOSIGNAL, 1L);
    // Every stall ends with an error of its own instead of waiting forever.
    m_limits = GetNetLimits();
    easy.SetOption(CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeout);
    easy.SetOption(CURLOPT_SERVER_RESPONSE_TIMEOUT, m_limits.responseTimeout);
    easy.SetOption(CURLOPT_LOW_SPEED_LIMIT, 1L);
    easy.SetOption(CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedTimeout);
    easy.SetOption(CURLOPT_ERRORBUFFER, static_cast<void*>(m_errorBuffer));
    if (!sftp)
        easy.SetOption(CURLOPT_FTP_FILEMETHOD,
                       static_cast<long>(account.GetNumber("CWD Method") == 1 ? CURLFTPMETHOD_SINGLECWD
                                                                               : CURLFTPMETHOD_MULTICWD));
    easy.SetOption(CURLOPT_HEADERFUNCTION, reinterpret_cast<void*>(&HeaderCallback));
    easy.SetOption(CURLOPT_HEADERDATA, static_cast<void*>(this));
    easy.SetOption(CURLOPT_NOPROGRESS, 0L);
    easy.SetOption(CURLOPT_XFERINFOFUNCTION, reinterpret_cast<void*>(&ProgressCallback));
    easy.SetOption(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    easy.SetOption(CURLOPT_READFUNCTION, reinterpret_cast<void*>(&ReadCallback));
    easy.SetOption(CURLOPT_READDATA, static_cast<void*>(this));
    easy.SetOption(CURLOPT_WRITEFUNCTION, reinterpret_cast<void*>(&WriteCallback));
    easy.SetOption(CURLOPT_WRITEDATA, static_cast<void*>(this));
    // The protocol log, and the FTP listings' bytes as sent, come through the debug callback.
    easy.SetOption(CURLOPT_VERBOSE, 1L);
    easy.SetOption(CURLOPT_DEBUGFUNCTION, reinterpret_cast<void*>(&DebugCallback));
    easy.SetOption(CURLOPT_DEBUGDATA, static_cast<void*>(this));
    const wxString user = account.GetValue("User Name");
    wxLogDebug("Username: %s", user);
    easy.SetOption(CURLOPT_USERNAME, LoginBytes(user));
    easy.SetOption(CURLOPT_URL,
                   TransferUrl(BuildUrl(account.GetValue("Server Address"), account.GetPort(), startFolder, true)));

    if (!sftp) {
        if (account.GetValue("Transfer Mode") == "TransferTypeASCII")
            easy.SetOption(CURLOPT_TRANSFERTEXT, 1L);
        if (!account.GetFlag("Passive Mode"))
            easy.SetOption(CURLOPT_FTPPORT, std::string("-"));
        easy.SetOption(CURLOPT_FTP_SKIP_PASV_IP, account.GetFlag("Override Passive") ? 1L : 0L);
        // A download reads to the end of the data, not to the size the server
        // announced: a file that grew meanwhile is not cut short.
        easy.SetOption(CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    }
    const wxString userAccount = account.GetValue("User Account");
    if (!userAccount.empty())
        easy.SetOption(CURLOPT_FTP_ACCOUNT, CodePage(userAccount));
    if (account.GetFlag("Use Proxy") && !SetProxyOptions())
        return false;
    if (sftp)
        SetSshOptions();
    if (protocol >= NET_PROTOCOL_FTPS_CONTROL && protocol <= NET_PROTOCOL_FTPS_IMPLICIT)
        SetTlsOptions();
    return true;
}

bool NetProtocolCurl::SetProxyOptions()
{
    const NetAccountRecord& account = *m_account;
    int type = NetProxyTypeFromName(account.GetValue("Proxy Type"));
    if (type == NET_PROXY_SYSTEM)
        type = NET_PROXY_NONE;  // the system's proxy settings are not read
    static const long curlTypes[] = {CURLPROXY_SOCKS4, CURLPROXY_SOCKS4A, CURLPROXY_SOCKS5, CURLPROXY_HTTP};
    if (type == NET_PROXY_NONE)
        return true;
    if (type < NET_PROXY_SOCKS4 || type > NET_PROXY_HTTP) {
        // Relay and the FTP proxy kinds are not spoken here; sending their
        // credentials to an HTTP proxy instead would give them away.
        SetErrorMessage(_("Unsupported proxy type."));
        return false;
    }
    CurlEasy& easy = *m_easy;
    easy.SetOption(CURLOPT_PROXYTYPE, curlTypes[type]);
    easy.SetOption(CURLOPT_PROXY, Utf8(account.GetValue("Proxy Server Address")));
    easy.SetOption(CURLOPT_PROXYPORT, static_cast<long>(account.GetNumber("Proxy Port")));
    easy.SetOption(CURLOPT_PROXYUSERNAME, CodePage(account.GetValue("Proxy User")));
    easy.SetOption(CURLOPT_PROXYPASSWORD, CodePage(account.GetValue("Proxy Password")));
    return true;
}

void NetProtocolCurl::SetSshOptions()
{
    const NetAccountRecord& account = *m_account;
    CurlEasy& easy = *m_easy;
    const wxString knownHosts = GetNetTrustFiles().knownHosts;
    const wxString folder = wxFileName(knownHosts).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    easy.SetOption(CURLOPT_SSH_KNOWNHOSTS, Utf8(knownHosts));
    easy.SetOption(CURLOPT_SSH_KEYFUNCTION, reinterpret_cast<void*>(&HostKeyCallback));
    easy.SetOption(CURLOPT_SSH_KEYDATA, static_cast<void*>(this));
    const int authentication = NetAuthenticationTypeFromName(account.GetValue("SSH Authentication Type"));
    long types = CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
    if (authentication == NET_AUTH_PUBLIC_KEY)
        types = CURLSSH_AUTH_PUBLICKEY;
    else if (authentication == NET_AUTH_PASSWORD_PUBLIC_KEY)
        types |= CURLSSH_AUTH_PUBLICKEY;
    easy.SetOption(CURLOPT_SSH_AUTH_TYPES, types);
    const wxString keyPath = account.GetValue("SSH Private Key Path");
    if ((types & CURLSSH_AUTH_PUBLICKEY) != 0 && !keyPath.empty())
        easy.SetOption(CURLOPT_SSH_PRIVATE_KEYFILE, Utf8(keyPath));
}

void NetProtocolCurl::SetTlsOptions()
{
    const NetAccountRecord& account = *m_account;
    CurlEasy& easy = *m_easy;
    const int protocol = NetConnectionProtocolFromName(account.GetValue("Protocol"));
    // A TLS account never falls back to clear text.
    easy.SetOption(CURLOPT_USE_SSL,
                   static_cast<long>(protocol == NET_PROTOCOL_FTPS_CONTROL ? CURLUSESSL_CONTROL : CURLUSESSL_ALL));
    const int authentication = NetAuthenticationTypeFromName(account.GetValue("SSL Authentication Type"));
    const wxString certificate = account.GetValue("SSL Certificate Path");
    if (authentication != NET_AUTH_PASSWORD && !certificate.empty() && wxFileName::FileExists(certificate)) {
        easy.SetOption(CURLOPT_SSLCERT, Utf8(certificate));
        easy.SetOption(CURLOPT_SSLKEY, Utf8(certificate));
    }
    easy.SetOption(CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_DEFAULT));
    easy.SetOption(CURLOPT_SSL_VERIFYPEER, 1L);
    easy.SetOption(CURLOPT_SSL_VERIFYHOST, 2L);
    m_tlsTrust.certificatesFile = GetNetTrustFiles().certificates;
    m_tlsTrust.server = HostAndPort(account.GetValue("Server Address"), account.GetPort());
    easy.SetOption(CURLOPT_SSL_CTX_FUNCTION, reinterpret_cast<void*>(&SslContextCallback));
    easy.SetOption(CURLOPT_SSL_CTX_DATA, static_cast<void*>(this));
}

NetProtocolCurl::SecretsOutcome NetProtocolCurl::SetSecrets(const wxString& failure, bool& typed, bool& asked)
{
    const NetAccountRecord& account = *m_account;
    const wxString accountId = account.GetAccountId();
    const int protocol = NetConnectionProtocolFromName(account.GetValue("Protocol"));
    const bool sftp = protocol == NET_PROTOCOL_SFTP;
    const bool ftps = protocol >= NET_PROTOCOL_FTPS_CONTROL && protocol <= NET_PROTOCOL_FTPS_IMPLICIT;
    const int sshAuthentication = NetAuthenticationTypeFromName(account.GetValue("SSH Authentication Type"));
    const int sslAuthentication = NetAuthenticationTypeFromName(account.GetValue("SSL Authentication Type"));
    const bool passwordWanted = !((sftp && sshAuthentication == NET_AUTH_PUBLIC_KEY) ||
                                  (ftps && sslAuthentication == NET_AUTH_PUBLIC_KEY));
    const bool passphraseWanted = (sftp && sshAuthentication != NET_AUTH_PASSWORD) ||
                                  (ftps && sslAuthentication != NET_AUTH_PASSWORD);

    if (!account.GetFlag("No Password") && passwordWanted) {
        wxString password = account.GetValue("Password");
        const bool cached = !account.GetFlag("Save Password") && account.GetFlag("Cache Password");
        if (cached)
            password = GetCachedPassword(accountId);
        if (password.empty()) {
            wxString answer;
            if (AskForSecret(false, failure, answer)) {
                if (answer.empty())
                    return SecretsOutcome::Cancelled;
                asked = true;
                password = answer;
                if (cached) {
                    ::CachePassword(accountId, password);
                    typed = true;
                }
            }
        }
        const wxString refusal = LoginTextRefusal(_("password"), password);
        if (!refusal.empty()) {
            SetErrorMessage(refusal);
            return SecretsOutcome::Refused;
        }
        wxLogDebug("Password: ***");
        m_easy->SetOption(CURLOPT_PASSWORD, LoginBytes(password));
        m_loginPassword = password;
    }

    if ((sftp && account.GetFlag("SSH Key Requires Passphrase")) ||
        (ftps && account.GetFlag("SSL Certificate Requires Passphrase"))) {
        wxString passphrase = GetCachedPassphrase(accountId);
        if (passphrase.empty() && passphraseWanted) {
            wxString answer;
            if (AskForSecret(true, failure, answer)) {
                if (answer.empty())
                    return SecretsOutcome::Cancelled;
                asked = true;
                passphrase = answer;
                ::CachePassphrase(accountId, passphrase);
                typed = true;
            }
        }
        wxLogDebug("Passphrase: ***");
        if (!passphrase.empty())
            m_easy->SetOption(CURLOPT_KEYPASSWD, CodePage(passphrase));
    }
    return SecretsOutcome::Set;
}

bool NetProtocolCurl::AskForSecret(bool passphrase, const wxString& failure, wxString& answer)
{
    const NetAccountRecord& account = *m_account;
    PasswordEventData request{m_threadId,
                              m_requestId,
                              account.GetAccountId(),
                              m_registrantId,
                              {},
                              passphrase,
                              account.GetValue("Account Name"),
                              account.GetValue("User Name"),
                              account.GetValue("Server Address") + wxString::Format(":%d", account.GetPort()),
                              failure};
    bool answered = false;
    if (!AskOwner(m_eventSink, NET_EVENT_PASSWORD_REQUEST, request, answered))
        return false;
    // A stopping thread takes an empty answer, as if the user cancelled.
    answer = answered ? request.answer : wxString();
    return true;
}

bool NetProtocolCurl::AskTrust(const wxString& description, bool changed)
{
    const NetAccountRecord& account = *m_account;
    TrustQuestionData question{m_threadId,
                               m_requestId,
                               account.GetAccountId(),
                               m_registrantId,
                               HostAndPort(account.GetValue("Server Address"), account.GetPort()),
                               description,
                               changed,
                               false};
    bool answered = false;
    return AskOwner(m_eventSink, NET_EVENT_TRUST_QUESTION, question, answered) && answered && question.accepted;
}

void NetProtocolCurl::PostConnectionNotice(bool result)
{
    if (!m_reportsConnection)
        return;
    NetEventData* data = NewNotice();
    data->Result = result;
    if (!result)
        data->Message = m_lastError;
    PostPayloadEvent(m_eventSink, qorEVT_NET_COMMAND, NET_EVENT_CONNECTION, data);
}

bool NetProtocolCurl::QueryFeatures()
{
    m_features.Clear();
    m_featRequested = true;
    if (!DoConnectionSetup(false)) {
        m_featRequested = false;
        return false;
    }
    wxString previous;
    bool reply = false;
    for (const wxString& line : wxSplit(m_featReply, '\n', '\0')) {
        wxString piece = line;
        piece.Replace("\r", "");
        if (piece.empty() || piece == previous)
            continue;
        previous = piece;
        if (piece.StartsWith("211")) {
            reply = true;
            continue;
        }
        m_features.Add(piece);
    }
    m_featRequested = false;
    return reply;
}

}  // namespace qor
