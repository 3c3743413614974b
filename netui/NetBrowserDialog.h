#pragma once

// The remote browser: a local folder (a folder tree that can be hidden and a
// list) beside the current folder of one remote account, with Download and
// Upload between them. Closing only hides it; the network manager keeps the
// one window from its first showing to the end of the program.

#include <deque>

#include <wx/bitmap.h>

#include "netui/NetRemoteWindowBase.h"

class wxBitmapButton;
class wxGenericDirCtrl;
class wxTreeEvent;
class wxWindowDestroyEvent;

class NetBrowserDialog : public NetRemoteWindowBase {
public:
    NetBrowserDialog();
    NetBrowserDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~NetBrowserDialog() override;

    // Showing a shown window does nothing: the setup runs only when the
    // window comes back from hidden.
    bool Show(bool show = true) override;

    // A tool button's picture; 10091 is both home buttons' and 10100 keeps
    // the tree toggle's picture for a shown tree, or a hidden one (`hidden`).
    void SetToolBitmap(wxWindowID id, const wxBitmap& bitmap, bool hidden = false);
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    bool IsHideDirectories() const;
    void SetHideDirectories(bool hide);
    // Shows or hides the folder tree with the toggle's matching picture.
    void ShowLocalTree(bool show);
    bool IsLocalTreeHidden() const;

    const wxString& GetLocalFolder() const { return m_localFolder; }
    const std::deque<qor::NetFileItem>& GetLocalItems() const { return m_localItems; }
    wxListCtrl* GetLocalList() const { return m_localList; }
    wxComboBox* GetLocalPathBox() const { return m_localPathBox; }
    wxGenericDirCtrl* GetFolderTree() const { return m_folderTree; }
    wxBitmapButton* GetTreeToggle() const { return m_treeToggle; }

    // Lists the local folder again into the local list.
    void RefreshLocalList();
    void DownloadSelection();
    void UploadSelection();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnRemotePath(wxCommandEvent& event);
    void OnRemoteUp(wxCommandEvent& event);
    void OnRemoteItemActivated(wxListEvent& event);
    void OnRemoteItemRightClick(wxListEvent& event);
    void OnRemoteColumnClick(wxListEvent& event);
    void OnLocalItemRightClick(wxListEvent& event);
    void OnNothing(wxCommandEvent& event);
    // The local side.
    void OnLocalTreeChanged(wxTreeEvent& event);
    void OnLocalHome(wxCommandEvent& event);
    void OnLocalUp(wxCommandEvent& event);
    void OnLocalRefresh(wxCommandEvent& event);
    void OnLocalPath(wxCommandEvent& event);
    void OnLocalItemActivated(wxListEvent& event);
    void OnToggleLocalTree(wxCommandEvent& event);
    void OnLocalEndLabelEdit(wxListEvent& event);
    void OnLocalNewFolder(wxCommandEvent& event);
    void OnLocalNewFile(wxCommandEvent& event);
    void OnLocalDelete(wxCommandEvent& event);
    void OnLocalRename(wxCommandEvent& event);
    // Transfers and their results.
    void OnDownload(wxCommandEvent& event);
    void OnUpload(wxCommandEvent& event);
    void OnDownloadMenu(wxCommandEvent& event);
    void OnUploadMenu(wxCommandEvent& event);
    void OnDownloadItemsDone(qor::PayloadEvent& event);
    void OnDownloadDone(qor::PayloadEvent& event);
    void OnUploadDone(qor::PayloadEvent& event);
    void OnOpenItemDone(qor::PayloadEvent& event);

protected:
    void CreateControls() override;
    void OnAccountSwitched() override;

private:
    // Makes `folder` the local folder, selects it in the tree and lists it.
    void GoToLocalFolder(const wxString& folder);
    // The account's local root when it is an existing folder, else empty.
    wxString AccountLocalRoot();
    void FinishSingleTransfer(qor::PayloadEvent& event, int forwardId);
    void PopupListMenu(bool local);
    void UnbindTree();

    wxString m_localFolder;
    // A deque: rows point at their entries, which appending must not move.
    std::deque<qor::NetFileItem> m_localItems;
    wxBitmap m_treeShownPicture;
    wxBitmap m_treeHiddenPicture;
    bool m_initialised = false;
    // Set while the program moves the tree's selection itself.
    bool m_settingTree = false;

    wxComboBox* m_localPathBox = nullptr;
    wxGenericDirCtrl* m_folderTree = nullptr;
    wxListCtrl* m_localList = nullptr;
    wxBitmapButton* m_treeToggle = nullptr;
    wxBitmapButton* m_localHome = nullptr;

    wxDECLARE_DYNAMIC_CLASS(NetBrowserDialog);
    wxDECLARE_EVENT_TABLE();
};
