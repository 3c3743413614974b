#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "protocols/NetProtocol.h"
#include "protocols/NetThreadCommand.h"
#include "util/thread.h"

namespace qor {

// The worker thread of one connection to one remote account. It owns its
// protocol, runs the commands of its own first-in first-out queue one at a
// time, waits while the queue is empty and reports every result as a
// qorEVT_NET_COMMAND event to its owner. Queue operations, cancels, Stop and
// the state readers are called from the owner's thread.
class NetThread : public qorRegisteredThread {
public:
    NetThread(std::unique_ptr<NetProtocol> protocol, wxEvtHandler* owner, wxThreadKind kind = wxTHREAD_DETACHED);
    ~NetThread() override = 0;

    // Ends the thread after the running command: wakes a password wait with an
    // empty answer, drops the queued commands without events, aborts the
    // running one and queues the stop. A detached thread may be gone as soon
    // as this returns; a joinable one is then waited for and deleted.
    virtual void Stop();
    // Aborts the running command of this request, or removes the first queued
    // one and posts its cancel notice (13016, result false); nothing otherwise.
    virtual void CancelRequest(wxString requestId);
    // Drops every queued command without an event and aborts the running one.
    virtual void CancelAll();
    // Runs one command on the worker thread and posts its result.
    virtual void ExecuteCommand(NET_THREAD_COMMAND_PARAMS* command) = 0;
    virtual NetProtocol* GetProtocol() { return m_protocol.get(); }

    // Takes ownership of `command`, appends it and wakes the thread.
    void EnqueueCommand(NET_THREAD_COMMAND_PARAMS* command);
    // Queues new account properties; they apply between two commands.
    void UpdateAccount(const NetAccountProperties& properties);

    bool IsBusy() const;
    bool IsTransferring() const;
    int GetPendingCommandCount() const;
    wxEvtHandler* GetOwner() const { return m_owner; }

    // A password request of the protocol holds the mutex while it waits on the
    // condition for the owner's answer, and gives up when the thread stops.
    wxMutex& GetMutex() { return m_passwordMutex; }
    wxCondition& GetCondition() { return m_passwordCondition; }
    bool IsStopping() const { return m_stopping.load(); }

protected:
    ExitCode Entry() override;
    // A toolkit Delete must end an idle thread too.
    void OnDelete() override;

    // Marks the running command as a transfer until it ends.
    void SetTransferring();
    // Where the account connects: a copy kept under the lock, refreshed when
    // the worker changes the account, so other threads never read the live one.
    NetAccountAddress GetAccountAddress() const;
    void PostNetEvent(int id, NetEventData* data);

private:
    // Waits for the next command and takes it from the queue; null when the
    // thread is to end.
    std::unique_ptr<NET_THREAD_COMMAND_PARAMS> NextCommand();
    void RunCommand(std::unique_ptr<NET_THREAD_COMMAND_PARAMS> command);
    void RefreshAccountAddress();

    wxEvtHandler* const m_owner;
    std::unique_ptr<NetProtocol> m_protocol;

    mutable std::mutex m_lock;  // guards everything below but the atomics
    std::condition_variable m_wakeUp;
    std::deque<NET_THREAD_COMMAND_PARAMS*> m_queue;
    bool m_busy = false;
    bool m_transferring = false;
    bool m_deleteRequested = false;
    wxString m_runningRequestId;  // the request id of the command that runs now
    NetAccountAddress m_address;
    std::atomic<bool> m_pending{false};  // work signalled since the worker last found the queue empty

    wxMutex m_passwordMutex;
    wxCondition m_passwordCondition{m_passwordMutex};
    std::atomic<bool> m_stopping{false};
};

}  // namespace qor
