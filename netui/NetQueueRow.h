#pragma once

#include <cstdint>
#include <ctime>

#include <wx/datetime.h>
#include <wx/string.h>

namespace qor {
class NetEventData;
}

// A byte count as the transfer queue shows it: "%lld bytes" below 1024, from
// there one decimal in 1024-based units ("1.5 KB").
wxString TransferSizeText(uint64_t bytes);

// What one row of the transfer queue shows of one request, without windows:
// its texts, its gauge and its state, driven by the request's transfer
// notices (queued or started, progress or cancellation, end).
class NetQueueRow {
public:
    enum class State { Queued, Transferring, Cancelled, Finished };

    // The request's first queued-or-started notice: "Queued", "Waiting on server...".
    void Start(const qor::NetEventData& queued);
    // A further start of the same request (its next file): the row follows it.
    void Next(const qor::NetEventData& started);
    // A progress step, or a cancellation (result false), at `now`. Steps of one
    // row are shown at most once per clock second; a cancellation is always
    // shown, else the row would wait as "Queued" for good. False when the
    // event was passed over.
    bool Progress(const qor::NetEventData& data, const wxDateTime& now);
    // The operation (a download, an upload, a delete, by its command code)
    // ended at `now`, well or not.
    void Finish(const qor::NetEventData& data, const wxDateTime& now);

    const wxString& AccountId() const { return m_accountId; }
    const wxString& RegistrantId() const { return m_registrantId; }
    const wxString& ThreadId() const { return m_threadId; }
    const wxString& RequestId() const { return m_requestId; }

    const wxString& FileText() const { return m_fileText; }
    const wxString& StatusText() const { return m_statusText; }
    const wxString& ProgressText() const { return m_progressText; }
    int GaugeValue() const { return m_gauge; }
    // The total is unknown: the gauge shows activity, not a value.
    bool GaugePulsing() const { return m_pulsing; }
    // The gauge and the cancel button take input; hidden once finished.
    bool ControlsEnabled() const { return m_state == State::Queued || m_state == State::Transferring; }
    bool Finished() const { return m_state == State::Finished; }
    State GetState() const { return m_state; }
    uint64_t TotalSize() const { return m_totalSize; }

private:
    // The second line of a stopped request: the bytes moved (of how many),
    // or for a request that moves none the address it was about.
    wxString StoppedText(bool transfer) const;

    wxString m_accountId;
    wxString m_registrantId;
    wxString m_threadId;
    wxString m_requestId;
    wxString m_fileText;
    wxString m_statusText;
    wxString m_progressText;
    int m_gauge = 0;
    bool m_pulsing = false;
    State m_state = State::Queued;
    uint64_t m_totalSize = 0;
    uint64_t m_doneSize = 0;
    wxString m_url;
    time_t m_shownSecond = -1;  // the clock second of the last step shown; -1: none yet
};
