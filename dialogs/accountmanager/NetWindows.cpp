#include "dialogs/accountmanager/NetWindows.h"

#include <wx/utils.h>

#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "netui/NetQueueControl.h"
#include "netui/NetRemoteQueueDialog.h"

namespace {

constexpr wxWindowID kAccountManagerId = 10002;
constexpr wxWindowID kQueueWindowId = 10076;

}  // namespace

NetWindows::NetWindows() : m_shiftDown([] { return wxGetKeyState(WXK_SHIFT); }) {}

NetWindows::~NetWindows()
{
    if (m_accountManager != nullptr)
        m_accountManager->Destroy();
    DestroyQueue();
}

bool NetWindows::ShowAccountManager(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                                    bool modal)
{
    const qor::AccountList accounts = manager.CopyAccounts();
    if (m_accountManager == nullptr) {
        if (parent == nullptr)
            parent = manager.GetConfig().parentWindow;
        m_accountManager = new NetAccountManager(&manager, accounts, parent, kAccountManagerId, _("Account Manager"));
    }
    if (!accountId.empty())
        m_accountManager->SetSelectedAccountId(accountId);
    m_accountManager->SetAccounts(accounts);
    if (modal) {
        // Other threads may reach the manager while the dialog is up; Apply
        // takes the lock again for its own event.
        manager.RunWithoutLock([this] { m_accountManager->ShowModal(); });
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    } else {
        m_accountManager->Show();
        m_accountManager->Raise();
    }
    return true;
}

bool NetWindows::ShowBrowser(qor::NetworkManager& /*manager*/, wxWindow* /*parent*/) { return false; }

bool NetWindows::ShowFileDialog(qor::NetworkManager& /*manager*/, wxWindow* /*parent*/,
                                const qor::NetFileDialogSetup& /*setup*/, wxString& /*accountId*/, wxString& /*url*/,
                                qor::NetManagerConfig& /*config*/)
{
    return false;
}

bool NetWindows::ShowTransferQueue(qor::NetworkManager& manager, wxWindow* parent)
{
    if (m_queueDialog == nullptr) {
        if (parent == nullptr)
            parent = manager.GetConfig().parentWindow;
        m_queueDialog = new NetRemoteQueueDialog(&manager, parent, kQueueWindowId, _("Uploads/Downloads"));
        m_queueDialog->Bind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
    }
    m_queueDialog->Show();
    m_queueDialog->Raise();
    return true;
}

NetQueueControl* NetWindows::CreateQueueControl(qor::NetworkManager& manager, wxWindow* parent)
{
    if (m_queueControl == nullptr) {
        m_queueControl = new NetQueueControl(&manager, parent);
        m_queueManager = &manager;
        manager.RegisterWindow(m_queueControl->GetRegistrantId(), m_queueControl,
                               {qor::NET_EVENT_PROGRESS, qor::NET_EVENT_TRANSFER_QUEUED,
                                qor::NET_EVENT_TRANSFER_FINISHED});
        m_queueControl->Bind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
    }
    return m_queueControl;
}

wxEvtHandler* NetWindows::GetQueueControl() { return m_queueControl; }

void NetWindows::OnQueueDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // The rows' own destruction passes by here too.
    if (m_queueControl != nullptr && event.GetEventObject() == m_queueControl) {
        m_queueManager->UnregisterWindow(m_queueControl->GetRegistrantId(), m_queueControl);
        m_queueControl = nullptr;
    } else if (event.GetEventObject() == m_queueDialog) {
        m_queueDialog = nullptr;
    }
}

void NetWindows::DestroyQueue()
{
    if (m_queueControl != nullptr) {
        m_queueControl->Unbind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
        m_queueManager->UnregisterWindow(m_queueControl->GetRegistrantId(), m_queueControl);
        m_queueControl = nullptr;
    }
    if (m_queueDialog != nullptr) {
        m_queueDialog->Unbind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
        m_queueDialog->Destroy();
        m_queueDialog = nullptr;
    }
}

wxWindow* NetWindows::GetPromptParent(const wxString& /*registrantId*/) { return nullptr; }

void NetWindows::CloseWindows(qor::NetworkManager& /*manager*/, qor::NetManagerConfig& /*config*/)
{
    if (m_accountManager != nullptr) {
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    }
    DestroyQueue();
}
