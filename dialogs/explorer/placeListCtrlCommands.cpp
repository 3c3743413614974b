// The file list's context menu, its commands, renaming and dragging out.
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "config/ovConfig.h"
#include "dialogs/explorer/EntryOperations.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/explorer/ExplorerPrompts.h"
#include "dialogs/explorer/placeListCtrl.h"

// Takes a snapshot of the selected paths, and the menu commands then work on that snapshot, not on
// the rows selected when they run. With no row selected the menu still opens, with an empty
// snapshot.
void placeListCtrl::OnItemRightClick(wxListEvent& /*event*/)
{
    m_selectedPaths.clear();
    ExplorerSelection selection;
    selection.findFilesMode = IsFindFilesMode();
    selection.fileOpenUsesActiveFile = ovConfig::Get()->GetFileOpenUsesActiveFile();
    const bool rowSelected = GetSelectedItemCount() > 0;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        const wxString path = GetRowPath(row);
        // No menu while the parent row is part of the selection.
        if (IsParentEntryPath(path)) {
            m_selectedPaths.clear();
            return;
        }
        m_selectedPaths.push_back(path);
        // Whether a path counts as folder or file is asked of the disk at this moment, as the rows
        // keep no such mark.
        ++(wxDirExists(path) ? selection.folders : selection.files);
    }
    GetExplorerPrompts().ShowContextMenu(this, BuildFileListMenu(rowSelected, selection));
}

void placeListCtrl::OnContextCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    // Folders in the snapshot are passed over; only the other paths go to the host.
    case ExplorerOpen:
        for (const wxString& path : m_selectedPaths) {
            if (!wxDirExists(path) && m_host != nullptr)
                m_host->OpenFile(path);
        }
        break;
    case ExplorerDelete:
        DeleteSelected();
        break;
    case ExplorerRefresh:
        RefreshFolder();
        break;
    case ExplorerNewFolder:
        CreateEntry(true);
        break;
    case ExplorerNewFile:
        CreateEntry(false);
        break;
    case ExplorerAddToLocations:
        AddToFindLocations(m_selectedPaths);
        break;
    default:
        break;
    }
}

void placeListCtrl::AddToFindLocations(const wxArrayString& paths)
{
    if (m_host == nullptr)
        return;
    SearchLocationList& list = m_host->GetSearchLocationList(IsFindFilesMode() ? 0 : 1);
    // The leading colons reach the free function; without them the name would mean this method,
    // which takes different arguments.
    for (const wxString& path : paths)
        ::AddToFindLocations(list, path);
}

void placeListCtrl::DeleteSelected()
{
    bool folderDeleted = false;
    // This has to be known before deleting, because afterwards wxDirExists is false for a folder
    // that is gone. The tree is told only about folders; for files alone the list is refreshed and
    // the tree left as it is.
    for (const wxString& path : m_selectedPaths)
        folderDeleted = folderDeleted || wxDirExists(path);
    wxWindow* owner = m_host != nullptr ? m_host->GetExplorerHostWindow() : this;
    // A nonzero result leaves both the list and the tree untouched.
    if (DeletePermanently(owner, m_selectedPaths) != 0)
        return;
    if (folderDeleted)
        ForwardToTree(ExplorerReselectPath);
    RefreshFolder();
}

void placeListCtrl::CreateEntry(bool folder)
{
    wxString name;
    if (!CreateNewEntry(m_currentFolder, folder ? _("New folder") : _("New file"), folder, name))
        return;
    // The row exists only once the folder has been read again, so the refresh comes before the
    // search by name. If the filter keeps the new entry out of the list, the search gives -1 and
    // no label is opened.
    RefreshFolder();
    const long row = FindItem(-1, name);
    if (row != -1) {
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
        EditLabel(row);
    }
}

void placeListCtrl::OnEndLabelEdit(wxListEvent& event)
{
    // The rows are shown again once the edit has closed: the list still
    // holds the edited row while this handler runs.
    event.Veto();
    const wxString oldPath = GetRowPath(event.GetIndex());
    const wxString oldName = wxFileName(oldPath).GetFullName();
    const wxString label = event.GetLabel();
    // A cancelled edit or an unchanged name skips the renaming but still reaches the refresh
    // below.
    if (!event.IsEditCancelled() && label != oldName) {
        const wxString newPath = JoinEntryPath(m_currentFolder, label);
        // A label that is no plain name would move the entry out of its folder.
        if (!IsPlainEntryName(label) || wxFileName::Exists(newPath)) {
            ForwardToTree(ExplorerReselectPath);
            return;
        }
        // The last argument forbids overwriting. The outcome is not examined: the later refresh
        // shows whichever name the disk then holds.
        wxRenameFile(JoinEntryPath(m_currentFolder, oldName), newPath, false);
    }
    ForwardToTree(ExplorerReselectPath);
    CallAfter([this] { RefreshFolder(); });
}

void placeListCtrl::OnBeginDrag(wxListEvent& /*event*/)
{
    wxArrayString paths;
    // The rows selected now are dragged, not the snapshot of the last context menu, and the parent
    // row is left out. With only that row selected, no drag starts.
    GetSelectedPaths(paths);
    if (paths.empty())
        return;
    wxFileDataObject data;
    for (const wxString& path : SelectDragPaths(paths, IsFindFilesMode()))
        data.AddFile(path);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}
