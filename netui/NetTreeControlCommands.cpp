// The remote tree's commands: context menus, opening nodes, new entries and
// label editing, delete, disconnect, the display switch, dragging out and
// the actions it posts itself.
#include <wx/dnd.h>
#include <wx/menu.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "accounts/AccountEventData.h"
#include "netui/FindTreeChildByText.h"
#include "netui/NetMenuEntries.h"
#include "netui/NetTreeControl.h"
#include "netui/NetTreeDeleteGroups.h"
#include "netui/NetTreeEventData.h"
#include "netui/NetTreeItemData.h"
#include "netui/NetTreeRules.h"
#include "netui/RemotePathsDataObject.h"
#include "protocols/NetThreadFileBased.h"
#include "util/identifiers.h"

using qor::NetFileItem;

// With nothing selected the result is an invalid id; callers pass it to GetNodeData and test the
// data for null instead of testing the id.
wxTreeItemId NetTreeControl::FirstSelected() const
{
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    return selected.empty() ? wxTreeItemId() : wxTreeItemId(selected.front());
}

// Walks down from the root with its own stack until the id turns up. The cost grows with the size
// of the tree, which is why it serves only the rare actions the tree posts to itself.
bool NetTreeControl::IsInTree(const wxTreeItemId& node) const
{
    // Only compares ids: a node removed meanwhile is never touched.
    std::vector<wxTreeItemId> pending{GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId current = pending.back();
        pending.pop_back();
        // An empty tree has no valid root; the stack then runs dry and the answer is false.
        if (!current.IsOk())
            continue;
        if (current == node)
            return true;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(current, cookie); child.IsOk(); child = GetNextChild(current, cookie))
            pending.push_back(child);
    }
    return false;
}

void NetTreeControl::ShowMenu(const std::vector<qor::NetTreeMenuEntry>& entries, wxMenu* menu)
{
    AppendNetMenuEntries(*menu, entries);
}

// The caller owns the returned menu and must keep it until PopupMenu is done with it. An id
// without node data, such as the invalid one from OnRightDown, gives the empty area's menu.
wxMenu* NetTreeControl::MakeNodeMenu(const wxTreeItemId& node)
{
    auto* menu = new wxMenu;
    const NetTreeItemData* data = GetNodeData(node);
    if (data == nullptr) {
        ShowMenu(qor::NetTreeEmptyAreaMenu(), menu);
        return menu;
    }
    // The hook gets a pointer to a copy, so the node itself stays as it was. What the hook changes
    // in the copy still counts below, where the copy's kind and account choose the tree's own
    // entries. The hook runs before those entries go into the menu.
    NetFileItem item = data->GetItem();
    if (menuHook != nullptr)
        menuHook(&item, menu, menuHookData);
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    ShowMenu(qor::NetTreeNodeMenu(item.Kind, AccountDisplayType(item.AccountId), selected.size()), menu);
    return menu;
}

// Covers right clicks on nodes, while OnRightDown covers the area beside them. A node without data
// opens no menu, and the event is passed on either way.
void NetTreeControl::OnItemRightClick(wxTreeEvent& event)
{
    if (GetNodeData(event.GetItem()) != nullptr) {
        const std::unique_ptr<wxMenu> menu(MakeNodeMenu(event.GetItem()));
        PopupMenu(menu.get());
    }
    event.Skip();
}

void NetTreeControl::OnRightDown(wxMouseEvent& event)
{
    int flags = 0;
    HitTest(event.GetPosition(), flags);
    // A click on a node must be skipped: the control's own handling then goes on and can report it
    // as an item right click. Without the skip, OnItemRightClick would not get its turn.
    if (!qor::IsNetTreeEmptyArea(flags)) {
        event.Skip();
        return;
    }
    const std::unique_ptr<wxMenu> menu(MakeNodeMenu(wxTreeItemId()));
    PopupMenu(menu.get(), event.GetPosition());
}

// Hands the id of a chosen hook entry to the parent window. ProcessEvent runs the parent's
// handlers before it returns, so the event can live on the stack.
void NetTreeControl::OnHookCommand(wxCommandEvent& event)
{
    qor::PayloadEvent action(qorEVT_NET_TREE_ACTION, event.GetId());
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(action);
}

void NetTreeControl::OnItemActivated(wxTreeEvent& event)
{
    const NetTreeItemData* data = GetNodeData(event.GetItem());
    if (data == nullptr || !FindAccountItem(data->GetItem().AccountId).IsOk())
        return;
    // Works on a copy, so the folder and name handed to the queue do not depend on the node
    // staying in the tree.
    const NetFileItem item = data->GetItem();
    qor::NetThreadFileBased* thread = GetAccountThread(item.AccountId);
    if (thread == nullptr)
        return;
    // Containers are listed, a plain link is opened by the connection, and files and links to
    // files are downloaded. A status node falls to the default and does nothing. The thread is
    // checked beforehand, so without a connection no listing is asked for either.
    switch (item.Kind) {
    case qor::FileItemTypeAccount:
    case qor::FileItemTypeUpDir:
    case qor::FileItemTypeDirectory:
    case qor::FileItemTypeLinkDirectory:
        QueueListing(item.AccountId, item.Folder, item.Name, false);
        break;
    case qor::FileItemTypeLink:
        thread->QueueOpenItem(item.Folder, item.Name, wxString(), false, m_registrantId, CreateGuidString());
        break;
    case qor::FileItemTypeLinkFile:
    case qor::FileItemTypeFile:
        thread->QueueDownload(item.Folder, item.Name, wxString(), m_registrantId, CreateGuidString(),
                              qor::NetCommandContext());
        break;
    default:
        break;
    }
}

// All or nothing: one selected status node, up-entry, node without data or account without a
// folder empties the whole result. Three files selected together with the up-entry therefore give
// no paths, and OnBeginDrag starts no drag.
wxArrayString NetTreeControl::GetDragPaths()
{
    wxArrayString paths;
    if (m_manager == nullptr)
        return paths;
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    for (const wxTreeItemId node : selected) {
        if (!node.IsOk())
            continue;
        const NetTreeItemData* data = GetNodeData(node);
        if (data == nullptr)
            return wxArrayString();
        const NetFileItem& item = data->GetItem();
        const bool account = item.Kind == qor::FileItemTypeAccount;
        if (item.Kind == qor::FileItemTypeStatus || item.Kind == qor::FileItemTypeUpDir ||
            (account && item.Folder.empty()))
            return wxArrayString();
        const bool folder = qor::IsNetTreeFolder(item.Kind);
        const wxString path = m_manager->ComposeRemotePath(item.AccountId, item.Folder, item.Name, folder);
        // An account is not a folder by IsNetTreeFolder, so its path is composed with the flag
        // false, while its URL is still asked for as that of a folder.
        const wxString url = m_manager->GetAccountURL(item.AccountId, path, account || folder);
        paths.Add(m_manager->MakeQualifiedPath(item.AccountId, url));
    }
    return paths;
}

void NetTreeControl::OnBeginDrag(wxTreeEvent& event)
{
    const wxArrayString paths = GetDragPaths();
    if (!paths.empty()) {
        RemotePathsDataObject data;
        for (const wxString& path : paths)
            data.AddPath(path);
        wxDropSource source(data, this);
        // The call returns only when the drag is over, so the data and the source may live on the
        // stack. Only copying is allowed, which keeps a drop target from asking for a move.
        source.DoDragDrop(wxDrag_CopyOnly);
    }
    event.Skip();
}

// Finds both the node a new entry is shown under and, in `folder`, the remote folder it is created
// in. On failure the id is invalid and `folder` is left as it was. In the folder tree, a selected
// file in /a gives its parent node and /a, while a selected folder b in /a gives b itself and the
// path composed from /a and b.
wxTreeItemId NetTreeControl::NewEntryParent(const wxTreeItemId& selected, wxString& folder) const
{
    const NetTreeItemData* data = GetNodeData(selected);
    if (data == nullptr)
        return wxTreeItemId();
    const NetFileItem& item = data->GetItem();
    const wxTreeItemId accountNode = FindAccountItem(item.AccountId);
    const NetTreeItemData* accountData = GetNodeData(accountNode);
    if (accountData == nullptr)
        return wxTreeItemId();
    // The current folder's entries all stand below the account node.
    if (accountData->GetDisplayType() == 0 || selected == accountNode) {
        folder = accountData->GetItem().Folder;
        return accountNode;
    }
    if (qor::IsNetTreeFolder(item.Kind) && m_manager != nullptr) {
        folder = m_manager->ComposeRemotePath(item.AccountId, item.Folder, item.Name, true);
        return selected;
    }
    // A file's new neighbour goes into its folder.
    folder = item.Folder;
    return GetItemParent(selected);
}

// Puts a node into the tree that does not exist on the server yet and asks for its label to be
// edited. Flag2 marks a pending folder and Flag3 a pending file; OnEndLabelEdit reads them to
// choose between creating and renaming. Nothing is sent to the server from here.
void NetTreeControl::AddPendingEntry(bool folder)
{
    const NetTreeItemData* data = GetNodeData(FirstSelected());
    if (data == nullptr)
        return;
    const wxString accountId = data->GetItem().AccountId;
    wxString parentFolder;
    const wxTreeItemId parent = NewEntryParent(FirstSelected(), parentFolder);
    const NetTreeItemData* accountData = GetNodeData(FindAccountItem(accountId));
    if (accountData == nullptr || !parent.IsOk())
        return;
    NetFileItem item;
    item.Name = qor::NetTreeNewEntryName(folder ? _("New Folder") : _("newfile"),
                                         folder ? _("New Folder %d") : _("newfile%d"), [&](const wxString& name) {
                                             return FindTreeChildByText(*this, parent, name).IsOk();
                                         });
    item.Folder = parentFolder;
    item.AccountId = accountId;
    item.Kind = folder ? qor::FileItemTypeDirectory : qor::FileItemTypeFile;
    (folder ? item.Flag2 : item.Flag3) = true;
    if (!IsExpanded(parent)) {
        // The flag is raised around this one call, because Expand can send its expansion events
        // before it returns. It has to be lowered again at once, or later expansions would count
        // as suppressed too.
        m_expansionSuppressed = true;
        Expand(parent);
        m_expansionSuppressed = false;
    }
    // The tree takes ownership of the item data and frees it together with the node.
    const wxTreeItemId node = AppendItem(parent, item.Name, folder ? qor::NET_IMAGE_FOLDER : qor::NET_IMAGE_FILE, -1,
                                         new NetTreeItemData(item, accountData->GetDisplayType()));
    if (!node.IsOk())
        return;
    if (!folder)
        Refresh();
    // Editing starts from the posted event, after the current menu command has been handled.
    PostEditLabel(node);
}

// Ends two kinds of edit. A pending entry from AddPendingEntry is created on the server or taken
// out of the tree again; an existing entry is renamed. Veto keeps the old label, Skip lets the
// edit take its normal course.
void NetTreeControl::OnEndLabelEdit(wxTreeEvent& event)
{
    const NetTreeItemData* data = GetNodeData(event.GetItem());
    if (data == nullptr) {
        event.Skip();
        return;
    }
    const NetFileItem item = data->GetItem();
    const wxString label = event.GetLabel();
    const bool cancelled = event.IsEditCancelled();
    if (item.Flag2 || item.Flag3) {
        const wxTreeItemId parent = GetItemParent(event.GetItem());
        // A pending entry needs a new, free name: keeping the proposed one counts as giving up,
        // just like cancelling, an empty label or a sibling's name.
        if (cancelled || label.empty() || label == item.Name || FindTreeChildByText(*this, parent, label).IsOk()) {
            event.Veto();
            // The control is still ending the edit of this very node, so the deletion is posted
            // and happens once this handler has returned.
            PostDeleteItem(event.GetItem());
            return;
        }
        if (qor::NetThreadFileBased* thread = GetAccountThread(item.AccountId)) {
            // In the folder tree the connection may list another folder than
            // the one the entry goes into.
            if (AccountDisplayType(item.AccountId) == 1)
                thread->QueueChangeDir(item.Folder, wxString(), wxString(), m_registrantId, CreateGuidString(), false,
                                       0, -1, qor::NetCommandContext());
            // Both create commands carry only the name and no folder, so the change of directory
            // has to be queued ahead of them.
            if (item.Flag3)
                thread->QueueCreateFile(label, m_registrantId, CreateGuidString());
            if (item.Flag2)
                thread->QueueMakeDir(label, m_registrantId, CreateGuidString());
        }
        event.Skip();
        return;
    }
    // An account, status or up-entry label names nothing that could be renamed.
    if (!qor::IsNetTreeLabelEditable(item)) {
        event.Veto();
        return;
    }
    // Only a changed, non-empty label reaches the server. A cancelled or unchanged edit with a
    // non-empty label falls through to Skip, and an empty label is vetoed.
    if (!cancelled && !label.empty() && label != item.Name) {
        if (qor::NetThreadFileBased* thread = GetAccountThread(item.AccountId)) {
            // The rename works in the connection's folder: make it the entry's.
            thread->QueueChangeDir(item.Folder, wxString(), wxString(), m_registrantId, CreateGuidString(), false, 0,
                                   -1, qor::NetCommandContext());
            thread->QueueRename(item.Name, label, m_registrantId, CreateGuidString(), qor::NetCommandContext());
        }
    } else if (label.empty()) {
        event.Veto();
        return;
    }
    event.Skip();
}

// Copies the entries before asking, so a listing that replaces nodes while the question is open
// cannot affect what gets deleted. Accounts, status nodes and up-entries are left out: an account
// selected with two files asks about the two files. The nodes themselves are not removed here.
void NetTreeControl::DeleteSelection()
{
    wxArrayTreeItemIds selected;
    GetSelections(selected);
    std::vector<NetFileItem> taken;
    for (const wxTreeItemId node : selected)
        if (const NetTreeItemData* data = GetNodeData(node); data != nullptr && qor::IsNetTreeEntry(data->GetItem().Kind))
            taken.push_back(data->GetItem());
    if (taken.empty() || m_question(qor::NetDeleteQuestion(taken), _("Confirm Deletion")) != wxYES)
        return;
    // Each account's entries on its own connection, each folder's in its own command.
    for (const qor::NetDeleteGroup& group : qor::GroupForDelete(taken))
        if (qor::NetThreadFileBased* thread = GetAccountThread(group.accountId))
            thread->QueueDeleteFolder(group.folder, group.items, false, m_registrantId, CreateGuidString(),
                                      qor::NetCommandContext());
}

// The first selected node decides the account, even when the selection spans several. Deleting
// works on the whole selection instead, and renaming requires exactly one node.
void NetTreeControl::OnMenuCommand(wxCommandEvent& event)
{
    const NetTreeItemData* data = GetNodeData(FirstSelected());
    const wxString accountId = data != nullptr ? data->GetItem().AccountId : wxString();
    switch (event.GetId()) {
    case qor::NET_TREE_MAKE_DIR:
    case qor::NET_TREE_CREATE_FILE:
        AddPendingEntry(event.GetId() == qor::NET_TREE_MAKE_DIR);
        break;
    case qor::NET_TREE_DELETE:
        DeleteSelection();
        break;
    case qor::NET_TREE_RENAME: {
        wxArrayTreeItemIds selected;
        if (GetSelections(selected) == 1)
            EditLabel(wxTreeItemId(selected.front()));
        break;
    }
    // Needs no selected node; the account id is then empty.
    case qor::NET_TREE_ACCOUNT_MANAGER:
        if (m_manager != nullptr)
            m_manager->OnAccountManagerCommand(accountId);
        break;
    case qor::NET_TREE_REFRESH:
        if (data != nullptr)
            RefreshAccount(FirstSelected());
        break;
    case qor::NET_TREE_GO_HOME:
        if (data != nullptr)
            QueueListing(accountId, wxString(), wxString(), true);
        break;
    case qor::NET_TREE_DISCONNECT:
        if (qor::NetThreadFileBased* thread = data != nullptr ? GetAccountThread(accountId) : nullptr) {
            // Cancelling comes first; in the reverse order the disconnect just queued could be
            // cancelled along with the rest.
            thread->CancelAll();
            thread->QueueDisconnect(m_registrantId, CreateGuidString());
            if (const wxTreeItemId node = FindAccountItem(accountId); node.IsOk()) {
                // `data` may belong to one of the children destroyed here, so it must not be read
                // after this line.
                DeleteChildren(node);
                Collapse(node);
                // Keeps the expand button on the now childless account node, so that it can be
                // opened again.
                SetItemHasChildren(node, true);
            }
        }
        break;
    case qor::NET_TREE_DISPLAY_SWITCH:
        if (data != nullptr)
            SwitchDisplayType(accountId);
        break;
    default:
        break;
    }
}

// Flips between 0 and 1, where any value other than 0 goes back to 0. The new value goes to the
// node, to the stored account and, as a posted event, to the manager, before the account is
// refreshed.
void NetTreeControl::SwitchDisplayType(const wxString& accountId)
{
    const std::unique_ptr<qor::Account> account(m_accounts->GetAccount(accountId));
    const wxTreeItemId node = FindAccountItem(accountId);
    if (!account || !node.IsOk())
        return;
    const int32_t value = account->GetDisplayType() == 0 ? 1 : 0;
    // NewEntryParent reads the node's value, so it has to change together with the stored one.
    GetNodeData(node)->SetDisplayType(value);
    account->SetDisplayType(value);
    // The account object is this method's own and is freed at its end; this call hands the new
    // value to the store.
    m_accounts->InsertAccount(*account);
    if (m_manager != nullptr) {
        auto* change = new qor::AccountEventData(qor::AccountEventSetValue);
        change->AccountId = accountId;
        change->Key = "Display Type";
        change->Value = wxString::Format("%d", value);
        qor::PostPayloadEvent(m_manager, qorEVT_NET_ACCOUNT, qor::AccountEventSetValue, change);
    }
    RefreshAccount(node);
}

// Defers the deletion to OnTreeAction, which also frees the payload made here.
void NetTreeControl::PostDeleteItem(const wxTreeItemId& node)
{
    qor::PostPayloadEvent(this, qorEVT_NET_TREE, qor::NET_TREE_DELETE_ITEM, new NetTreeEventData(node));
}

void NetTreeControl::PostEditLabel(const wxTreeItemId& node)
{
    qor::PostPayloadEvent(this, qorEVT_NET_TREE, qor::NET_TREE_EDIT_LABEL, new NetTreeEventData(node));
}

// Takes ownership of the payload first, so it is freed on each way out. A payload of another type
// is ignored, and an id other than the delete one starts a label edit.
void NetTreeControl::OnTreeAction(qor::PayloadEvent& event)
{
    const std::unique_ptr<wxClientData> owned(event.GetClientObject());
    const auto* data = dynamic_cast<const NetTreeEventData*>(owned.get());
    // The node may have gone with a listing since the action was posted.
    if (data == nullptr || !data->GetItem().IsOk() || !IsInTree(data->GetItem()))
        return;
    if (event.GetId() == qor::NET_TREE_DELETE_ITEM)
        Delete(data->GetItem());
    else
        EditLabel(data->GetItem());
}
