#include "protocols/NetDownloadLanes.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <exception>
#include <utility>

#include <wx/intl.h>

#include "protocols/NetProtocolCurl.h"
#include "protocols/NetProtocolFactory.h"

namespace qor {

namespace {

// Jobs that may wait for each lane: enough that a lane finds the next one
// at once, few enough that a cancelled walk drops little.
constexpr size_t kWaitingPerLane = 4;

}  // namespace

NetDownloadLanes::NetDownloadLanes(const NetAccountProperties& account, wxEvtHandler* owner,
                                   const wxString& registrantId, const wxString& requestId,
                                   const wxString& threadId, const wxString& localRoot, int lanes,
                                   std::chrono::steady_clock::time_point deadline, std::function<bool()> walkAborted)
    : m_walkAborted(std::move(walkAborted))
{
    for (int lane = 0; lane < lanes; ++lane) {
        std::unique_ptr<NetProtocol> made(CreateNetProtocol(account, owner));
        auto* protocol = dynamic_cast<NetProtocolCurl*>(made.get());
        if (protocol == nullptr)
            break;
        made.release();
        protocol->SetRegistrantId(registrantId);
        protocol->SetRequestId(requestId);
        protocol->SetThreadId(threadId);
        protocol->SetReportsConnection(false);
        protocol->SetWalkDeadline(deadline);
        protocol->SetWalkRoot(localRoot);
        m_protocols.emplace_back(protocol);
    }
    m_lanesAlive = m_protocols.size();
    for (const std::unique_ptr<NetProtocolCurl>& protocol : m_protocols)
        m_threads.emplace_back([this, lane = protocol.get()] { Work(*lane); });
}

NetDownloadLanes::~NetDownloadLanes()
{
    Cancel();
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool NetDownloadLanes::Add(Job job)
{
    std::unique_lock lock(m_lock);
    WaitUntil(lock, [this] { return m_waiting.size() < kWaitingPerLane * m_lanesAlive || m_lanesAlive == 0; });
    if (m_lanesAlive == 0)
        return false;
    m_waiting.push_back(std::move(job));
    m_changed.notify_all();
    return true;
}

std::vector<NetDownloadLanes::Outcome> NetDownloadLanes::TakeCopies()
{
    std::lock_guard lock(m_lock);
    const auto failed = std::partition(m_outcomes.begin(), m_outcomes.end(),
                                       [](const Outcome& outcome) { return !outcome.done; });
    std::vector<Outcome> copies(std::make_move_iterator(failed), std::make_move_iterator(m_outcomes.end()));
    m_outcomes.erase(failed, m_outcomes.end());
    return copies;
}

std::vector<NetDownloadLanes::Outcome> NetDownloadLanes::Finish()
{
    std::unique_lock lock(m_lock);
    WaitUntil(lock, [this] { return (m_waiting.empty() || m_lanesAlive == 0) && m_running == 0; });
    // What no lane could take goes back to the walk undone.
    for (Job& job : m_waiting)
        m_outcomes.push_back({std::move(job), false, wxString(), wxString()});
    m_waiting.clear();
    return std::exchange(m_outcomes, {});
}

void NetDownloadLanes::Cancel()
{
    std::lock_guard lock(m_lock);
    CancelLocked();
}

wxString NetDownloadLanes::Bound()
{
    std::lock_guard lock(m_lock);
    return m_bound;
}

void NetDownloadLanes::WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready)
{
    // A stop of the walk reaches its lanes only through this wait: the walk
    // sees it in its own transfers, the lanes in theirs once cancelled.
    while (!m_changed.wait_for(lock, std::chrono::milliseconds(100), ready))
        if (m_walkAborted())
            CancelLocked();
}

void NetDownloadLanes::CancelLocked()
{
    m_waiting.clear();
    for (const std::unique_ptr<NetProtocolCurl>& protocol : m_protocols)
        protocol->SetAbortRequested(true);
    m_changed.notify_all();
}

void NetDownloadLanes::Work(NetProtocolCurl& protocol)
{
    std::unique_lock lock(m_lock);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty())
            return;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        m_changed.notify_all();
        lock.unlock();
        Outcome outcome{std::move(job), false, wxString(), wxString()};
        try {
            outcome.done = protocol.DownloadWalkCopy(outcome.job.folder, outcome.job.name, outcome.job.localPath,
                                                     outcome.job.modified, outcome.job.listedSize,
                                                     outcome.job.scratch);
        } catch (const std::exception& e) {
            // The walk copies the file itself, or says why it could not.
            protocol.SetErrorMessage(wxString::Format(_("The download was stopped by an error: %s"), e.what()));
        }
        const bool connected = protocol.IsConnected();
        outcome.bound = protocol.GetCopyBound();
        // A copy cancelled, or cut by a bound, failed of nothing of its own.
        if (outcome.done)
            outcome.localPath = protocol.GetLastLocalPath();
        else if (connected && outcome.bound.empty() && !protocol.IsAbortRequested())
            outcome.failure = protocol.GetLastError();
        lock.lock();
        // Every further copy would meet the same bound: the lanes stop.
        if (!outcome.done && !outcome.bound.empty() && m_bound.empty()) {
            m_bound = outcome.bound;
            CancelLocked();
        }
        m_outcomes.push_back(std::move(outcome));
        --m_running;
        // A lane that cannot log in (the server may take fewer connections)
        // takes no more: the others, or the walk, do its share.
        if (!connected) {
            --m_lanesAlive;
            m_changed.notify_all();
            return;
        }
        m_changed.notify_all();
    }
}

}  // namespace qor
