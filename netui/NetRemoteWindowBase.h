#pragma once

// The core that the remote browser and the remote file dialog share: an
// account choice, a connection over the window's own network thread, a
// remote list with a path box and a filter box and their histories, file
// operations on the list, transfer progress, and a Close button that turns
// into Abort while work is queued. Each window keeps its own event table and
// binds these handlers to its control ids.

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "Net/NetEvent.h"
#include "Net/NetFileItem.h"
#include "util/qorDialog.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxListCtrl;
class wxListEvent;
class wxStatusBar;

namespace qor {
class AccountFTP;
class AccountList;
class NetThreadFileBased;
class NetworkManager;
}  // namespace qor

using PayloadEventFunction = void (wxEvtHandler::*)(qor::PayloadEvent&);
#define EVT_NET_COMMAND(id, func) \
    wx__DECLARE_EVT1(qorEVT_NET_COMMAND, id, wxEVENT_HANDLER_CAST(PayloadEventFunction, func))
#define EVT_NET_ACCOUNT(func) \
    wx__DECLARE_EVT1(qorEVT_NET_ACCOUNT, wxID_ANY, wxEVENT_HANDLER_CAST(PayloadEventFunction, func))

class NetRemoteWindowBase : public qorDialog {
public:
    NetRemoteWindowBase();
    ~NetRemoteWindowBase() override;

    void ResetState();
    bool Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    const wxString& GetRegistrantId() const { return m_registrantId; }
    const wxString& GetCurrentAccountId() const { return m_accountId; }
    bool IsConnected() const { return m_connected; }
    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    // Set by the window host around a modal showing that a test may run in
    // place of the toolkit's modal loop.
    void SetModalRun(bool modal) { m_modalRun = modal; }
    bool IsModalRun() const { return m_modalRun || IsModal(); }

    qor::NetThreadFileBased* GetThread();
    qor::AccountFTP* GetCurrentAccount();
    wxString GetRemoteFilter();
    void FillAccountChoice();
    void SelectAccount(const wxString& accountId);
    void UpdateConnectButton();
    void RefreshListing();
    void UpdateControls();
    void SetCloseLabel();
    void SetAbortLabel();
    bool ConfirmAbort();
    void CloseWindow();
    // Drops the registration on the current thread and forgets it.
    void DropThread();
    // The account id a choice entry carries, empty when none; the first entry
    // carrying exactly `text`, -1 when none.
    wxString GetChoiceItemString(int index) const;
    int FindChoiceItemByString(const wxString& text) const;

    // Makes another account current; never connects. A busy thread is left
    // only when the user agrees to abort its work.
    void SwitchAccount(const wxString& accountId);
    // Keeps a new filter text and lists or draws again with it.
    void ApplyFilter();
    // Makes the account current (when it is offered) and lists `folder` of
    // it, with the entry `name` selected once the listing shows.
    void ListFolderOf(const wxString& accountId, const wxString& folder, const wxString& name);

    // Handlers, bound by each window's event table.
    void OnClose(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnAccountsButton(wxCommandEvent& event);
    void OnAccountChoice(wxCommandEvent& event);
    void OnAccountEvent(qor::PayloadEvent& event);
    void OnConnected(qor::PayloadEvent& event);
    void OnDisconnected(qor::PayloadEvent& event);
    void OnListing(qor::PayloadEvent& event);
    void OnCommandDone(qor::PayloadEvent& event);
    void OnReleasePayload(qor::PayloadEvent& event);
    void OnHomeButton(wxCommandEvent& event);
    void OnRefreshButton(wxCommandEvent& event);
    void OnHideDirectories(wxCommandEvent& event);
    void OnFilterEnter(wxCommandEvent& event);
    void OnFilterSelected(wxCommandEvent& event);
    void OnCloseAfterTransfer(wxCommandEvent& event);
    // Connects and lists the typed folder, or disconnects.
    void OnConnect(wxCommandEvent& event);
    // A heading click sorts by its column, a second one turns the order.
    void OnColumnClick(wxListEvent& event);
    // File operations and transfer progress.
    void OnNewFile(wxCommandEvent& event);
    void OnNewFolder(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnFileOperationDone(qor::PayloadEvent& event);
    void OnTransferProgress(qor::PayloadEvent& event);

    wxListCtrl* GetRemoteList() const { return m_remoteList; }
    wxComboBox* GetPathBox() const { return m_pathBox; }
    wxComboBox* GetFilterBox() const { return m_filterBox; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxStatusBar* GetStatusBar() const { return m_statusBar; }
    wxButton* GetCloseButton() const { return m_closeButton; }
    wxChoice* GetAccountChoice() const { return m_accountChoice; }
    wxButton* GetConnectButton() const { return m_connectButton; }
    const std::deque<qor::NetFileItem>& GetRemoteItems() const { return m_items; }

protected:
    virtual void CreateControls() = 0;
    // After a switch to an account whose object exists (the browser moves its
    // local side to the account's local root).
    virtual void OnAccountSwitched() {}
    // The file dialog forgets its listing on a failed connect and on disconnect.
    virtual void ForgetListing() {}
    // After every listing result (the file dialog empties its name box).
    virtual void OnListingArrived() {}
    // Selects and shows the row that ListFolderOf asked for, once.
    void SelectEntryToSelect();
    // Before the Close button closes or aborts (the file dialog focuses its name box).
    virtual void OnBeforeCloseButton() {}
    // The texts of a transfer's progress and end for `commandCode`.
    virtual wxString ProgressFormat(int commandCode) const;
    virtual wxString FinishedText(int commandCode) const;

    // Posts an account event 11001 of the current account to the manager;
    // its echo back to this window is not acted on.
    void PostAccountValue(const wxString& key, const wxString& value);
    // Queues a listing of `folder` (the home folder when `home`).
    bool QueueChangeDirectory(const wxString& folder, const wxString& name, bool home);
    void ShowStatus(const wxString& text);
    // The end of a download or an upload in the status bar: the server's
    // words, or "Canceled" for one the user stopped.
    void ShowTransferEnd(const qor::NetEventData& data);
    // A successful single transfer goes on to the manager's listeners as
    // `forwardId`, under this window's registrant id.
    void PassOnTransfer(const qor::NetEventData& data, int forwardId);
    // At a showing: the current account again when the choice has it, else
    // the first one.
    void SelectAccountAtShowing();
    // Keeps a typed path not yet in the path box's history, then lists it.
    void GoToTypedPath();
    // Gives `list` its four columns (`insert`) or sets their widths again
    // from its client width.
    static void SetListColumns(wxListCtrl& list, bool insert);
    // A placeholder row's finished label edit: the row goes when the edit was
    // cancelled, the name left as proposed or shown by another row
    // (`takenFormat` in the status bar); true when the name is to be made.
    bool AcceptNewEntryName(wxListEvent& event, wxListCtrl& list, const qor::NetFileItem& item,
                            const wxString& takenFormat);
    // Adds a placeholder row for a new folder or file in `folder` to the top
    // of `list`, its entry kept in `items`, and starts editing its name.
    void StartNewEntry(bool newFolder, wxListCtrl& list, std::deque<qor::NetFileItem>& items,
                       const wxString& parentFolder);
    static bool IsPlaceholder(const qor::NetFileItem& item);
    static bool IsNewFolderPlaceholder(const qor::NetFileItem& item);
    // A file operation's result: the folder listed again after a success,
    // the gauge reset and the result's text shown.
    void ShowOperationResult(qor::PayloadEvent& event);
    // Takes the payload of a network command event; null when of another class.
    static std::unique_ptr<qor::NetEventData> TakeNetPayload(qor::PayloadEvent& event);

    qor::NetworkManager* m_manager = nullptr;
    std::unique_ptr<qor::AccountList> m_accounts;
    wxString m_accountId;
    wxString m_threadId;
    wxString m_registrantId;
    std::unique_ptr<qor::AccountFTP> m_account;
    bool m_connected = false;
    bool m_modalRun = false;
    wxString m_currentFolder;
    // A deque: rows point at their entries, which appending must not move.
    std::deque<qor::NetFileItem> m_items;
    int m_sortColumn = 0;
    bool m_closeAfterTransfer = false;
    bool m_enterPressed = false;
    // The entry the next listing selects (ListFolderOf).
    wxString m_entryToSelect;
    std::multiset<wxString> m_ownAccountEvents;

    wxChoice* m_accountChoice = nullptr;
    wxButton* m_connectButton = nullptr;
    wxComboBox* m_pathBox = nullptr;
    wxComboBox* m_filterBox = nullptr;
    wxListCtrl* m_remoteList = nullptr;
    wxCheckBox* m_hideFolders = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_closeButton = nullptr;

private:
    void ApplyHistory(wxComboBox* box, const wxString& value, bool paths);
};
