#pragma once

// The explorer's folder tree: the themed directory control with a row of two
// buttons above it ("Set Filters" and "Split view"). With the split view on,
// the tree shows folders only and the file list beside it shows the folder
// chosen in the tree; off, the tree shows folders and files alone.

#include <wx/treectrl.h>

#include "QORThemes/wx/qordirctrl.h"
#include "util/PayloadEvent.h"
#include "util/ovList.h"

class ExplorerHost;
class placeListCtrl;
class wxBitmapButton;
class wxDirItemData;

class ovDirCtrl : public qorThemes::qorDirCtrl {
public:
    // A tree item the commands act on, with its record.
    struct SelectedItem {
        wxTreeItemId item;
        wxDirItemData* data = nullptr;
    };

    ovDirCtrl();
    ~ovDirCtrl() override;

    bool CreateControls(placeListCtrl* fileList, wxWindow* parent, wxWindowID id, const wxString& dir,
                        const wxString& filter, int defaultFilter, const wxPoint& pos, const wxSize& size, long style);
    void SetHost(ExplorerHost* host) { m_host = host; }

    // Changes of the tree that leave the file list and the current folder
    // alone.
    void SelectPathQuietly(const wxString& path);
    void ReselectPath(const wxString& path);
    void SetPathQuietly(const wxString& path);
    void RestoreSelection(const wxString& path, bool expand);

    // "Set Filters": the user edits the filter text, which then applies.
    void SetFilters();
    // The selected item's path and expanded state; empty, `expanded`
    // unchanged, when nothing with a record is selected.
    wxString GetSelectedPath(bool& expanded) const;
    // The folder the tree shows selected, or the folder of the file it shows
    // selected; the current folder when nothing is selected.
    wxString GetSelectedFolder() const;
    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    bool IsSplitView() const;

    wxBitmapButton* GetFilterButton() const { return m_filterButton; }
    wxBitmapButton* GetSplitButton() const { return m_splitButton; }

protected:
    void DoResize() override;

private:
    void BindTree(bool bind);
    void SetSplitButtonImage(bool split);
    void ReCreateTreeQuietly();
    void CollectSelection();
    void ClearSelection() { m_selection.RemoveAll(); }
    void ExpandSelection();
    void OpenSelection();
    void DeleteSelection();
    void RefreshClickedItem();
    void SwitchHidden();
    void CreateEntries(bool folder);
    void AddSelectionToFindLocations();

    void OnDestroy(wxWindowDestroyEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnItemExpanded(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnTreeRefresh(qor::PayloadEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnTreeKeyDown(wxKeyEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);

    ovList<SelectedItem, const SelectedItem&> m_selection{10};
    wxTreeItemId m_clickedItem;
    bool m_showHidden = false;
    wxBitmapButton* m_splitButton = nullptr;
    wxBitmapButton* m_filterButton = nullptr;
    placeListCtrl* m_fileList = nullptr;
    wxString m_currentFolder;
    bool m_suppressExpanded = false;
    bool m_suppressSelChanged = false;
    long m_styleWithFiles = 0;
    long m_styleFoldersOnly = 0;
    ExplorerHost* m_host = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ovDirCtrl);
    wxDECLARE_EVENT_TABLE();
};
