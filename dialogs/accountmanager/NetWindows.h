#pragma once

#include <functional>

#include "Net/manager/NetWindowHost.h"

class NetAccountManager;
class NetFileDialog;

// The network manager's remote windows. The account manager and the remote
// file dialog exist so far; the other windows answer false until they are built.
class NetWindows : public qor::NetWindowHost {
public:
    NetWindows();
    ~NetWindows() override;

    bool ShowAccountManager(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                            bool modal) override;
    bool ShowBrowser(qor::NetworkManager& manager, wxWindow* parent) override;
    bool ShowFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetCommandInfo& setup,
                        wxString& accountId, wxString& url, qor::NetManagerConfig& config) override;
    bool ShowTransferQueue(qor::NetworkManager& manager, wxWindow* parent) override;
    wxEvtHandler* GetQueueControl() override { return nullptr; }
    wxWindow* GetPromptParent(const wxString& registrantId) override;
    wxString GetTreeRegistrantId() override { return wxString(); }
    bool IsShiftDown() override { return m_shiftDown(); }
    void CloseWindows(qor::NetworkManager& manager, qor::NetManagerConfig& config) override;

    // Tests hold Shift down here instead of on the keyboard.
    void SetShiftTest(std::function<bool()> test) { m_shiftDown = std::move(test); }
    // The account manager while it exists (modeless, or during a modal showing).
    NetAccountManager* GetAccountManager() const { return m_accountManager; }
    // The remote file dialog while it exists (modeless, or during a modal showing).
    NetFileDialog* GetFileDialog() const { return m_fileDialog; }

private:
    std::function<bool()> m_shiftDown;
    // Creates the file dialog with the remembered state and registers it for network events.
    void CreateFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetManagerConfig& config);
    // Keeps the file dialog's state in `config`, unregisters and destroys it.
    void OnFileDialogClosed(qor::NetworkManager& manager, qor::NetManagerConfig& config);

    NetAccountManager* m_accountManager = nullptr;
    NetFileDialog* m_fileDialog = nullptr;
};
