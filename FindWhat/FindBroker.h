#pragma once

#include <atomic>
#include <mutex>

#include <wx/event.h>
#include <wx/string.h>

#include "FindWhat/FindBrokerInterface.h"
#include "FindWhat/FindBrokerRequest.h"
#include "util/PayloadEvent.h"

// Sent by the find broker to its owner when its queue has run empty (id
// FIND_BROKER_FINISHED, no payload).
wxDECLARE_EVENT(EVT_FIND_BROKER, qor::PayloadEvent);

namespace qor {

constexpr int FIND_BROKER_FINISHED = 17010;

class FindThread;
class FTPSearchPathDownloader;

// Runs find-in-files and find-duplicates requests one after the other on its
// own find thread. Lives on the main thread: StartSearch, Cancel, Pause,
// Resume and Shutdown are called there; the components call the interface
// operations from the find thread.
class FindBroker : public FindBrokerInterface, public wxEvtHandler {
public:
    // `owner` receives EVT_FIND_BROKER; `duplicatesWindow` receives the
    // duplicates as EVT_DUPLICATE_RESULT events; searches wait until
    // `downloader` (when given) has every remote search path; `factory`
    // makes the component of each request (FindComponentsFor gives the
    // program's). The thread starts at once.
    FindBroker(wxEvtHandler* owner, NetManager* netManager, const FTPSearchPathDownloader* downloader,
               wxEvtHandler* duplicatesWindow, FindComponentFactory factory);
    // Call Shutdown and wait for IsThreadEnded before the broker goes: the
    // thread reports to it until it has ended.
    ~FindBroker() override;

    // Queues find-in-files and find-duplicates requests; other kinds are ignored.
    void StartSearch(const SearchRequest& request);
    // Queues `request` on `thread`; returns the command's id.
    wxString PostFindCommand(FindThread* thread, const FindBrokerRequest& request, const wxString& callerText);
    // Stops the running search and drops the queued ones.
    void Cancel();
    void Pause();
    void Resume();
    bool IsSearching() const { return m_searching; }
    bool IsPaused() const { return m_paused; }
    // Cancels everything and ends the thread, without waiting; later calls do nothing.
    void Shutdown();
    bool IsThreadEnded() const { return m_threadEnded; }

    NetManager* GetNetManager() override { return m_netManager; }
    int SetStatusText(const wxString& text) override;
    wxString GetStatusText() override;
    void PostDuplicateResult(const wxString& label, DuplicateFilePair& pair) override;
    void NotifyFinished() override;
    bool ArePathsReady() override;

private:
    void OnThreadEvent(PayloadEvent& event);

    wxEvtHandler* const m_owner;
    NetManager* const m_netManager;
    const FTPSearchPathDownloader* const m_downloader;
    wxEvtHandler* const m_duplicatesWindow;
    const wxString m_name;

    std::mutex m_controlLock;
    std::atomic<FindThread*> m_thread{nullptr};
    bool m_paused = false;
    bool m_threadEnded = false;
    bool m_shutDown = false;
    std::atomic<bool> m_searching{false};

    std::timed_mutex m_statusLock;
    wxString m_statusText;
    // Makes queueing a request and ending the last one exclusive, so the
    // searching flag and the finished event follow the queue.
    std::mutex m_finishLock;
};

}  // namespace qor
