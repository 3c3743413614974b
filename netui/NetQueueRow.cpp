#include "netui/NetQueueRow.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/intl.h>

#include "Net/NetEventData.h"

namespace {

// The command codes of a single download and a single upload.
constexpr int32_t kDownload = 9;
constexpr int32_t kUpload = 10;

}  // namespace

wxString TransferSizeText(uint64_t bytes)
{
    if (bytes < 1024)
        return wxString::Format("%lld bytes", static_cast<long long>(bytes));
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes), _("Not available"), 1, wxSIZE_CONV_TRADITIONAL);
}

void NetQueueRow::Start(const qor::NetEventData& queued)
{
    m_accountId = queued.AccountId;
    m_requestId = queued.RequestId;
    m_registrantId = queued.RegistrantId;
    m_threadId = queued.ThreadId;
    m_fileText = queued.ItemName;
    m_statusText = _("Queued");
    m_progressText = _("Waiting on server...");
}

bool NetQueueRow::Progress(const qor::NetEventData& data, const wxDateTime& now)
{
    if (data.Result) {
        const time_t second = now.GetTicks();
        if (second == m_shownSecond)
            return false;
        m_shownSecond = second;
    }
    const double total = data.BytesTotal;
    const double done = data.BytesDone;
    if (total > 0 && done >= 0) {
        m_totalSize = static_cast<uint64_t>(total);
        // A file that grew while it was read still shows as full, not beyond.
        const int percent = std::min(100, static_cast<int>(done * 100 / total));
        m_gauge = percent;
        m_pulsing = false;
        if (data.CommandCode == kDownload)
            m_statusText = _("Downloading ") + wxString::Format("%d%%", percent);
        else if (data.CommandCode == kUpload)
            m_statusText = _("Uploading ") + wxString::Format("%d%%", percent);
        m_progressText = TransferSizeText(static_cast<uint64_t>(done)) + " / " + TransferSizeText(m_totalSize);
        if (m_state == State::Queued)
            m_state = State::Transferring;
    } else if (total <= 0 && done > 0) {
        m_pulsing = true;
    }
    if (!data.Result) {
        // The state line must not go on claiming "Queued" or a percentage.
        m_statusText = _("Canceled");
        m_progressText = _("Canceled");
        m_gauge = 0;
        m_pulsing = false;
        if (m_state != State::Finished)
            m_state = State::Cancelled;
    }
    return true;
}

void NetQueueRow::Finish(const qor::NetEventData& data, const wxDateTime& now)
{
    m_state = State::Finished;
    if (data.Result) {
        if (data.CommandCode == kDownload)
            m_statusText = _("Download Complete ") + now.Format("%X");
        else if (data.CommandCode == kUpload)
            m_statusText = _("Upload Complete ") + now.Format("%X");
        m_progressText = TransferSizeText(m_totalSize) + " - " + data.Url;
    } else {
        if (data.CommandCode == kDownload)
            m_statusText = _("Download Failed");
        else if (data.CommandCode == kUpload)
            m_statusText = _("Upload Failed");
        m_progressText = data.Message;
    }
    m_gauge = 0;
    m_pulsing = false;
}
