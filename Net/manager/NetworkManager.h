#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include "Net/NetManager.h"
#include "Net/manager/NetEventRoutes.h"
#include "Net/manager/NetManagerConfig.h"
#include "Net/manager/NetThreadRegistry.h"
#include "Net/manager/NetWindowHost.h"
#include "Net/NetEventTypes.h"
#include "accounts/AccountEnums.h"
#include "accounts/accountlist.h"
#include "util/PayloadEvent.h"
#include "util/ReleasableRecursiveMutex.h"

namespace qor {

class NetThreadFileBased;

// The one object through which the program reaches its remote accounts. It
// owns the account list, the network threads of every account (up to each
// account's connection limit) and who is registered on which, and routes the
// events the threads post back to the window that asked or to the listeners
// of the event's id. The main frame creates it after NetInitialize, shuts it
// down (SaveStateAndCloseWindows, then WaitForThreads) and deletes it before
// NetCleanup. One recursive lock guards everything; every operation and
// handler holds it, so it may be called from any thread, while its handlers
// run on the main thread.
class NetworkManager : public NetManager, public wxEvtHandler {
public:
    // A folder-index request made through the manager, until its result.
    struct PendingRequest {
        wxString threadId;
        wxString accountId;
        int32_t commandCode = 0;
    };

    // `makeThread` makes the threads (tests give fake protocols).
    explicit NetworkManager(const NetManagerConfig& config, NetThreadMaker makeThread = MakeNetThread);
    // Stops every thread and waits for all of them: nothing reaches the
    // manager once it is gone.
    ~NetworkManager() override;

    // The windows; the manager owns the host. Null leaves it headless.
    void SetWindowHost(std::unique_ptr<NetWindowHost> host);
    NetManagerConfig GetConfig();
    // While not 0, the notices of the manager's own transfers neither show
    // the queue nor reach its control; the remote windows' still do.
    void SetQueueHandlingSuppressed(int32_t value);

    // Accounts. LoadAccounts and SaveAccounts rely on their callers holding the lock.
    bool LoadAccounts();
    bool EnsureAccountsLoaded();
    // False without writing when nothing was changed or removed.
    bool SaveAccounts();
    bool SaveAccountsLocked();
    AccountList CopyAccounts();

    // Thread registry.
    NetThreadFileBased* GetRegisteredThread(const wxString& accountId, const wxString& registrantId,
                                            wxString& threadId, bool create);
    void UnregisterThread(const wxString& accountId, const wxString& registrantId, const wxString& threadId);
    bool IsRegistered(const wxString& threadId, const wxString& registrantId);
    bool IsAnyThreadBusy();
    // A thread works, or holds a connection that logged in and was not
    // closed since.
    bool HasActiveConnections();
    bool HasNoThreads();
    void RemoveThreadFromAccounts(const wxString& threadId);
    std::vector<NetThreadFileBased*> GetAccountThreads(const wxString& accountId);

    // Listeners and windows.
    wxString GetManagerId() const override { return m_managerId; }
    void AddListener(wxEvtHandler* handler, const std::vector<int>& ids) override;
    void RemoveListener(wxEvtHandler* handler) override;
    void RegisterWindow(const wxString& registrantId, wxEvtHandler* handler, const NetEventIdSet& ids);
    void UnregisterWindow(const wxString& registrantId, wxEvtHandler* handler);

    // Remote operations: each answers false when no thread can be had or the
    // thread refuses the command; the result comes to the listeners.
    bool DeleteRemoteFile(const wxString& remotePath, const wxString& accountId, const wxString& requestId,
                          const NetCommandContext& context) override;
    bool RenameRemoteFile(const wxString& remotePath, const wxString& newRemotePath, const wxString& accountId,
                          const wxString& requestId, const NetCommandContext& context) override;
    bool BuildFolderIndex(const wxString& localFolder, const wxString& remotePath, const wxString& accountId,
                          bool recursive, const wxString& requestId, const NetCommandContext& context) override;
    bool BuildFileIndex(const wxString& localFolder, const wxString& remotePath, const wxString& accountId,
                        const wxString& requestId, const NetCommandContext& context);
    bool BuildFolderIndexDefault(const wxString& localFolder, const wxString& remotePath, const wxString& accountId,
                                 const wxString& requestId, const NetCommandContext& context) override;
    void CancelRequest(const wxString& requestId) override;
    bool HasPendingRequest(const wxString& requestId);

    // Accounts and paths.
    wxString FindAccountIdForURL(const wxString& url) override;
    wxString MakeQualifiedPath(const wxString& accountId, const wxString& url) override;
    wxString ComposeRemotePath(const wxString& accountId, const wxString& folder, const wxString& name, bool asFolder) override;
    wxString GetAccountURL(const wxString& accountId, const wxString& path) override;
    wxString GetAccountURL(const wxString& accountId, const wxString& path, bool addTrailingSlash);
    void SplitFolderAndName(const wxString& accountId, const wxString& fullPath, wxString& folder, wxString& name) override;
    bool SplitRemotePath(const wxString& accountId, const wxString& remotePath, wxArrayString& names) override;

    // The remote windows, through the window host; false without one.
    bool ShowAccountManager(wxWindow* parent, const wxString& accountId, bool modal);
    bool ShowBrowser(wxWindow* parent) override;
    // The browser listing `folder` of the account, its entry `name` selected.
    bool ShowBrowserAt(wxWindow* parent, const wxString& accountId, const wxString& folder, const wxString& name);
    // A modal dialog starts with both result texts empty and leaves the choice there.
    bool ShowFileDialog(wxWindow* parent, const NetCommandInfo& setup) override;
    wxString GetLastChosenAccountId() const override;
    wxString GetLastChosenPath() const override;
    bool ShowTransferQueue(wxWindow* parent);
    // The transfer queue control, made on the first call; null without windows.
    NetQueueControl* CreateQueueControl(wxWindow* parent);
    // "Modify &Account" or "&Account Manager" of the remote tree's menu: with
    // Shift held the accounts of the older account file are merged in again,
    // then the account manager opens for `accountId`.
    void OnAccountManagerCommand(const wxString& accountId);
    // Runs `loop` (a modal showing) without the manager's lock, so that the
    // network threads go on meanwhile; the lock is held again afterwards.
    template <class Loop>
    void RunWithoutLock(Loop loop)
    {
        struct Relock {
            ReleasableRecursiveMutex& lock;
            const int depth;
            ~Relock() { lock.Reacquire(depth); }
        } relock{m_lock, m_lock.ReleaseAll()};
        loop();
    }
    // The remote tree of the main frame's remote page; null without windows.
    NetTreeControl* CreateTreeControl(wxWindow* parent, int32_t options, NetTreeMenuHook hook, void* hookData);
    // The remote items' pictures; null without windows. Not under the lock.
    wxImageList* GetImageList();
    // The picture of files with `extension`; 7 (a plain file) without windows.
    int32_t GetFileIconIndex(const wxString& extension);

    // Once only: saves the accounts, closes the remote windows and stops every
    // thread. Password requests still waiting are answered as cancelled.
    bool SaveStateAndCloseWindows();
    // Waits for the stopped threads, at most `timeout`; true when all ended.
    bool WaitForThreads(std::chrono::milliseconds timeout);

private:
    void OnAccountEvent(PayloadEvent& event);
    void OnNetLog(PayloadEvent& event);
    void OnNetCommand(PayloadEvent& event);
    void OnThreadStarted(PayloadEvent& event);
    void OnThreadExited(PayloadEvent& event);
    void OnPasswordRequest(PayloadEvent& event);

    // Posts a copy of `data` to every listener of `id`, and to the window
    // registered as `registrantId` when it takes `id`.
    template <class Payload>
    void Forward(wxEventType type, int id, const Payload& data, const wxString& registrantId);
    // Routes a command event of the manager's own requests.
    void RouteOwnResult(const PayloadEvent& event, const NetEventData& data);
    void ShowQueueFor(const PayloadEvent& event, const NetEventData& data);
    bool QueueIndexBuild(const wxString& localFolder, const wxString& remotePath, const wxString& accountId,
                         bool recursive, bool folder, const wxString& requestId, const NetCommandContext& context);
    // The account's file thread for a request of the manager's own; null when none.
    NetThreadFileBased* ThreadForRequest(const wxString& accountId, const wxString& requestId, wxString& threadId);
    const AccountProperties* FindAccount(const wxString& accountId) const;
    ServerType ServerTypeOf(const AccountProperties& account) const;
    wxWindow* PromptParent(const wxString& registrantId);

    mutable ReleasableRecursiveMutex m_lock;
    NetManagerConfig m_config;
    const wxString m_managerId;
    NetEventRoutes m_routes;
    NetThreadRegistry m_threads;
    std::unique_ptr<NetWindowHost> m_host;
    std::unique_ptr<AccountList> m_accounts;
    std::map<wxString, PendingRequest> m_pendingRequests;
    // The threads whose last connection notice was a success, until they
    // disconnect or end.
    std::set<wxString> m_connectedThreads;
    NetEventIdSet m_windowEventIds{AllAccountEvents, AllCommandEvents};
    bool m_accountsLoaded = false;
    bool m_showQueueOnTransfer = true;
    bool m_windowsClosed = false;
    int32_t m_queueHandlingSuppressed = 0;
    wxString m_fileDialogAccountId;
    wxString m_fileDialogUrl;
};

}  // namespace qor
