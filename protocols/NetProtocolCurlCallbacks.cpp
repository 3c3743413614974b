// The libcurl callbacks of NetProtocolCurl: protocol log, reply capture,
// progress and abort, the local file's data, and the server trust checks.
#include <algorithm>

#include <wx/log.h>

#include "Net/NetEvent.h"
#include "platform/StagedFile.h"
#include "protocols/NetProtocolCurl.h"
#include "protocols/NetProtocolLog.h"
#include "protocols/NetThreadCommand.h"
#include "protocols/RemoteCommandText.h"

namespace qor {

namespace {

// The commands of a login, which libcurl sends before it asks for the folder
// the login starts in.
bool IsLoginCommand(const std::string& sent)
{
    for (const char* command : {"USER ", "PASS ", "ACCT ", "AUTH ", "PBSZ ", "PROT ", "CCC"})
        if (sent.rfind(command, 0) == 0)
            return true;
    return false;
}

}  // namespace

size_t NetProtocolCurl::HeaderCallback(char* data, size_t size, size_t count, void* protocol)
{
    return static_cast<NetProtocolCurl*>(protocol)->OnHeaderLine(data, size * count);
}

int NetProtocolCurl::DebugCallback(CURL*, curl_infotype type, char* data, size_t length, void* protocol)
{
    static_cast<NetProtocolCurl*>(protocol)->OnDebugInfo(type, data, length);
    return 0;
}

int NetProtocolCurl::ProgressCallback(void* protocol, curl_off_t downloadTotal, curl_off_t downloadDone,
                                      curl_off_t uploadTotal, curl_off_t uploadDone)
{
    return static_cast<NetProtocolCurl*>(protocol)->ProgressFunction(
        static_cast<double>(downloadTotal), static_cast<double>(downloadDone), static_cast<double>(uploadTotal),
        static_cast<double>(uploadDone));
}

size_t NetProtocolCurl::ReadCallback(char* buffer, size_t size, size_t count, void* protocol)
{
    return static_cast<NetProtocolCurl*>(protocol)->OnReadData(buffer, size * count);
}

size_t NetProtocolCurl::WriteCallback(char* data, size_t size, size_t count, void* protocol)
{
    return static_cast<NetProtocolCurl*>(protocol)->OnWriteData(data, size * count);
}

int NetProtocolCurl::HostKeyCallback(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                                     void* protocol)
{
    auto* self = static_cast<NetProtocolCurl*>(protocol);
    return DecideHostKey(known, found, match, self->m_account->GetValue("Server Address"),
                         self->m_account->GetPort(), GetNetTrustFiles().knownHosts, self->m_tlsTrust.ask,
                         self->m_tlsTrust.refusal);
}

CURLcode NetProtocolCurl::SslContextCallback(CURL*, void* sslContext, void* protocol)
{
    return InstallCertificateTrust(sslContext, &static_cast<NetProtocolCurl*>(protocol)->m_tlsTrust);
}

size_t NetProtocolCurl::OnHeaderLine(const char* data, size_t length)
{
    const wxString line = DecodeProtocolText(data, length);
    CaptureReply(line);
    PostLogLine(NET_LOG_TEXT, MaskSecretsForLog(line));
    return length;
}

// Captured from the reply as the server sent it: the logged copy may hide
// parts of it ("/PASSWORDS" would become a wrong current folder).
void NetProtocolCurl::CaptureReply(const wxString& line)
{
    m_lastReply = line;
    m_lastReply.Trim(true);
    if (m_commandCode == NET_CMD_DOWNLOAD && line.StartsWith("150"))
        m_announcedSize = AnnouncedTransferSize(line);
    if (m_checksumSent) {
        m_checksumReply = line;
        m_checksumReply.Trim(true);
    } else if ((m_pwdSent || IsSftp()) && line.StartsWith("257")) {
        const int open = line.Find('"');
        const int close = line.Find('"', true);
        if (open != wxNOT_FOUND && close > open)
            m_currentFolder = line.Mid(open + 1, close - open - 1);
    } else if (m_sizeSent) {
        m_sizeReply = ReplyArgument(line);
    } else if (m_mdtmSent) {
        m_mdtmReply = ReplyArgument(line);
    } else if (m_featSent) {
        m_featReply << line;
    }
}

void NetProtocolCurl::OnDebugInfo(curl_infotype type, const char* data, size_t length)
{
    // An FTP listing is read as the server sent it, here: libcurl hands it
    // to the write callback with each CR, LF and CR LF made one LF, which
    // leaves no line break in a name told from the end of its line. The
    // write callback then only ends a listing past its bounds.
    if (type == CURLINFO_DATA_IN && m_commandCode == NET_CMD_CHANGE_DIR && !IsSftp()) {
        m_listingAccepted = m_listingAccepted && ListEnd(data, length);
        return;
    }
    if (type == CURLINFO_HEADER_OUT) {
        const std::string sent(data, length);
        // After a login libcurl asks the server for its start folder. That
        // answer gives the folder of a connection that knows none yet; it
        // must not replace a known one (a connection that a failed query
        // ended logs in anew between the commands of one request).
        if (sent.rfind("USER ", 0) == 0)
            m_loginPwdAhead = true;
        m_pwdSent = sent.find("PWD") != std::string::npos && (!m_loginPwdAhead || m_currentFolder.empty());
        if (sent.find("PWD") != std::string::npos || !IsLoginCommand(sent))
            m_loginPwdAhead = false;
        m_checksumSent = sent.find("XCRC") != std::string::npos || sent.find("XMD5") != std::string::npos ||
                         sent.find("XSHA1") != std::string::npos || sent.find("XSHA256") != std::string::npos;
        m_sizeSent = sent.find("SIZE") != std::string::npos;
        m_mdtmSent = sent.find("MDTM") != std::string::npos;
        m_featSent = sent.find("FEAT") != std::string::npos;
    }
    // The log holds commands and replies (FTP replies come through the
    // header callback), and the library's own notes for SFTP; never the
    // data of a transfer, which may be large and is the user's content.
    int kind = NET_LOG_TEXT;
    if (type == CURLINFO_HEADER_OUT)
        kind = NET_LOG_HEADER_OUT;
    else if (type == CURLINFO_HEADER_IN)
        kind = NET_LOG_HEADER_IN;
    else if (type != CURLINFO_TEXT)
        return;
    if (!IsSftp() && kind != NET_LOG_HEADER_OUT)
        return;
    wxString text = m_pendingLogText + DecodeProtocolText(data, length);
    m_pendingLogText.clear();
    const size_t lastFeed = text.rfind('\n');
    if (lastFeed != wxString::npos && lastFeed + 1 < text.length()) {
        // An unfinished line waits for its end, but never grows past what
        // the log would keep of it.
        m_pendingLogText = text.Mid(lastFeed + 1, kMaxLogLineLength + 1);
        text.Truncate(lastFeed + 1);
    }
    text = MaskSecretsForLog(text) + m_logNote;
    m_logNote.clear();
    PostLogLine(kind, text);
}

void NetProtocolCurl::PostLogLine(int kind, const wxString& text)
{
    if (m_eventSink == nullptr)
        return;
    PayloadEvent event(qorEVT_NET_LOG, kind);
    event.SetClientObject(new LoggingEventData(CapLogLines(text), kind, m_registrantId));
    event.SetString(m_registrantId);
    wxPostEvent(m_eventSink, event);
}

int NetProtocolCurl::ProgressFunction(double downloadTotal, double downloadDone, double uploadTotal,
                                      double uploadDone)
{
    const bool abort = IsAbortRequested();
    if (abort)
        m_cancelled = true;
    // A listing that trickles in stays above the low-speed limit: its own
    // time ends it, however its bytes come.
    if (m_commandCode == NET_CMD_CHANGE_DIR && ListingOutOfTime())
        return 1;
    // So does a folder walk's download: the walk's time ends it.
    if (m_commandCode == NET_CMD_DOWNLOAD && m_walkCopy && std::chrono::steady_clock::now() > m_walkDeadline) {
        m_refusal = m_copyBound = NetBoundMessage(NetBound::WalkTime, m_limits);
        return 1;
    }
    const int answer = abort ? 1 : 0;
    double total = 0;
    double done = 0;
    if (m_commandCode == NET_CMD_DOWNLOAD || m_commandCode == kChecksumCommandCode) {
        total = downloadTotal;
        done = downloadDone;
        // libcurl reads an FTP download to its end, past the size its opening
        // reply gives (the file may have grown meanwhile): the size counts here.
        if (total <= 0 && m_announcedSize > 0)
            total = std::max(static_cast<double>(m_announcedSize), done);
    } else if (m_commandCode == NET_CMD_UPLOAD) {
        total = uploadTotal;
        done = uploadDone;
    } else {
        return answer;
    }
    if (total <= 0) {
        PostPulse(done, !abort);
        return answer;
    }
    if (m_progressStarted) {
        if (done == total || (done == m_lastProgressDone && total == m_lastProgressTotal))
            return answer;
        if (total / 1000 <= 0 || done < m_lastProgressDone + total / 1000)
            return answer;
    }
    m_progressStarted = true;
    m_lastProgressDone = done;
    m_lastProgressTotal = total;
    NetEventData* data = NewTransferNotice();
    data->BytesTotal = total;
    data->BytesDone = done;
    data->Result = !abort;
    wxLogDebug("Progress Event: %f/%f", downloadDone, downloadTotal);
    PostPayloadEvent(m_eventSink, qorEVT_NET_COMMAND, NET_EVENT_PROGRESS, data);
    return answer;
}

void NetProtocolCurl::PostPulse(double done, bool result)
{
    // Without a size a transfer can only show that it moves: a few times a
    // second while bytes arrive.
    const auto now = std::chrono::steady_clock::now();
    if (done <= m_lastProgressDone || (m_progressStarted && now - m_lastPulse < kPulseInterval))
        return;
    m_progressStarted = true;
    m_lastPulse = now;
    m_lastProgressDone = done;
    m_lastProgressTotal = 0;
    NetEventData* data = NewTransferNotice();
    data->BytesDone = done;
    data->Result = result;
    PostPayloadEvent(m_eventSink, qorEVT_NET_COMMAND, NET_EVENT_PROGRESS, data);
}

size_t NetProtocolCurl::OnReadData(char* buffer, size_t length)
{
    if (!m_localFile.IsOpened())
        return 0;  // an empty file is being created
    const ssize_t read = m_localFile.Read(buffer, length);
    return read == wxInvalidOffset ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

size_t NetProtocolCurl::OnWriteData(const char* data, size_t length)
{
    if (m_commandCode == NET_CMD_DOWNLOAD && m_download != nullptr) {
        // A short write ends the transfer; the staged file keeps the reason.
        if (!m_download->Write(data, length))
            return 0;
        m_downloadedBytes += static_cast<int64_t>(length);
        return length;
    }
    if (m_commandCode == NET_CMD_CHANGE_DIR)
        return (IsSftp() ? ListEnd(data, length) : m_listingAccepted) ? length : 0;
    return length;
}

NetEventData* NetProtocolCurl::NewNotice() const
{
    auto* data = new NetEventData;
    data->AccountId = m_account->GetAccountId();
    data->RegistrantId = m_registrantId;
    data->RequestId = m_requestId;
    data->ThreadId = m_threadId;
    return data;
}

NetEventData* NetProtocolCurl::NewTransferNotice()
{
    NetEventData* data = NewNotice();
    data->CommandCode = m_commandCode;
    data->CurrentFolder = m_lastRemotePath;
    data->ProtocolText = m_lastLocalPath;
    data->ItemName = m_itemName;
    data->Url = m_lastUrl;
    return data;
}

void NetProtocolCurl::PostTransferStarted()
{
    NetEventData* data = NewTransferNotice();
    data->Aborted = m_cancelled;
    PostPayloadEvent(m_eventSink, qorEVT_NET_COMMAND, NET_EVENT_TRANSFER_QUEUED, data);
}

void NetProtocolCurl::PostTransferFinished(bool result)
{
    NetEventData* data = NewTransferNotice();
    data->Aborted = m_cancelled;
    data->Result = result;
    data->Message = m_lastError;
    // What moved, for a transfer too short or of unknown size to report steps.
    if (result && m_easy)
        data->BytesDone = m_easy->GetTransferredBytes();
    PostPayloadEvent(m_eventSink, qorEVT_NET_COMMAND, NET_EVENT_TRANSFER_FINISHED, data);
}

}  // namespace qor
