#include "dialogs/accountmanager/NetWindows.h"

#include <wx/utils.h>

#include "Net/manager/NetworkManager.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "netui/NetFileDialog.h"
#include "netui/NetModalSeam.h"

namespace {

constexpr wxWindowID kAccountManagerId = 10002;
constexpr wxWindowID kFileDialogId = 10001;

}  // namespace

NetWindows::NetWindows() : m_shiftDown([] { return wxGetKeyState(WXK_SHIFT); }) {}

NetWindows::~NetWindows()
{
    if (m_accountManager != nullptr)
        m_accountManager->Destroy();
    if (m_fileDialog != nullptr)
        m_fileDialog->Destroy();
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

void NetWindows::CreateFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetManagerConfig& config)
{
    if (parent == nullptr)
        parent = config.parentWindow;
    m_fileDialog = new NetFileDialog(&manager, parent, kFileDialogId, _("File Dialog"), wxDefaultPosition,
                                     wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_fileDialog->RestoreState(config.dialogCloseAfterTransfer, config.dialogHideRemoteFolders,
                               config.dialogSortType);
    m_fileDialog->SelectAccount(config.dialogLastAccount);
    manager.RegisterWindow(m_fileDialog->GetRegistrantId(), m_fileDialog,
                           {qor::AllAccountEvents, qor::AllCommandEvents});
}

void NetWindows::OnFileDialogClosed(qor::NetworkManager& manager, qor::NetManagerConfig& config)
{
    config.dialogCloseAfterTransfer = m_fileDialog->GetCloseAfterValue();
    config.dialogHideRemoteFolders = m_fileDialog->GetHideFoldersValue();
    config.dialogSortType = m_fileDialog->GetSortKey();
    config.dialogLastAccount = m_fileDialog->GetCurrentAccountId();
    // The dialog goes: its thread is free for others.
    m_fileDialog->DropThread();
    manager.UnregisterWindow(m_fileDialog->GetRegistrantId(), m_fileDialog);
    m_fileDialog->Destroy();
    m_fileDialog = nullptr;
}

bool NetWindows::ShowFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetCommandInfo& setup,
                                wxString& accountId, wxString& url, qor::NetManagerConfig& config)
{
    if (m_fileDialog == nullptr)
        CreateFileDialog(manager, parent, config);
    m_fileDialog->Setup(setup);
    if (!(setup.OptionFlags & qor::NetFileDialogModal)) {
        m_fileDialog->SetModalRun(false);
        m_fileDialog->Show();
        m_fileDialog->Raise();
        return true;
    }
    m_fileDialog->SetModalRun(true);
    // A find thread may split a remote path meanwhile: the loop runs
    // without the manager's lock.
    manager.RunWithoutLock([this] { RunNetModal(*m_fileDialog); });
    accountId = m_fileDialog->GetResultAccountId();
    url = m_fileDialog->GetResultUrl();
    OnFileDialogClosed(manager, config);
    return true;
}

bool NetWindows::ShowTransferQueue(qor::NetworkManager& /*manager*/, wxWindow* /*parent*/) { return false; }

wxWindow* NetWindows::GetPromptParent(const wxString& registrantId)
{
    return m_fileDialog != nullptr && m_fileDialog->GetRegistrantId() == registrantId ? m_fileDialog : nullptr;
}

void NetWindows::CloseWindows(qor::NetworkManager& manager, qor::NetManagerConfig& config)
{
    if (m_fileDialog != nullptr)
        OnFileDialogClosed(manager, config);
    if (m_accountManager != nullptr) {
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    }
}
