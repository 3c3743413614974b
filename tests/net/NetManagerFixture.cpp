/*
 * Sets up network manager tests without a real server: stored accounts, threads that run scripted
 * protocols, and events posted as if by a thread. Accounts go through a real store in a temporary
 * folder, and a manager reads them by the locator in its configuration. A gate shares its state
 * with the hook it hands out, so a test can stop a thread inside an operation, wait until it is
 * there, and let it go on.
 */
#include "tests/net/NetManagerFixture.h"

#include <chrono>
#include <memory>

#include "accounts/AccountStore.h"
#include "protocols/NetThreadFileBased.h"

namespace olvex::test {

Gate::Gate(std::set<std::string> operations) : m_state(std::make_shared<State>())
{
    m_state->operations = std::move(operations);
}

Gate::~Gate()
{
    Open();
}

std::function<void(const std::string&)> Gate::Hook()
{
    return [state = m_state](const std::string& operation) {
        // Read without the lock, which holds because the set is not changed after the constructor.
        if (state->operations.count(operation) == 0)
            return;
        // A thread that is stopped leaves the gate too, as a real transfer ends
        // on its abort.
        const auto* thread = dynamic_cast<qor::NetThread*>(wxThread::This());
        std::unique_lock lock(state->mutex);
        ++state->held;
        state->changed.notify_all();
        // Stopping a thread does not signal this condition, so the wait wakes every 2 ms to ask.
        // Off a network thread the cast gives null, and only Open ends the wait.
        while (!state->open && (thread == nullptr || !thread->IsStopping()))
            state->changed.wait_for(lock, std::chrono::milliseconds(2));
        // The count covers operations waiting now, not all that ever came.
        --state->held;
    };
}

bool Gate::WaitForHeld(int count)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_state->held >= count; });
}

void Gate::Open()
{
    std::lock_guard lock(m_state->mutex);
    // Never set back, so operations that arrive later pass without waiting.
    m_state->open = true;
    m_state->changed.notify_all();
}

AccountProperties FakeAccount(const wxString& id, const char* limit,
                                   std::initializer_list<std::pair<const wxString, wxString>> changes)
{
    AccountProperties account{{"Account Id", id},        {"Account Name", "account " + id},
                                   {"Account Type", "AccountTypeFTP"}, {"Protocol", "FTP"},
                                   {"Server Address", "example.org"},  {"Port", "21"},
                                   {"User Name", "anna"}};
    // A null limit leaves the key out altogether, which is a different account from one with the
    // limit "0".
    if (limit != nullptr)
        account["Connection Limit"] = limit;
    for (const auto& [key, value] : changes)
        account[key] = value;
    return account;
}

AccountFiles::AccountFiles(const std::vector<AccountProperties>& accounts)
    : m_locator(BuildDefaultAccountLocator(m_dir.WxPath()))
{
    qor::AccountList list;
    for (const AccountProperties& account : accounts)
        list.Insert(account);
    const std::unique_ptr<qor::AccountStore> store(CreateAccountStore(m_locator));
    // Throws because a constructor cannot use the fatal assertions of GoogleTest; the test then
    // fails before it runs on missing accounts.
    if (store == nullptr || !store->Save(list))
        throw std::runtime_error("the test accounts could not be stored");
}

qor::NetThreadMaker FakeThreads(const std::shared_ptr<FakeScript>& script)
{
    return [script](const AccountProperties& properties, wxEvtHandler* owner) -> qor::NetThreadFileBased* {
        // As the program's factory: no file protocol for S3, Google Docs and WebDAV.
        if (qor::NetAccountRecord(properties).GetAccountType() >= qor::NET_ACCOUNT_S3)
            return nullptr;
        return qor::CreateNetThreadForAccount(properties, owner, FakeProtocol::Maker(script), wxTHREAD_JOINABLE);
    };
}

qor::NetManagerConfig ManagerConfig(const AccountFiles& files, wxEvtHandler* listener, const qor::NetEventIdSet& ids)
{
    qor::NetManagerConfig config;
    config.accountStoreLocator = files.Locator();
    config.listener = listener;
    config.listenerIds = ids;
    return config;
}

void PostAsThread(qor::NetworkManager& manager, int id, const qor::NetEventData& data)
{
    // The event gets a heap copy of its own, so the caller's data may go out of scope before the
    // event is handled.
    qor::PostPayloadEvent(&manager, qorEVT_NET_COMMAND, id, new qor::NetEventData(data));
}

qor::NetEventData OwnTransferNotice(const qor::NetworkManager& manager, const wxString& request)
{
    qor::NetEventData data;
    data.RegistrantId = manager.GetManagerId();
    data.AccountId = "{a}";
    data.ThreadId = "{t}";
    data.RequestId = request;
    data.ItemName = request + ".bin";
    data.CommandCode = 9;
    data.Result = true;
    return data;
}

}  // namespace olvex::test

namespace olvex::test {

void PostResult(qor::NetworkManager& manager, int id, const wxString& requestId, bool result,
                const wxString& registrant)
{
    qor::NetEventData data;
    // An empty registrant stands for the manager itself. ThreadId stays unset, so the result
    // matches no registered thread.
    data.RegistrantId = registrant.empty() ? manager.GetManagerId() : registrant;
    data.RequestId = requestId;
    data.Result = result;
    data.CommandCode = qor::NET_CMD_BUILD_FOLDER_INDEX;
    PostAsThread(manager, id, data);
}

}  // namespace olvex::test
