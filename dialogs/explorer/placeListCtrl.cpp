/*
 * Lists one folder's entries as rows and moves between folders when a row is activated. Showing a
 * folder reads the names, orders them by the current sort mode and appends the rows, storing each
 * full path in a hidden column; selection, activation and the commands take their paths from
 * there. The folder, filter and sync flag of the last call are remembered, so a refresh or a new
 * sort order simply shows the same folder again. Changes of folder are passed to the tree through
 * the host, when one is set.
 */
#include "dialogs/explorer/placeListCtrl.h"

#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/intl.h>

#include "config/ovConfig.h"
#include "dialogs/explorer/ExplorerHost.h"

wxIMPLEMENT_DYNAMIC_CLASS(placeListCtrl, qorThemes::qorListCtrl);

namespace {

wxString ExtensionOf(const wxString& name)
{
    // The text after the last dot counts: "a.tar.gz" gives "gz". A leading dot starts a hidden
    // name rather than an extension, so ".profile" gives an empty string and gets the plain file
    // icon.
    const size_t dot = name.find_last_of('.');
    return dot == wxString::npos || dot == 0 ? wxString() : name.substr(dot + 1);
}

int IconOf(const FileListEntry& entry)
{
    if (entry.isFolder)
        return wxFileIconsTable::folder;
    const wxString extension = ExtensionOf(entry.name);
    return extension.empty() ? wxFileIconsTable::file : wxTheFileIconsTable->GetIconID(extension);
}

}  // namespace

bool IsFindFilesMode()
{
    return ovConfig::Get()->Getmode() == 0;
}

placeListCtrl::placeListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool placeListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxListCtrl::Create(parent, id, pos, size, style, wxDefaultValidator, "listCtrl"))
        return false;
    // The icon table is shared by the whole program and keeps its image list, so the list is set
    // here and not assigned; an assigned list would be deleted with this control.
    SetImageList(wxTheFileIconsTable->GetSmallImageList(), wxIMAGE_LIST_SMALL);
    BindHandlers();
    return true;
}

void placeListCtrl::Init()
{
    m_sortMode = NameAscending;
    m_currentFolder.clear();
}

void placeListCtrl::BindHandlers()
{
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &placeListCtrl::OnItemActivated, this);
    Bind(wxEVT_LIST_COL_CLICK, &placeListCtrl::OnColumnClick, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &placeListCtrl::OnBeginDrag, this);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &placeListCtrl::OnEndLabelEdit, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &placeListCtrl::OnItemRightClick, this);
    Bind(wxEVT_MENU, &placeListCtrl::OnContextCommand, this);
}

void placeListCtrl::InitColumns()
{
    const int w = GetClientSize().x;
    // Half the width, rounded up: a width of 401 gives 201, so the columns become 802, 402, 201
    // and 201 wide. The client size has to be final by the time this is called.
    const int half = w - w / 2;
    InsertColumn(ColumnName, _("Name"), wxLIST_FORMAT_LEFT, 2 * w);
    InsertColumn(ColumnModified, _("Date modified"), wxLIST_FORMAT_LEFT, 2 * half);
    InsertColumn(ColumnType, _("Type"), wxLIST_FORMAT_LEFT, half);
    InsertColumn(ColumnSize, _("Size"), wxLIST_FORMAT_RIGHT, half);
    InsertColumn(ColumnPath, _("Path"), wxLIST_FORMAT_LEFT);
    SetColumnWidth(ColumnPath, 0);
}

// The caller's string may come back with a slash added when there is a parent row. The current
// folder is stored before that, in the form it was given, and only after the listing succeeded;
// filter and sync flag are stored even when it fails.
void placeListCtrl::ShowFolder(wxString& folder, const wxString& filter, bool treeSync)
{
    if (folder.empty())
        return;
    DeleteAllItems();
    m_treeSync = treeSync;
    m_filter = filter;
    wxArrayString names;
    if (!ListFolderNames(folder, filter, ovConfig::Get()->GetExplorerShowHiddenFiles(), names))
        return;
    m_currentFolder = folder;
    const std::vector<FileListEntry> entries = OrderEntries(names, folder, m_sortMode);
    // One repaint for the whole folder, not one per row.
    Freeze();
    for (const FileListEntry& entry : entries) {
        if (entry.name == ".." && !folder.EndsWith("/"))
            folder += "/";
        AppendRow(folder, entry);
    }
    Thaw();
}

// The parent row gets a name and a path but no date, type or size. In the path column "//" is
// reduced to "/", and the blank put in front is taken off again by GetRowPath.
void placeListCtrl::AppendRow(const wxString& folder, const FileListEntry& entry)
{
    const wxString path = folder.EndsWith("/") ? folder + entry.name : folder + "/" + entry.name;
    const long row = InsertItem(GetItemCount(), entry.name, IconOf(entry));
    const bool parentRow = entry.name == "..";
    if (!parentRow && entry.hasModified)
        SetItem(row, ColumnModified, ModifiedTimeText(entry.modifiedMs));
    if (!entry.isFolder) {
        SetItem(row, ColumnType, _("File"));
        SetItem(row, ColumnSize, FileSizeText(entry));
    } else if (!parentRow) {
        SetItem(row, ColumnType, _("Folder"));
    }
    wxString shown = path;
    shown.Replace("//", "/");
    SetItem(row, ColumnPath, " " + shown);
}

void placeListCtrl::RefreshFolder()
{
    // A copy is passed because ShowFolder may add a slash to its argument, which would otherwise
    // change the stored folder.
    wxString folder = m_currentFolder;
    ShowFolder(folder, m_filter, m_treeSync);
}

wxString placeListCtrl::GetRowPath(long row) const
{
    wxString path = GetItemText(row, ColumnPath);
    path.Trim(false);
    return path;
}

void placeListCtrl::GetSelectedPaths(wxArrayString& paths) const
{
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        const wxString path = GetRowPath(row);
        if (!IsParentEntryPath(path))
            paths.push_back(path);
    }
}

void placeListCtrl::OnColumnClick(wxListEvent& event)
{
    if (SortModeAfterColumnClick(m_sortMode, event.GetColumn()))
        RefreshFolder();
}

void placeListCtrl::OnItemActivated(wxListEvent& /*event*/)
{
    // With several rows selected, only the first is opened.
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row == -1)
        return;
    wxString path = GetRowPath(row);
    if (path.empty())
        return;
    if (wxDirExists(path))
        OpenFolder(path);
    else if (IsFindFilesMode() && wxFileExists(path))
        AddToFindLocations(wxArrayString(1, &path));
}

void placeListCtrl::OpenFolder(wxString& path)
{
    // The path of the parent row ends in "..", so it is resolved before the folder is shown. The
    // tree is told whether or not the sync flag is set, unlike in ForwardToTree.
    path = ResolveParentEntryPath(path);
    ShowFolder(path, m_filter, m_treeSync);
    if (m_host != nullptr)
        m_host->ForwardPathToExplorer(path, ExplorerSelectPathQuietly);
}

void placeListCtrl::ForwardToTree(int kind)
{
    if (m_treeSync && m_host != nullptr)
        m_host->ForwardPathToExplorer(m_currentFolder, kind);
}
