/*
 * Starts network threads, shares them among registrants and disposes of them. A thread enters
 * m_accountThreads once it runs, and registrants are counted against its id in m_registrations.
 * When its last registrant leaves, or it ends on its own, its pointer moves to m_stopped, where it
 * is waited for and deleted. The three containers change together, so calls must not overlap.
 */
#include "Net/manager/NetThreadRegistry.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "accounts/Account.h"
#include "protocols/NetThreadFileBased.h"
#include "util/LogRecord.h"

namespace qor {

NetThreadFileBased* MakeNetThread(const AccountProperties& properties, wxEvtHandler* owner)
{
    // Joinable, because the registry waits for its threads and deletes them itself; a detached
    // wxThread would delete itself and leave dangling pointers in the maps.
    return CreateNetThreadForAccount(properties, owner, CreateNetProtocol, wxTHREAD_JOINABLE);
}

NetThreadRegistry::NetThreadRegistry(wxEvtHandler* owner, NetThreadMaker maker)
    : m_owner(owner), m_maker(std::move(maker))
{
}

NetThreadRegistry::~NetThreadRegistry()
{
    StopAndJoinAll();
}

void NetThreadRegistry::StopAndJoinAll()
{
    // All threads are asked to stop before the first wait, so they can wind down side by side. The
    // ten-second limit only decides when the delay is logged; the second wait has no deadline.
    StopAll();
    if (JoinStopped(std::chrono::seconds(10)))
        return;
    OVLOG(true) << "Network threads still running at shutdown; waiting for them" << std::endl;
    JoinStopped(std::chrono::milliseconds::max());
}

NetThreadFileBased* NetThreadRegistry::Find(const wxString& accountId, const wxString& threadId) const
{
    const auto account = m_accountThreads.find(accountId);
    if (account == m_accountThreads.end())
        return nullptr;
    const auto thread = account->second.find(threadId);
    return thread != account->second.end() ? thread->second : nullptr;
}

NetThreadFileBased* NetThreadRegistry::GetRegisteredThread(const AccountProperties* account,
                                                           const wxString& accountId,
                                                           const wxString& registrantId, wxString& threadId,
                                                           bool create)
{
    // An empty threadId, or one the registrant is not registered on, skips this part, so a stale
    // id from the caller leads to a new choice below.
    const auto registration = m_registrations.find(threadId);
    if (!threadId.empty() && registration != m_registrations.end() && registration->second.count(registrantId)) {
        NetThreadFileBased* thread = Find(accountId, threadId);
        OVLOG(false) << "Found registration (" << registrantId << ") for thread " << threadId << std::endl;
        // A pure lookup ends here, with null if the thread has gone although its registration
        // remains.
        if (!create)
            return thread;
        // Falls through to the choice below. The registration on the transferring thread stays,
        // while threadId may change to another thread.
        if (thread != nullptr && thread->IsTransferring())
            OVLOG(false) << "Thread is busy, will try to create a new thread." << std::endl;
        else if (thread != nullptr)
            return thread;
    }
    if (!create || account == nullptr)
        return nullptr;

    const std::unique_ptr<Account> typed(CreateAccount(*account));
    // operator[] leaves an empty map behind for a new account, which is why HasNoThreads looks
    // into the inner maps. The reference stays valid while NewThread inserts into this same map.
    const std::map<wxString, NetThreadFileBased*>& threads = m_accountThreads[accountId];
    NetThreadFileBased* thread = nullptr;
    // Below the limit a new thread is made even if another is idle: with a limit of 2, the second
    // registrant gets its own thread and the third has to share.
    if (static_cast<int>(threads.size()) < typed->GetConnectionLimit()) {
        thread = NewThread(*account, accountId, registrantId);
        if (thread == nullptr)
            return nullptr;
    } else if (threads.empty()) {
        // Reached only when the limit is zero or less, where there is neither room for a thread
        // nor one to share.
        return nullptr;
    } else {
        const auto idle = std::find_if(threads.begin(), threads.end(),
                                       [](const auto& entry) { return !entry.second->IsBusy(); });
        // With every thread busy the request waits on the first one, and is
        // registered there: unregistered, it would go unanswered when that
        // thread's last registrant left and stopped it.
        thread = idle != threads.end() ? idle->second : threads.begin()->second;
    }
    threadId = thread->GetId();
    // The registrants form a set, so registering twice on one thread still needs only one
    // UnregisterThread.
    m_registrations[threadId].insert(registrantId);
    OVLOG(false) << "Incrementing registration (" << registrantId << ") for thread " << threadId << std::endl;
    return thread;
}

NetThreadFileBased* NetThreadRegistry::NewThread(const AccountProperties& account, const wxString& accountId,
                                                 const wxString& registrantId)
{
    NetThreadFileBased* thread = m_maker(account, m_owner);
    if (thread == nullptr)
        return nullptr;
    // The thread enters the map only after it has started. One that failed to start has nothing to
    // wait for and is deleted directly.
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        OVLOG(true) << "Network thread " << thread->GetId() << " could not start" << std::endl;
        delete thread;
        return nullptr;
    }
    OVLOG(false) << "New thread (" << thread->GetId() << ") for registrant (" << registrantId << ")" << std::endl;
    m_accountThreads[accountId][thread->GetId()] = thread;
    return thread;
}

void NetThreadRegistry::UnregisterThread(const wxString& accountId, const wxString& registrantId,
                                         const wxString& threadId)
{
    const auto registration = m_registrations.find(threadId);
    if (threadId.empty() || registration == m_registrations.end() || registration->second.count(registrantId) == 0)
        return;
    OVLOG(false) << "Decrementing registration (" << registrantId << ") for thread " << threadId << std::endl;
    registration->second.erase(registrantId);
    // Other registrants still use the thread, so it keeps running.
    if (!registration->second.empty())
        return;
    OVLOG(false) << "Zero registrations, removing thread " << threadId << std::endl;
    m_registrations.erase(registration);
    // The thread must be found and handed to m_stopped before the maps drop it, because they hold
    // the only other pointer to it.
    if (NetThreadFileBased* thread = Find(accountId, threadId))
        Stop(thread);
    RemoveThreadFromAccounts(threadId);
}

bool NetThreadRegistry::IsRegistered(const wxString& threadId, const wxString& registrantId) const
{
    const auto registration = m_registrations.find(threadId);
    return registration != m_registrations.end() && registration->second.count(registrantId) != 0;
}

bool NetThreadRegistry::IsAnyThreadBusy() const
{
    for (const auto& [accountId, threads] : m_accountThreads)
        for (const auto& [threadId, thread] : threads)
            if (thread->IsBusy())
                return true;
    return false;
}

bool NetThreadRegistry::HasNoThreads() const
{
    // Stopped threads that are not yet joined do not count here; JoinStopped reports on those.
    return std::all_of(m_accountThreads.begin(), m_accountThreads.end(),
                       [](const auto& entry) { return entry.second.empty(); });
}

std::vector<NetThreadFileBased*> NetThreadRegistry::ThreadsOf(const wxString& accountId) const
{
    std::vector<NetThreadFileBased*> threads;
    const auto account = m_accountThreads.find(accountId);
    if (account != m_accountThreads.end())
        for (const auto& [threadId, thread] : account->second)
            threads.push_back(thread);
    return threads;
}

void NetThreadRegistry::RemoveThreadFromAccounts(const wxString& threadId)
{
    // Only the pointers go, so the thread must already be in m_stopped or nothing would delete it.
    for (auto& [accountId, threads] : m_accountThreads)
        threads.erase(threadId);
}

void NetThreadRegistry::Stop(NetThreadFileBased* thread)
{
    // The map entry is left to the caller, since StopAll calls this while iterating over the maps.
    thread->Stop();
    m_stopped.push_back(thread);
}

// Handles both a thread that ended on its own, still in the maps, and one stopped earlier, already
// in m_stopped. Registrations stay: GetRegisteredThread then finds no thread behind them and, when
// allowed to create, chooses another.
void NetThreadRegistry::OnThreadExited(const wxString& threadId)
{
    for (auto& [accountId, threads] : m_accountThreads) {
        const auto found = threads.find(threadId);
        if (found != threads.end()) {
            // It ended on its own: it is no longer asked for anything.
            m_stopped.push_back(found->second);
            // Erasing is allowed inside the loop because it changes the inner map, not the one
            // being iterated.
            threads.erase(found);
        }
    }
    const auto ended = std::find_if(m_stopped.begin(), m_stopped.end(),
                                    [&](NetThreadFileBased* thread) { return thread->GetId() == threadId; });
    // Nothing is left to do when JoinStopped has already deleted the thread before its exit event
    // was handled.
    if (ended == m_stopped.end())
        return;
    // Its exit event comes from its last steps: the wait is short.
    (*ended)->Wait();
    // Deleting is allowed only after Wait has returned, when the thread no longer runs on its
    // object.
    delete *ended;
    m_stopped.erase(ended);
}

void NetThreadRegistry::StopAll()
{
    for (auto& [accountId, threads] : m_accountThreads)
        for (auto& [threadId, thread] : threads)
            Stop(thread);
    m_accountThreads.clear();
    m_registrations.clear();
}

bool NetThreadRegistry::JoinStopped(std::chrono::milliseconds timeout)
{
    // The largest timeout is mapped to the largest time point, as adding it to the current time
    // would overflow.
    const auto deadline = timeout == std::chrono::milliseconds::max()
                              ? std::chrono::steady_clock::time_point::max()
                              : std::chrono::steady_clock::now() + timeout;
    while (!m_stopped.empty()) {
        // Only threads no longer alive are waited for, so one slow thread does not hold up
        // deleting the others. This pass runs before the deadline check, so even a zero timeout
        // collects what has ended.
        std::erase_if(m_stopped, [](NetThreadFileBased* thread) {
            if (thread->IsAlive())
                return false;
            thread->Wait();
            delete thread;
            return true;
        });
        if (m_stopped.empty() || std::chrono::steady_clock::now() >= deadline)
            break;
        // Polls about every 5 ms, so the wait can overrun the deadline by roughly that much.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_stopped.empty();
}

}  // namespace qor
