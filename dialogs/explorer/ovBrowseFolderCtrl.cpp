/*
 * Watches the selection of a directory tree and copies its label and path to the dialog two levels
 * up. Selection changes, mouse releases and key releases all end in UpdateDialog, which reads the
 * tree afresh instead of trusting the event. The dialog is found through the owner panel's parent,
 * so the tree has to be created on a panel directly inside it.
 */
#include "dialogs/explorer/ovBrowseFolderCtrl.h"

#include <wx/treectrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(ovBrowseFolderCtrl, wxGenericDirCtrl)
    EVT_CUSTOM(wxEVT_TREE_SEL_CHANGED, wxID_ANY, ovBrowseFolderCtrl::OnTreeActivity)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

constexpr int kTopMargin = 3;

}  // namespace

ovBrowseFolderCtrl::ovBrowseFolderCtrl(wxWindow* parent, wxWindowID id, const wxString& dir, const wxString& filter,
                                       int defaultFilter, const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
    : wxGenericDirCtrl(parent, id, dir, pos, size, style, filter, defaultFilter, name)
{
    m_ownerPanel = parent;
    m_treeControl = GetTreeCtrl();
    if (m_treeControl == nullptr)
        return;
    // Mouse and key events do not climb to parent windows as command events do, so they are bound
    // on the tree itself; the event table is enough for the selection change.
    m_treeControl->Bind(wxEVT_LEFT_UP, &ovBrowseFolderCtrl::OnTreeActivity, this);
    m_treeControl->Bind(wxEVT_RIGHT_UP, &ovBrowseFolderCtrl::OnTreeActivity, this);
    m_treeControl->Bind(wxEVT_KEY_UP, &ovBrowseFolderCtrl::OnTreeActivity, this);
    const wxTreeItemId selected = m_treeControl->GetSelection();
    // While the base constructor selects `dir`, this class's event table is not yet in force, so
    // the first selection is passed on by hand.
    if (!dir.empty() && selected.IsOk()) {
        m_treeControl->Collapse(selected);
        UpdateDialog();
    }
}

wxString ovBrowseFolderCtrl::GetLabel() const
{
    if (m_treeControl == nullptr)
        return wxString();
    const wxTreeItemId item = m_treeControl->GetSelection();
    auto* data = item.IsOk() ? static_cast<wxDirItemData*>(m_treeControl->GetItemData(item)) : nullptr;
    if (data == nullptr)
        return wxString();
    return data->m_path == "/" ? wxString("/") : data->m_name;
}

wxString ovBrowseFolderCtrl::GetPath() const
{
    if (m_treeControl == nullptr)
        return wxString();
    const wxTreeItemId item = m_treeControl->GetSelection();
    auto* data = item.IsOk() ? static_cast<wxDirItemData*>(m_treeControl->GetItemData(item)) : nullptr;
    return data != nullptr ? data->m_path : wxString();
}

void ovBrowseFolderCtrl::DoResize()
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    const wxSize client = GetClientSize();
    // Moves the tree down by the margin and takes the same amount off its height: a client height
    // of 200 leaves 197.
    tree->SetSize(0, kTopMargin, client.x, client.y - kTopMargin);
}

void ovBrowseFolderCtrl::OnTreeActivity(wxEvent& event)
{
    UpdateDialog();
    event.Skip();
}

void ovBrowseFolderCtrl::UpdateDialog()
{
    wxWindow* dialog = m_ownerPanel != nullptr ? m_ownerPanel->GetParent() : nullptr;
    // A cross-cast from the window to its other base. It works even while the dialog's constructor
    // body is running, and a parent that is no BrowseFolderFields is left alone.
    auto* fields = dynamic_cast<BrowseFolderFields*>(dialog);
    if (fields == nullptr)
        return;
    fields->SetFileFolderText(GetLabel());
    fields->SetChosenPath(GetPath());
}
