#pragma once

#include <functional>
#include <map>
#include <memory>

#include <wx/event.h>

#include "Net/manager/NetWindowHost.h"

class NetAccountManager;
class NetBrowserDialog;
class NetFileDialog;
class NetQueueControl;
class NetRemoteQueueDialog;
class wxWindowDestroyEvent;

namespace qor {
class ControlsObjectFactory;
}

// The network manager's remote windows: the account manager, the remote
// browser, the transfer queue, the remote file dialog and the remote tree
// with the factory and pictures of the remote controls.
class NetWindows : public qor::NetWindowHost {
public:
    // The remote controls come from the plain factory, or from `factory`.
    NetWindows();
    explicit NetWindows(std::unique_ptr<qor::ControlsObjectFactory> factory);
    ~NetWindows() override;

    bool ShowAccountManager(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                            bool modal) override;
    bool ShowBrowser(qor::NetworkManager& manager, wxWindow* parent) override;
    bool ShowBrowserAt(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                       const wxString& folder, const wxString& name) override;
    bool ShowFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetCommandInfo& setup,
                        wxString& accountId, wxString& url, qor::NetManagerConfig& config) override;
    bool ShowTransferQueue(qor::NetworkManager& manager, wxWindow* parent) override;
    void MakeTransferQueue(qor::NetworkManager& manager, wxWindow* parent) override;
    NetQueueControl* CreateQueueControl(qor::NetworkManager& manager, wxWindow* parent) override;
    wxEvtHandler* GetQueueControl() override;
    wxWindow* GetPromptParent(const wxString& registrantId) override;
    wxString GetTreeRegistrantId() override;
    NetTreeControl* CreateTreeControl(qor::NetworkManager& manager, wxWindow* parent, int32_t options,
                                      qor::NetTreeMenuHook hook, void* hookData) override;
    wxImageList* GetImageList() override;
    int32_t GetFileIconIndex(const wxString& extension) override;
    bool IsShiftDown() override { return m_shiftDown(); }
    void CloseWindows(qor::NetworkManager& manager, qor::NetManagerConfig& config) override;

    // Tests hold Shift down here instead of on the keyboard.
    void SetShiftTest(std::function<bool()> test) { m_shiftDown = std::move(test); }
    // The account manager while it exists (modeless, or during a modal showing).
    NetAccountManager* GetAccountManager() const { return m_accountManager; }
    // The transfer queue window while it exists.
    NetRemoteQueueDialog* GetQueueDialog() const { return m_queueDialog; }
    // The remote file dialog while it exists (modeless, or during a modal showing).
    NetFileDialog* GetFileDialog() const { return m_fileDialog; }
    // The remote browser from its first showing on.
    NetBrowserDialog* GetBrowser() const { return m_browser; }

private:
    // Whichever goes first, the window or its control, nothing is delivered
    // to the control afterwards: its pointer and its registration go with it.
    void OnQueueDestroyed(wxWindowDestroyEvent& event);
    // Forgets the queue window and its control and destroys the window.
    void DestroyQueue();

    std::function<bool()> m_shiftDown;
    // Creates the file dialog with the remembered state and registers it for network events.
    void CreateFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetManagerConfig& config);
    // Keeps the file dialog's state in `config`, unregisters and destroys it.
    void OnFileDialogClosed(qor::NetworkManager& manager, qor::NetManagerConfig& config);

    // Makes the browser with its pictures and the remembered state, registered for network events.
    void CreateBrowser(qor::NetworkManager& manager, wxWindow* parent);
    // Keeps the browser's state in `config`, unregisters and destroys it.
    void CloseBrowser(qor::NetworkManager& manager, qor::NetManagerConfig& config);

    NetAccountManager* m_accountManager = nullptr;
    NetBrowserDialog* m_browser = nullptr;
    NetFileDialog* m_fileDialog = nullptr;
    qor::NetworkManager* m_queueManager = nullptr;
    NetRemoteQueueDialog* m_queueDialog = nullptr;
    NetQueueControl* m_queueControl = nullptr;

    void OnTreeDestroyed(wxWindowDestroyEvent& event);

    std::unique_ptr<qor::ControlsObjectFactory> m_factory;
    std::unique_ptr<wxImageList> m_images;
    std::map<wxString, int32_t> m_iconByExtension;
    NetTreeControl* m_tree = nullptr;
    // Kept apart: the destroy notice comes once the tree's own members are gone.
    wxString m_treeRegistrantId;
    qor::NetworkManager* m_treeManager = nullptr;
};
