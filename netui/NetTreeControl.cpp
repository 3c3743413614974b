/*
 * Shows remote accounts as top-level tree nodes and fills them with folder listings that arrive
 * asynchronously. Expanding or refreshing a node puts a placeholder in the tree and queues a
 * directory change on the account's thread; the result comes back as a payload event, which
 * OnNetCommand hands to FillListing or ShowStatus. The account's display type decides whether a
 * listing replaces everything below the account node or goes under its own folder node. Nodes may
 * be deleted along the way, so handlers copy a node's item before they rebuild anything. Create
 * must succeed before accounts can be looked up, since it makes the account list.
 */
#include "netui/NetTreeControl.h"

#include <algorithm>

#include <wx/msgdlg.h>

#include "Net/NetEventData.h"
#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "accounts/AccountEventData.h"
#include "accounts/RemoteItemOrder.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetTreeEventData.h"
#include "netui/NetTreeItemData.h"
#include "netui/NetTreeRules.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/RemotePathComposition.h"
#include "util/identifiers.h"

wxIMPLEMENT_DYNAMIC_CLASS(NetTreeControl, wxTreeCtrl);

using qor::NetEventData;
using qor::NetFileItem;

// Leaves the window itself to a later Create call; until then the manager and the account list are
// null.
NetTreeControl::NetTreeControl()
{
    Init();
}

NetTreeControl::NetTreeControl(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                               const wxPoint& position, const wxSize& size, long style,
                               const wxValidator& validator, const wxString& name)
{
    Init();
    Create(manager, parent, id, position, size, style, validator, name);
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete
// AccountList type to delete it, and the header only forward declares that class.
NetTreeControl::~NetTreeControl() = default;

void NetTreeControl::Init()
{
    // Commands are queued and threads registered under this id, so each tree instance needs one of
    // its own.
    m_registrantId = CreateGuidString();
    m_question = [](const wxString& text, const wxString& caption) {
        return wxMessageBox(text, caption, wxYES_NO | wxCENTRE, nullptr);
    };
    Bind(wxEVT_TREE_BEGIN_DRAG, &NetTreeControl::OnBeginDrag, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
        // Accounts, status nodes and the up entry name nothing on the server.
        const NetTreeItemData* data = GetNodeData(event.GetItem());
        if (data != nullptr && !qor::IsNetTreeLabelEditable(data->GetItem()))
            event.Veto();
        else
            event.Skip();
    });
    Bind(wxEVT_TREE_END_LABEL_EDIT, &NetTreeControl::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &NetTreeControl::OnItemActivated, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &NetTreeControl::OnItemExpanding, this);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &NetTreeControl::OnItemRightClick, this);
    Bind(wxEVT_RIGHT_DOWN, &NetTreeControl::OnRightDown, this);
    // OnNetCommand is bound to two id ranges, both ends included. A network event whose id lies in
    // neither range does not reach it, so a new case there also needs an id covered by one of
    // these calls.
    Bind(qorEVT_NET_COMMAND, &NetTreeControl::OnNetCommand, this, qor::NET_EVENT_CONNECTION,
         qor::NET_EVENT_PROGRESS);
    Bind(qorEVT_NET_COMMAND, &NetTreeControl::OnNetCommand, this, qor::NET_EVENT_ITEM_OPENED,
         qor::NET_EVENT_TRANSFER_FINISHED);
    Bind(qorEVT_NET_LOG, &NetTreeControl::OnNetLog, this);
    Bind(wxEVT_MENU, &NetTreeControl::OnMenuCommand, this, qor::NET_TREE_UNUSED_1, qor::NET_TREE_GO_HOME);
    Bind(qorEVT_NET_ACCOUNT, &NetTreeControl::OnAccountEvent, this);
    Bind(qorEVT_NET_TREE, &NetTreeControl::OnTreeAction, this, qor::NET_TREE_DELETE_ITEM, qor::NET_TREE_EDIT_LABEL);
    Bind(wxEVT_MENU, &NetTreeControl::OnHookCommand, this, qor::NET_TREE_ACTION_FIRST, qor::NET_TREE_ACTION_LAST);
}

bool NetTreeControl::Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxPoint& position,
                            const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    wxCHECK_MSG(manager != nullptr, false, "the remote tree needs the network manager");
    m_manager = manager;
    // The tree works on its own copy of the accounts. Display types and names are read from this
    // copy, which stays as it is until OnAccountEvent replaces it.
    m_accounts = std::make_unique<qor::AccountList>(manager->CopyAccounts());
    if (!wxTreeCtrl::Create(parent, id, position, size, style, validator, name))
        return false;
    // Commands of the tree and its menus stay with the tree.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // SetImageList, unlike AssignImageList, leaves ownership with the manager; the tree does not
    // delete the images.
    SetImageList(manager->GetImageList());
    // The root must exist first, as AddAccountItems adds nothing without one.
    AddRoot("Remote");
    AddAccountItems();
    return true;
}

// Returns null for an invalid node and for a node without data, such as the root. Callers rely on
// this and pass on lookup results without checking them first.
NetTreeItemData* NetTreeControl::GetNodeData(const wxTreeItemId& node) const
{
    return node.IsOk() ? dynamic_cast<NetTreeItemData*>(GetItemData(node)) : nullptr;
}

void NetTreeControl::AddAccountItems()
{
    std::map<wxString, wxString> names;
    m_accounts->GetAccountNames(names);
    for (const auto& [id, name] : SortAccountNames(names)) {
        if (!GetRootItem().IsOk() || name.empty())
            continue;
        // Folder and Name stay empty on a fresh account node, so its first expansion queues a
        // listing with both empty. FillListing later records a folder here.
        NetFileItem item;
        item.AccountId = id;
        item.Kind = qor::FileItemTypeAccount;
        const wxTreeItemId node = AppendItem(GetRootItem(), name, qor::NET_IMAGE_ACCOUNT, -1,
                                             new NetTreeItemData(item, AccountDisplayType(id)));
        // The node has no children yet. Marking it as having some gives it an expand button, and
        // expanding it is what starts the listing.
        SetItemHasChildren(node, true);
    }
}

int32_t NetTreeControl::AccountDisplayType(const wxString& accountId) const
{
    // The unique_ptr frees the account object that the lookup returns. An id that is not in the
    // list counts as display type 0.
    const std::unique_ptr<qor::Account> account(m_accounts->GetAccount(accountId));
    return account ? account->GetDisplayType() : 0;
}

wxTreeItemId NetTreeControl::FindAccountItem(const wxString& accountId) const
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    // Looks only at the root's direct children. Entries further down carry the same account id but
    // are never reached.
    for (wxTreeItemId child = GetFirstChild(root, cookie); child.IsOk(); child = GetNextChild(root, cookie)) {
        const NetTreeItemData* data = GetNodeData(child);
        if (data != nullptr && data->GetItem().AccountId == accountId)
            return child;
    }
    return wxTreeItemId();
}

// Finds the account's thread and keeps this tree's registration in step with it. The first call
// has no recorded id and so nothing to unregister. If "A" is recorded and the manager answers with
// "B", the registration on "A" is dropped and "B" is recorded. Null means that there is no manager
// or that it gave no thread.
qor::NetThreadFileBased* NetTreeControl::GetAccountThread(const wxString& accountId)
{
    if (m_manager == nullptr)
        return nullptr;
    wxString& recorded = m_accountThreads[accountId];
    const wxString old = recorded;
    wxString current = old;
    qor::NetThreadFileBased* thread = m_manager->GetRegisteredThread(accountId, m_registrantId, current, old.empty());
    if (current != old && !old.empty())
        m_manager->UnregisterThread(accountId, m_registrantId, old);
    // Recorded only along with a real thread, so a failed lookup does not store an id.
    if (thread != nullptr)
        recorded = current;
    return thread;
}

int NetTreeControl::GetItemImageIndex(int32_t kind, const NetFileItem& item)
{
    // The kind is replaced on a copy, so an image can be asked for under another kind without
    // changing the caller's item.
    NetFileItem typed = item;
    typed.Kind = kind;
    return qor::NetTreeItemImage(typed, [this](const wxString& extension) {
        return m_manager != nullptr ? m_manager->GetFileIconIndex(extension) : int(qor::NET_IMAGE_FILE);
    });
}

void NetTreeControl::ShowPlaceholder(const wxTreeItemId& parent)
{
    NetFileItem item;
    item.AccountId = GetNodeData(parent) != nullptr ? GetNodeData(parent)->GetItem().AccountId : wxString();
    // The status kind is what FillListing looks for when it removes a leftover placeholder, and it
    // is not a kind that OnItemExpanding asks listings for.
    item.Kind = qor::FileItemTypeStatus;
    AppendItem(parent, _("Retrieving directory listing..."), qor::NET_IMAGE_WAITING, -1, new NetTreeItemData(item, 0));
}

void NetTreeControl::ShowStatus(const wxTreeItemId& accountNode, const NetEventData& data)
{
    // Clears the placeholder or the previous listing, leaving the status line as the account's
    // only child.
    DeleteChildren(accountNode);
    NetFileItem item;
    item.AccountId = data.AccountId;
    item.Kind = qor::FileItemTypeStatus;
    // A failure says why where the listing was to be: the refused login or
    // server, the unreachable host.
    wxString label = data.Aborted ? _("Canceled") : _("Error connecting");
    // Only the first line of the message fits a node: "Login refused" followed by further lines
    // becomes "Error connecting: Login refused".
    if (!data.Aborted && !data.Message.empty())
        label << ": " << data.Message.BeforeFirst('\n');
    AppendItem(accountNode, label, -1, -1, new NetTreeItemData(item, 0));
    // Shown, without asking for the listing once more.
    m_expansionSuppressed = true;
    Expand(accountNode);
    m_expansionSuppressed = false;
}

// Returns whether the command was queued, not whether the listing worked. That outcome arrives
// later as an event under this tree's registrant id.
bool NetTreeControl::QueueListing(const wxString& accountId, const wxString& folder, const wxString& name, bool home)
{
    qor::NetThreadFileBased* thread = GetAccountThread(accountId);
    return thread != nullptr &&
           thread->QueueChangeDir(folder, name, wxString(), m_registrantId, CreateGuidString(), home, 0, -1,
                                  qor::NetCommandContext());
}

void NetTreeControl::PrepareListing(const wxTreeItemId& node, const wxString& accountId)
{
    const wxTreeItemId accountNode = FindAccountItem(accountId);
    if (!accountNode.IsOk())
        return;
    // In the folder tree a listing belongs under its own node; otherwise it takes the place of
    // everything below the account. In that second case `node` itself may be deleted by the next
    // line, so callers must not touch it afterwards unless it is the account node.
    const wxTreeItemId target = AccountDisplayType(accountId) == 1 ? node : accountNode;
    DeleteChildren(target);
    ShowPlaceholder(target);
}

void NetTreeControl::OnItemExpanding(wxTreeEvent& event)
{
    const wxTreeItemId node = event.GetItem();
    const NetTreeItemData* data = GetNodeData(node);
    // Other nodes, and expansions made by the tree itself, are left to the toolkit. The thread
    // lookup comes last because it can register with the manager, which should happen only for
    // nodes that can be listed.
    if (m_expansionSuppressed || data == nullptr ||
        (data->GetItem().Kind != qor::FileItemTypeAccount && !qor::IsNetTreeFolder(data->GetItem().Kind)) ||
        GetAccountThread(data->GetItem().AccountId) == nullptr) {
        event.Skip();
        return;
    }
    // A copy, because the node's data is deleted together with the node.
    const NetFileItem item = data->GetItem();
    if (AccountDisplayType(item.AccountId) == 0 && item.Kind != qor::FileItemTypeAccount) {
        // The folder's listing replaces the account node's children, this
        // node among them, which the toolkit still uses once the event is
        // done: it does not expand, and the listing is asked for afterwards.
        event.Veto();
        // The item is captured by value and the account node is looked up again, since the tree
        // may have been rebuilt before this runs.
        CallAfter([this, item] {
            const wxTreeItemId accountNode = FindAccountItem(item.AccountId);
            if (accountNode.IsOk())
                PrepareListing(accountNode, item.AccountId);
            QueueListing(item.AccountId, item.Folder, item.Name, false);
        });
        return;
    }
    // Here the node is an account or a folder of the folder tree, so it survives the clearing. The
    // placeholder gives it a child to show when the toolkit goes on to expand it, and each such
    // expansion asks for a fresh listing.
    PrepareListing(node, item.AccountId);
    QueueListing(item.AccountId, item.Folder, item.Name, false);
    event.Skip();
}

// Lists again what the node stands for. On an account node that is the folder FillListing last
// recorded there, so refreshing after a file operation stays in the current folder. An invalid
// node is ignored, which lets OnNetCommand pass on a failed account lookup.
void NetTreeControl::RefreshItem(const wxTreeItemId& node)
{
    const NetTreeItemData* data = GetNodeData(node);
    if (data == nullptr || GetAccountThread(data->GetItem().AccountId) == nullptr)
        return;
    const NetFileItem item = data->GetItem();
    const wxTreeItemId accountNode = FindAccountItem(item.AccountId);
    if (accountNode.IsOk()) {
        if (!IsExpanded(accountNode))
            Expand(accountNode);
        PrepareListing(node, item.AccountId);
    }
    QueueListing(item.AccountId, item.Folder, item.Name, false);
}

// Accepts any node of the account, but refreshes the account as a whole: the folder and name of
// the node are not passed on.
void NetTreeControl::RefreshAccount(const wxTreeItemId& node)
{
    const NetTreeItemData* data = GetNodeData(node);
    if (data == nullptr || GetAccountThread(data->GetItem().AccountId) == nullptr)
        return;
    const wxString accountId = data->GetItem().AccountId;
    const wxTreeItemId accountNode = FindAccountItem(accountId);
    if (accountNode.IsOk()) {
        if (!IsExpanded(accountNode))
            Expand(accountNode);
        // Cleared directly instead of through PrepareListing, which in the folder tree would clear
        // only the node it is given.
        DeleteChildren(accountNode);
        ShowPlaceholder(accountNode);
    }
    QueueListing(accountId, wxString(), wxString(), false);
}

// Follows the listed folder's path down from the account node, adding the folder nodes that are
// missing, and returns the last one. For the names "home" and "docs" it finds or adds home below
// the account, then docs below home. With no names the account node itself is returned.
wxTreeItemId NetTreeControl::WalkToFolder(const wxTreeItemId& accountNode, const NetEventData& data,
                                          int32_t serverType)
{
    wxArrayString names;
    if (m_manager != nullptr)
        m_manager->SplitRemotePath(data.AccountId, data.CurrentFolder + "/", names);
    wxTreeItemId node = accountNode;
    wxString path = "/";
    for (const wxString& name : names) {
        wxTreeItemId child = FindTreeChildByText(*this, node, name);
        if (!child.IsOk()) {
            NetFileItem item;
            item.Name = name;
            // The item holds its parent's path and its own name separately, as QueueListing
            // expects them; `path` therefore moves on only after the node is made.
            item.Folder = path;
            item.AccountId = data.AccountId;
            item.Kind = qor::FileItemTypeDirectory;
            child = AppendItem(node, name, qor::NET_IMAGE_FOLDER, -1, new NetTreeItemData(item, 1));
            SetItemHasChildren(child, true);
        }
        node = child;
        if (!IsExpanded(node)) {
            // Without the flag, opening each folder on the way would clear it and queue another
            // listing.
            m_expansionSuppressed = true;
            Expand(node);
            m_expansionSuppressed = false;
        }
        path = qor::ComposeRemotePathByServerType(serverType, path, name, true);
    }
    return node;
}

void NetTreeControl::FillListing(const NetEventData& data)
{
    // A result may arrive after its account has left the tree; it is then dropped.
    const wxTreeItemId accountNode = FindAccountItem(data.AccountId);
    if (!accountNode.IsOk())
        return;
    if (!data.Result) {
        ShowStatus(accountNode, data);
        return;
    }
    // Nothing between here and Thaw may return early, or the tree would stay frozen.
    Freeze();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(accountNode, cookie);
    // In the folder tree the placeholder can sit below the account while the listing goes to a
    // deeper node, so clearing that node alone would leave it behind.
    if (const NetTreeItemData* firstData = GetNodeData(first);
        firstData != nullptr && firstData->GetItem().Kind == qor::FileItemTypeStatus)
        Delete(first);
    const std::unique_ptr<qor::Account> account(m_accounts->GetAccount(data.AccountId));
    const int32_t displayType = account ? account->GetDisplayType() : 0;
    // FindAccountItem returns only nodes that have data, so this pointer cannot be null here.
    NetTreeItemData& accountData = *GetNodeData(accountNode);
    wxTreeItemId parent = accountNode;
    if (displayType == 1) {
        parent = WalkToFolder(accountNode, data, account ? int32_t(account->GetServerType()) : 0);
        accountData.GetItem().Folder = "/";
    } else {
        // This recorded folder is what a later RefreshItem on the account node asks for.
        accountData.GetItem().Folder = data.CurrentFolder;
    }
    if (!IsExpanded(parent))
        Expand(parent);
    DeleteChildren(parent);
    if (displayType == 0) {
        // Carries the listed folder and the name "..", the same pair of values a listing command
        // takes. For "/home" the label reads "/home -> ..".
        NetFileItem up;
        up.Name = "..";
        up.Folder = data.CurrentFolder;
        up.Kind = qor::FileItemTypeUpDir;
        up.AccountId = data.AccountId;
        AppendItem(parent, data.CurrentFolder + " -> ..", qor::NET_IMAGE_UP, -1, new NetTreeItemData(up, displayType));
    }
    std::vector<NetFileItem> items = data.Items;
    // Sorts a copy, as the event data is const; entries that compare equal keep the order in which
    // they arrived.
    std::stable_sort(items.begin(), items.end(), RemoteItemLess{0});
    for (NetFileItem& item : items) {
        // Each entry gets the listed folder as its parent path, so expanding it later can queue
        // that folder and its name.
        item.Folder = data.CurrentFolder;
        const wxTreeItemId node = AppendItem(parent, item.Name, GetItemImageIndex(item.Kind, item), -1,
                                             new NetTreeItemData(item, displayType));
        if (qor::IsNetTreeFolder(item.Kind))
            SetItemHasChildren(node, true);
    }
    Thaw();
}

void NetTreeControl::OnNetCommand(qor::PayloadEvent& event)
{
    // The handler owns the payload from here on, and it is freed on every way out, including when
    // it has another type.
    const std::unique_ptr<wxClientData> owned(event.GetClientObject());
    const auto* data = dynamic_cast<const NetEventData*>(owned.get());
    if (data == nullptr)
        return;
    switch (event.GetId()) {
    case qor::NET_EVENT_CONNECTION:
        // A successful connection changes nothing in the tree; the placeholder stays until a
        // listing or a failure replaces it.
        if (const wxTreeItemId node = FindAccountItem(data->AccountId); node.IsOk() && !data->Result)
            ShowStatus(node, *data);
        break;
    case qor::NET_EVENT_LISTING:
        FillListing(*data);
        break;
    // Opening a link shows what it leads to: a directory is treated like a listing, a file like a
    // finished download. A failed opening leaves the tree unchanged.
    case qor::NET_EVENT_ITEM_OPENED:
        if (data->Result && data->ItemType == qor::FileItemTypeLinkDirectory)
            FillListing(*data);
        else if (data->Result && data->ItemType == qor::FileItemTypeLinkFile)
            PassOnDownload(*data);
        break;
    case qor::NET_EVENT_DOWNLOADED:
        if (data->Result)
            PassOnDownload(*data);
        break;
    // Result is not consulted for these, so a failed operation also leads to a new listing. In the
    // folder tree the old entries stay visible until FillListing replaces them, since no
    // placeholder is put up first.
    case qor::NET_EVENT_UPLOADED:
    case qor::NET_EVENT_FILE_DELETED:
    case qor::NET_EVENT_FILE_CREATED:
    case qor::NET_EVENT_FOLDER_MADE:
    case qor::NET_EVENT_FOLDER_REMOVED:
    case qor::NET_EVENT_RENAMED:
    case qor::NET_EVENT_ENTRIES_DELETED:
        // In the folder tree the folder the operation worked in is listed
        // again where it stands; the current folder's layout lists anew.
        if (AccountDisplayType(data->AccountId) == 1 && !data->CurrentFolder.empty())
            QueueListing(data->AccountId, data->CurrentFolder, wxString(), false);
        else
            RefreshItem(FindAccountItem(data->AccountId));
        break;
    default:
        break;
    }
}

void NetTreeControl::PassOnDownload(const NetEventData& data)
{
    if (m_manager == nullptr)
        return;
    // OnNetCommand frees the original when it returns, so the posted event needs an object of its
    // own.
    auto* copy = new NetEventData(data);
    copy->RegistrantId = m_registrantId;
    copy->Result = true;
    qor::PostPayloadEvent(m_manager, qorEVT_NET_COMMAND, qor::NET_EVENT_DOWNLOAD_PASSED_ON, copy);
}

void NetTreeControl::OnAccountEvent(qor::PayloadEvent& event)
{
    const std::unique_ptr<wxClientData> owned(event.GetClientObject());
    const auto* data = dynamic_cast<const qor::AccountEventData*>(owned.get());
    if (data == nullptr || event.GetId() != qor::AccountEventReplaceList)
        return;
    if (m_manager != nullptr)
        m_manager->SaveAccountsLocked();
    *m_accounts = data->GetAccountList();
    // The tree is rebuilt from the new list, so open listings are lost and the accounts come back
    // collapsed. The thread ids in m_accountThreads are kept, and expanding an account again
    // starts from its recorded one.
    Freeze();
    DeleteAllItems();
    AddRoot("Remote");
    AddAccountItems();
    Thaw();
}

void NetTreeControl::OnNetLog(qor::PayloadEvent& event)
{
    // The tree shows no log, but as the handler of the event it has to free the payload; deleting
    // a null pointer does nothing.
    delete event.GetClientObject();
}
