/*
 * Runs the command queue of one connection. Other threads append, cancel and read state under
 * m_lock, while the worker loops in Entry: NextCommand waits and takes a command, RunCommand
 * either applies an account change itself or calls ExecuteCommand of the subclass. Cancelling a
 * running command only raises the protocol's abort flag; a queued one is removed. Stop wakes a
 * password wait, clears the queue and then appends the command that ends the loop.
 */
#include "protocols/NetThread.h"

#include <algorithm>
#include <utility>

#include <wx/intl.h>

#include "Net/NetEvent.h"
#include "util/LogRecord.h"

namespace qor {

NetThread::NetThread(std::unique_ptr<NetProtocol> protocol, wxEvtHandler* owner, wxThreadKind kind)
    : qorRegisteredThread(owner, THREAD_TYPE_NET, kind), m_owner(owner), m_protocol(std::move(protocol))
{
    // The protocol is used at once, so it must not be null and must already have its account.
    m_address = m_protocol->GetAccount()->GetAddress();
    Create();
    OVLOG(false) << "NetThread::NetThread(): " << GetId() << std::endl;
}

NetThread::~NetThread()
{
    OVLOG(false) << "NetThread::~NetThread(): " << GetId() << std::endl;
    for (NET_THREAD_COMMAND_PARAMS* command : m_queue)
        delete command;
}

void NetThread::EnqueueCommand(NET_THREAD_COMMAND_PARAMS* command)
{
    // m_pending changes under the lock, so the signal cannot fall between the worker's check and
    // its sleep.
    std::lock_guard lock(m_lock);
    m_queue.push_back(command);
    m_pending = true;
    m_wakeUp.notify_one();
}

void NetThread::UpdateAccount(const NetAccountProperties& properties)
{
    // Going through the queue leaves the change to the worker, so the account never changes under
    // a running command.
    auto* command = new NET_THREAD_COMMAND_PARAMS;
    command->commandCode = NET_CMD_UPDATE_ACCOUNT;
    command->threadId = GetId();
    command->accountProperties = properties;
    EnqueueCommand(command);
}

void NetThread::CancelRequest(wxString requestId)
{
    std::lock_guard lock(m_lock);
    if (m_busy && requestId == m_runningRequestId) {
        m_protocol->SetAbortRequested(true);
        return;
    }
    // Only the first match goes: with A, B, B queued, cancelling B leaves one B.
    const auto found = std::find_if(m_queue.begin(), m_queue.end(),
                                    [&](const NET_THREAD_COMMAND_PARAMS* c) { return c->requestId == requestId; });
    if (found == m_queue.end())
        return;
    // Ownership is taken before the erase, as the notice below still reads the command.
    std::unique_ptr<NET_THREAD_COMMAND_PARAMS> command(*found);
    m_queue.erase(found);
    auto* data = new NetEventData;
    data->AccountId = m_address.accountId;
    // The notice goes to whoever queued the cancelled command.
    data->RegistrantId = command->registrantId;
    data->RequestId = requestId;
    data->ThreadId = GetId();
    data->CommandCode = command->commandCode;
    data->Result = false;
    // Told apart from an aborted transfer's progress, which carries a false
    // result too while its command goes on to a result of its own.
    data->Aborted = true;
    data->Message = _("The request was cancelled before it ran.");
    PostNetEvent(NET_EVENT_PROGRESS, data);
}

void NetThread::CancelAll()
{
    std::lock_guard lock(m_lock);
    for (NET_THREAD_COMMAND_PARAMS* command : m_queue)
        delete command;
    m_queue.clear();
    // Raised even when idle; NextCommand clears the flag when it takes the next protocol command.
    m_protocol->SetAbortRequested(true);
}

void NetThread::Stop()
{
    OVLOG(false) << "NetThread::Stop(): " << GetId() << std::endl;
    {
        // Set under the mutex that a password wait holds, so the waiter cannot check the flag,
        // miss the broadcast and sleep on.
        wxMutexLocker lock(m_passwordMutex);
        m_stopping = true;
        m_passwordCondition.Broadcast();
    }
    // This must come before the stop command is queued, or it would be dropped with the rest.
    CancelAll();
    auto* command = new NET_THREAD_COMMAND_PARAMS;
    command->commandCode = NET_CMD_STOP;
    command->threadId = GetId();
    EnqueueCommand(command);
}

bool NetThread::IsBusy() const
{
    std::lock_guard lock(m_lock);
    return m_busy;
}

bool NetThread::IsTransferring() const
{
    std::lock_guard lock(m_lock);
    return m_transferring;
}

int NetThread::GetPendingCommandCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_queue.size());
}

void NetThread::SetTransferring()
{
    std::lock_guard lock(m_lock);
    m_transferring = true;
}

NetAccountAddress NetThread::GetAccountAddress() const
{
    std::lock_guard lock(m_lock);
    return m_address;
}

void NetThread::PostNetEvent(int id, NetEventData* data)
{
    PostPayloadEvent(m_owner, qorEVT_NET_COMMAND, id, data);
}

void NetThread::OnDelete()
{
    std::lock_guard lock(m_lock);
    m_deleteRequested = true;
    m_wakeUp.notify_one();
}

wxThread::ExitCode NetThread::Entry()
{
    qorRegisteredThread::Entry();
    while (std::unique_ptr<NET_THREAD_COMMAND_PARAMS> command = NextCommand()) {
        if (command->commandCode == NET_CMD_STOP)
            break;
        RunCommand(std::move(command));
    }
    return 0;
}

std::unique_ptr<NET_THREAD_COMMAND_PARAMS> NetThread::NextCommand()
{
    std::unique_lock lock(m_lock);
    // The queue is tested again after each wake, since a cancel may have removed the command that
    // was signalled.
    while (m_queue.empty() && !m_deleteRequested) {
        m_pending = false;
        m_wakeUp.wait(lock, [this] { return m_pending.load() || m_deleteRequested; });
    }
    // A delete request goes before commands still queued; the destructor frees those.
    if (m_deleteRequested)
        return nullptr;
    std::unique_ptr<NET_THREAD_COMMAND_PARAMS> command(m_queue.front());
    m_queue.pop_front();
    switch (command->commandCode) {
    // These codes leave m_busy and the abort flag alone, so IsBusy stays false while they run.
    case NET_CMD_NONE:
    case NET_CMD_UPDATE_ACCOUNT:
    case NET_CMD_SET_ACCOUNT_VALUE:
    case NET_CMD_STOP:
        break;
    default:
        // Marked under the lock with the abort flag cleared, so a cancel of
        // this request from now on reaches it.
        m_busy = true;
        m_runningRequestId = command->requestId;
        m_protocol->SetAbortRequested(false);
    }
    return command;
}

void NetThread::RunCommand(std::unique_ptr<NET_THREAD_COMMAND_PARAMS> command)
{
    switch (command->commandCode) {
    case NET_CMD_NONE:
        return;
    case NET_CMD_UPDATE_ACCOUNT:
        m_protocol->UpdateAccount(command->accountProperties);
        RefreshAccountAddress();
        return;
    case NET_CMD_SET_ACCOUNT_VALUE:
        m_protocol->SetAccountValue(command->key, command->value);
        RefreshAccountAddress();
        return;
    default:
        // Runs without m_lock: the command itself calls SetTransferring and GetAccountAddress,
        // which take that non-recursive mutex and would deadlock. The state is cleared afterwards,
        // so the owner may receive the result event while IsBusy still answers true.
        ExecuteCommand(command.get());
        std::lock_guard lock(m_lock);
        m_busy = false;
        m_transferring = false;
        m_runningRequestId.clear();
    }
}

void NetThread::RefreshAccountAddress()
{
    // The worker alone changes the account, so the read needs no lock; only the shared copy does.
    const NetAccountAddress address = m_protocol->GetAccount()->GetAddress();
    std::lock_guard lock(m_lock);
    m_address = address;
}

}  // namespace qor
