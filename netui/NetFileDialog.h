/*
 * Turns a requester's flags into a choice of remote items and holds the state of that choice
 * between events. Setup stores flags, labels and context, the list and name handlers keep the
 * selection and the name box in step, and OpenSelection then changes folder, yields a result or
 * queues downloads. After a modal run the result waits in the two result getters; otherwise it is
 * posted to the manager.
 */
#pragma once

// The remote file dialog: picks a remote folder or file for its requester
// (modally, as the search setup asks, or with a posted result), or downloads
// the chosen files. One remote folder is listed at a time; path and filter
// histories are kept per account.

#include <vector>

#include "Net/NetManager.h"
#include "netui/NetRemoteWindowBase.h"

class wxBitmap;
class wxBitmapButton;
class wxTextCtrl;

class NetFileDialog : public NetRemoteWindowBase {
public:
    NetFileDialog();
    NetFileDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Needs the controls to exist, and must run before showing for the labels and flags to take
    // effect.
    void Setup(const qor::NetCommandInfo& info);
    void SetToolBitmap(wxWindowID id, const wxBitmap& bitmap);
    wxString GetResultAccountId() const { return m_resultAccountId; }
    wxString GetResultUrl() const { return m_resultUrl; }
    int GetSortKey() const { return m_sortColumn; }
    void SetSortKey(int key) { m_sortColumn = key; }
    bool GetCloseAfterValue() const { return m_closeAfterTransfer; }
    bool GetHideFoldersValue() const { return m_hideFoldersValue; }
    // The remembered choices, each with its check box; the list is drawn again.
    void RestoreState(bool closeAfter, bool hideFolders, int sortKey);

    void OpenSelection(int button);
    void GoToParentFolder();
    void EnterFolder(const qor::NetFileItem& item);
    void OpenLink(const qor::NetFileItem& item);
    const std::vector<qor::NetFileItem>& GetPendingDownloads() const { return m_pendingDownloads; }
    wxTextCtrl* GetFileNameBox() const { return m_fileName; }
    // The index is not checked and must be 0 to 3, with 0 for Open.
    wxButton* GetActionButton(int index) const { return m_actionButtons[index]; }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnGoButton(wxCommandEvent& event);
    void OnPathEnter(wxCommandEvent& event);
    void OnParentButton(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnHideFolders(wxCommandEvent& event);
    void OnFileNameChanged(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenFirst(wxCommandEvent& event);
    void OnOpenSecond(wxCommandEvent& event);
    void OnOpenThird(wxCommandEvent& event);
    void OnDownloadFinished(qor::PayloadEvent& event);
    void OnQueuedNotice(qor::PayloadEvent& event);
    void OnOpenItemFinished(qor::PayloadEvent& event);
    void OnUploadFinished(qor::PayloadEvent& event);
    void OnFolderDeleted(qor::PayloadEvent& event);
    void OnNothing(wxCommandEvent& event);

protected:
    void CreateControls() override;
    void ForgetListing() override;
    void OnListingArrived() override;
    void OnBeforeCloseButton() override;
    wxString FinishedText(int commandCode) const override;

private:
    void EnableActionButtons(bool enable);
    void SetFileNameQuietly(const wxString& text);
    // Shared end of downloads and queued notices; forwardId is the event under which a success is
    // passed on.
    void FinishTransfer(qor::PayloadEvent& event, int forwardId);
    void FolderPick(std::vector<qor::NetFileItem>& items, int button);

    wxTextCtrl* m_fileName = nullptr;
    wxCheckBox* m_closeAfter = nullptr;
    wxBitmapButton* m_toolButtons[4] = {};
    wxButton* m_actionButtons[4] = {};
    // True while the name box holds typed text rather than text taken from the selection;
    // OpenSelection then parses the text.
    bool m_typedName = false;
    // True only while OnFileNameChanged selects the row that matches the typed text.
    bool m_plainName = false;
    bool m_initialised = false;
    // Derived in Setup from the option bits 0x02 and 0x04.
    bool m_folderPick = false;
    bool m_hideFoldersValue = false;
    int m_optionFlags = 0;
    int m_buttonFlags = 0;
    wxString m_labels[4];
    wxString m_resultAccountId;
    wxString m_resultUrl;
    // Goes back to the requester with each posted result, so it can recognise its request.
    qor::NetCommandContext m_context;
    // Downloads of a multiple selection that have not ended; each one's Text10 holds its request
    // id.
    std::vector<qor::NetFileItem> m_pendingDownloads;

    wxDECLARE_DYNAMIC_CLASS(NetFileDialog);
    wxDECLARE_EVENT_TABLE();
};
