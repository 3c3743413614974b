#pragma once

#include <functional>

#include "Net/manager/NetWindowHost.h"

class NetAccountManager;
class NetQueueControl;
class NetRemoteQueueDialog;
class wxWindowDestroyEvent;

// The network manager's remote windows. The account manager and the
// transfer queue exist so far; the other windows answer false until they
// are built.
class NetWindows : public qor::NetWindowHost {
public:
    NetWindows();
    ~NetWindows() override;

    bool ShowAccountManager(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                            bool modal) override;
    bool ShowBrowser(qor::NetworkManager& manager, wxWindow* parent) override;
    bool ShowFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetFileDialogSetup& setup,
                        wxString& accountId, wxString& url, qor::NetManagerConfig& config) override;
    bool ShowTransferQueue(qor::NetworkManager& manager, wxWindow* parent) override;
    NetQueueControl* CreateQueueControl(qor::NetworkManager& manager, wxWindow* parent) override;
    wxEvtHandler* GetQueueControl() override;
    wxWindow* GetPromptParent(const wxString& registrantId) override;
    wxString GetTreeRegistrantId() override { return wxString(); }
    bool IsShiftDown() override { return m_shiftDown(); }
    void CloseWindows(qor::NetworkManager& manager, qor::NetManagerConfig& config) override;

    // Tests hold Shift down here instead of on the keyboard.
    void SetShiftTest(std::function<bool()> test) { m_shiftDown = std::move(test); }
    // The account manager while it exists (modeless, or during a modal showing).
    NetAccountManager* GetAccountManager() const { return m_accountManager; }
    // The transfer queue window while it exists.
    NetRemoteQueueDialog* GetQueueDialog() const { return m_queueDialog; }

private:
    // Whichever goes first, the window or its control, nothing is delivered
    // to the control afterwards: its pointer and its registration go with it.
    void OnQueueDestroyed(wxWindowDestroyEvent& event);
    // Forgets the queue window and its control and destroys the window.
    void DestroyQueue();

    std::function<bool()> m_shiftDown;
    NetAccountManager* m_accountManager = nullptr;
    qor::NetworkManager* m_queueManager = nullptr;
    NetRemoteQueueDialog* m_queueDialog = nullptr;
    NetQueueControl* m_queueControl = nullptr;
};
