/*
 * Queues remote file commands on worker threads kept per account and passes the events those
 * threads post on to listeners, registered windows and the transfer queue. A command of the
 * manager carries its own id as registrant, and by that OnNetCommand tells the manager's results
 * from those of the remote windows. Accounts, routes, pending requests and connection marks share
 * m_lock, which has to be recursive because locked methods call one another. Shutdown runs through
 * SaveStateAndCloseWindows, then WaitForThreads, then the destructor, which joins whatever is
 * left.
 */
#include "Net/manager/NetworkManager.h"

#include <new>

#include "Net/NetThreadRequest.h"
#include "Net/manager/NetAccountPaths.h"
#include "Net/manager/NetTrustPrompt.h"
#include "accounts/Account.h"
#include "accounts/AccountEventData.h"
#include "accounts/AccountStore.h"
#include "accounts/PasswordPrompt.h"
#include "accounts/RemotePath.h"
#include "accounts/RemoteUrl.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/RemotePathComposition.h"
#include "util/thread.h"
#include "util/LogRecord.h"
#include "util/identifiers.h"

namespace qor {

namespace {

// Serves two decisions: ShowQueueFor handles these ids and no others, and IsFinalResult refuses
// them as the end of a request, apart from the progress notice of a dropped one.
bool IsTransferNotice(int id)
{
    return id == NET_EVENT_PROGRESS || id == NET_EVENT_TRANSFER_QUEUED || id == NET_EVENT_TRANSFER_FINISHED;
}

// The command's own result, after which nothing more comes for the request:
// progress, queue notices and connection notices come before it. The
// notice of a request dropped from its queue before it ran is the last word
// on it too; an aborted transfer's progress is not: its command still ends
// with a result, which a folder walk's extra connections show most often.
bool IsFinalResult(int id, const NetEventData& data)
{
    if (id == NET_EVENT_PROGRESS)
        return IsDroppedRequestNotice(id, data);
    // The command code alone is not enough, since interim notices carry it as well; the id must be
    // the very one this code maps to.
    return !IsTransferNotice(id) && id == NetThreadResultEventId(data.CommandCode);
}

// What listeners of the manager's own requests receive in place of a
// download, an upload or a transfer marker reaching its thread.
int DeliveredId(int id)
{
    // RouteOwnResult looks listeners up by the translated id, so a listener of the manager's
    // downloads has to subscribe to NET_EVENT_DOWNLOAD_PASSED_ON; one that asks for
    // NET_EVENT_DOWNLOADED hears only of downloads other registrants started.
    switch (id) {
    case NET_EVENT_DOWNLOADED: return NET_EVENT_DOWNLOAD_PASSED_ON;
    case NET_EVENT_UPLOADED: return NET_EVENT_UPLOAD_PASSED_ON;
    case NET_EVENT_NOTICE_REACHED: return NET_EVENT_NOTICE_PASSED_ON;
    default: return id;
    }
}

// The event's payload when it is a `Payload`; else null (and the payload is freed).
template <class Payload>
std::unique_ptr<Payload> TakePayload(PayloadEvent& event)
{
    // The payload is owned from here on, so a handler may take it just once per event.
    std::unique_ptr<wxClientData> payload(event.GetClientObject());
    auto* typed = dynamic_cast<Payload*>(payload.get());
    // Ownership moves to the typed pointer; without the release both pointers would delete the
    // same object.
    if (typed != nullptr)
        payload.release();
    return std::unique_ptr<Payload>(typed);
}

// Each receiver gets a heap copy of its own, because whoever handles such an event frees its
// payload.
void PostCommandCopy(wxEvtHandler* handler, int id, const NetEventData& data)
{
    PostPayloadEvent(handler, qorEVT_NET_COMMAND, id, new NetEventData(data));
}

// Rebuilds the payload field by field for one receiver. A field added to AccountEventData has to
// be added here too, or windows and listeners will not see it.
AccountEventData* CopyAccountEvent(const AccountEventData& data, int id)
{
    auto* copy = new AccountEventData(id);
    copy->AccountId = data.AccountId;
    copy->Key = data.Key;
    copy->Value = data.Value;
    copy->SetAccountList(data.GetAccountList());
    return copy;
}

// Runs an operation that may run out of memory: that is logged and answered false.
template <class Operation>
bool GuardMemory(const char* name, Operation operation)
{
    // Only std::bad_alloc turns into false; any other exception goes on to the caller, and the
    // lock_guard there still lets go of the lock.
    try {
        return operation();
    } catch (const std::bad_alloc& e) {
        OVLOG(true) << name << ": " << e.what() << std::endl;
        return false;
    }
}

}  // namespace

NetworkManager::NetworkManager(const NetManagerConfig& config, NetThreadMaker makeThread)
    : m_config(config), m_managerId(CreateGuidString()), m_threads(this, std::move(makeThread))
{
    std::lock_guard lock(m_lock);
    if (m_config.listener != nullptr)
        m_routes.AddListener(m_config.listener, m_config.listenerIds);
    // With the lowest flag bit set, transfers that have no window of their own no longer bring up
    // the queue: flags 3 has the bit, flags 2 does not. Notices still reach a queue control that
    // exists.
    if (m_config.flags & 1)
        m_showQueueOnTransfer = false;
    Bind(qorEVT_NET_ACCOUNT, &NetworkManager::OnAccountEvent, this);
    Bind(qorEVT_NET_LOG, &NetworkManager::OnNetLog, this);
    Bind(qorEVT_NET_COMMAND, &NetworkManager::OnNetCommand, this);
    // Both thread notices share one event type and are told apart by id, while the other binds
    // take every id of their type.
    Bind(qorEVT_THREAD_COMMAND, &NetworkManager::OnThreadStarted, this, THREAD_EVENT_STARTED);
    Bind(qorEVT_THREAD_COMMAND, &NetworkManager::OnThreadExited, this, THREAD_EVENT_EXITED);
    Bind(qorEVT_NET_PASSWORD, &NetworkManager::OnPasswordRequest, this);
}

NetworkManager::~NetworkManager()
{
    std::lock_guard lock(m_lock);
    // Joining comes first, so that no thread can post to this handler once its pending events are
    // deleted. The host goes next, while the other members it may reach through the manager still
    // exist.
    m_threads.StopAndJoinAll();
    m_host.reset();
    // Events the threads posted before they ended go with the handler.
    DeletePendingEvents();
}

void NetworkManager::SetWindowHost(std::unique_ptr<NetWindowHost> host)
{
    std::lock_guard lock(m_lock);
    // A host set earlier is destroyed here, under the lock; passing null makes the manager
    // headless again.
    m_host = std::move(host);
}

NetManagerConfig NetworkManager::GetConfig()
{
    // The caller gets a snapshot. ShowFileDialog and CloseWindows are handed m_config to write to,
    // so a copy taken before them may lack the latest window state.
    std::lock_guard lock(m_lock);
    return m_config;
}

void NetworkManager::SetQueueHandlingSuppressed(int32_t value)
{
    // The value replaces the former one and is not counted: a single 0 ends the suppression
    // however many calls switched it on.
    std::lock_guard lock(m_lock);
    m_queueHandlingSuppressed = value;
}

// ---- accounts

bool NetworkManager::LoadAccounts()
{
    // Expects the caller to hold the lock. Without a store the current list stays as it is; with
    // one, a new empty list takes its place before loading, so changes not saved by then are gone.
    const std::unique_ptr<AccountStore> store(CreateAccountStore(m_config.accountStoreLocator));
    if (!store)
        return false;
    m_accounts = std::make_unique<AccountList>();
    return store->Load(*m_accounts);
}

bool NetworkManager::EnsureAccountsLoaded()
{
    std::lock_guard lock(m_lock);
    // A failed load leaves the flag false, so the next call tries again; after a success the store
    // is not read here any more.
    if (!m_accountsLoaded)
        m_accountsLoaded = LoadAccounts();
    return m_accountsLoaded;
}

bool NetworkManager::SaveAccounts()
{
    // False does not always mean a failure: it is also the answer when no list is loaded or when
    // nothing was removed or changed.
    if (!m_accounts || (m_accounts->GetRemoved().empty() && m_accounts->GetChanged().empty()))
        return false;
    const std::unique_ptr<AccountStore> store(CreateAccountStore(m_config.accountStoreLocator));
    return store && store->Save(*m_accounts);
}

bool NetworkManager::SaveAccountsLocked()
{
    std::lock_guard lock(m_lock);
    return SaveAccounts();
}

AccountList NetworkManager::CopyAccounts()
{
    std::lock_guard lock(m_lock);
    // Before any accounts are loaded the caller gets an empty list, which looks the same as a
    // loaded list without accounts.
    return m_accounts ? *m_accounts : AccountList();
}

// The pointer leads into the map inside m_accounts. It is good only under the lock and until the
// list is replaced, which LoadAccounts and an AccountEventReplaceList event both do. Null stands
// for an unknown account as well as for no list.
const AccountProperties* NetworkManager::FindAccount(const wxString& accountId) const
{
    if (!m_accounts)
        return nullptr;
    const auto found = m_accounts->GetAccounts().find(accountId);
    return found != m_accounts->GetAccounts().end() ? &found->second : nullptr;
}

ServerType NetworkManager::ServerTypeOf(const AccountProperties& account) const
{
    // The type is asked of a temporary Account made from the properties, which is freed as soon as
    // it has answered.
    return std::unique_ptr<Account>(CreateAccount(account))->GetServerType();
}

// ---- thread registry

NetThreadFileBased* NetworkManager::GetRegisteredThread(const wxString& accountId, const wxString& registrantId,
                                                        wxString& threadId, bool create)
{
    std::lock_guard lock(m_lock);
    return m_threads.GetRegisteredThread(FindAccount(accountId), accountId, registrantId, threadId, create);
}

void NetworkManager::UnregisterThread(const wxString& accountId, const wxString& registrantId,
                                      const wxString& threadId)
{
    std::lock_guard lock(m_lock);
    m_threads.UnregisterThread(accountId, registrantId, threadId);
}

bool NetworkManager::IsRegistered(const wxString& threadId, const wxString& registrantId)
{
    std::lock_guard lock(m_lock);
    return m_threads.IsRegistered(threadId, registrantId);
}

bool NetworkManager::IsAnyThreadBusy()
{
    std::lock_guard lock(m_lock);
    return m_threads.IsAnyThreadBusy();
}

bool NetworkManager::HasActiveConnections()
{
    std::lock_guard lock(m_lock);
    // A thread counts from its successful connection notice until it disconnects or exits, even
    // while idle; the busy check adds threads that are at work without such a notice.
    return !m_connectedThreads.empty() || m_threads.IsAnyThreadBusy();
}

bool NetworkManager::HasNoThreads()
{
    std::lock_guard lock(m_lock);
    return m_threads.HasNoThreads();
}

void NetworkManager::RemoveThreadFromAccounts(const wxString& threadId)
{
    std::lock_guard lock(m_lock);
    m_threads.RemoveThreadFromAccounts(threadId);
}

std::vector<NetThreadFileBased*> NetworkManager::GetAccountThreads(const wxString& accountId)
{
    // The lock covers the making of the list, not what the caller later does with the pointers in
    // it.
    std::lock_guard lock(m_lock);
    return m_threads.ThreadsOf(accountId);
}

// ---- listeners and windows

void NetworkManager::AddListener(wxEvtHandler* handler, const std::vector<int>& ids)
{
    std::lock_guard lock(m_lock);
    m_routes.AddListener(handler, NetEventIdSet(ids.begin(), ids.end()));
}

void NetworkManager::RemoveListener(wxEvtHandler* handler)
{
    std::lock_guard lock(m_lock);
    m_routes.RemoveListener(handler);
}

void NetworkManager::RegisterWindow(const wxString& registrantId, wxEvtHandler* handler, const NetEventIdSet& ids)
{
    std::lock_guard lock(m_lock);
    m_routes.RegisterWindow(registrantId, handler, ids);
}

// The handler is ignored: the registrant id alone decides which registration goes.
void NetworkManager::UnregisterWindow(const wxString& registrantId, wxEvtHandler*)
{
    std::lock_guard lock(m_lock);
    m_routes.UnregisterWindow(registrantId);
}

// ---- remote operations

NetThreadFileBased* NetworkManager::ThreadForRequest(const wxString& accountId, const wxString& requestId,
                                                     wxString& threadId)
{
    // The registration name joins the manager's id and the request id, so every request id holds a
    // thread registration of its own, and ending one leaves the others alone. With manager id "M"
    // and request "7" the thread is registered for "M7", while the queued command carries "M" and
    // "7" separately. The caller must hold the lock; a missing thread may be created.
    return m_threads.GetRegisteredThread(FindAccount(accountId), accountId, m_managerId + requestId, threadId, true);
}

bool NetworkManager::DeleteRemoteFile(const wxString& remotePath, const wxString& accountId,
                                      const wxString& requestId, const NetCommandContext& context)
{
    std::lock_guard lock(m_lock);
    // True means queued, not deleted; the outcome arrives later as an event. Nothing is entered in
    // m_pendingRequests, so HasPendingRequest and CancelRequest do not know this request. Renaming
    // works the same way.
    return GuardMemory("DeleteRemoteFile", [&] {
        wxString threadId;
        NetThreadFileBased* thread = ThreadForRequest(accountId, requestId, threadId);
        return thread != nullptr && thread->QueueDelete(remotePath, m_managerId, requestId, context);
    });
}

bool NetworkManager::RenameRemoteFile(const wxString& remotePath, const wxString& newRemotePath,
                                      const wxString& accountId, const wxString& requestId,
                                      const NetCommandContext& context)
{
    std::lock_guard lock(m_lock);
    return GuardMemory("RenameRemoteFile", [&] {
        wxString threadId;
        NetThreadFileBased* thread = ThreadForRequest(accountId, requestId, threadId);
        return thread != nullptr &&
               thread->QueueRename(remotePath, newRemotePath, m_managerId, requestId, context);
    });
}

bool NetworkManager::BuildFolderIndex(const wxString& localFolder, const wxString& remotePath,
                                      const wxString& accountId, bool recursive, const wxString& requestId,
                                      const NetCommandContext& context)
{
    return QueueIndexBuild(localFolder, remotePath, accountId, recursive, true, requestId, context);
}

bool NetworkManager::BuildFileIndex(const wxString& localFolder, const wxString& remotePath,
                                    const wxString& accountId, const wxString& requestId,
                                    const NetCommandContext& context)
{
    return QueueIndexBuild(localFolder, remotePath, accountId, false, false, requestId, context);
}

bool NetworkManager::BuildFolderIndexDefault(const wxString& localFolder, const wxString& remotePath,
                                             const wxString& accountId, const wxString& requestId,
                                             const NetCommandContext& context)
{
    // In spite of its name this asks for the index of a file: both the recursive and the folder
    // argument end up false.
    return BuildFileIndex(localFolder, remotePath, accountId, requestId, context);
}

bool NetworkManager::QueueIndexBuild(const wxString& localFolder, const wxString& remotePath,
                                     const wxString& accountId, bool recursive, bool folder,
                                     const wxString& requestId, const NetCommandContext& context)
{
    std::lock_guard lock(m_lock);
    return GuardMemory("BuildFolderIndex", [&] {
        wxString threadId;
        NetThreadFileBased* thread = ThreadForRequest(accountId, requestId, threadId);
        const AccountProperties* account = FindAccount(accountId);
        // The account is needed besides the thread, because its server type decides how the remote
        // path is split.
        if (thread == nullptr || account == nullptr)
            return false;
        // This single item describes the root of the request. It carries the full remote path as
        // given as well as the folder and name split from it.
        NetFileItem item;
        item.AccountId = accountId;
        item.IsFolderRequest = folder;
        item.Kind = folder ? FileItemTypeDirectory : FileItemTypeFile;
        item.LocalPath = localFolder;
        bool noFolder = false;
        ::SplitRemotePath(remotePath, ServerTypeOf(*account), item.Folder, item.Name, noFolder);
        item.FullPath = remotePath;
        if (!thread->QueueBuildFolderIndex(item.Folder, localFolder, {item}, recursive, m_managerId, requestId,
                                           context))
            return false;
        // Entered only after the thread took the command, so a refused request never looks
        // pending. OnNetCommand needs the same lock, so even a very quick result finds the entry
        // in place. Reusing a request id overwrites the entry of the earlier request.
        m_pendingRequests[requestId] = PendingRequest{threadId, accountId, NET_CMD_BUILD_FOLDER_INDEX};
        return true;
    });
}

void NetworkManager::CancelRequest(const wxString& requestId)
{
    std::lock_guard lock(m_lock);
    const auto pending = m_pendingRequests.find(requestId);
    // A request that has finished, or was never entered, is passed over silently.
    if (pending == m_pendingRequests.end())
        return;
    wxString threadId = pending->second.threadId;
    // The last argument forbids creating a thread just to cancel something on it. The pending
    // entry stays here; RouteOwnResult removes it when the command's final result arrives, and
    // until then HasPendingRequest goes on answering true.
    if (NetThreadFileBased* thread = m_threads.GetRegisteredThread(FindAccount(pending->second.accountId),
                                                                   pending->second.accountId,
                                                                   m_managerId + requestId, threadId, false))
        thread->CancelRequest(requestId);
}

bool NetworkManager::HasPendingRequest(const wxString& requestId)
{
    std::lock_guard lock(m_lock);
    return m_pendingRequests.count(requestId) != 0;
}

// ---- accounts and paths

wxString NetworkManager::FindAccountIdForURL(const wxString& url)
{
    std::lock_guard lock(m_lock);
    // An empty id is also the answer while no accounts are loaded.
    return m_accounts ? FindAccountIdForUrl(*m_accounts, url) : wxString();
}

wxString NetworkManager::MakeQualifiedPath(const wxString& accountId, const wxString& url)
{
    std::lock_guard lock(m_lock);
    const AccountProperties* account = FindAccount(accountId);
    // Unknown accounts give an empty path, since the user name that goes into it comes from the
    // account.
    if (account == nullptr)
        return wxString();
    return MakeQualifiedUrlPath(accountId, std::unique_ptr<Account>(CreateAccount(*account))->GetUserName(), url);
}

wxString NetworkManager::ComposeRemotePath(const wxString& accountId, const wxString& folder, const wxString& name,
                                           bool asFolder)
{
    std::lock_guard lock(m_lock);
    const AccountProperties* account = FindAccount(accountId);
    return account != nullptr ? ComposeRemotePathByServerType(ServerTypeOf(*account), folder, name, asFolder)
                              : wxString();
}

wxString NetworkManager::GetAccountURL(const wxString& accountId, const wxString& path)
{
    return GetAccountURL(accountId, path, false);
}

wxString NetworkManager::GetAccountURL(const wxString& accountId, const wxString& path, bool addTrailingSlash)
{
    std::lock_guard lock(m_lock);
    const AccountProperties* record = FindAccount(accountId);
    if (record == nullptr)
        return wxString();
    const std::unique_ptr<Account> account(CreateAccount(*record));
    return BuildRemoteUrl(*account, account->GetServerAddress(), account->GetPort(), path, addTrailingSlash);
}

void NetworkManager::SplitFolderAndName(const wxString& accountId, const wxString& fullPath, wxString& folder,
                                        wxString& name)
{
    std::lock_guard lock(m_lock);
    const AccountProperties* account = FindAccount(accountId);
    bool noFolder = false;
    // The leading :: is needed because the member function of the same name hides the free one.
    // For an unknown account nothing is written, so folder and name keep what the caller had in
    // them.
    if (account != nullptr)
        ::SplitRemotePath(fullPath, ServerTypeOf(*account), folder, name, noFolder);
}

bool NetworkManager::SplitRemotePath(const wxString& accountId, const wxString& remotePath, wxArrayString& names)
{
    std::lock_guard lock(m_lock);
    const AccountProperties* account = FindAccount(accountId);
    // False covers an unknown account, for which names is left untouched, as well as a path the
    // split itself turns down.
    return account != nullptr && SplitRemoteFolders(ServerTypeOf(*account), remotePath, names);
}

// ---- windows

bool NetworkManager::ShowAccountManager(wxWindow* parent, const wxString& accountId, bool modal)
{
    std::lock_guard lock(m_lock);
    // Unlike the browser, the account manager also needs a loaded account list, so
    // EnsureAccountsLoaded has to succeed at some point before.
    return m_host && m_accounts && m_host->ShowAccountManager(*this, parent, accountId, modal);
}

bool NetworkManager::ShowBrowser(wxWindow* parent)
{
    std::lock_guard lock(m_lock);
    return m_host && m_host->ShowBrowser(*this, parent);
}

bool NetworkManager::ShowBrowserAt(wxWindow* parent, const wxString& accountId, const wxString& folder,
                                   const wxString& name)
{
    std::lock_guard lock(m_lock);
    return m_host && m_host->ShowBrowserAt(*this, parent, accountId, folder, name);
}

bool NetworkManager::ShowFileDialog(wxWindow* parent, const NetCommandInfo& setup)
{
    std::lock_guard lock(m_lock);
    // Only a modal run clears the previous choice, so that a cancelled dialog reads back as empty
    // from GetLastChosenAccountId and GetLastChosenPath. Flags of 0x09 contain 0x08 and clear it;
    // flags of 0x01 do not.
    if (setup.OptionFlags & NetFileDialogModal) {
        m_fileDialogAccountId.clear();
        m_fileDialogUrl.clear();
    }
    return m_host && m_host->ShowFileDialog(*this, parent, setup, m_fileDialogAccountId, m_fileDialogUrl, m_config);
}

bool NetworkManager::ShowTransferQueue(wxWindow* parent)
{
    std::lock_guard lock(m_lock);
    return m_host && m_host->ShowTransferQueue(*this, parent);
}

NetQueueControl* NetworkManager::CreateQueueControl(wxWindow* parent)
{
    std::lock_guard lock(m_lock);
    return m_host ? m_host->CreateQueueControl(*this, parent) : nullptr;
}

NetTreeControl* NetworkManager::CreateTreeControl(wxWindow* parent, int32_t options, NetTreeMenuHook hook,
                                                  void* hookData)
{
    std::lock_guard lock(m_lock);
    return m_host ? m_host->CreateTreeControl(*this, parent, options, hook, hookData) : nullptr;
}

wxImageList* NetworkManager::GetImageList()
{
    return m_host ? m_host->GetImageList() : nullptr;
}

int32_t NetworkManager::GetFileIconIndex(const wxString& extension)
{
    // Without a host the item type of a plain file stands in as the index, so callers get a usable
    // number rather than an error value.
    return m_host ? m_host->GetFileIconIndex(extension) : FileItemTypeFile;
}

void NetworkManager::OnAccountManagerCommand(const wxString& accountId)
{
    std::lock_guard lock(m_lock);
    if (m_host && m_host->IsShiftDown()) {
        // Holding Shift reloads the accounts with merging allowed. The save has to come first
        // because LoadAccounts discards the list in memory, and the flag is raised for this one
        // load only.
        SaveAccounts();
        AllowAccountFileMerge = true;
        LoadAccounts();
        AllowAccountFileMerge = false;
    }
    ShowAccountManager(nullptr, accountId, false);
}

wxString NetworkManager::GetLastChosenAccountId() const
{
    std::lock_guard lock(m_lock);
    return m_fileDialogAccountId;
}

wxString NetworkManager::GetLastChosenPath() const
{
    std::lock_guard lock(m_lock);
    return m_fileDialogUrl;
}

bool NetworkManager::SaveStateAndCloseWindows()
{
    std::lock_guard lock(m_lock);
    // Later calls do nothing and still answer true, so several shutdown paths may call this.
    if (m_windowsClosed)
        return true;
    SaveAccounts();
    // The windows close while the thread registry and the routes still work, because CloseWindows
    // unregisters through the manager and stores their state into m_config.
    if (m_host)
        m_host->CloseWindows(*this, m_config);
    // A thread waiting for a password gives up as it stops, as if cancelled.
    m_threads.StopAll();
    // From here on OnPasswordRequest asks no more questions and ShowQueueFor no longer makes a
    // hidden queue.
    m_windowsClosed = true;
    return true;
}

bool NetworkManager::WaitForThreads(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(m_lock);
    // No thread is told to stop here; SaveStateAndCloseWindows does that and should have run
    // before. The lock is held during the wait.
    return m_threads.JoinStopped(timeout);
}

// ---- handlers

void NetworkManager::OnNetCommand(PayloadEvent& event)
{
    std::lock_guard lock(m_lock);
    const std::unique_ptr<NetEventData> data = TakePayload<NetEventData>(event);
    if (!data)
        return;
    // A successful connection marks the thread as connected. A failed one, or any event of a
    // disconnect command, takes the mark away; erasing a thread that has none does nothing.
    if (event.GetId() == NET_EVENT_CONNECTION && data->Result)
        m_connectedThreads.insert(data->ThreadId);
    else if (event.GetId() == NET_EVENT_CONNECTION || data->CommandCode == NET_CMD_DISCONNECT)
        m_connectedThreads.erase(data->ThreadId);
    ShowQueueFor(event, *data);
    // Results of the manager's own requests go to listeners under translated ids and may end the
    // request's registration. All others keep their id and also go to the window registered for
    // them.
    if (data->RegistrantId == m_managerId)
        RouteOwnResult(event, *data);
    else
        Forward(qorEVT_NET_COMMAND, event.GetId(), *data, data->RegistrantId);
}

template <class Payload>
void NetworkManager::Forward(wxEventType type, int id, const Payload& data, const wxString& registrantId)
{
    // Each receiver owns its copy. A handler that is both a listener and the registered window
    // gets the event twice, and an empty registrant id reaches listeners only.
    for (wxEvtHandler* listener : m_routes.ListenersFor(id))
        PostPayloadEvent(listener, type, id, new Payload(data));
    if (!registrantId.empty())
        if (wxEvtHandler* window = m_routes.WindowFor(registrantId, id))
            PostPayloadEvent(window, type, id, new Payload(data));
}

void NetworkManager::ShowQueueFor(const PayloadEvent& event, const NetEventData& data)
{
    if (!IsTransferNotice(event.GetId()) || !m_host)
        return;
    // Suppressed, the manager's own transfers (a remote search's downloads)
    // stay out of the queue; the remote windows' are listed still.
    if (m_queueHandlingSuppressed != 0 && data.RegistrantId == m_managerId)
        return;
    // The queue lists every transfer; those of the manager and of the remote
    // tree, which have no window of their own, bring it up.
    const wxString tree = m_host->GetTreeRegistrantId();
    // The check for an empty tree id matters: without it a notice with an empty registrant id
    // would pass for the tree's while there is no tree.
    const bool windowless = data.RegistrantId == m_managerId || (!tree.empty() && data.RegistrantId == tree);
    // Windowless transfers show the queue unless the configuration turned that off. In the other
    // cases a registered receiver only gets the queue made hidden, and not after the windows were
    // closed.
    if (windowless && m_showQueueOnTransfer)
        m_host->ShowTransferQueue(*this, m_config.parentWindow);
    else if (!m_windowsClosed && m_routes.WindowFor(data.RegistrantId, event.GetId()) != nullptr)
        m_host->MakeTransferQueue(*this, m_config.parentWindow);
    // A notice addressed to the queue itself reaches it by its registration.
    wxEvtHandler* control = m_host->GetQueueControl();
    // The control is fetched after the step above, which may just have made it, so the very first
    // notice is listed as well.
    if (control != nullptr && m_routes.WindowFor(data.RegistrantId, event.GetId()) != control)
        PostCommandCopy(control, event.GetId(), data);
}

void NetworkManager::RouteOwnResult(const PayloadEvent& event, const NetEventData& data)
{
    const bool final = IsFinalResult(event.GetId(), data);
    if (final) {
        // The command code has to match too: while an index build is pending, the final result of
        // a delete that used the same request id leaves the entry alone.
        const auto pending = m_pendingRequests.find(data.RequestId);
        if (pending != m_pendingRequests.end() && pending->second.commandCode == data.CommandCode)
            m_pendingRequests.erase(pending);
    }
    const int delivered = DeliveredId(event.GetId());
    // The list is kept because it also decides about the thread: when nobody listens for the
    // delivered id, the request's registration stays even after the final result.
    const std::vector<wxEvtHandler*> listeners = m_routes.ListenersFor(delivered);
    for (wxEvtHandler* listener : listeners)
        PostCommandCopy(listener, delivered, data);
    // Only the final result frees the request's thread: freeing it on a
    // progress step would stop the thread and abort the transfer.
    if (final && !listeners.empty())
        m_threads.UnregisterThread(data.AccountId, m_managerId + data.RequestId, data.ThreadId);
}

void NetworkManager::OnAccountEvent(PayloadEvent& event)
{
    std::lock_guard lock(m_lock);
    const std::unique_ptr<AccountEventData> data = TakePayload<AccountEventData>(event);
    if (!data)
        return;
    const int id = event.GetId();
    if (id == AccountEventReplaceList) {
        // The sender's list replaces the manager's whole, its record of changes included. The loop
        // below reads that record to hand new properties to the threads already working for those
        // accounts.
        m_accounts = std::make_unique<AccountList>(data->GetAccountList());
        // A changed account that was removed afterwards has no record to hand on.
        for (const wxString& changed : m_accounts->GetChanged()) {
            const AccountProperties* properties = m_accounts->FindProperties(changed);
            if (properties == nullptr)
                continue;
            const auto accountId = properties->find("Account Id");
            if (accountId == properties->end())
                continue;
            for (NetThreadFileBased* thread : m_threads.ThreadsOf(accountId->second))
                thread->UpdateAccount(*properties);
        }
    } else if (id == AccountEventSetValue && m_accounts && m_accounts->Contains(data->AccountId)) {
        // The value is set on an Account object and put back with InsertAccount. For an account
        // not in the list this step is skipped, but the event is still passed on below.
        const std::unique_ptr<Account> account(m_accounts->GetAccount(data->AccountId));
        account->SetValue(data->Key, data->Value);
        m_accounts->InsertAccount(*account);
    }
    for (wxEvtHandler* window : m_routes.WindowsFor(id))
        PostPayloadEvent(window, qorEVT_NET_ACCOUNT, id, CopyAccountEvent(*data, id));
    // Events the manager raised itself stop here: registered windows hear of them, its listeners
    // do not.
    if (event.GetEventObject() == this)
        return;
    for (wxEvtHandler* listener : m_routes.ListenersFor(id))
        PostPayloadEvent(listener, qorEVT_NET_ACCOUNT, id, CopyAccountEvent(*data, id));
}

void NetworkManager::OnNetLog(PayloadEvent& event)
{
    std::lock_guard lock(m_lock);
    // Log entries of the manager's own requests take this path too, with no translation of their
    // id; a payload of another type is dropped.
    if (const std::unique_ptr<LoggingEventData> data = TakePayload<LoggingEventData>(event))
        Forward(qorEVT_NET_LOG, event.GetId(), *data, data->RegistrantId);
}

void NetworkManager::OnThreadStarted(PayloadEvent& event)
{
    // Nothing is done with the start notice, but its payload belongs to the handler and would leak
    // if it were not deleted.
    delete event.GetClientObject();
}

void NetworkManager::OnThreadExited(PayloadEvent& event)
{
    std::lock_guard lock(m_lock);
    if (const std::unique_ptr<THREAD_EVENT> exited = TakePayload<THREAD_EVENT>(event)) {
        // A thread can end without a disconnect event, so its mark is removed here as well;
        // otherwise HasActiveConnections would go on answering true.
        m_connectedThreads.erase(exited->threadId);
        m_threads.OnThreadExited(exited->threadId);
    }
}

wxWindow* NetworkManager::PromptParent(const wxString& registrantId)
{
    // The manager's own requests need no host, so they are settled first. The host is then asked
    // about its windows, and the tree, which has none of its own, falls back to the configured
    // parent. Any other registrant gets null.
    if (registrantId == m_managerId)
        return m_config.parentWindow;
    if (!m_host)
        return nullptr;
    if (wxWindow* window = m_host->GetPromptParent(registrantId))
        return window;
    const wxString tree = m_host->GetTreeRegistrantId();
    return !tree.empty() && registrantId == tree ? m_config.parentWindow : nullptr;
}

void NetworkManager::OnPasswordRequest(PayloadEvent& event)
{
    std::lock_guard lock(m_lock);
    // TakePayload must not be used here: the pointer belongs to the waiting thread, and freeing it
    // would destroy an object on that thread's stack.
    void* holder = event.GetClientData();
    const bool password = event.GetId() == NET_EVENT_PASSWORD_REQUEST;
    wxString registrantId, server, description, message;
    bool passphrase = false;
    bool changed = false;
    {
        // The holder lives on the waiting thread's stack: it is read only
        // while the registry says that thread still waits. Nobody is asked
        // for a thread that gave up, nor once the threads were stopped.
        std::lock_guard registry(ThreadRequestRegistry::Lock());
        if (holder == nullptr || !ThreadRequestRegistry::Contains(holder) || m_windowsClosed)
            return;
        // The event id alone decides which type the holder is cast to, so the posting side has to
        // pair the two correctly.
        if (password) {
            const PasswordEventData& request = *static_cast<ThreadEventData<PasswordEventData>*>(holder)->data;
            // All that the question needs is copied out, because the registry lock ends with this
            // block and the holder may be gone while the user is still thinking.
            registrantId = request.registrantId;
            passphrase = request.passphrase;
            message = DescribePasswordRequest(request);
        } else if (event.GetId() == NET_EVENT_TRUST_QUESTION) {
            const TrustQuestionData& question = *static_cast<ThreadEventData<TrustQuestionData>*>(holder)->data;
            registrantId = question.registrantId;
            server = question.server;
            description = question.description;
            changed = question.changed;
        } else {
            return;
        }
    }
    wxWindow* parent = PromptParent(registrantId);
    if (password) {
        const wxString answer = PromptForPassword(parent, passphrase, message);
        // The holder is not touched directly any more, since the thread may have given up during
        // the dialog; the lambda that writes the answer goes through AnswerThreadRequest instead.
        AnswerThreadRequest<PasswordEventData>(holder, [&](PasswordEventData& asked) { asked.answer = answer; });
    } else {
        // When no trust prompt is set this is false at once, and the refusal is still sent, so the
        // thread is not left waiting for a question nobody saw.
        const bool accepted = PromptForTrust(parent, server, description, changed);
        AnswerThreadRequest<TrustQuestionData>(holder, [&](TrustQuestionData& asked) { asked.accepted = accepted; });
    }
}

}  // namespace qor
