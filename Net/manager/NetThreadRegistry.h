#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "accounts/AccountProperties.h"

namespace qor {

class NetThreadFileBased;

// Makes the network thread of an account, not yet running, joinable, with
// `owner` receiving its events; null when the account has no file protocol.
using NetThreadMaker = std::function<NetThreadFileBased*(const AccountProperties& properties, wxEvtHandler* owner)>;

// The program's threads: CreateNetThreadForAccount with the real protocols.
NetThreadFileBased* MakeNetThread(const AccountProperties& properties, wxEvtHandler* owner);

// The network threads of every account and who is registered on which. It
// owns the threads: a stopped thread leaves the maps at once and is joined and
// deleted when it has ended, so nothing keeps a pointer to a thread that is
// gone. Not locked: the network manager calls it under its own lock.
class NetThreadRegistry {
public:
    NetThreadRegistry(wxEvtHandler* owner, NetThreadMaker maker);
    // Stops every thread and waits for all of them, however long they take.
    ~NetThreadRegistry();
    NetThreadRegistry(const NetThreadRegistry&) = delete;
    NetThreadRegistry& operator=(const NetThreadRegistry&) = delete;

    // The thread for `registrantId` on the account (`account` null when the
    // account is unknown): its registered thread unless that one transfers,
    // else a new one below the account's connection limit, else the first idle
    // one, else the first one. `threadId` is in and out: the thread the caller
    // had, then the one it is registered on.
    NetThreadFileBased* GetRegisteredThread(const AccountProperties* account, const wxString& accountId,
                                            const wxString& registrantId, wxString& threadId, bool create);
    // Removes the registration; the thread's last one stops the thread.
    void UnregisterThread(const wxString& accountId, const wxString& registrantId, const wxString& threadId);
    bool IsRegistered(const wxString& threadId, const wxString& registrantId) const;

    bool IsAnyThreadBusy() const;
    bool HasNoThreads() const;
    // The account's threads in thread-id order.
    std::vector<NetThreadFileBased*> ThreadsOf(const wxString& accountId) const;
    // Erases the thread from every account's map; the thread object stays.
    void RemoveThreadFromAccounts(const wxString& threadId);

    // A thread reported its end: it leaves the maps, is joined and deleted.
    void OnThreadExited(const wxString& threadId);
    // Stops every thread; they leave the maps, and every registration goes.
    void StopAll();
    // Waits until every stopped thread has ended, at most `timeout`, and
    // deletes the ended ones; true when none is left.
    bool JoinStopped(std::chrono::milliseconds timeout);
    // Stops every thread and waits for all of them, however long they take
    // (logged when it is long).
    void StopAndJoinAll();

private:
    NetThreadFileBased* NewThread(const AccountProperties& account, const wxString& accountId,
                                  const wxString& registrantId);
    void Stop(NetThreadFileBased* thread);
    NetThreadFileBased* Find(const wxString& accountId, const wxString& threadId) const;

    wxEvtHandler* const m_owner;
    NetThreadMaker m_maker;
    // account id -> thread id -> thread
    std::map<wxString, std::map<wxString, NetThreadFileBased*>> m_accountThreads;
    // thread id -> registrant ids
    std::map<wxString, std::set<wxString>> m_registrations;
    // Stopped threads not yet joined.
    std::vector<NetThreadFileBased*> m_stopped;
};

}  // namespace qor
