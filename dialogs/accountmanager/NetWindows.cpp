#include "dialogs/accountmanager/NetWindows.h"

#include <wx/utils.h>

#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetAccountManager.h"

namespace {

constexpr wxWindowID kAccountManagerId = 10002;

}  // namespace

NetWindows::NetWindows() : m_shiftDown([] { return wxGetKeyState(WXK_SHIFT); }) {}

NetWindows::~NetWindows()
{
    if (m_accountManager != nullptr)
        m_accountManager->Destroy();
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

bool NetWindows::ShowTransferQueue(qor::NetworkManager& /*manager*/, wxWindow* /*parent*/) { return false; }

wxWindow* NetWindows::GetPromptParent(const wxString& /*registrantId*/) { return nullptr; }

void NetWindows::CloseWindows(qor::NetworkManager& /*manager*/, qor::NetManagerConfig& /*config*/)
{
    if (m_accountManager != nullptr) {
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    }
}
