#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <curl/curl.h>
#include <wx/file.h>

#include "Net/NetEventData.h"
#include "protocols/CurlEasy.h"
#include "protocols/NetProtocolFileBased.h"
#include "protocols/NetTrust.h"

namespace qor {

// The file-transfer protocol on libcurl (SSH through libssh2 below it): one
// easy handle per protocol object, made by the connection setup that every
// operation runs first and kept open between operations until Disconnect.
// Which protocol a connection speaks follows from the account's "Protocol".
class NetProtocolCurl : public NetProtocolFileBased {
public:
    NetProtocolCurl(const NetAccountProperties& properties, wxEvtHandler* owner);
    ~NetProtocolCurl() override;

    // Connects and lists the start folder.
    bool Open(const wxString& text) override;
    // Releases the easy handle; always true.
    bool Disconnect() override;
    bool Connect() override;
    wxString BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder) override;
    // Opens the connection and logs in unless it is open and `reconnect` is
    // false. Posts the connection notice (13000) after every attempt.
    virtual bool DoConnectionSetup(bool reconnect);
    // The server's feature lines (FEAT), without the reply's "211" lines.
    bool QueryFeatures() override;
    bool ConnectOnly16(const wxString& path, void* data) override;
    wxString GetErrorText() override;

    void SetErrorMessage(const wxString& text) { m_lastError = text; }

    // The libcurl callbacks forward here (the protocol is their user pointer).
    size_t OnHeaderLine(const char* data, size_t length);
    void OnDebugInfo(curl_infotype type, const char* data, size_t length);
    // Reports throttled progress of downloads (9), checksum commands (23) and
    // uploads (10); 1 asks libcurl to abort the transfer.
    int ProgressFunction(double downloadTotal, double downloadDone, double uploadTotal, double uploadDone);
    size_t OnReadData(char* buffer, size_t length);
    size_t OnWriteData(const char* data, size_t length);

    // The notices of a transfer operation: it starts (13022) and ended (13023).
    void PostTransferStarted();
    void PostTransferFinished(bool result);

protected:
    // Sets the running operation's command code, and 0 again when it leaves.
    class CommandCodeScope {
    public:
        CommandCodeScope(NetProtocolCurl& protocol, int code) : m_protocol(protocol) { m_protocol.m_commandCode = code; }
        ~CommandCodeScope() { m_protocol.m_commandCode = 0; }
        CommandCodeScope(const CommandCodeScope&) = delete;
        CommandCodeScope& operator=(const CommandCodeScope&) = delete;

    private:
        NetProtocolCurl& m_protocol;
    };

    // Makes the easy handle of a new connection.
    virtual std::unique_ptr<CurlEasy> NewEasy();

    std::unique_ptr<CurlEasy> m_easy;
    CURLcode m_curlResult = CURLE_OK;
    bool m_pwdSent = false;
    bool m_featSent = false;
    bool m_featRequested = false;
    bool m_checksumSent = false;
    bool m_sizeSent = false;
    bool m_mdtmSent = false;
    curl_slist* m_quoteList = nullptr;
    wxString m_pendingLogText;
    wxString m_logNote;
    wxFile m_localFile;
    double m_lastProgressDone = 0;
    double m_lastProgressTotal = 0;
    char m_errorBuffer[CURL_ERROR_SIZE + 1] = {};
    bool m_progressStarted = false;
    wxString m_featReply;
    // The pause after each progress report, which keeps a fast transfer from
    // flooding the owner's queue.
    std::chrono::milliseconds m_progressPause{10};

private:
    bool IsSftp() const;
    // Sets every option of a new connection; false when the account asks for
    // something refused.
    bool SetConnectionOptions(const wxString& startFolder);
    bool SetProxyOptions();
    void SetSshOptions();
    void SetTlsOptions();
    // Sets the password and passphrase, asking the user where needed; false
    // when the user cancelled. `typed` tells whether a typed secret was cached.
    bool SetSecrets(bool& typed);
    // Asks the owner (on a network thread only) and waits for the answer;
    // false when nobody could be asked or the thread stopped.
    bool AskForSecret(bool passphrase, wxString& answer);
    bool AskTrust(const wxString& description);
    void PostConnectionNotice(bool result);
    void PostLogLine(int kind, const wxString& text);
    // A notice that names the account and the running request.
    NetEventData* NewNotice() const;
    NetEventData* NewTransferNotice();
    void CaptureReply(const wxString& line);

    static size_t HeaderCallback(char* data, size_t size, size_t count, void* protocol);
    static int DebugCallback(CURL* handle, curl_infotype type, char* data, size_t length, void* protocol);
    static int ProgressCallback(void* protocol, curl_off_t downloadTotal, curl_off_t downloadDone,
                                curl_off_t uploadTotal, curl_off_t uploadDone);
    static size_t ReadCallback(char* buffer, size_t size, size_t count, void* protocol);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* protocol);
    static int HostKeyCallback(CURL* handle, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                               void* protocol);
    static CURLcode SslContextCallback(CURL* handle, void* sslContext, void* protocol);

    TlsTrustContext m_tlsTrust;
};

}  // namespace qor
