/*
 * Runs the account, connection, listing and filter logic common to the remote windows. User
 * actions queue commands on a network thread, and the results come back later as events whose
 * payload the handler takes over. A successful listing replaces m_items and redraws the list,
 * whose rows point into m_items, so the two must change together. The account id, thread id and
 * registrant id together name the window's thread: GetThread looks it up anew for an action, and
 * SwitchAccount gives up one thread and registers on another. The Close button reads Abort from
 * the queuing of a listing until a result arrives.
 */
#include "netui/NetRemoteWindowBase.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "accounts/AccountEventData.h"
#include "accounts/AccountValueText.h"
#include "accounts/accountlist.h"
#include "netui/NetModalSeam.h"
#include "netui/RemoteListHelpers.h"
#include "netui/RemoteListModel.h"
#include "protocols/NetThreadFileBased.h"
#include "util/StringEventData.h"
#include "util/identifiers.h"

namespace {

// The image of a remote row in the manager's list: folder, link, file.
int RowImage(const qor::NetFileItem& item)
{
    if (item.Kind == qor::FileItemTypeDirectory)
        return 0;
    return item.Kind == qor::FileItemTypeLink ? 10 : 7;
}

// Joins key and value into one string, so that PostAccountValue can record a change and
// OnAccountEvent can recognise it. For example, "Remote Last Filter" and "*.txt" become the one
// entry "Remote Last Filter\n*.txt".
wxString OwnEventKey(const wxString& key, const wxString& value) { return key + "\n" + value; }

}  // namespace

NetRemoteWindowBase::NetRemoteWindowBase() : m_accounts(std::make_unique<qor::AccountList>()) { ResetState(); }

NetRemoteWindowBase::~NetRemoteWindowBase() = default;

// Gives the window a new registrant id and forgets its control pointers without destroying the
// controls. The account id, thread id and listing are left as they are.
void NetRemoteWindowBase::ResetState()
{
    m_registrantId = CreateGuidString();
    m_connected = false;
    m_enterPressed = false;
    m_closeAfterTransfer = false;
    m_sortColumn = 0;
    m_manager = nullptr;
    m_accountChoice = nullptr;
    m_connectButton = nullptr;
    m_pathBox = m_filterBox = nullptr;
    m_remoteList = nullptr;
    m_hideFolders = nullptr;
    m_statusBar = nullptr;
    m_gauge = nullptr;
    m_closeButton = nullptr;
}

bool NetRemoteWindowBase::Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_manager = manager;
    // The window works on its own copy of the accounts; OnAccountEvent replaces it when the
    // manager's list changes.
    m_accounts = std::make_unique<qor::AccountList>(manager->CopyAccounts());
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    qorDialog::Create(parent, id, caption, pos, size, style, "dialog");
    // The derived window must set m_remoteList in here, as it is used below without a check when
    // the manager has images.
    CreateControls();
    if (GetSizer() != nullptr) {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    // The rows' pictures are the manager's, as in the remote tree.
    if (wxImageList* images = manager->GetImageList())
        m_remoteList->SetImageList(images, wxIMAGE_LIST_SMALL);
    return true;
}

qor::NetThreadFileBased* NetRemoteWindowBase::GetThread()
{
    if (m_accountId.empty() || m_threadId.empty() || m_manager == nullptr)
        return nullptr;
    // A copy, because the lookups can change the id they are given; m_threadId must still name the
    // old registration when that is dropped below.
    wxString threadId = m_threadId;
    // The window stays on its thread while that one transfers: its Abort
    // must reach the transfer, and its next commands queue behind it. Only a
    // thread that is gone is replaced by a live one of the account.
    qor::NetThreadFileBased* thread = m_manager->GetRegisteredThread(m_accountId, m_registrantId, threadId, false);
    if (thread != nullptr)
        return thread;
    thread = m_manager->GetRegisteredThread(m_accountId, m_registrantId, threadId, true);
    // A different id means that another thread was chosen. The registration on the old one is
    // dropped before its id is overwritten, since nothing else here remembers it.
    if (threadId != m_threadId) {
        m_manager->UnregisterThread(m_accountId, m_registrantId, m_threadId);
        m_threadId = threadId;
    }
    return thread;
}

// Returns the cached account object and loads it again only when the current id differs from the
// cached one. The window owns the object, so the pointer is good only until the next reload or
// list replacement. Null when the id is unknown or the account is not an AccountFTP.
qor::AccountFTP* NetRemoteWindowBase::GetCurrentAccount()
{
    if (m_accountId.empty())
        return m_account.get();
    if (!m_account || m_account->GetAccountId() != m_accountId) {
        std::unique_ptr<qor::Account> account(m_accounts->GetAccount(m_accountId));
        // Ownership moves only when the cast succeeds. An account of another class stays with the
        // local pointer and is destroyed at the end of the block.
        m_account.reset(dynamic_cast<qor::AccountFTP*>(account.get()));
        if (m_account)
            account.release();
    }
    return m_account.get();
}

// The filter text that goes along with a listing command. It is empty for an account that filters
// locally, because UpdateControls then picks the rows itself from the full listing.
wxString NetRemoteWindowBase::GetRemoteFilter()
{
    const qor::AccountFTP* account = GetCurrentAccount();
    if (account == nullptr || account->GetFilterType() == FilterTypeLocal || m_filterBox == nullptr)
        return wxString();
    return m_filterBox->GetValue();
}

void NetRemoteWindowBase::FillAccountChoice()
{
    m_accountChoice->Clear();
    std::map<wxString, wxString> names;
    m_accounts->GetAccountNames(names);
    for (const auto& [id, name] : SortAccountNames(names)) {
        if (name.empty())
            continue;
        // The choice owns the attached id object and deletes it on Clear, so nothing here has to
        // free it.
        m_accountChoice->Append(name, new qor::StringEventData(id));
    }
}

wxString NetRemoteWindowBase::GetChoiceItemString(int index) const
{
    return qor::GetItemString(*m_accountChoice, index);
}

int NetRemoteWindowBase::FindChoiceItemByString(const wxString& text) const
{
    return qor::FindItemByString(*m_accountChoice, text);
}

void NetRemoteWindowBase::SelectAccount(const wxString& id)
{
    // A copy: callers pass the current account id itself, which is emptied below.
    const wxString accountId = id;
    const int index = m_accountChoice->IsEmpty() ? -1 : FindChoiceItemByString(accountId);
    if (index >= 0) {
        m_accountChoice->SetSelection(index);
        // With the id emptied, SwitchAccount does not return early for the same account, and it
        // skips the steps for leaving a thread. Selecting the current account therefore reloads
        // its boxes without asking to abort.
        m_accountId.clear();
        SwitchAccount(accountId);
    }
    m_accountId = accountId;
}

void NetRemoteWindowBase::UpdateConnectButton()
{
    const bool hasAccounts = !m_accountChoice->IsEmpty();
    m_accountChoice->Enable(hasAccounts);
    // While connected the button stays usable even with no accounts left, so that the user can
    // still disconnect.
    m_connectButton->Enable(hasAccounts || m_connected);
    m_connectButton->SetLabel(m_connected ? _("Disconnect") : _("Connect"));
    Layout();
}

// Returns false when there is no thread. The command is only queued here: its result reaches
// OnListing later, which also turns the button's label back to Close.
bool NetRemoteWindowBase::QueueChangeDirectory(const wxString& folder, const wxString& name, bool home)
{
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr)
        return false;
    SetAbortLabel();
    return thread->QueueChangeDir(folder, name, GetRemoteFilter(), m_registrantId, CreateGuidString(), home, 0, -1,
                                  qor::NetCommandContext());
}

void NetRemoteWindowBase::RefreshListing()
{
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr)
        return;
    SetAbortLabel();
    // Without a folder typed, the connection's start folder is listed: the
    // account's initial folder, else the server's home.
    if (m_pathBox->GetValue().empty())
        thread->QueueOpen(GetRemoteFilter(), m_registrantId, CreateGuidString());
    else
        QueueChangeDirectory(m_pathBox->GetValue(), wxString(), false);
}

void NetRemoteWindowBase::UpdateControls()
{
    // Freezing stops repaints while the rows are rebuilt; the Thaw at the end must be reached on
    // every path, so the loop skips a failed row instead of returning.
    m_remoteList->Freeze();
    m_remoteList->DeleteAllItems();
    if (!m_items.empty()) {
        const qor::AccountFTP* account = GetCurrentAccount();
        const bool local = account != nullptr && account->GetFilterType() == FilterTypeLocal;
        // An account that filters on the server gets an empty filter here, as its listing arrives
        // already filtered.
        const RemoteNameFilter filter(local ? m_filterBox->GetValue() : wxString());
        const bool hideFolders = m_hideFolders != nullptr && m_hideFolders->GetValue();
        for (qor::NetFileItem* item : VisibleRemoteItems(m_items, m_sortColumn, hideFolders, filter)) {
            item->Folder = m_currentFolder;
            const long row = m_remoteList->InsertItem(m_remoteList->GetItemCount(), item->Name, RowImage(*item));
            if (row < 0)
                continue;
            if (item->Kind != qor::FileItemTypeDirectory)
                m_remoteList->SetItem(row, 1, RemoteSizeText(item->Size));
            if (item->Modified.IsValid())
                m_remoteList->SetItem(row, 2, item->Modified.Format("%x %X"));
            m_remoteList->SetItem(row, 3, item->KindText);
            // The row keeps a bare pointer to its entry in m_items. Whoever replaces or clears
            // m_items must redraw or empty the list in the same step, or the rows would point at
            // freed entries.
            m_remoteList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(item));
        }
    }
    m_remoteList->Thaw();
}

void NetRemoteWindowBase::SetCloseLabel() { m_closeButton->SetLabel(_("Close")); }

void NetRemoteWindowBase::SetAbortLabel() { m_closeButton->SetLabel(_("Abort")); }

// True at once for an idle thread; the user is asked only while work runs. A missing thread gives
// false, so a caller that wants to go on without one must test for that first, as OnClose does.
bool NetRemoteWindowBase::ConfirmAbort()
{
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr)
        return false;
    if (!thread->IsBusy())
        return true;
    return AskNetQuestion(_("Do you wish to abort the current operation?"), _("Confirm Abort"),
                          wxYES_NO | wxICON_QUESTION) == wxYES;
}

void NetRemoteWindowBase::CloseWindow()
{
    if (qor::NetThreadFileBased* thread = GetThread()) {
        // The cancel comes before the disconnect is queued; in the other order it could take the
        // disconnect away with the rest of the queue.
        thread->CancelAll();
        SetCloseLabel();
        thread->QueueDisconnect(m_registrantId, CreateGuidString());
    }
    if (IsModal())
        EndModal(0);
    else
        Hide();
}

void NetRemoteWindowBase::OnClose(wxCloseEvent& event)
{
    // Without a thread nothing runs that could be aborted. A vetoed close
    // stops here: the default handling would close the window anyway.
    if (GetThread() == nullptr || ConfirmAbort())
        CloseWindow();
    else if (event.CanVeto())
        event.Veto();
    else
        CloseWindow();
}

void NetRemoteWindowBase::OnCloseButton(wxCommandEvent& event)
{
    OnBeforeCloseButton();
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr || !thread->IsBusy()) {
        CloseWindow();
        event.Skip();
        return;
    }
    // Agreeing stops the work but leaves the window open; a further click closes it once the
    // thread is idle.
    if (ConfirmAbort()) {
        thread->CancelAll();
        return;
    }
    event.Skip();
}

void NetRemoteWindowBase::OnAccountsButton(wxCommandEvent& /*event*/)
{
    m_manager->ShowAccountManager(nullptr, wxString(), IsModalRun());
}

// Runs for the user's choice only. SetSelection sends no event, so code that changes the selection
// itself calls SwitchAccount too.
void NetRemoteWindowBase::OnAccountChoice(wxCommandEvent& event)
{
    const wxString id = GetChoiceItemString(event.GetSelection());
    if (!id.empty())
        SwitchAccount(id);
}

void NetRemoteWindowBase::ApplyHistory(wxComboBox* box, const wxString& value, bool paths)
{
    const wxArrayString items = SplitBarSeparated(value);
    // Clearing also removes the text typed in the box, so after a history change from elsewhere
    // the box is empty with the new entries below it.
    box->Clear();
    box->SetValue(wxString());
    box->Append(items);
    if (qor::AccountFTP* account = GetCurrentAccount()) {
        if (paths)
            account->SetRemotePathHistory(items);
        else
            account->SetRemoteFilterHistory(items);
    }
}

void NetRemoteWindowBase::OnAccountEvent(qor::PayloadEvent& event)
{
    // This handler owns the payload, so the early returns below free it as well.
    const std::unique_ptr<qor::AccountEventData> data(dynamic_cast<qor::AccountEventData*>(event.GetClientObject()));
    if (!data || event.GetEventObject() == this)
        return;
    if (event.GetId() == qor::AccountEventSetValue) {
        // An echo of this window's own change is swallowed. Erasing by iterator removes one entry
        // only: two posts of the same key and value leave two entries and absorb two echoes.
        const auto own = m_ownAccountEvents.find(OwnEventKey(data->Key, data->Value));
        if (data->AccountId == m_accountId && own != m_ownAccountEvents.end()) {
            m_ownAccountEvents.erase(own);
            return;
        }
        if (data->AccountId == m_accountId) {
            if (data->Key == "Remote Path History")
                ApplyHistory(m_pathBox, data->Value, true);
            else if (data->Key == "Remote Filter History")
                ApplyHistory(m_filterBox, data->Value, false);
        }
    } else if (event.GetId() == qor::AccountEventReplaceList) {
        qor::AccountList fresh = m_manager->CopyAccounts();
        // Work for a removed account is stopped while m_accountId still names it, as GetThread
        // needs that id.
        if (!fresh.Contains(m_accountId))
            if (qor::NetThreadFileBased* thread = GetThread())
                thread->CancelAll();
        *m_accounts = fresh;
        // The cached object comes from the old list and may hold outdated settings; dropping it
        // makes GetCurrentAccount load it from the new one.
        m_account.reset();
        FillAccountChoice();
        const int index = FindChoiceItemByString(m_accountId);
        if (index >= 0) {
            m_accountChoice->SetSelection(index);
            const wxString id = m_accountId;
            // Emptied so that SwitchAccount does not take this for the same account and return;
            // the boxes are then filled from the changed settings.
            m_accountId.clear();
            SwitchAccount(id);
        } else if (!m_accountChoice->IsEmpty()) {
            m_accountChoice->SetSelection(0);
            // m_accountId still names the removed account here, so SwitchAccount goes through its
            // steps for leaving the old thread before it takes the first entry.
            SwitchAccount(GetChoiceItemString(0));
        } else {
            m_accountChoice->Clear();
        }
    }
    UpdateConnectButton();
}

void NetRemoteWindowBase::PostAccountValue(const wxString& key, const wxString& value)
{
    auto* data = new qor::AccountEventData(qor::AccountEventSetValue);
    data->AccountId = m_accountId;
    data->Key = key;
    data->Value = value;
    // Recorded before posting, so that the entry is there when the echo comes. The event carries
    // the data object from here on.
    m_ownAccountEvents.insert(OwnEventKey(key, value));
    qor::PayloadEvent event(qorEVT_NET_ACCOUNT, qor::AccountEventSetValue);
    event.SetEventObject(this);
    event.SetClientObject(data);
    wxPostEvent(m_manager, event);
}

std::unique_ptr<qor::NetEventData> NetRemoteWindowBase::TakeNetPayload(qor::PayloadEvent& event)
{
    // Owns the payload during the type check, so one of another class is freed on the early
    // return. After a match the ownership passes to the caller, which is why a handler may take a
    // payload only once.
    std::unique_ptr<wxClientData> payload(event.GetClientObject());
    auto* data = dynamic_cast<qor::NetEventData*>(payload.get());
    if (data == nullptr)
        return nullptr;
    payload.release();
    return std::unique_ptr<qor::NetEventData>(data);
}

void NetRemoteWindowBase::OnConnected(qor::PayloadEvent& event)
{
    SetCloseLabel();
    if (const auto data = TakeNetPayload(event)) {
        m_connected = data->Result;
        // A failed connect also arrives here, as a false result, and then the derived window may
        // drop its listing.
        if (!data->Result)
            ForgetListing();
        UpdateConnectButton();
    }
}

void NetRemoteWindowBase::OnDisconnected(qor::PayloadEvent& event)
{
    SetCloseLabel();
    if (const auto data = TakeNetPayload(event)) {
        m_connected = false;
        ForgetListing();
        UpdateConnectButton();
    }
}

void NetRemoteWindowBase::OnListing(qor::PayloadEvent& event)
{
    SetCloseLabel();
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    if (data->Result) {
        // The thread reports the folder it listed as its current folder.
        m_currentFolder = data->CurrentFolder.empty() ? data->RemotePath : data->CurrentFolder;
        m_pathBox->SetValue(m_currentFolder);
        // The old entries go here while the rows still point at them; UpdateControls must follow
        // directly, before anything reads a row. The selection comes after that, as it searches
        // the new rows.
        m_items.assign(data->Items.begin(), data->Items.end());
        UpdateControls();
        SelectEntryToSelect();
    } else {
        // The list still shows the folder listed before: the path box names
        // that folder again, so that what the box says and what the list
        // shows (and what a transfer or a new entry acts on) agree.
        m_pathBox->ChangeValue(m_currentFolder);
    }
    OnListingArrived();
    ShowStatus(data->Message);
}

void NetRemoteWindowBase::SelectEntryToSelect()
{
    if (m_entryToSelect.empty())
        return;
    const long row = FindListItemByText(*m_remoteList, m_entryToSelect);
    // Forgotten before the row is checked, so a name that the listing lacks is not searched for
    // again in later listings.
    m_entryToSelect.clear();
    if (row < 0)
        return;
    DeselectAllListItems(*m_remoteList);
    m_remoteList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_remoteList->EnsureVisible(row);
}

void NetRemoteWindowBase::OnCommandDone(qor::PayloadEvent& event)
{
    SetCloseLabel();
    // The result is not kept: the returned pointer goes out of scope at once and frees the
    // payload.
    TakeNetPayload(event);
}

// For events that a window has no other use for; the payload would leak if nobody deleted it.
void NetRemoteWindowBase::OnReleasePayload(qor::PayloadEvent& event) { delete event.GetClientObject(); }

void NetRemoteWindowBase::OnHomeButton(wxCommandEvent& /*event*/) { QueueChangeDirectory(wxString(), wxString(), true); }

void NetRemoteWindowBase::OnRefreshButton(wxCommandEvent& /*event*/) { RefreshListing(); }

void NetRemoteWindowBase::OnHideDirectories(wxCommandEvent& event)
{
    UpdateControls();
    event.Skip();
}

void NetRemoteWindowBase::OnFilterEnter(wxCommandEvent& /*event*/)
{
    ApplyFilter();
    m_enterPressed = true;
}

void NetRemoteWindowBase::OnFilterSelected(wxCommandEvent& event)
{
    ApplyFilter();
    event.Skip();
}

void NetRemoteWindowBase::SetListColumns(wxListCtrl& list, bool insert)
{
    const std::array<int, 4> widths = RemoteColumnWidths(list.GetClientSize().GetWidth());
    if (!insert) {
        // The count check keeps this harmless on a list whose columns have not been inserted yet.
        for (int column = 0; column < 4 && column < list.GetColumnCount(); ++column)
            list.SetColumnWidth(column, widths[column]);
        return;
    }
    list.InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, widths[0]);
    list.InsertColumn(1, _("Size"), wxLIST_FORMAT_RIGHT, widths[1]);
    list.InsertColumn(2, _("Date"), wxLIST_FORMAT_LEFT, widths[2]);
    list.InsertColumn(3, _("Type"), wxLIST_FORMAT_LEFT, widths[3]);
}

void NetRemoteWindowBase::SwitchAccount(const wxString& accountId)
{
    // Callers that want the same account loaded again empty m_accountId first.
    if (accountId == m_accountId)
        return;
    if (!m_accountId.empty() && !m_threadId.empty()) {
        if (qor::NetThreadFileBased* thread = GetThread()) {
            // Declining leaves the account, its thread and its listing untouched. ListFolderOf
            // detects this by comparing the ids afterwards.
            if (thread->IsBusy() && !ConfirmAbort())
                return;
            SetCloseLabel();
            thread->CancelAll();
            thread->QueueDisconnect(m_registrantId, CreateGuidString());
            m_connected = false;
            UpdateConnectButton();
        }
        // Must run while m_accountId still names the old account, because the registration is
        // dropped under that id.
        DropThread();
    }
    wxString threadId = m_threadId;
    // Without a thread both ids are emptied, so GetThread returns null and later commands do
    // nothing.
    if (m_manager->GetRegisteredThread(accountId, m_registrantId, threadId, true) == nullptr) {
        m_accountId.clear();
        m_threadId.clear();
        return;
    }
    m_threadId = threadId;
    // Rows go before the entries they point at.
    m_remoteList->DeleteAllItems();
    m_items.clear();
    ShowStatus(wxString());
    m_accountId = accountId;
    const qor::AccountFTP* account = GetCurrentAccount();
    m_pathBox->Clear();
    m_pathBox->SetValue(wxString());
    m_filterBox->Clear();
    m_filterBox->SetValue(wxString());
    if (account == nullptr)
        return;
    m_pathBox->Append(account->GetRemotePathHistory());
    // The initial folder wins over the last one visited. With no initial folder and "/pub" visited
    // last, the box shows "/pub"; with neither it stays empty, and RefreshListing opens the
    // connection's start folder.
    if (!account->GetInitialDirectory().empty())
        m_pathBox->SetValue(account->GetInitialDirectory());
    else if (!account->GetRemoteLastDirectory().empty())
        m_pathBox->SetValue(account->GetRemoteLastDirectory());
    m_filterBox->Append(account->GetRemoteFilterHistory());
    const wxString lastFilter = account->GetRemoteLastFilter();
    // The stored filter is checked as the list reads it, in UTF-8.
    if (!lastFilter.empty() && (account->GetFilterType() != FilterTypeLocal || IsUsableLocalFilter(lastFilter)))
        m_filterBox->SetValue(lastFilter);
    OnAccountSwitched();
}

void NetRemoteWindowBase::OnConnect(wxCommandEvent& /*event*/)
{
    ShowStatus(wxString());
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr)
        return;
    if (m_connected) {
        // m_connected is not changed here; OnDisconnected does that when the thread reports the
        // end of the connection.
        if (ConfirmAbort()) {
            SetCloseLabel();
            thread->CancelAll();
            thread->QueueDisconnect(m_registrantId, CreateGuidString());
        }
        return;
    }
    RefreshListing();
}

void NetRemoteWindowBase::ListFolderOf(const wxString& accountId, const wxString& folder, const wxString& name)
{
    const int index = FindChoiceItemByString(accountId);
    if (index < 0)
        return;
    if (accountId != m_accountId) {
        m_accountChoice->SetSelection(index);
        SwitchAccount(accountId);
    }
    // The user may have kept the account whose work runs.
    if (accountId != m_accountId)
        return;
    m_pathBox->SetValue(folder);
    // Set before the listing is queued; OnListing uses it once the rows are there.
    m_entryToSelect = name;
    RefreshListing();
}

void NetRemoteWindowBase::GoToTypedPath()
{
    const wxString path = m_pathBox->GetValue();
    // The search is case-sensitive, so "/Pub" and "/pub" are kept as two entries. Without a thread
    // nothing is recorded.
    if (GetThread() != nullptr && !path.empty() && m_pathBox->FindString(path, true) == wxNOT_FOUND) {
        m_pathBox->Append(path);
        PostAccountValue("Remote Path History", JoinBarSeparated(m_pathBox->GetStrings()));
    }
    RefreshListing();
}

void NetRemoteWindowBase::ApplyFilter()
{
    if (GetThread() == nullptr)
        return;
    qor::AccountFTP* account = GetCurrentAccount();
    const bool local = account != nullptr && account->GetFilterType() == FilterTypeLocal;
    const wxString text = m_filterBox->GetValue();
    // Only a text not yet in the box is stored. An empty one becomes the last filter but no
    // history entry, and a local filter that fails the check is not stored at all, though the list
    // is still drawn with it.
    if (m_filterBox->FindString(text, true) == wxNOT_FOUND) {
        if (text.empty()) {
            PostAccountValue("Remote Last Filter", wxString());
            if (account != nullptr)
                account->SetRemoteLastFilter(wxString());
        } else if (!local || IsUsableLocalFilter(text)) {
            m_filterBox->Append(text);
            // Selects the entry just added: with two entries before, the new one has index 2,
            // which is the count of 3 less 1.
            m_filterBox->SetSelection(m_filterBox->GetCount() - 1);
            const wxArrayString history = m_filterBox->GetStrings();
            PostAccountValue("Remote Filter History", JoinBarSeparated(history));
            PostAccountValue("Remote Last Filter", text);
            if (account != nullptr) {
                account->SetRemoteFilterHistory(history);
                account->SetRemoteLastFilter(text);
            }
        }
    }
    // A local filter needs no server: the entries already held are drawn again. Otherwise the
    // server has to list anew with the text.
    if (local)
        UpdateControls();
    else
        RefreshListing();
}

void NetRemoteWindowBase::OnColumnClick(wxListEvent& event)
{
    if (event.GetColumn() == -1)
        return;
    // The key holds the direction as well as the column, so the old key is needed to work out the
    // new one.
    m_sortColumn = NextRemoteSortKey(m_sortColumn, event.GetColumn());
    UpdateControls();
}

void NetRemoteWindowBase::PassOnTransfer(const qor::NetEventData& data, int forwardId)
{
    // A copy on the heap, because the event outlives this call and the caller keeps its own data.
    // The registrant id is replaced before posting, so that listeners see this window as the
    // sender.
    auto* copy = new qor::NetEventData(data);
    copy->RegistrantId = m_registrantId;
    copy->Result = true;
    qor::PostPayloadEvent(m_manager, qorEVT_NET_COMMAND, forwardId, copy);
}

void NetRemoteWindowBase::SelectAccountAtShowing()
{
    if (m_accountChoice->IsEmpty())
        return;
    if (!m_accountId.empty() && FindChoiceItemByString(m_accountId) >= 0) {
        // Goes through SelectAccount rather than SwitchAccount, which would return at once for the
        // account already current.
        SelectAccount(m_accountId);
        return;
    }
    m_accountChoice->SetSelection(0);
    const wxString id = GetChoiceItemString(0);
    if (!id.empty())
        SwitchAccount(id);
}

void NetRemoteWindowBase::OnCloseAfterTransfer(wxCommandEvent& event)
{
    m_closeAfterTransfer = event.IsChecked();
    event.Skip();
}

void NetRemoteWindowBase::ShowOperationResult(qor::PayloadEvent& event)
{
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    // After a failure the folder is not listed again. After a success the message shown below
    // stays only until the listing's own message replaces it.
    if (data->Result)
        RefreshListing();
    m_gauge->SetValue(0);
    ShowStatus(data->Message);
}

void NetRemoteWindowBase::ShowStatus(const wxString& text)
{
    if (m_statusBar != nullptr)
        m_statusBar->SetStatusText(text, 0);
}

void NetRemoteWindowBase::ShowTransferEnd(const qor::NetEventData& data)
{
    // An aborted transfer that still succeeded shows its message, as does a failure that was not
    // an abort; only both together read "Canceled".
    m_gauge->SetValue(0);
    // The network library's words for a stop by the user tell nothing.
    ShowStatus(!data.Result && data.Aborted ? _("Canceled") : data.Message);
}

void NetRemoteWindowBase::DropThread()
{
    // Unregistering needs both ids. The account id is kept, but with the thread id empty GetThread
    // returns null until SwitchAccount registers a new thread.
    if (!m_accountId.empty() && !m_threadId.empty())
        m_manager->UnregisterThread(m_accountId, m_registrantId, m_threadId);
    m_threadId.clear();
}
