#pragma once

// The explorer's file list: the entries of one local folder in five columns
// (folders first, the parent row on top), sorted by a header click, opened by
// activation; its context menu, new entries, renaming, deleting and dragging
// out work on the folder shown.

#include <wx/arrstr.h>

#include "QORThemes/wx/qorlistctrl.h"
#include "dialogs/explorer/FolderListing.h"

class ExplorerHost;

class placeListCtrl : public qorThemes::qorListCtrl {
public:
    enum Column { ColumnName, ColumnModified, ColumnType, ColumnSize, ColumnPath };

    placeListCtrl() { Init(); }
    placeListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_EDIT_LABELS);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_EDIT_LABELS);

    void SetHost(ExplorerHost* host) { m_host = host; }

    // The five columns, sized from the list's current width; the path column
    // stays hidden.
    void InitColumns();
    // Shows `folder` (given a trailing separator when it has a parent row);
    // an empty folder changes nothing, one that cannot be opened empties the
    // list and keeps the folder shown before as the current one.
    void ShowFolder(wxString& folder, const wxString& filter, bool treeSync);
    // Shows the folder a row's path stands for and has the tree follow.
    void OpenFolder(wxString& path);

    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    const wxString& GetFilter() const { return m_filter; }
    bool GetTreeSync() const { return m_treeSync; }
    FileListSortMode GetSortMode() const { return m_sortMode; }
    // The full path of a row (from the hidden column).
    wxString GetRowPath(long row) const;
    // The full paths of the selected rows, the parent row left out.
    void GetSelectedPaths(wxArrayString& paths) const;

private:
    void Init();
    void BindHandlers();
    void AppendRow(const wxString& folder, const FileListEntry& entry);
    void RefreshFolder();
    void AddToFindLocations(const wxArrayString& paths);
    void ForwardToTree(int kind);
    void CreateEntry(bool folder);
    void DeleteSelected();

    void OnItemActivated(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnContextCommand(wxCommandEvent& event);

    wxArrayString m_selectedPaths;
    wxString m_currentFolder;
    bool m_treeSync = false;
    wxString m_filter;
    FileListSortMode m_sortMode = NameAscending;
    ExplorerHost* m_host = nullptr;

    wxDECLARE_DYNAMIC_CLASS(placeListCtrl);
};

// The search mode of the settings: true for find files.
bool IsFindFilesMode();
