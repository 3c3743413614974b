/*
 * Builds the two-sided browser window and routes what happens in it: button, list, menu and
 * network events enter through the event table and end in a handler here, in the local-side code
 * or in the shared base. Folder changes and transfers are queued, and their outcome arrives later
 * as a network event. The controls are made once, by Create, while OnInitDialog fills them afresh
 * when the window is shown. The local side lives in m_localFolder and m_localItems, and the rows
 * of the local list point into the latter.
 */
#include "netui/NetBrowserDialog.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "netui/NetBrowserRules.h"
#include "netui/NetMenuEntries.h"
#include "netui/RemoteListHelpers.h"

namespace {

// Some of these values are also used as plain numbers: SetToolBitmap callers name buttons by them,
// and NetBrowserLocal.cpp repeats 10080 as kLocalRefreshId. Renumbering has to reach those places
// too.
enum {
    ID_ACCOUNTS = 10057,
    ID_ACCOUNT_CHOICE = 10077,
    ID_CONNECT = 10078,
    ID_LOCAL_HOME = 10075,
    ID_LOCAL_UP = 10079,
    ID_LOCAL_REFRESH = 10080,
    ID_LOCAL_PATH = 10081,
    ID_FOLDER_TREE = 10084,
    ID_LOCAL_LIST = 10085,
    ID_DOWNLOAD = 10088,
    ID_UPLOAD = 10089,
    ID_REMOTE_LIST = 10090,
    ID_REMOTE_HOME = 10091,
    ID_REMOTE_UP = 10092,
    ID_REMOTE_REFRESH = 10093,
    ID_REMOTE_PATH = 10094,
    ID_GO = 10095,
    ID_FILTER = 10096,
    ID_HIDE_DIRECTORIES = 10097,
    ID_GAUGE = 10098,
    ID_CLOSE = 10099,
    ID_TREE_TOGGLE = 10100,
    ID_STATUS = 10102,
    ID_MENU_NOTHING_1 = 10001,
    ID_MENU_NOTHING_6 = 10006,
    ID_MENU_NOTHING_12 = 10012
};

// The tool buttons that take a picture of their own id.
constexpr wxWindowID kToolIds[] = {ID_LOCAL_UP, ID_LOCAL_REFRESH, ID_DOWNLOAD, ID_UPLOAD,
                                   ID_REMOTE_HOME, ID_REMOTE_UP, ID_REMOTE_REFRESH, ID_GO};

// The button starts without a picture; SetToolBitmap finds it by its id and supplies one.
wxBitmapButton* ToolButton(wxWindow* parent, wxWindowID id)
{
    return new wxBitmapButton(parent, id, wxNullBitmap);
}

// wxTE_PROCESS_ENTER is what makes the box send EVT_TEXT_ENTER; without it, Enter in a path or
// filter box would not reach its handler.
wxComboBox* PathBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize)
{
    return new wxComboBox(parent, id, wxString(), wxDefaultPosition, size, 0, nullptr,
                          wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
}

// wxLC_EDIT_LABELS lets EditLabel work, on which renaming and the naming of new entries depend.
wxListCtrl* FileList(wxWindow* parent, wxWindowID id)
{
    return new wxListCtrl(parent, id, wxDefaultPosition, wxSize(200, 350),
                          wxLC_REPORT | wxLC_EDIT_LABELS | wxBORDER_SIMPLE);
}

}  // namespace

// Creation by class name uses the default constructor, which makes no window; the members then
// stay null until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(NetBrowserDialog, qorDialog);

// The table chains straight to the one of qorDialog, so handlers inherited from
// NetRemoteWindowBase are listed here to be reached. Events with the same follow-up share a
// handler: the deleted, created, renamed and folder results all go to OnFileOperationDone.
wxBEGIN_EVENT_TABLE(NetBrowserDialog, qorDialog)
    EVT_INIT_DIALOG(NetBrowserDialog::OnInitDialog)
    EVT_CLOSE(NetBrowserDialog::OnClose)
    EVT_WINDOW_DESTROY(NetBrowserDialog::OnDestroy)
    EVT_SIZE(NetBrowserDialog::OnSize)
    EVT_BUTTON(ID_ACCOUNTS, NetBrowserDialog::OnAccountsButton)
    EVT_CHOICE(ID_ACCOUNT_CHOICE, NetBrowserDialog::OnAccountChoice)
    EVT_BUTTON(ID_CONNECT, NetBrowserDialog::OnConnect)
    EVT_BUTTON(ID_LOCAL_HOME, NetBrowserDialog::OnLocalHome)
    EVT_BUTTON(ID_LOCAL_UP, NetBrowserDialog::OnLocalUp)
    EVT_BUTTON(ID_LOCAL_REFRESH, NetBrowserDialog::OnLocalRefresh)
    EVT_COMBOBOX(ID_LOCAL_PATH, NetBrowserDialog::OnLocalPath)
    EVT_TEXT_ENTER(ID_LOCAL_PATH, NetBrowserDialog::OnLocalPath)
    EVT_LIST_END_LABEL_EDIT(ID_LOCAL_LIST, NetBrowserDialog::OnLocalEndLabelEdit)
    EVT_LIST_ITEM_ACTIVATED(ID_LOCAL_LIST, NetBrowserDialog::OnLocalItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LOCAL_LIST, NetBrowserDialog::OnLocalItemRightClick)
    EVT_BUTTON(ID_DOWNLOAD, NetBrowserDialog::OnDownload)
    EVT_BUTTON(ID_UPLOAD, NetBrowserDialog::OnUpload)
    EVT_BUTTON(ID_REMOTE_HOME, NetBrowserDialog::OnHomeButton)
    EVT_BUTTON(ID_REMOTE_UP, NetBrowserDialog::OnRemoteUp)
    EVT_BUTTON(ID_REMOTE_REFRESH, NetBrowserDialog::OnRefreshButton)
    EVT_TEXT_ENTER(ID_REMOTE_PATH, NetBrowserDialog::OnRemotePath)
    EVT_BUTTON(ID_GO, NetBrowserDialog::OnRemotePath)
    EVT_COMBOBOX(ID_FILTER, NetBrowserDialog::OnFilterSelected)
    EVT_TEXT_ENTER(ID_FILTER, NetBrowserDialog::OnFilterEnter)
    EVT_LIST_END_LABEL_EDIT(ID_REMOTE_LIST, NetBrowserDialog::OnEndLabelEdit)
    EVT_LIST_ITEM_ACTIVATED(ID_REMOTE_LIST, NetBrowserDialog::OnRemoteItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_REMOTE_LIST, NetBrowserDialog::OnRemoteItemRightClick)
    EVT_LIST_COL_CLICK(ID_REMOTE_LIST, NetBrowserDialog::OnRemoteColumnClick)
    EVT_BUTTON(ID_TREE_TOGGLE, NetBrowserDialog::OnToggleLocalTree)
    EVT_CHECKBOX(ID_HIDE_DIRECTORIES, NetBrowserDialog::OnHideDirectories)
    EVT_BUTTON(ID_CLOSE, NetBrowserDialog::OnCloseButton)
    EVT_NET_COMMAND(qor::NET_EVENT_CONNECTION, NetBrowserDialog::OnConnected)
    EVT_NET_COMMAND(qor::NET_EVENT_DISCONNECTED, NetBrowserDialog::OnDisconnected)
    EVT_NET_COMMAND(qor::NET_EVENT_CONNECT_ONLY, NetBrowserDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_DOWNLOAD_PASSED_ON, NetBrowserDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_UPLOAD_PASSED_ON, NetBrowserDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_7, NetBrowserDialog::OnCommandDone)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_8, NetBrowserDialog::OnCommandDone)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_16, NetBrowserDialog::OnCommandDone)
    EVT_NET_COMMAND(qor::NET_EVENT_DOWNLOADED, NetBrowserDialog::OnDownloadDone)
    EVT_NET_COMMAND(qor::NET_EVENT_UPLOADED, NetBrowserDialog::OnUploadDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FILE_DELETED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FILE_CREATED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_MADE, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_REMOVED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_RENAMED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_UPLOADED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_ENTRIES_DELETED, NetBrowserDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_LISTING, NetBrowserDialog::OnListing)
    EVT_NET_COMMAND(qor::NET_EVENT_PROGRESS, NetBrowserDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_TRANSFER_QUEUED, NetBrowserDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_TRANSFER_FINISHED, NetBrowserDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_ITEM_OPENED, NetBrowserDialog::OnOpenItemDone)
    EVT_NET_COMMAND(qor::NET_EVENT_INDEX_BUILT, NetBrowserDialog::OnDownloadItemsDone)
    EVT_NET_ACCOUNT(NetBrowserDialog::OnAccountEvent)
    EVT_MENU(qor::NET_BROWSER_DOWNLOAD, NetBrowserDialog::OnDownloadMenu)
    EVT_MENU(qor::NET_BROWSER_MAKE_DIR, NetBrowserDialog::OnNewFolder)
    EVT_MENU(qor::NET_BROWSER_CREATE_FILE, NetBrowserDialog::OnNewFile)
    EVT_MENU(qor::NET_BROWSER_DELETE, NetBrowserDialog::OnDelete)
    EVT_MENU(qor::NET_BROWSER_RENAME, NetBrowserDialog::OnRename)
    EVT_MENU(qor::NET_BROWSER_UPLOAD, NetBrowserDialog::OnUploadMenu)
    EVT_MENU(qor::NET_BROWSER_LOCAL_MAKE_DIR, NetBrowserDialog::OnLocalNewFolder)
    EVT_MENU(qor::NET_BROWSER_LOCAL_CREATE_FILE, NetBrowserDialog::OnLocalNewFile)
    EVT_MENU(qor::NET_BROWSER_LOCAL_DELETE, NetBrowserDialog::OnLocalDelete)
    EVT_MENU(qor::NET_BROWSER_LOCAL_RENAME, NetBrowserDialog::OnLocalRename)
    EVT_MENU(ID_MENU_NOTHING_1, NetBrowserDialog::OnNothing)
    EVT_MENU(ID_MENU_NOTHING_6, NetBrowserDialog::OnNothing)
    EVT_MENU(ID_MENU_NOTHING_12, NetBrowserDialog::OnNothing)
wxEND_EVENT_TABLE()

NetBrowserDialog::NetBrowserDialog() = default;

// Create is called from this body and not from a base constructor, so a virtual call to
// CreateControls already reaches this class. The lines after it use the controls without a check,
// so they must exist when Create returns.
NetBrowserDialog::NetBrowserDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    ResetState();
    Create(manager, parent, id, title, pos, size, style);
    wxTreeCtrl* tree = m_folderTree->GetTreeCtrl();
    if (tree != nullptr) {
        // Bound only after Create, so that events sent while the tree is being built do not start
        // a listing. Activation is bound as well, so that a double click on the folder already
        // selected lists it again.
        tree->Bind(wxEVT_TREE_SEL_CHANGED, &NetBrowserDialog::OnLocalTreeChanged, this);
        tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &NetBrowserDialog::OnLocalTreeChanged, this);
    }
    // SetImageList, unlike AssignImageList, leaves ownership with the manager. Both lists share
    // the one image list, which must outlive them.
    m_remoteList->SetImageList(manager->GetImageList(), wxIMAGE_LIST_SMALL);
    m_localList->SetImageList(manager->GetImageList(), wxIMAGE_LIST_SMALL);
}

// The destroy notice reaches the window once its own part is gone: the tree
// lets go of it here already.
NetBrowserDialog::~NetBrowserDialog() { UnbindTree(); }

// Only a repeated show is stopped, with false for "nothing changed"; a hide request is passed on.
bool NetBrowserDialog::Show(bool show)
{
    if (show && IsShown())
        return false;
    return NetRemoteWindowBase::Show(show);
}

// May run twice, from OnDestroy and from the destructor: Unbind on a handler that is already gone
// just returns false. The null test covers a window that was made by the default constructor and
// never created.
void NetBrowserDialog::UnbindTree()
{
    wxTreeCtrl* tree = m_folderTree != nullptr ? m_folderTree->GetTreeCtrl() : nullptr;
    if (tree == nullptr)
        return;
    tree->Unbind(wxEVT_TREE_SEL_CHANGED, &NetBrowserDialog::OnLocalTreeChanged, this);
    tree->Unbind(wxEVT_TREE_ITEM_ACTIVATED, &NetBrowserDialog::OnLocalTreeChanged, this);
}

void NetBrowserDialog::OnDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events are command events and travel up from child windows, so the dialog also sees
    // those of its own controls. Without this test the first child to go would unbind the tree.
    if (event.GetEventObject() == this)
        UnbindTree();
    event.Skip();
}

// The dialog owns the controls as their parent and owns the sizers through SetSizer; the members
// only point at them. Creation order is also the tab order, so moving a block changes how the
// keyboard walks the window.
void NetBrowserDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* accounts = new wxFlexGridSizer(1, 3, 0, 0);
    accounts->AddGrowableRow(0);
    // Only the middle column grows, so the account choice takes the extra width and the two
    // buttons keep theirs.
    accounts->AddGrowableCol(1);
    accounts->Add(new wxButton(this, ID_ACCOUNTS, _("Accounts")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_accountChoice = new wxChoice(this, ID_ACCOUNT_CHOICE);
    accounts->Add(m_accountChoice, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    m_connectButton = new wxButton(this, ID_CONNECT, _("Connect"));
    accounts->Add(m_connectButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(accounts, 0, wxEXPAND);

    auto* main = new wxBoxSizer(wxHORIZONTAL);

    auto* local = new wxBoxSizer(wxVERTICAL);
    auto* localTools = new wxBoxSizer(wxHORIZONTAL);
    // Kept in a member because its picture is set together with that of the remote home button,
    // not through its own id.
    m_localHome = ToolButton(this, ID_LOCAL_HOME);
    for (wxWindow* tool : {static_cast<wxWindow*>(m_localHome), static_cast<wxWindow*>(ToolButton(this, ID_LOCAL_UP)),
                           static_cast<wxWindow*>(ToolButton(this, ID_LOCAL_REFRESH))})
        localTools->Add(tool, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    m_localPathBox = PathBox(this, ID_LOCAL_PATH);
    localTools->Add(m_localPathBox, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    local->Add(localTools, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    auto* localLists = new wxBoxSizer(wxHORIZONTAL);
    // The start path is left empty because OnInitDialog moves the tree to the right folder through
    // GoToLocalFolder.
    m_folderTree = new wxGenericDirCtrl(this, ID_FOLDER_TREE, wxString(), wxDefaultPosition, wxSize(100, 100),
                                        wxDIRCTRL_DIR_ONLY | wxDIRCTRL_EDIT_LABELS | wxBORDER_SIMPLE);
    // Tree and list share the width 2 to 3: of 500 pixels the tree gets about 200 and the list
    // about 300.
    localLists->Add(m_folderTree, 2, wxEXPAND | wxLEFT | wxBOTTOM, 5);
    m_localList = FileList(this, ID_LOCAL_LIST);
    localLists->Add(m_localList, 3, wxEXPAND | wxLEFT | wxBOTTOM, 5);
    local->Add(localLists, 1, wxEXPAND);
    main->Add(local, 1, wxEXPAND);

    auto* transfer = new wxBoxSizer(wxHORIZONTAL);
    transfer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // The stretch spacers above and below keep the two transfer buttons centred in the window's
    // height.
    buttons->AddStretchSpacer();
    buttons->Add(ToolButton(this, ID_DOWNLOAD), 0, wxALL, 5);
    buttons->Add(ToolButton(this, ID_UPLOAD), 0, wxALL, 5);
    buttons->AddStretchSpacer();
    transfer->Add(buttons, 0, wxEXPAND);
    transfer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    main->Add(transfer, 0, wxEXPAND | wxALL, 5);

    auto* remote = new wxBoxSizer(wxVERTICAL);
    auto* remoteTools = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindowID id : {ID_REMOTE_HOME, ID_REMOTE_UP, ID_REMOTE_REFRESH})
        remoteTools->Add(ToolButton(this, id), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pathBox = PathBox(this, ID_REMOTE_PATH);
    remoteTools->Add(m_pathBox, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    remoteTools->Add(ToolButton(this, ID_GO), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // A height of -1 means the default height. With proportion 0 the filter keeps its 90 pixels
    // while the path box takes what is left.
    m_filterBox = PathBox(this, ID_FILTER, wxSize(90, -1));
    remoteTools->Add(m_filterBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    remote->Add(remoteTools, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    m_remoteList = FileList(this, ID_REMOTE_LIST);
    remote->Add(m_remoteList, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    main->Add(remote, 1, wxEXPAND);
    top->Add(main, 1, wxEXPAND);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    m_treeToggle = ToolButton(this, ID_TREE_TOGGLE);
    options->Add(m_treeToggle, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    options->AddStretchSpacer();
    m_hideFolders = new wxCheckBox(this, ID_HIDE_DIRECTORIES, _("Hide Directories"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_RIGHT);
    options->Add(m_hideFolders, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    top->Add(options, 0, wxEXPAND);

    auto* gaugeRow = new wxBoxSizer(wxHORIZONTAL);
    // With a range of 100, the values given to the gauge run from 0 to 100.
    m_gauge = new wxGauge(this, ID_GAUGE, 100);
    gaugeRow->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_closeButton = new wxButton(this, ID_CLOSE, _("Close"));
    gaugeRow->Add(m_closeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(gaugeRow, 0, wxEXPAND);

    // A dialog has no place of its own for a status bar as a frame has, so the bar is an ordinary
    // child in the last row of the sizer.
    m_statusBar = new wxStatusBar(this, ID_STATUS, wxSTB_SIZEGRIP | wxBORDER_NONE);
    m_statusBar->SetFieldsCount(1);
    top->Add(m_statusBar, 0, wxEXPAND);
    // The window is not fitted to its contents here; OnInitDialog does that once the choice and
    // the lists are filled.
    SetSizer(top);
}

void NetBrowserDialog::SetToolBitmap(wxWindowID id, const wxBitmap& bitmap, bool hidden)
{
    // The toggle's pictures are only stored. They appear at the next ShowLocalTree, so both have
    // to be set before that call.
    if (id == ID_TREE_TOGGLE) {
        (hidden ? m_treeHiddenPicture : m_treeShownPicture) = bitmap;
        return;
    }
    // An id that is not in kToolIds is ignored without notice, and so is ID_LOCAL_HOME, which
    // takes its picture from ID_REMOTE_HOME below.
    if (std::find(std::begin(kToolIds), std::end(kToolIds), id) == std::end(kToolIds))
        return;
    if (auto* button = dynamic_cast<wxBitmapButton*>(FindWindow(id)))
        button->SetBitmap(bitmap);
    if (id == ID_REMOTE_HOME)
        m_localHome->SetBitmap(bitmap);
}

bool NetBrowserDialog::IsHideDirectories() const { return m_hideFolders->GetValue(); }

// Setting the box from the program sends no EVT_CHECKBOX, so OnHideDirectories does not run.
void NetBrowserDialog::SetHideDirectories(bool hide) { m_hideFolders->SetValue(hide); }

// A sizer leaves hidden windows out, so the Layout call is what hands the tree's width to the list
// or takes it back.
void NetBrowserDialog::ShowLocalTree(bool show)
{
    m_folderTree->Show(show);
    m_treeToggle->SetBitmap(show ? m_treeShownPicture : m_treeHiddenPicture);
    Layout();
}

// IsShown tells the tree's own flag and not whether it can be seen, so the answer also holds while
// the dialog itself is hidden.
bool NetBrowserDialog::IsLocalTreeHidden() const { return !m_folderTree->IsShown(); }

// An empty result means "no usable root" to both callers: OnInitDialog then takes the home folder,
// and OnAccountSwitched stays where it is. A root of "/data/site" that has since been deleted
// counts as none.
wxString NetBrowserDialog::AccountLocalRoot()
{
    const qor::AccountFTP* account = m_accountId.empty() ? nullptr : GetCurrentAccount();
    if (account == nullptr)
        return wxString();
    const wxString root = account->GetLocalRoot();
    return !root.empty() && wxDirExists(root) ? root : wxString();
}

// Runs at each showing, so it also clears what the last one left: rows, columns, local entries and
// the gauge. The account must be selected before AccountLocalRoot is asked, because that reads
// m_accountId.
void NetBrowserDialog::OnInitDialog(wxInitDialogEvent& event)
{
    for (wxListCtrl* list : {m_remoteList, m_localList}) {
        // ClearAll removes the columns along with the rows, so they are set up anew with true;
        // OnSize passes false because its columns are already there.
        list->ClearAll();
        SetListColumns(*list, true);
    }
    // Cleared only after the rows are gone, since they hold pointers to these entries.
    m_localItems.clear();
    FillAccountChoice();
    SelectAccountAtShowing();
    const wxString root = AccountLocalRoot();
    GoToLocalFolder(root.empty() ? wxGetHomeDir() : root);
    Fit();
    Layout();
    m_gauge->SetValue(0);
    UpdateConnectButton();
    // Set last, so that size events during Create and the first setup, including the one Fit can
    // cause, do not touch lists without columns. It is never reset, as later showings find the
    // columns in place.
    m_initialised = true;
    event.Skip();
}

void NetBrowserDialog::OnSize(wxSizeEvent& event)
{
    if (m_initialised)
        for (wxListCtrl* list : {m_remoteList, m_localList})
            SetListColumns(*list, false);
    // Without Skip the top-level window's own size handler would not run, and the sizer would not
    // lay out the controls.
    event.Skip();
}

// An account without a usable local root leaves the local side in its present folder, unlike at
// showing, where the home folder steps in.
void NetBrowserDialog::OnAccountSwitched()
{
    const wxString root = AccountLocalRoot();
    if (!root.empty())
        GoToLocalFolder(root);
}

// Serves both Enter in the path box and the go button. It therefore uses nothing from the event
// but lets GoToTypedPath find the text.
void NetBrowserDialog::OnRemotePath(wxCommandEvent& event)
{
    GoToTypedPath();
    event.Skip();
}

void NetBrowserDialog::OnRemoteUp(wxCommandEvent& event)
{
    // The parent is not worked out here: ".." is passed as the name. The base is the text now in
    // the path box, so a path typed there without Enter counts too.
    QueueChangeDirectory(m_pathBox->GetValue(), "..", false);
    event.Skip();
}

// Folders, links and folder links are entered; activating a plain file does nothing here. A row
// without an entry gives null and is passed over.
void NetBrowserDialog::OnRemoteItemActivated(wxListEvent& event)
{
    const qor::NetFileItem* item = ListRowItem(*m_remoteList, event.GetIndex());
    if (item != nullptr &&
        (item->Kind == qor::FileItemTypeDirectory || item->Kind == qor::FileItemTypeLink ||
         item->Kind == qor::FileItemTypeLinkDirectory)) {
        // Copied because the row only points at an entry of the list, and changing the folder may
        // replace those entries while the names are still in use.
        const qor::NetFileItem entry = *item;
        QueueChangeDirectory(entry.Folder, entry.Name, false);
    }
    event.Skip();
}

void NetBrowserDialog::OnRemoteColumnClick(wxListEvent& event)
{
    OnColumnClick(event);
    event.Skip();
}

// The number of selected rows decides which entries the menu offers. The menu can live on the
// stack because PopupMenu returns only after it has closed; the choice arrives through the
// EVT_MENU lines of the table.
void NetBrowserDialog::PopupListMenu(bool local)
{
    wxMenu menu;
    const wxListCtrl* list = local ? m_localList : m_remoteList;
    AppendNetMenuEntries(menu, qor::NetBrowserListMenu(local, static_cast<size_t>(list->GetSelectedItemCount())));
    PopupMenu(&menu);
}

void NetBrowserDialog::OnRemoteItemRightClick(wxListEvent& event)
{
    PopupListMenu(false);
    event.Skip();
}

void NetBrowserDialog::OnLocalItemRightClick(wxListEvent& event)
{
    PopupListMenu(true);
    event.Skip();
}

// The event is not skipped, so the three menu ids bound to it count as handled and go no further.
void NetBrowserDialog::OnNothing(wxCommandEvent& /*event*/) {}
