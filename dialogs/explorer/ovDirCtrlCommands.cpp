// The folder tree's context menu, its commands, the Enter key, the double
// click on a file and dragging items out.
#include <wx/dataobj.h>
#include <wx/dnd.h>

#include "config/ovConfig.h"
#include "dialogs/explorer/EntryOperations.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/explorer/ExplorerPrompts.h"
#include "dialogs/explorer/ovDirCtrl.h"
#include "dialogs/explorer/placeListCtrl.h"

namespace {

// An invalid item gives null instead of reaching GetItemData. The result can also be null for a
// valid item without a record, so callers test it before use. The tree owns the record: the
// pointer is good only while its item exists.
wxDirItemData* DataOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return item.IsOk() ? static_cast<wxDirItemData*>(tree->GetItemData(item)) : nullptr;
}

}  // namespace

// Refills the selection from the item the tree shows selected, for commands that do not start from
// the context menu. The list ends up with one entry, or with none when nothing is selected or the
// item has no record, so the loops over it need no null check on the record.
void ovDirCtrl::CollectSelection()
{
    ClearSelection();
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    const wxTreeItemId item = tree->GetSelection();
    if (wxDirItemData* data = DataOf(tree, item))
        m_selection.AddTail({item, data});
}

// Prepares what the menu commands work on later. The clicked item is kept apart from the selection
// because Refresh uses it even when the selection stays empty, which happens when the tree had
// nothing selected before the click.
void ovDirCtrl::OnItemRightClick(wxTreeEvent& event)
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr)
        return;
    m_clickedItem = event.GetItem();
    ClearSelection();
    if (tree->GetSelection().IsOk()) {
        // The clicked item becomes the selected one, so that commands reading the tree's own path,
        // such as creating an entry, mean the same item as m_selection.
        tree->SelectItem(m_clickedItem);
        if (wxDirItemData* data = DataOf(tree, m_clickedItem))
            m_selection.AddTail({m_clickedItem, data});
    }
    ExplorerSelection selection;
    selection.findFilesMode = IsFindFilesMode();
    selection.fileOpenUsesActiveFile = ovConfig::Get()->GetFileOpenUsesActiveFile();
    // The conditional picks which counter is incremented. Clicking a folder while something is
    // selected gives folders 1 and files 0; with nothing selected before, both stay 0, though
    // clickedFolder is still true.
    for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next)
        ++(node->data.data->m_isDir ? selection.folders : selection.files);
    const wxDirItemData* clicked = DataOf(tree, m_clickedItem);
    const bool clickedFolder = clicked != nullptr && clicked->m_isDir;
    GetExplorerPrompts().ShowContextMenu(this, BuildFolderTreeMenu(clickedFolder, m_showHidden, selection));
}

void ovDirCtrl::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ExplorerSetFilters:
        SetFilters();
        break;
    case ExplorerExpand:
        ExpandSelection();
        break;
    case ExplorerOpen:
        OpenSelection();
        break;
    // Rename only opens the label editor; what the user types is handled when the edit ends. The
    // selection can be dropped at once because the editor works on the item itself.
    case ExplorerRename:
        for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next)
            GetTreeCtrl()->EditLabel(node->data.item);
        ClearSelection();
        break;
    case ExplorerDelete:
        DeleteSelection();
        break;
    case ExplorerRefresh:
        RefreshClickedItem();
        break;
    case ExplorerShowHidden:
        SwitchHidden();
        break;
    case ExplorerNewFolder:
        CreateEntries(true);
        break;
    case ExplorerNewFile:
        CreateEntries(false);
        break;
    case ExplorerAddToLocations:
        AddSelectionToFindLocations();
        break;
    default:
        break;
    }
}

void ovDirCtrl::ExpandSelection()
{
    wxTreeCtrl* tree = GetTreeCtrl();
    for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next) {
        // A folder that is already open is left alone, so the command never closes one. Files in
        // the selection are skipped.
        if (node->data.data->m_isDir && !tree->IsExpanded(node->data.item))
            tree->Expand(node->data.item);
    }
    ClearSelection();
}

void ovDirCtrl::OpenSelection()
{
    for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next) {
        if (!node->data.data->m_isDir && m_host != nullptr)
            m_host->OpenFile(node->data.data->m_path);
    }
    ClearSelection();
}

// Deletes on disk first and touches the tree only when DeletePermanently returns 0. Even then each
// path is looked up again, and only items whose file or folder is really gone leave the tree.
void ovDirCtrl::DeleteSelection()
{
    if (m_selection.IsEmpty())
        return;
    wxArrayString paths;
    for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next)
        paths.push_back(node->data.data->m_path);
    wxWindow* owner = m_host != nullptr ? m_host->GetExplorerHostWindow() : this;
    if (DeletePermanently(owner, paths) == 0) {
        // Item ids are gathered in a list of their own because the selection, which holds pointers
        // into the tree's records, has to be empty before the first item is deleted.
        ovList<wxTreeItemId, const wxTreeItemId&> gone(10);
        for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next) {
            const wxDirItemData* data = node->data.data;
            if (data->m_isDir ? !wxDirExists(data->m_path) : !wxFileExists(data->m_path))
                gone.AddTail(node->data.item);
        }
        // The records go with their items: the selection is emptied first.
        ClearSelection();
        for (auto* node = gone.GetHead(); node != nullptr; node = node->next)
            GetTreeCtrl()->Delete(node->data);
    }
    // This covers a nonzero result, where the items stay in the tree but the command is still
    // finished with them.
    ClearSelection();
}

// Collapsing a folder discards its child items and expanding reads them from disk again, so the
// pair acts as a refresh. The expanded state is taken first, since after the collapse it would
// read false. A closed folder stays closed and is read when it is next opened.
void ovDirCtrl::RefreshClickedItem()
{
    wxTreeCtrl* tree = GetTreeCtrl();
    if (tree == nullptr || !m_clickedItem.IsOk())
        return;
    const bool expanded = tree->IsExpanded(m_clickedItem);
    tree->Collapse(m_clickedItem);
    if (expanded)
        tree->Expand(m_clickedItem);
}

void ovDirCtrl::SwitchHidden()
{
    m_showHidden = !m_showHidden;
    // The setting is stored as well as applied here because the file list reads it each time it
    // shows a folder, so its next listing follows the new choice.
    ovConfig::Get()->SetExplorerShowHiddenFiles(m_showHidden);
    ShowHidden(m_showHidden);
    Refresh();
}

// Creates one entry for each selected folder and opens its label for renaming; selected files are
// skipped. The path is read before the loop, while the tree still shows the folder selected.
void ovDirCtrl::CreateEntries(bool folder)
{
    wxTreeCtrl* tree = GetTreeCtrl();
    const wxString base = GetPath();
    for (auto* node = m_selection.GetHead(); node != nullptr && tree != nullptr; node = node->next) {
        if (!node->data.data->m_isDir)
            continue;
        const wxTreeItemId item = node->data.item;
        wxString name;
        if (!CreateNewEntry(base, folder ? "New folder" : "New file", folder, name))
            return;
        // The folder is read again, and kept open so that the new entry
        // shows; re-reading its parent instead would delete this very item.
        if (tree->IsExpanded(item))
            tree->Collapse(item);
        tree->Expand(item);
        wxTreeItemIdValue cookie;
        // The new child is found by its text, as the re-read folder has fresh items and no id is
        // known for it. When it is not among the children, for instance because the filter hides
        // it, no label is opened.
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            if (tree->GetItemText(child) == name && tree->GetItemData(child) != nullptr) {
                tree->EditLabel(child);
                break;
            }
        }
    }
    ClearSelection();
}

void ovDirCtrl::AddSelectionToFindLocations()
{
    if (m_host == nullptr)
        return;
    // List 0 belongs to the find files mode and list 1 to the other mode, the same choice the file
    // list and the drop target make.
    SearchLocationList& list = m_host->GetSearchLocationList(IsFindFilesMode() ? 0 : 1);
    for (auto* node = m_selection.GetHead(); node != nullptr; node = node->next)
        AddToFindLocations(list, StripOneTrailingSeparator(node->data.data->m_path));
}

// Enter runs the menu's Expand command on the selected item, so both ways share one path. The key
// is not passed on; other keys are skipped so that the tree's own navigation keeps working.
void ovDirCtrl::OnTreeKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN) {
        event.Skip();
        return;
    }
    CollectSelection();
    wxCommandEvent expand(wxEVT_MENU, ExplorerExpand);
    OnCommand(expand);
}

void ovDirCtrl::OnItemActivated(wxTreeEvent& event)
{
    // Skipping first lets the control's own handling of the activation go on, whatever the checks
    // below decide. The rest only adds an existing file to the find locations, and only in find
    // files mode.
    event.Skip();
    wxTreeCtrl* tree = GetTreeCtrl();
    if (!IsFindFilesMode() || tree == nullptr || m_host == nullptr)
        return;
    const wxDirItemData* data = DataOf(tree, event.GetItem());
    if (data != nullptr && wxFileExists(data->m_path))
        AddToFindLocations(m_host->GetSearchLocationList(0), data->m_path);
}

void ovDirCtrl::OnBeginDrag(wxTreeEvent& event)
{
    wxTreeCtrl* tree = GetTreeCtrl();
    wxArrayString paths;
    GetPaths(paths);
    const wxDirItemData* data = tree != nullptr ? DataOf(tree, event.GetItem()) : nullptr;
    // A drag can start on an item that is not selected. The selection then moves to that item,
    // without the file list following, and the paths are read again; otherwise the drag would
    // carry the old selection instead of the item under the mouse.
    if (data != nullptr && paths.Index(data->m_path) == wxNOT_FOUND) {
        SelectPathQuietly(data->m_path);
        paths.clear();
        GetPaths(paths);
    }
    if (paths.empty())
        return;
    wxFileDataObject files;
    for (const wxString& path : SelectDragPaths(paths, IsFindFilesMode()))
        files.AddFile(path);
    wxDropSource source(files, tree);
    // Only copying is offered, so a drop target cannot ask for a move and the dragged entries stay
    // in place.
    source.DoDragDrop(wxDrag_CopyOnly);
}
