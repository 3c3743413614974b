/*
 * Makes the remote windows on first request, keeps at most one of each and tears them down. The
 * browser, file dialog, queue control and tree are registered with the network manager for its
 * events, and that registration has to end along with the window. State travels through the
 * configuration: the Create functions read it, and closing the browser or file dialog writes it
 * back. The queue and the tree can be destroyed by their parents at any time, so destroy handlers
 * clear their pointers.
 */
#include "dialogs/accountmanager/NetWindows.h"

#include <iterator>
#include <utility>

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/imaglist.h>
#include <wx/utils.h>

#include "Net/manager/NetworkManager.h"
#include "QORThemes/wx/appimagelists.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "netui/ControlsObjectFactory.h"
#include "netui/NetBrowserDialog.h"
#include "netui/NetFileDialog.h"
#include "netui/NetImageList.h"
#include "netui/NetModalSeam.h"
#include "netui/NetQueueControl.h"
#include "netui/NetRemoteQueueDialog.h"
#include "netui/NetTreeControl.h"
#include "netui/NetTreeRules.h"

namespace {

constexpr wxWindowID kAccountManagerId = 10002;
constexpr wxWindowID kBrowserId = 10000;
constexpr wxWindowID kFileDialogId = 10001;
constexpr wxWindowID kQueueWindowId = 10076;
constexpr wxWindowID kTreeId = 14000;
// Buttons, lines at root, several selected, editable labels, hidden root, and 0x2.
constexpr long kTreeStyle = 2603;

// The remote windows' tool pictures by slot (0 to 17), among the program's
// pictures: slot 0 home, 1 parent folder, 2 refresh, 3 download, 4 go, 5 the
// folder chooser, 15 and 16 the folder tree shown and hidden; an empty slot
// gives no picture.
wxBitmap ToolPicture(int slot)
{
    // The index is the slot and the value the picture's number, with -1 for an empty slot: slot 1
    // gives picture 4, while slot 6, or a slot outside 0 to 17, gives a bitmap whose IsOk is
    // false.
    static constexpr int kImageOfSlot[] = {0, 4, 3, 1, 2, 6, -1, -1, -1, 21, -1, -1, 20, -1, -1, 14, 15, 19};
    wxBitmap bitmap;
    if (slot >= 0 && slot < static_cast<int>(std::size(kImageOfSlot)) && kImageOfSlot[slot] >= 0)
        GetAppBitmapSmall(bitmap, kImageOfSlot[slot], 0);
    return bitmap;
}

}  // namespace

NetWindows::NetWindows() : NetWindows(std::make_unique<qor::ControlsObjectFactory>()) {}

// The default test reads the keyboard at the moment of each IsShiftDown call; SetShiftTest
// replaces it.
NetWindows::NetWindows(std::unique_ptr<qor::ControlsObjectFactory> factory)
    : m_shiftDown([] { return wxGetKeyState(WXK_SHIFT); }), m_factory(std::move(factory))
{
}

// Defined here and not in the header, where the factory is only forward declared: unique_ptr needs
// the complete type to delete it.
NetWindows::~NetWindows()
{
    // The tree lives on with its page; it must not reach the manager going now.
    if (m_tree != nullptr) {
        // Without this the tree's later destroy event would call OnTreeDestroyed on an object that
        // no longer exists.
        m_tree->Unbind(wxEVT_DESTROY, &NetWindows::OnTreeDestroyed, this);
        m_tree->DetachManager();
    }
    // Destroy instead of delete: wxWidgets deletes a top-level window later, once its pending
    // events are handled.
    if (m_accountManager != nullptr)
        m_accountManager->Destroy();
    DestroyQueue();
    if (m_fileDialog != nullptr)
        m_fileDialog->Destroy();
    if (m_browser != nullptr)
        m_browser->Destroy();
}

bool NetWindows::ShowAccountManager(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                                    bool modal)
{
    // One account manager at a time: a request while it is on the screen
    // brings that window, with the edits not yet applied.
    const bool shown = m_accountManager != nullptr && m_accountManager->IsShown();
    if (m_accountManager == nullptr) {
        if (parent == nullptr)
            parent = manager.GetConfig().parentWindow;
        m_accountManager =
            new NetAccountManager(&manager, manager.CopyAccounts(), parent, kAccountManagerId, _("Account Manager"));
        // A missing control or one that is not a wxButton gives null here, and the picture is then
        // left out.
        if (auto* chooser = dynamic_cast<wxButton*>(m_accountManager->FindWindow(10068)); chooser != nullptr)
            chooser->SetBitmap(ToolPicture(5));
    }
    if (!accountId.empty())
        m_accountManager->SetSelectedAccountId(accountId);
    // A new or hidden window gets the manager's current accounts; one on the screen keeps its
    // list, as fresh accounts would overwrite the edits in it.
    if (!shown)
        m_accountManager->SetAccounts(manager.CopyAccounts());
    if (modal) {
        // A modal window asking for it leaves no other usable: the same
        // window runs modally, and its OK or Cancel ends it as ever.
        if (shown)
            m_accountManager->Hide();
        // Other threads may reach the manager while the dialog is up; Apply
        // takes the lock again for its own event.
        manager.RunWithoutLock([this] { m_accountManager->ShowModal(); });
        // The modal run uses the window up, even one that was open modeless before. Clearing the
        // pointer makes the next request build a new one.
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    } else {
        m_accountManager->Show();
        m_accountManager->Raise();
    }
    return true;
}

void NetWindows::CreateBrowser(qor::NetworkManager& manager, wxWindow* parent)
{
    const qor::NetManagerConfig config = manager.GetConfig();
    if (parent == nullptr)
        parent = config.parentWindow;
    m_browser = new NetBrowserDialog(&manager, parent, kBrowserId, _("Browser"), wxDefaultPosition, wxSize(600, 300),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Only the first element names std::pair: the list's type is deduced from it, and the bare
    // braces after it convert to that type. A slot may serve several tools, as slot 1 does for
    // 10079 and 10092.
    for (const auto& [tool, slot] : {std::pair{10079, 1}, {10080, 2}, {10082, 5}, {10088, 3}, {10089, 4},
                                     {10091, 0}, {10092, 1}, {10093, 2}, {10095, 4}})
        m_browser->SetToolBitmap(tool, ToolPicture(slot));
    // This tool has two pictures, told apart by the last argument: slot 15 for false and slot 16
    // for true.
    m_browser->SetToolBitmap(10100, ToolPicture(15), false);
    m_browser->SetToolBitmap(10100, ToolPicture(16), true);
    m_browser->SetSortColumn(config.browserRemoteSortType);
    m_browser->UpdateControls();
    m_browser->SelectAccount(config.browserLastAccount);
    m_browser->SetHideDirectories(config.browserHideRemoteFolders);
    m_browser->UpdateControls();
    // CloseBrowser has to undo this with the same id and window before the browser goes.
    manager.RegisterWindow(m_browser->GetRegistrantId(), m_browser, {qor::AllAccountEvents, qor::AllCommandEvents});
    // The setting says collapsed and the call wants shown, hence the negation: a tree hidden at
    // closing is stored as true and comes back through ShowLocalTree(false).
    m_browser->ShowLocalTree(!config.collapseRemoteTree);
}

bool NetWindows::ShowBrowser(qor::NetworkManager& manager, wxWindow* parent)
{
    // The parent matters only when the browser is made; an existing one is reused under the parent
    // it has.
    if (m_browser == nullptr)
        CreateBrowser(manager, parent);
    m_browser->Show();
    m_browser->Raise();
    return true;
}

bool NetWindows::ShowBrowserAt(qor::NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                               const wxString& folder, const wxString& name)
{
    ShowBrowser(manager, parent);
    m_browser->ListFolderOf(accountId, folder, name);
    return true;
}

void NetWindows::CloseBrowser(qor::NetworkManager& manager, qor::NetManagerConfig& config)
{
    // The browser must exist here, which CloseWindows checks. Its state is read first, before the
    // steps that take the window down.
    config.collapseRemoteTree = m_browser->IsLocalTreeHidden();
    config.browserHideRemoteFolders = m_browser->IsHideDirectories();
    config.browserLastAccount = m_browser->GetCurrentAccountId();
    config.browserRemoteSortType = m_browser->GetSortColumn();
    m_browser->DropThread();
    // Destroy only schedules the deletion, so the registration must end first or events could
    // still be sent to a window on its way out.
    manager.UnregisterWindow(m_browser->GetRegistrantId(), m_browser);
    m_browser->Destroy();
    m_browser = nullptr;
}

void NetWindows::CreateFileDialog(qor::NetworkManager& manager, wxWindow* parent, const qor::NetManagerConfig& config)
{
    if (parent == nullptr)
        parent = config.parentWindow;
    m_fileDialog = new NetFileDialog(&manager, parent, kFileDialogId, _("File Dialog"), wxDefaultPosition,
                                     wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The home, parent-folder, refresh and go buttons.
    for (const auto& [tool, slot] : {std::pair{10060, 0}, {10061, 1}, {10062, 2}, {10064, 4}})
        m_fileDialog->SetToolBitmap(tool, ToolPicture(slot));
    // These settings and the account below are the ones OnFileDialogClosed stores, so a new
    // setting to remember needs a line in both places.
    m_fileDialog->RestoreState(config.dialogCloseAfterTransfer, config.dialogHideRemoteFolders,
                               config.dialogSortType);
    m_fileDialog->SelectAccount(config.dialogLastAccount);
    manager.RegisterWindow(m_fileDialog->GetRegistrantId(), m_fileDialog,
                           {qor::AllAccountEvents, qor::AllCommandEvents});
}

void NetWindows::OnFileDialogClosed(qor::NetworkManager& manager, qor::NetManagerConfig& config)
{
    // Requires a live dialog, and leaves m_fileDialog null, so that the next ShowFileDialog makes
    // a new one from the values stored here.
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
    // Runs for an existing dialog as well, so a modeless one already open takes on the new
    // request.
    m_fileDialog->Setup(setup);
    // A modeless showing returns at once and leaves accountId and url as the caller passed them;
    // only the modal path fills them.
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
    // The results must be copied out before OnFileDialogClosed, which destroys the dialog and
    // clears the pointer.
    accountId = m_fileDialog->GetResultAccountId();
    url = m_fileDialog->GetResultUrl();
    OnFileDialogClosed(manager, config);
    return true;
}

void NetWindows::MakeTransferQueue(qor::NetworkManager& manager, wxWindow* parent)
{
    // Makes the window without showing it, and does nothing when it exists, so ShowTransferQueue
    // can call this each time and then use m_queueDialog without a test.
    if (m_queueDialog != nullptr)
        return;
    if (parent == nullptr)
        parent = manager.GetConfig().parentWindow;
    m_queueDialog = new NetRemoteQueueDialog(&manager, parent, kQueueWindowId, _("Uploads/Downloads"));
    m_queueDialog->Bind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
}

bool NetWindows::ShowTransferQueue(qor::NetworkManager& manager, wxWindow* parent)
{
    MakeTransferQueue(manager, parent);
    m_queueDialog->Show();
    m_queueDialog->Raise();
    return true;
}

NetQueueControl* NetWindows::CreateQueueControl(qor::NetworkManager& manager, wxWindow* parent)
{
    if (m_queueControl == nullptr) {
        m_queueControl = m_factory->CreateNetQueueControl(&manager, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        // Kept because OnQueueDestroyed and DestroyQueue have no manager parameter but must
        // unregister the control. Later calls return the existing control and ignore their manager
        // and parent.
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
    // Skip lets the other handlers of the destroy event run too.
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
    // The control is unbound, unregistered and forgotten, but not destroyed here: wxWidgets
    // destroys a child along with its parent window.
    if (m_queueControl != nullptr) {
        m_queueControl->Unbind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
        m_queueManager->UnregisterWindow(m_queueControl->GetRegistrantId(), m_queueControl);
        m_queueControl = nullptr;
    }
    if (m_queueDialog != nullptr) {
        // The window is deleted after this call returns, possibly when this object is gone, so its
        // destroy event must no longer lead here.
        m_queueDialog->Unbind(wxEVT_DESTROY, &NetWindows::OnQueueDestroyed, this);
        m_queueDialog->Destroy();
        m_queueDialog = nullptr;
    }
}

wxWindow* NetWindows::GetPromptParent(const wxString& registrantId)
{
    // An id that belongs to neither the file dialog nor the browser gives null.
    if (m_fileDialog != nullptr && m_fileDialog->GetRegistrantId() == registrantId)
        return m_fileDialog;
    return m_browser != nullptr && m_browser->GetRegistrantId() == registrantId ? m_browser : nullptr;
}

void NetWindows::CloseWindows(qor::NetworkManager& manager, qor::NetManagerConfig& config)
{
    // Only windows that exist write to the configuration; the fields of one that was not open keep
    // their values. The tree is left alone, since it belongs to its page.
    if (m_fileDialog != nullptr)
        OnFileDialogClosed(manager, config);
    if (m_browser != nullptr)
        CloseBrowser(manager, config);
    if (m_accountManager != nullptr) {
        m_accountManager->Destroy();
        m_accountManager = nullptr;
    }
    DestroyQueue();
}

NetTreeControl* NetWindows::CreateTreeControl(qor::NetworkManager& manager, wxWindow* parent, int32_t options,
                                              qor::NetTreeMenuHook hook, void* hookData)
{
    if (m_tree == nullptr) {
        m_tree = m_factory->CreateNetTreeControl(&manager, parent, kTreeId, wxDefaultPosition, wxDefaultSize,
                                                 kTreeStyle);
        m_treeManager = &manager;
        m_treeRegistrantId = m_tree->GetRegistrantId();
        manager.RegisterWindow(m_treeRegistrantId, m_tree,
                               {qor::AllAccountEvents, qor::AllCommandEvents});
        m_tree->Bind(wxEVT_DESTROY, &NetWindows::OnTreeDestroyed, this);
    }
    // Set on every call, not just the first: an existing tree takes the new caller's hook, data
    // and options, while the manager and parent are ignored.
    m_tree->menuHook = hook;
    m_tree->menuHookData = hookData;
    m_tree->SetOptions(options);
    return m_tree;
}

void NetWindows::OnTreeDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events also travel up from child windows, so only the tree's own may end the
    // registration.
    if (m_tree == nullptr || event.GetEventObject() != m_tree)
        return;
    m_treeManager->UnregisterWindow(m_treeRegistrantId, m_tree);
    m_tree = nullptr;
}

wxString NetWindows::GetTreeRegistrantId()
{
    // The stored id outlasts the tree, so the pointer decides: once the tree is gone the answer is
    // empty.
    return m_tree != nullptr ? m_treeRegistrantId : wxString();
}

wxImageList* NetWindows::GetImageList()
{
    // Made on first use and owned here; callers borrow the pointer and must not delete it.
    if (!m_images)
        m_images.reset(MakeNetImageList());
    return m_images.get();
}

int32_t NetWindows::GetFileIconIndex(const wxString& extension)
{
    const auto known = m_iconByExtension.find(extension);
    if (known != m_iconByExtension.end())
        return known->second;
    // The plain file picture stands in when the system has no usable icon for the extension.
    int32_t index = qor::NET_IMAGE_FILE;
    const int icon = wxTheFileIconsTable->GetIconID(extension);
    const wxImageList* icons = wxTheFileIconsTable->GetSmallImageList();
    if (icon >= 0 && icons != nullptr && icon < icons->GetImageCount()) {
        // The icon number counts in the wxWidgets table, not in this list, so the picture is
        // copied over and its new place returned: added to a list of 12 pictures, 0 to 11, it gets
        // 12.
        const wxBitmap bitmap = icons->GetBitmap(icon);
        if (bitmap.IsOk())
            index = GetImageList()->Add(bitmap);
    }
    // The fallback is remembered too. Without this, each call would ask the system again and
    // append another copy of the same picture.
    m_iconByExtension[extension] = index;
    return index;
}
