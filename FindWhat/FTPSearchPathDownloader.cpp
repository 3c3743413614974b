#include "FindWhat/FTPSearchPathDownloader.h"

#include <memory>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/filename.h>
#include <wx/uri.h>

#include "FindWhat/OutputWindowMessage.h"
#include "Net/NetManager.h"
#include "config/ovConfig.h"
#include "util/LogRecord.h"
#include "util/identifiers.h"

namespace qor {

namespace {

const wxString kRemotePrefix = "QORNET::";

// The run's folder of remote copies, made when missing; empty when it cannot
// be made or used.
wxString MakeCacheFolder()
{
    const wxString runFolder = ovConfig::GetSessionTempDir(true);
    if (runFolder.empty())
        return wxString();
    const wxString folder = runFolder + "FTP";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxDirExists(folder) || !wxIsReadable(folder) || !wxIsWritable(folder))
        return wxString();
    return folder;
}

// `url` without its path: scheme, user, host and port.
wxString ServerPart(const wxString& url, const wxString& remotePath)
{
    if (remotePath.empty())
        return url;
    const size_t authority = url.find("://");
    const size_t at = url.find(remotePath, authority == wxString::npos ? 0 : authority + 3);
    return at == wxString::npos ? url : url.Left(at);
}

}  // namespace

FTPSearchPathDownloader::FTPSearchPathDownloader(NetManager* manager, wxEvtHandler* messages)
    : m_manager(manager), m_messages(messages)
{
    Bind(qorEVT_NET_COMMAND, &FTPSearchPathDownloader::OnIndexBuilt, this, NET_EVENT_INDEX_BUILT);
    Bind(qorEVT_NET_COMMAND, &FTPSearchPathDownloader::OnUploadFolderDone, this, NET_EVENT_FOLDER_UPLOADED);
    Bind(qorEVT_NET_COMMAND, &FTPSearchPathDownloader::OnProgress, this, NET_EVENT_PROGRESS);
    if (m_manager)
        m_manager->AddListener(this, {NET_EVENT_PROGRESS, NET_EVENT_INDEX_BUILT, NET_EVENT_FOLDER_UPLOADED});
}

void FTPSearchPathDownloader::ExpandSearchPaths(wxArrayString& paths, wxArrayString& roots, bool& hadRemote)
{
    for (wxString& path : paths) {
        wxString root;
        if (ExpandOne(path, root))
            hadRemote = true;
        roots.Add(root);
    }
}

// Expands one path; true when a build was asked for.
bool FTPSearchPathDownloader::ExpandOne(wxString& path, wxString& root)
{
    if (!path.StartsWith(kRemotePrefix) || m_manager == nullptr)
        return false;
    const wxString rest = path.Mid(kRemotePrefix.length());
    const size_t separator = rest.find("::");
    if (separator == wxString::npos)
        return false;
    const wxString account = rest.Left(separator);
    const wxString url = rest.Mid(separator + 2);
    wxString remotePath = wxURI(url).GetPath();

    const ovConfig* settings = ovConfig::Get();  // makes the run folder on first use
    const wxString cacheFolder = MakeCacheFolder();
    if (cacheFolder.empty())
        return false;
    const wxString requestId = CreateGuidString();
    if (settings->Getmode() == 0 && settings->GetFWSearchCriteria() == 1)
        root = ServerPart(url, remotePath);
    path = wxFileName(cacheFolder, requestId).GetFullPath();

    // The flag goes false before the build is asked for, so a waiting search
    // never sees it true while one of its builds is pending.
    m_ready = false;
    m_pending[requestId] = url;
    NetCommandContext context;
    context.Value1 = 1;
    bool queued;
    if (remotePath.EndsWith("/")) {
        remotePath.RemoveLast();
        queued = m_manager->BuildFolderIndex(cacheFolder, remotePath, account, settings->GetSearchSubdirectories(),
                                             requestId, context);
    } else {
        queued = m_manager->BuildFolderIndexDefault(cacheFolder, remotePath, account, requestId, context);
    }
    if (!queued) {
        OVLOG(true) << "Folder index of " << url << " could not be requested" << std::endl;
        Forget(requestId);
    }
    return true;
}

void FTPSearchPathDownloader::Forget(const wxString& requestId)
{
    m_pending.erase(requestId);
    if (!m_pending.empty())
        return;
    if (m_incomplete)
        PostMessage(_("The search is incomplete: not every remote file could be searched.\n"
                      "The messages above say which and why."));
    m_incomplete = false;
    m_ready = true;
}

void FTPSearchPathDownloader::DropReported(PayloadEvent& event, bool complete)
{
    const std::unique_ptr<wxClientData> payload(event.GetClientObject());
    event.SetClientObject(nullptr);
    const auto* data = dynamic_cast<const NetEventData*>(payload.get());
    if (data == nullptr || m_manager == nullptr || data->RegistrantId != m_manager->GetManagerId())
        return;
    const auto pending = m_pending.find(data->RequestId);
    if (pending == m_pending.end())
        return;
    if (!data->Result)
        OVLOG(true) << "Folder index " << data->RequestId << " failed: " << data->Message << std::endl;
    if (complete)
        ReportFailures(*data, pending->second);
    Forget(data->RequestId);
}

void FTPSearchPathDownloader::ReportFailures(const NetEventData& data, const wxString& url)
{
    // What was not copied is not searched: the search must not read as done.
    // The reason on lines of its own: the path before it may be long.
    if (!data.Result) {
        PostMessage(wxString::Format(_("The remote path %s was not searched whole:\n%s"), url, data.Message));
        m_incomplete = true;
    }
    for (const NetFileItem& item : data.Items) {
        // An entry left alone without a reason (one the masks passed over) is
        // no failure; one that failed for the reason the whole build did was
        // told with it.
        if (item.Flag6 || item.Text9.empty() || (!data.Result && item.Text9 == data.Message))
            continue;
        const bool file = item.Kind == FileItemTypeFile || item.Kind == FileItemTypeLinkFile;
        const wxString where = m_manager->GetAccountURL(data.AccountId, item.FullPath);
        PostMessage(wxString::Format(file ? _("Could not copy the remote file %s: %s")
                                          : _("Could not list the remote folder %s: %s"),
                                     where, item.Text9));
        m_incomplete = true;
    }
}

void FTPSearchPathDownloader::PostMessage(const wxString& text)
{
    OVLOG(true) << text << std::endl;
    // Each says that something given was not searched.
    if (m_messages != nullptr)
        PostMessageLine(m_messages, text, OUTPUT_INCOMPLETE);
}

void FTPSearchPathDownloader::OnIndexBuilt(PayloadEvent& event)
{
    // A failed build counts as finished: the search walks what the folder
    // holds, and the messages tell what is missing.
    DropReported(event, true);
}

void FTPSearchPathDownloader::OnUploadFolderDone(PayloadEvent& event)
{
    // Releases the searches too when it was the last pending request: no
    // other result would ever come for it.
    DropReported(event, false);
}

void FTPSearchPathDownloader::OnProgress(PayloadEvent& event)
{
    // A build dropped from its queue before it ran gets no other result: it
    // is told as not searched. An aborted transfer's progress, which the
    // walk's extra connections send when a full disk stops them, is no end:
    // the walk's own result comes after it and says why it stopped.
    const auto* data = dynamic_cast<const NetEventData*>(event.GetClientObject());
    if (data != nullptr && IsDroppedRequestNotice(event.GetId(), *data)) {
        DropReported(event, true);
        return;
    }
    delete event.GetClientObject();
    event.SetClientObject(nullptr);
}

void FTPSearchPathDownloader::CancelDownloads()
{
    if (m_manager) {
        for (const auto& pending : m_pending)
            m_manager->CancelRequest(pending.first);
    }
    m_pending.clear();
    m_incomplete = false;
    m_ready = true;
}

void FTPSearchPathDownloader::Shutdown()
{
    CancelDownloads();
    if (m_manager)
        m_manager->RemoveListener(this);
}

wxString GetBuildDateTime()
{
    return wxString::FromAscii(__DATE__ ", " __TIME__);
}

}  // namespace qor
