#include "FindWhat/FindBroker.h"

#include <chrono>
#include <memory>
#include <utility>

#include <wx/thread.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindThread.h"
#include "search/SearchCommandRequest.h"
#include "util/identifiers.h"

wxDEFINE_EVENT(EVT_FIND_BROKER, qor::PayloadEvent);

namespace qor {

namespace {

constexpr std::chrono::milliseconds kStatusLockWait{5};

}  // namespace

FindBroker::FindBroker(wxEvtHandler* owner, NetManager* netManager, const FTPSearchPathDownloader* downloader,
                       wxEvtHandler* duplicatesWindow, FindComponentFactory factory)
    : m_owner(owner),
      m_netManager(netManager),
      m_downloader(downloader),
      m_duplicatesWindow(duplicatesWindow),
      m_name(CreateGuidString())
{
    Bind(qorEVT_THREAD_COMMAND, &FindBroker::OnThreadEvent, this);
    auto* thread = new FindThread(this, std::move(factory));
    m_thread = thread;
    thread->Run();
}

FindBroker::~FindBroker() = default;

void FindBroker::StartSearch(const SearchRequest& request)
{
    if (request.Kind != SRK_FIND_IN_FILES && request.Kind != SRK_FIND_DUPLICATES)
        return;
    FindThread* thread = m_thread;
    if (thread == nullptr)
        return;
    FindBrokerRequest command;
    command.broker = this;
    command.request = request;
    // Searching is set before the command can run, so a request that ends at
    // once cannot leave the flag set behind it.
    std::lock_guard<std::mutex> lock(m_finishLock);
    m_searching = true;
    PostFindCommand(thread, command, m_name);
}

wxString FindBroker::PostFindCommand(FindThread* thread, const FindBrokerRequest& request, const wxString& callerText)
{
    return PostRequestCommand(thread, &THREAD_COMMAND_SEARCH, request, callerText);
}

void FindBroker::Cancel()
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    if (FindThread* thread = m_thread) {
        if (m_paused) {
            m_paused = false;
            thread->Resume();
        }
        thread->CancelAllCommands();
    }
}

void FindBroker::Pause()
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    FindThread* thread = m_thread;
    if (thread != nullptr && !m_paused) {
        m_paused = true;
        thread->Pause();
    }
}

void FindBroker::Resume()
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    FindThread* thread = m_thread;
    if (thread != nullptr && m_paused) {
        m_paused = false;
        thread->Resume();
    }
}

void FindBroker::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    if (m_threadEnded || m_shutDown)
        return;
    // Stop resumes a paused thread and cancels every command; the thread may
    // be gone as soon as it returns.
    if (FindThread* thread = m_thread.exchange(nullptr)) {
        m_paused = false;
        thread->Stop();
    }
    m_shutDown = true;
}

int FindBroker::SetStatusText(const wxString& text)
{
    std::unique_lock<std::timed_mutex> lock(m_statusLock, kStatusLockWait);
    if (!lock.owns_lock())
        return wxMUTEX_TIMEOUT;
    m_statusText = text.Clone();
    return 0;
}

wxString FindBroker::GetStatusText()
{
    std::unique_lock<std::timed_mutex> lock(m_statusLock, kStatusLockWait);
    return lock.owns_lock() ? m_statusText.Clone() : wxString();
}

void FindBroker::PostDuplicateResult(const wxString& label, DuplicateFilePair& pair)
{
    // Queued rather than called: the window may only be touched on the main thread.
    QueueDuplicateResult(m_duplicatesWindow, label, pair);
}

void FindBroker::NotifyFinished()
{
    std::lock_guard<std::mutex> lock(m_finishLock);
    FindThread* thread = m_thread;
    // Only the last queued request ends the run: one event for the whole run.
    if (thread != nullptr && thread->GetCommandCount() != 0)
        return;
    m_searching = false;
    if (m_owner != nullptr)
        PostPayloadEvent(m_owner, EVT_FIND_BROKER, FIND_BROKER_FINISHED, nullptr);
}

bool FindBroker::ArePathsReady()
{
    return m_downloader == nullptr || m_downloader->IsReady();
}

void FindBroker::OnThreadEvent(PayloadEvent& event)
{
    delete event.GetClientObject();
    // A request dropped from the queue by a cancel never ran, so nothing
    // reports its end: with nothing running any more, the run ends here (a
    // running request reports its own end).
    if (event.GetId() == THREAD_COMMAND_CANCELLED && m_searching) {
        FindThread* thread = m_thread;
        if (thread != nullptr && thread->IsIdle())
            NotifyFinished();
    }
    if (event.GetId() == THREAD_EVENT_EXITED) {
        m_threadEnded = true;
        m_thread = nullptr;
    }
}

}  // namespace qor
