// The operations of NetProtocolCurl on one remote item: download, upload,
// delete, create, rename, folders, checksums, SIZE and MDTM.
#include <cerrno>
#include <random>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "Net/NetEvent.h"
#include "accounts/RemotePath.h"
#include "platform/PrivateTempFolder.h"
#include "platform/StagedFile.h"
#include "protocols/NetProtocolCurl.h"
#include "protocols/NetStartup.h"
#include "protocols/NetThreadCommand.h"
#include "protocols/RemoteCommandText.h"
#include "protocols/RemotePathComposition.h"
#include "util/LogRecord.h"

namespace qor {

namespace {

constexpr long kReplyUnknownCommand = 500;
constexpr long kReplyNotImplemented = 502;
// How often a download looks again for data added to its file meanwhile
// before it gives up on a file that keeps growing.
constexpr int kMaxLooksForGrowth = 16;

std::string Narrow(const wxString& text)
{
    return text.utf8_string();
}

// A new, empty file named after `name` in `folder`, ending in the name's
// extension; empty when none could be made.
wxString ReserveTempFile(const wxString& folder, const wxString& name)
{
    const wxString valid = MakeValidFileName(name);
    const wxString extension = wxFileName(valid).GetExt();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wxString path = folder + valid + wxString::Format("%08x", random());
        if (!extension.empty())
            path << "." << extension;
        const int fd = platform::CreateExclusiveFile(path);
        if (fd >= 0) {
            wxFile(fd).Close();
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    return wxString();
}

// `what` and `path`, with the system's reason `error` when there is one.
wxString LocalFileError(const wxString& what, const wxString& path, int error)
{
    return error == 0 ? what + path : what + path + " (" + wxSysErrorMsgStr(error) + ")";
}

}  // namespace

wxString NetProtocolCurl::FullDiskText(const wxString& path, int error) const
{
    if (error != ENOSPC && error != EDQUOT)
        return wxString();
    // The file and the walk's folder are the program's own, under names
    // nobody knows: the user is told the temporary folder they lie in, a
    // short line each, and the log keeps the rest.
    OVLOG(true) << "The local disk is full: " << path << " could not be written (" << wxSysErrorMsgStr(error)
                << "); the walk copies into " << m_indexRoot << std::endl;
    return wxString::Format(_("The disk of the temporary folder is full (%s).\n"
                              "Temporary folder: %s\n"
                              "Copying stopped; what was copied before is kept.\n"
                              "Free room on that disk and try again."),
                            wxSysErrorMsgStr(error), platform::GetTempFolder());
}

wxString NetProtocolCurl::JoinCurrent(const wxString& name) const
{
    wxString separator = m_account->GetValue("Separator Character");
    if (separator.empty())
        separator = "/";
    // A folder that ends with its separator already takes no second one.
    return EnsureTrailingSeparator(separator, m_currentFolder) + name;
}

void NetProtocolCurl::SetTransferUrl(const wxString& path, bool asFolder)
{
    const NetAccountRecord& account = *m_account;
    m_lastUrl = BuildUrl(account.GetValue("Server Address"), account.GetPort(), path, asFolder);
    m_easy->SetOption(CURLOPT_URL, TransferUrl(m_lastUrl));
}

void NetProtocolCurl::SetResultMessage(const wxString& success)
{
    if (m_curlResult == CURLE_OK) {
        SetErrorMessage(success);
        return;
    }
    if (!m_refusal.empty()) {
        SetErrorMessage(m_refusal);
        return;
    }
    // A transfer may log in anew on its own (the server closed the kept
    // connection): the trust checks know best why they refused the server.
    if (!m_tlsTrust.refusal.empty()) {
        SetErrorMessage(m_tlsTrust.refusal);
        return;
    }
    if (const wxString refused = DataConnectionRefusal(); !refused.empty()) {
        SetErrorMessage(refused);
        return;
    }
    const wxString detail = GetErrorText();
    SetErrorMessage(detail.empty() ? wxString::FromUTF8(curl_easy_strerror(m_curlResult)) : detail);
}

// libcurl names the control connection's port when the data connection is
// refused: the user is told the host and port the data connection went to.
wxString NetProtocolCurl::DataConnectionRefusal() const
{
    wxString host;
    int port = 0;
    if (IsSftp() || m_curlResult != CURLE_COULDNT_CONNECT || !PassiveReplyAddress(m_lastReply, host, port))
        return wxString();
    if (host.empty() || m_account->GetFlag("Override Passive"))
        host = m_account->GetValue("Server Address");
    return wxString::Format(_("The data connection to %s was refused."), HostAndPort(host, port));
}

void NetProtocolCurl::ResetProgress()
{
    m_lastProgressDone = m_lastProgressTotal = 0;
    m_progressStarted = false;
    m_announcedSize = -1;
}

bool NetProtocolCurl::FinishTransfer(const wxString& success)
{
    SetResultMessage(success);
    PostTransferFinished(m_curlResult == CURLE_OK);
    return m_curlResult == CURLE_OK;
}

CURLcode NetProtocolCurl::PerformTransfer(const std::vector<std::string>& commands, CURLoption listOption)
{
    m_errorBuffer[0] = '\0';
    m_refusal.clear();
    m_tlsTrust.refusal.clear();
    // A line break in a name would end its command and start one of the
    // server's choosing: such a transfer sends nothing at all. SFTP carries
    // the URL's path length-prefixed, where a line break is a character of
    // a name like any other; a NUL would still end it.
    std::vector<std::string> sent = commands;
    if (!m_customRequest.empty()) {
        sent.push_back(m_customRequest);
        m_easy->SetOption(CURLOPT_CUSTOMREQUEST, m_customRequest);
        m_customRequest.clear();
    }
    bool unsafe = IsSftp() ? m_lastUrl.find(wxUniChar(0)) != wxString::npos : HoldsLineBreak(m_lastUrl);
    for (const std::string& command : sent)
        unsafe = unsafe || HoldsLineBreak(command);
    for (const std::string& command : commands)
        m_quoteList = curl_slist_append(m_quoteList, command.c_str());
    m_easy->SetOption(listOption, static_cast<void*>(m_quoteList));
    if (unsafe) {
        m_refusal = RefusalOfLineBreak(m_lastUrl, sent);
        m_curlResult = CURLE_BAD_FUNCTION_ARGUMENT;
        PostLogLine(NET_LOG_TEXT, m_refusal);
    } else {
        m_curlResult = m_easy->Perform();
    }
    curl_slist_free_all(m_quoteList);
    m_quoteList = nullptr;
    m_easy->SetOption(CURLOPT_QUOTE, static_cast<void*>(nullptr));
    m_easy->SetOption(CURLOPT_POSTQUOTE, static_cast<void*>(nullptr));
    m_easy->SetOption(CURLOPT_NOBODY, 0L);
    m_easy->SetOption(CURLOPT_UPLOAD, 0L);
    m_easy->SetOption(CURLOPT_CUSTOMREQUEST, static_cast<void*>(nullptr));
    return m_curlResult;
}

CURLcode NetProtocolCurl::SendCommands(const std::vector<std::string>& commands)
{
    // The root URL: after the commands libcurl changes into no folder that
    // they may just have removed, and fetches nothing.
    SetTransferUrl(wxString(), true);
    m_easy->SetOption(CURLOPT_NOBODY, 1L);
    return PerformTransfer(commands, CURLOPT_QUOTE);
}

std::vector<std::string> NetProtocolCurl::InCurrentFolder(std::vector<std::string> commands) const
{
    // Quote commands go out before libcurl changes folders, and after them it
    // returns to the login folder: names relative to the current folder need
    // the server to be there first.
    if (!m_currentFolder.empty())
        commands.insert(commands.begin(), "CWD " + Narrow(m_currentFolder));
    return commands;
}

CURLcode NetProtocolCurl::PerformWithPwd()
{
    if (IsSftp())
        return PerformTransfer({"pwd"}, CURLOPT_QUOTE);
    return PerformTransfer({"PWD"}, CURLOPT_POSTQUOTE);
}

bool NetProtocolCurl::ConnectOnly7(const wxString&, const wxString&)
{
    CommandCodeScope scope(*this, NET_CMD_CONNECT_ONLY_7);
    return DoConnectionSetup(false);
}

bool NetProtocolCurl::ConnectOnly8(const wxString&, const wxString&)
{
    CommandCodeScope scope(*this, NET_CMD_CONNECT_ONLY_8);
    return DoConnectionSetup(false);
}

bool NetProtocolCurl::Download(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                               wxDateTime* modified)
{
    const wxString remotePath = ComposeRemotePathByServerType(ServerType(), remoteFolder, name, false);
    m_itemName = name;
    if (!localPath.empty())
        return DownloadToFile(remotePath, localPath, modified);
    const wxString reserved = ReserveTempFile(GetNetTempFolder(true), name);
    if (reserved.empty()) {
        SetErrorMessage(LocalFileError(_("Unable to open local file: "), GetNetTempFolder(true) + MakeValidFileName(name),
                                       errno));
        return false;
    }
    const bool throwaway = m_throwawayCopy;
    m_throwawayCopy = true;
    const bool done = DownloadToFile(remotePath, reserved, modified);
    m_throwawayCopy = throwaway;
    if (!done)
        wxRemoveFile(reserved);
    return done;
}

bool NetProtocolCurl::DownloadToFile(const wxString& remotePath, const wxString& localPath,
                                     const wxDateTime* modified)
{
    CommandCodeScope scope(*this, NET_CMD_DOWNLOAD);
    if (!DoConnectionSetup(false))
        return false;
    ResetProgress();
    m_lastRemotePath = remotePath;
    m_lastLocalPath = localPath;
    // The name is checked before the local file is touched.
    wxString folder;
    wxString name;
    bool noFolder = false;
    SplitRemotePath(remotePath, static_cast<::ServerType>(ServerType()), folder, name, noFolder);
    if (name.empty() || name == "." || remotePath.EndsWith("/")) {
        SetErrorMessage(_("A filename was not specified."));
        m_curlResult = CURLE_URL_MALFORMAT;
        PostTransferFinished(false);
        return false;
    }
    platform::StagedFile staged(localPath);
    if (localPath.empty() || !staged.IsOk()) {
        SetErrorMessage(LocalFileError(_("Unable to open local file: "), localPath, staged.Error()));
        if (m_walkCopy)
            m_copyBound = FullDiskText(localPath, staged.Error());
        PostTransferFinished(false);
        return false;
    }
    SetTransferUrl(remotePath, false);
    PostTransferStarted();
    m_download = &staged;
    m_downloadedBytes = 0;
    // A folder walk sets the current folder for each item itself: asking the
    // server where it is after each of its files would only cost a round trip.
    if (m_walkCopy)
        PerformTransfer({}, CURLOPT_QUOTE);
    else
        PerformWithPwd();
    // A file of the size its folder's listing gave it a moment ago is not
    // growing: a folder walk saves itself the look for more there.
    const bool unchanged = m_listedSize >= 0 && m_downloadedBytes == m_listedSize;
    const wxString difference =
        m_curlResult == CURLE_OK && IsSftp() && !unchanged ? ReadOnToTheEnd() : wxString();
    m_download = nullptr;
    if (!unchanged)
        AskUnannouncedSize(remotePath);
    wxString failure = difference.empty() ? ShortDownloadText() : difference;
    if (m_curlResult == CURLE_OK && failure.empty() && !(staged.Finish(!m_throwawayCopy) && staged.Commit()))
        m_curlResult = CURLE_WRITE_ERROR;
    if (m_curlResult == CURLE_WRITE_ERROR && staged.Error() != 0) {
        failure = LocalFileError(_("Unable to write local file: "), localPath, staged.Error());
        if (m_walkCopy)
            m_copyBound = FullDiskText(localPath, staged.Error());
    }
    if (!failure.empty()) {
        // The local file stays as it was: a copy that misses part of the file is none.
        SetErrorMessage(failure);
        PostLogLine(NET_LOG_TEXT, failure + "\n");
        PostTransferFinished(false);
        return false;
    }
    // Only a complete download replaces the local file; a failed or
    // cancelled one leaves it as it was.
    if (m_curlResult == CURLE_OK && modified != nullptr && modified->IsValid())
        wxFileName(localPath).SetTimes(modified, modified, modified);
    return FinishTransfer(_("File downloaded successfully."));
}

bool NetProtocolCurl::DownloadWalkCopy(const wxString& folder, const wxString& name, const wxString& localPath,
                                       const wxDateTime& modified, int64_t listedSize, bool scratch)
{
    m_copyBound.clear();
    m_walkCopy = true;
    m_throwawayCopy = scratch;
    m_listedSize = listedSize;
    wxDateTime time = modified;
    const bool done = Download(folder, name, localPath, &time);
    m_listedSize = -1;
    m_throwawayCopy = false;
    m_walkCopy = false;
    return done;
}

// A server whose opening reply states no size may still give it to SIZE: a
// download short of that size is no copy either.
void NetProtocolCurl::AskUnannouncedSize(const wxString& remotePath)
{
    if (m_curlResult != CURLE_OK || m_announcedSize >= 0 || IsSftp() ||
        m_account->GetValue("Transfer Mode") == "TransferTypeASCII")
        return;
    const wxString message = m_lastError;
    int64_t size = 0;
    bool unsupported = false;
    if (QuerySize(remotePath, size, unsupported))
        m_announcedSize = size;
    m_curlResult = CURLE_OK;
    SetErrorMessage(message);
}

wxString NetProtocolCurl::ShortDownloadText()
{
    // Past its announced size a download reads on (the file may have grown);
    // short of it the copy misses what the server said it would send. An
    // ASCII transfer changes line ends, and with them the count.
    if (m_curlResult != CURLE_OK || m_announcedSize < 0 || m_downloadedBytes >= m_announcedSize ||
        m_account->GetValue("Transfer Mode") == "TransferTypeASCII")
        return wxString();
    m_curlResult = CURLE_PARTIAL_FILE;
    return wxString::Format(_("The server announced %lld bytes but sent only %lld; the file was not copied."),
                            static_cast<long long>(m_announcedSize), static_cast<long long>(m_downloadedBytes));
}

wxString NetProtocolCurl::ReadOnToTheEnd()
{
    // libcurl reads an SFTP file up to the size it had when it was opened.
    // An empty one it reads to its end, so only a file with data can have
    // been cut short; what was added after it is read from where the
    // download stopped, until a look finds nothing more.
    for (int look = 0; look < kMaxLooksForGrowth && m_downloadedBytes > 0; ++look) {
        const int64_t before = m_downloadedBytes;
        m_easy->SetOption(CURLOPT_RESUME_FROM_LARGE, static_cast<long>(before));
        PerformTransfer({}, CURLOPT_QUOTE);
        m_easy->SetOption(CURLOPT_RESUME_FROM_LARGE, 0L);
        if (m_curlResult == CURLE_BAD_DOWNLOAD_RESUME) {
            m_curlResult = CURLE_PARTIAL_FILE;
            return wxString::Format(_("The file became shorter while it was downloaded: %lld bytes were read, "
                                      "the file now has fewer."),
                                    static_cast<long long>(before));
        }
        if (m_curlResult != CURLE_OK)
            return wxString();
        if (m_downloadedBytes == before)
            return wxString();
    }
    if (m_downloadedBytes == 0)
        return wxString();
    m_curlResult = CURLE_PARTIAL_FILE;
    return wxString::Format(_("The file kept growing while it was downloaded: %lld bytes were read, more "
                              "followed each time."),
                            static_cast<long long>(m_downloadedBytes));
}

bool NetProtocolCurl::Upload(const wxString& remotePath, const wxString& localPath)
{
    CommandCodeScope scope(*this, NET_CMD_UPLOAD);
    m_lastLocalPath = localPath;
    if (!DoConnectionSetup(false))
        return false;
    ResetProgress();
    wxString folder;
    bool noFolder = false;
    SplitRemotePath(remotePath, static_cast<::ServerType>(ServerType()), folder, m_itemName, noFolder);
    m_lastRemotePath = remotePath;
    if (!wxFileName::FileExists(localPath) || !m_localFile.Open(localPath, wxFile::read)) {
        SetErrorMessage(_("Unable to open local file: ") + localPath);
        return false;
    }
    SetTransferUrl(remotePath, false);
    m_easy->SetOption(CURLOPT_UPLOAD, 1L);
    m_easy->SetOption(CURLOPT_INFILESIZE_LARGE, static_cast<long>(m_localFile.Length()));
    PostTransferStarted();
    PerformWithPwd();
    m_localFile.Close();
    return FinishTransfer(_("File uploaded successfully."));
}

bool NetProtocolCurl::CreateFile(const wxString& name)
{
    CommandCodeScope scope(*this, NET_CMD_CREATE_FILE);
    if (!DoConnectionSetup(false))
        return false;
    ResetProgress();
    m_itemName = name;
    const wxString remotePath = ComposeRemotePathByServerType(ServerType(), m_currentFolder, name, false);
    m_lastRemotePath = remotePath;
    // An empty upload over an existing file would empty it.
    if (ExistsInCurrentFolder(name)) {
        SetErrorMessage(_("A file or folder of that name exists already: ") + name);
        m_curlResult = CURLE_REMOTE_FILE_EXISTS;
        return false;
    }
    SetTransferUrl(remotePath, false);
    m_easy->SetOption(CURLOPT_UPLOAD, 1L);
    m_easy->SetOption(CURLOPT_INFILESIZE_LARGE, 0L);
    // Appending nothing creates the file, and leaves one that a peer made
    // meanwhile as it was.
    m_easy->SetOption(CURLOPT_APPEND, 1L);
    PerformWithPwd();
    m_easy->SetOption(CURLOPT_APPEND, 0L);
    SetResultMessage(_("File created successfully."));
    return m_curlResult == CURLE_OK;
}

bool NetProtocolCurl::ExistsInCurrentFolder(const wxString& name)
{
    const std::vector<NetFileItem> listed = m_listingItems;
    const wxString folder = m_currentFolder;
    const wxString url = m_lastUrl;
    bool exists = false;
    if (List(folder, wxString(), false)) {
        for (const NetFileItem& item : m_listingItems)
            exists = exists || item.Name == name;
    }
    m_listingItems = listed;
    m_currentFolder = folder;
    m_lastUrl = url;
    return exists;
}

bool NetProtocolCurl::Delete(const wxString& name)
{
    CommandCodeScope scope(*this, NET_CMD_DELETE);
    if (!DoConnectionSetup(false))
        return false;
    m_itemName = name;
    const bool absolute = name.StartsWith("//");
    if (IsSftp()) {
        const wxString path = absolute ? name.Mid(1) : JoinCurrent(name);
        return SendRemoval("rm " + QuoteSftpPath(path), path, false, _("File deleted successfully."));
    }
    wxString path = absolute ? ComposeRemotePathByServerType(ServerType(), name, wxString(), false)
                             : ComposeRemotePathByServerType(ServerType(), m_currentFolder, name, false);
    // A whole path composed as a folder ends in "/", which names no file.
    if (absolute && path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return SendRemoval("DELE " + Narrow(path), path, false, _("File deleted successfully."));
}

bool NetProtocolCurl::SendRemoval(const std::string& command, const wxString& path, bool folder,
                                  const wxString& success)
{
    // Its notices and its result name the entry removed, not the address
    // the command goes to.
    const NetAccountRecord& account = *m_account;
    const wxString url = BuildUrl(account.GetValue("Server Address"), account.GetPort(), path, folder);
    m_lastRemotePath = path;
    m_lastUrl = url;
    PostTransferStarted();
    SendCommands({command});
    m_lastUrl = url;
    return FinishTransfer(success);
}

bool NetProtocolCurl::MakeDir(const wxString& name)
{
    CommandCodeScope scope(*this, NET_CMD_MAKE_DIR);
    if (!DoConnectionSetup(false))
        return false;
    m_itemName = name;
    std::string command;
    if (IsSftp()) {
        command = "mkdir " + QuoteSftpPath(name.StartsWith("/") ? name
                                                                 : EnsureTrailingSeparator("/", m_currentFolder) + name);
    } else {
        while (m_itemName.EndsWith("/"))
            m_itemName.RemoveLast();
        command = "MKD " + Narrow(m_itemName);
    }
    const bool relative = !IsSftp() && !m_itemName.StartsWith("/");
    SendCommands(relative ? InCurrentFolder({command}) : std::vector<std::string>{command});
    SetResultMessage(_("Folder created successfully."));
    return m_curlResult == CURLE_OK;
}

bool NetProtocolCurl::RemoveDir(const wxString& name)
{
    CommandCodeScope scope(*this, NET_CMD_REMOVE_DIR);
    if (!DoConnectionSetup(false))
        return false;
    m_itemName = name;
    const wxString path = JoinCurrent(name);
    return SendRemoval(IsSftp() ? "rmdir " + QuoteSftpPath(path) : "RMD " + Narrow(path), path, true,
                       _("Folder deleted successfully."));
}

bool NetProtocolCurl::Rename(const wxString& oldName, const wxString& newName)
{
    CommandCodeScope scope(*this, NET_CMD_RENAME);
    if (!DoConnectionSetup(false))
        return false;
    m_oldItemName = oldName;
    m_itemName = newName;
    if (IsSftp()) {
        SendCommands({"rename " + QuoteSftpPath(JoinCurrent(oldName)) + " " + QuoteSftpPath(JoinCurrent(newName))});
    } else {
        wxString target = newName;
        if (ServerType() == NET_SERVER_STRATUS_VOS && target.Find('>') != wxNOT_FOUND)
            target = target.AfterLast('>');
        SendCommands(InCurrentFolder({"RNFR " + Narrow(oldName), "RNTO " + Narrow(target)}));
    }
    SetResultMessage(_("Rename successful."));
    return m_curlResult == CURLE_OK;
}

int NetProtocolCurl::Checksum(const wxString& folder, const wxString& name, int mode, int kind)
{
    m_itemName = name;
    return ChecksumCommand(ComposeRemotePathByServerType(ServerType(), folder, name, false), mode, kind, name);
}

int NetProtocolCurl::ChecksumCommand(const wxString& path, int, int kind, const wxString& name)
{
    CommandCodeScope scope(*this, kChecksumCommandCode);
    if (!DoConnectionSetup(false))
        return 0;
    ResetProgress();
    m_lastRemotePath = path;
    SetTransferUrl(path, false);
    const char* word = kind == 1 ? "XCRC" : kind == 2 ? "XMD5" : kind == 4 ? "XSHA1" : kind == 8 ? "XSHA256" : "";
    PostTransferStarted();
    m_checksumReply.clear();
    PerformTransfer({std::string(word) + " \"" + Narrow(name) + "\""}, CURLOPT_POSTQUOTE);
    m_checksumSent = false;
    if (m_curlResult == CURLE_OK)
        m_checksumReply = ChecksumValue(m_checksumReply);
    SetResultMessage(_("CRC calculated sucessfully."));
    PostTransferFinished(m_curlResult == CURLE_OK);
    return m_curlResult == CURLE_OK ? kind : 0;
}

bool NetProtocolCurl::QuerySize(const wxString& path, int64_t& size, bool& unsupported)
{
    if (IsSftp() || !DoConnectionSetup(false))
        return false;
    m_itemName = path;
    // Servers refuse SIZE in ASCII mode, which a listing leaves set.
    SendCommands({"TYPE I", "SIZE " + Narrow(path)});
    const long reply = m_easy->GetResponseCode();
    if (m_curlResult == CURLE_QUOTE_ERROR && (reply == kReplyUnknownCommand || reply == kReplyNotImplemented))
        unsupported = true;
    long long value = 0;
    if (m_curlResult == CURLE_OK && !m_sizeReply.ToLongLong(&value))
        m_curlResult = CURLE_QUOTE_ERROR;
    if (m_curlResult != CURLE_OK)
        return false;
    SetErrorMessage(_("Queried size successfully."));
    size = value;
    return true;
}

bool NetProtocolCurl::QueryModificationTime(const wxString& path, wxDateTime& time, bool& unsupported)
{
    if (IsSftp() || !DoConnectionSetup(false))
        return false;
    m_mdtmReply.clear();
    SendCommands({"MDTM " + Narrow(path)});
    const long reply = m_easy->GetResponseCode();
    if (m_curlResult == CURLE_QUOTE_ERROR && (reply == kReplyUnknownCommand || reply == kReplyNotImplemented))
        unsupported = true;
    if (m_curlResult != CURLE_OK)
        return false;
    wxDateTime parsed;
    if (!ParseModificationTime(m_mdtmReply, parsed)) {
        m_curlResult = CURLE_QUOTE_ERROR;
        SetErrorMessage(_("Server returned invalid date and time: ") + m_mdtmReply);
        return false;
    }
    SetErrorMessage(_("Queried modification time successfully."));
    time = parsed;
    return true;
}

}  // namespace qor
