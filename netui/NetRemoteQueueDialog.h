#pragma once

#include "util/qorDialog.h"

class NetQueueControl;

namespace qor {
class NetworkManager;
}

// The "Uploads/Downloads" window: the network manager's one transfer queue
// control above a "Clear List" button. Closing it, by its close box or by
// Escape, only hides it; the manager shows it again on the next transfer.
class NetRemoteQueueDialog : public qorDialog {
public:
    NetRemoteQueueDialog() = default;
    NetRemoteQueueDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    NetQueueControl* GetQueueControl() const { return m_queueControl; }

private:
    void CreateControls();
    void OnClose(wxCloseEvent& event);
    void OnClearList(wxCommandEvent& event);

    qor::NetworkManager* m_manager = nullptr;
    NetQueueControl* m_queueControl = nullptr;

    wxDECLARE_DYNAMIC_CLASS(NetRemoteQueueDialog);
    wxDECLARE_EVENT_TABLE();
};
