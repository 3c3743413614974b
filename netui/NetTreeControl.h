#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/treectrl.h>

#include "Net/manager/NetWindowHost.h"
#include "netui/NetTreeMenu.h"

class NetTreeItemData;

namespace qor {
class AccountList;
class NetEventData;
class NetThreadFileBased;
class NetworkManager;
class PayloadEvent;
}  // namespace qor

// The tree of remote accounts and their folders on the main frame's remote
// page. Expanding an account connects and lists its folder below it, as the
// current folder only (display type 0, headed by an up entry) or as a
// growing folder tree (1). It owns no network code: it queues commands on the
// network manager's threads under its registrant id and fills itself from the
// results the manager routes back. Menus, label editing (new, renamed
// entries), delete, disconnect and dragging entries out as "QORNET::" paths.
class NetTreeControl : public wxTreeCtrl {
public:
    // Answers the delete question: wxYES or wxNO. Tests replace it.
    using Question = std::function<int(const wxString& text, const wxString& caption)>;

    NetTreeControl();
    NetTreeControl(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 2603, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = "treeCtrl");
    ~NetTreeControl() override;

    bool Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 2603, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "treeCtrl");

    wxString GetRegistrantId() const { return m_registrantId; }
    // The manager is going: the tree asks it nothing more.
    void DetachManager() { m_manager = nullptr; }
    // Option bits of the creator; none changes anything visible.
    void SetOptions(int32_t options) { m_options = options; }
    void SetQuestion(Question question) { m_question = std::move(question); }

    qor::NetTreeMenuHook menuHook = nullptr;
    void* menuHookData = nullptr;

    wxTreeItemId FindAccountItem(const wxString& accountId) const;
    qor::NetThreadFileBased* GetAccountThread(const wxString& accountId);
    int GetItemImageIndex(int32_t kind, const qor::NetFileItem& item);
    void RefreshItem(const wxTreeItemId& node);
    void RefreshAccount(const wxTreeItemId& node);
    void AddAccountItems();
    NetTreeItemData* GetNodeData(const wxTreeItemId& node) const;

    // The context menu of `node` as it would pop up (null node: the empty
    // area's); the caller deletes it.
    wxMenu* MakeNodeMenu(const wxTreeItemId& node);
    // The paths a drag of the selection carries; empty when no drag may start.
    wxArrayString GetDragPaths();

    void PostDeleteItem(const wxTreeItemId& node);
    void PostEditLabel(const wxTreeItemId& node);

private:
    void Init();
    int32_t AccountDisplayType(const wxString& accountId) const;
    // Where a new entry made from the `selected` node goes: the node it is
    // appended to, and in `folder` the remote folder that node stands for.
    wxTreeItemId NewEntryParent(const wxTreeItemId& selected, wxString& folder) const;
    void ShowPlaceholder(const wxTreeItemId& parent);
    void ShowStatus(const wxTreeItemId& accountNode, const qor::NetEventData& data);
    bool QueueListing(const wxString& accountId, const wxString& folder, const wxString& name, bool home);
    // Clears the node that is to hold the listing of `node` and shows the placeholder there.
    void PrepareListing(const wxTreeItemId& node, const wxString& accountId);
    void FillListing(const qor::NetEventData& data);
    // A finished download goes on to the manager as 13014 under the tree's id.
    void PassOnDownload(const qor::NetEventData& data);
    wxTreeItemId WalkToFolder(const wxTreeItemId& accountNode, const qor::NetEventData& data, int32_t serverType);
    wxTreeItemId FirstSelected() const;
    bool IsInTree(const wxTreeItemId& node) const;
    void AddPendingEntry(bool folder);
    void DeleteSelection();
    void SwitchDisplayType(const wxString& accountId);
    void ShowMenu(const std::vector<qor::NetTreeMenuEntry>& entries, wxMenu* menu);

    void OnItemExpanding(wxTreeEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnHookCommand(wxCommandEvent& event);
    void OnTreeAction(qor::PayloadEvent& event);
    void OnNetCommand(qor::PayloadEvent& event);
    void OnAccountEvent(qor::PayloadEvent& event);
    void OnNetLog(qor::PayloadEvent& event);

    std::unique_ptr<qor::AccountList> m_accounts;
    qor::NetworkManager* m_manager = nullptr;
    wxString m_registrantId;
    std::map<wxString, wxString> m_accountThreads;
    bool m_expansionSuppressed = false;
    int32_t m_options = 0;
    Question m_question;

    wxDECLARE_DYNAMIC_CLASS(NetTreeControl);
};
