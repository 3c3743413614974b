#include "netui/NetQueueRow.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/intl.h>

#include "Net/NetEventData.h"

namespace {

// What a request's notices report, by the command code they carry: a
// download (of one file, or of each file a remote search copies), an upload
// (of a file or a folder's files), or a delete (of a file, a folder, or
// entries), each with the words of its steps and its end.
struct Operation {
    const char* running;   // with the percentage: "Downloading 40%"
    const char* complete;  // with the time it ended
    const char* failed;
    bool transfer;         // bytes travel: the row shows their count
};

const Operation& OperationOf(int32_t code)
{
    static const Operation download{"Downloading ", "Download Complete ", "Download Failed", true};
    static const Operation upload{"Uploading ", "Upload Complete ", "Upload Failed", true};
    static const Operation remove{"Deleting", "Delete Complete ", "Delete Failed", false};
    static const Operation other{"", "Complete ", "Failed", false};
    switch (code) {
    case 9:   // one file
    case 19:  // the files a remote search copies
    case 23:  // a checksum, read like a download
        return download;
    case 10:  // one file
    case 20:  // a folder's files
        return upload;
    case 11:  // one file
    case 14:  // a folder
    case 21:  // the entries of a selection
        return remove;
    default:
        return other;
    }
}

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
    Next(queued);
}

void NetQueueRow::Next(const qor::NetEventData& started)
{
    // A request of several files reports each as it starts: the row names
    // the one that runs, with its own size and end.
    if (!started.ItemName.empty() || m_fileText.empty())
        m_fileText = started.ItemName;
    m_url = started.Url;
    m_statusText = _("Queued");
    m_progressText = _("Waiting on server...");
    m_gauge = 0;
    m_pulsing = false;
    m_totalSize = 0;
    m_doneSize = 0;
    m_state = State::Queued;
}

bool NetQueueRow::Progress(const qor::NetEventData& data, const wxDateTime& now)
{
    const double total = data.BytesTotal;
    const double done = data.BytesDone;
    // The counts are kept from every step, so the end tells the real size
    // even when no step was shown.
    if (total > 0 && done >= 0) {
        m_totalSize = static_cast<uint64_t>(total);
        m_doneSize = static_cast<uint64_t>(done);
    }
    if (data.Result) {
        const time_t second = now.GetTicks();
        if (second == m_shownSecond)
            return false;
        m_shownSecond = second;
    }
    const Operation& operation = OperationOf(data.CommandCode);
    if (total > 0 && done >= 0) {
        // A file that grew while it was read still shows as full, not beyond.
        const int percent = std::min(100, static_cast<int>(done * 100 / total));
        m_gauge = percent;
        m_pulsing = false;
        if (operation.transfer)
            m_statusText = wxGetTranslation(operation.running) + wxString::Format("%d%%", percent);
        m_progressText = TransferSizeText(m_doneSize) + " / " + TransferSizeText(m_totalSize);
        if (m_state == State::Queued)
            m_state = State::Transferring;
    } else if (total <= 0 && done > 0) {
        m_pulsing = true;
    }
    if (!data.Result) {
        // The state line must not go on claiming "Queued" or a percentage.
        m_statusText = _("Canceled");
        m_progressText = StoppedText(operation.transfer);
        m_gauge = 0;
        m_pulsing = false;
        if (m_state != State::Finished)
            m_state = State::Cancelled;
    }
    return true;
}

wxString NetQueueRow::StoppedText(bool transfer) const
{
    // What had moved when it stopped stays in sight; a delete names what it
    // was to remove; a transfer that moved nothing says only that it stopped.
    if (!transfer)
        return m_url;
    if (m_doneSize == 0)
        return _("Canceled");
    const wxString done = TransferSizeText(m_doneSize);
    return m_totalSize > 0 ? done + " / " + TransferSizeText(m_totalSize) : done;
}

void NetQueueRow::Finish(const qor::NetEventData& data, const wxDateTime& now)
{
    m_state = State::Finished;
    const Operation& operation = OperationOf(data.CommandCode);
    // The end names what it ended: the row's own file and address.
    if (!data.Url.empty())
        m_url = data.Url;
    if (!data.ItemName.empty())
        m_fileText = data.ItemName;
    if (data.BytesDone > static_cast<double>(m_doneSize))
        m_doneSize = static_cast<uint64_t>(data.BytesDone);
    if (data.Result) {
        m_statusText = wxGetTranslation(operation.complete) + now.Format("%X");
        m_progressText =
            operation.transfer ? TransferSizeText(std::max(m_totalSize, m_doneSize)) + " - " + m_url : m_url;
    } else if (data.Aborted) {
        // Stopped by the user: the network library's words for that
        // ("Callback aborted") tell the user nothing.
        m_statusText = _("Canceled");
        m_progressText = StoppedText(operation.transfer);
    } else {
        m_statusText = wxGetTranslation(operation.failed);
        m_progressText = data.Message;
    }
    m_gauge = 0;
    m_pulsing = false;
}
