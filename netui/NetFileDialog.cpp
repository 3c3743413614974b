/*
 * Builds the remote file dialog's controls, routes its window, menu and network events, and fits
 * it to each request. CreateControls makes the widgets, Setup adapts buttons, selection mode and
 * folder picking to the command's flags, and OnInitDialog empties and refills the controls at
 * showing. The four action buttons share one index across m_actionButtons, m_labels and
 * OpenSelection, with 0 for Open. Setup and RestoreState write straight into the controls, so
 * these must exist before either is called.
 */
#include "netui/NetFileDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "accounts/AccountValueText.h"
#include "netui/FileDialogRules.h"
#include "netui/RemoteListModel.h"
#include "protocols/NetThreadFileBased.h"

namespace {

// The ids must differ within the dialog, since the event table and SetToolBitmap tell controls
// apart by them. The menu ids 10002 to 10005 equal the remote commands of NetBrowserCommand.
enum {
    ID_ACCOUNTS = 10057,
    ID_ACCOUNT_CHOICE = 10058,
    ID_CONNECT = 10059,
    ID_HOME = 10060,
    ID_PARENT = 10061,
    ID_REFRESH = 10062,
    ID_PATH = 10063,
    ID_GO = 10064,
    ID_FILTER = 10065,
    ID_LIST = 10066,
    ID_HIDE_FOLDERS = 10067,
    ID_SORT_LISTING = 10069,
    ID_ASCII = 10033,
    ID_BINARY = 10034,
    ID_FILE_NAME = 10070,
    ID_OPEN = 10071,
    ID_GAUGE = 10072,
    ID_CLOSE_AFTER = 10073,
    ID_OPEN_FIRST = 10086,
    ID_OPEN_SECOND = 10087,
    ID_OPEN_THIRD = 10103,
    ID_STATUS = 10101,
    ID_MAKE_DIR = 10002,
    ID_NEW_FILE = 10003,
    ID_DELETE = 10004,
    ID_RENAME = 10005,
    ID_MENU_NOTHING = 10006
};

}  // namespace

// Creation by class name runs the default constructor, which calls neither ResetState nor Create
// itself.
wxIMPLEMENT_DYNAMIC_CLASS(NetFileDialog, qorDialog);

// The table chains straight to qorDialog, not to NetRemoteWindowBase, so inherited handlers such
// as OnClose and OnListing have to be listed here as well. An entry for an event of the base
// window that is left out here is not picked up from a table of that class.
wxBEGIN_EVENT_TABLE(NetFileDialog, qorDialog)
    EVT_INIT_DIALOG(NetFileDialog::OnInitDialog)
    EVT_CLOSE(NetFileDialog::OnClose)
    EVT_SIZE(NetFileDialog::OnSize)
    EVT_BUTTON(ID_ACCOUNTS, NetFileDialog::OnAccountsButton)
    EVT_CHOICE(ID_ACCOUNT_CHOICE, NetFileDialog::OnAccountChoice)
    EVT_BUTTON(ID_CONNECT, NetFileDialog::OnConnect)
    EVT_BUTTON(ID_HOME, NetFileDialog::OnHomeButton)
    EVT_BUTTON(ID_PARENT, NetFileDialog::OnParentButton)
    EVT_BUTTON(ID_REFRESH, NetFileDialog::OnRefreshButton)
    EVT_TEXT_ENTER(ID_PATH, NetFileDialog::OnPathEnter)
    EVT_BUTTON(ID_GO, NetFileDialog::OnGoButton)
    EVT_COMBOBOX(ID_FILTER, NetFileDialog::OnFilterSelected)
    EVT_TEXT_ENTER(ID_FILTER, NetFileDialog::OnFilterEnter)
    EVT_LIST_ITEM_SELECTED(ID_LIST, NetFileDialog::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(ID_LIST, NetFileDialog::OnItemDeselected)
    EVT_LIST_END_LABEL_EDIT(ID_LIST, NetFileDialog::OnEndLabelEdit)
    EVT_LIST_ITEM_ACTIVATED(ID_LIST, NetFileDialog::OnItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LIST, NetFileDialog::OnItemRightClick)
    EVT_LIST_COL_CLICK(ID_LIST, NetFileDialog::OnColumnClick)
    EVT_CHECKBOX(ID_HIDE_FOLDERS, NetFileDialog::OnHideFolders)
    EVT_TEXT(ID_FILE_NAME, NetFileDialog::OnFileNameChanged)
    EVT_TEXT_ENTER(ID_FILE_NAME, NetFileDialog::OnOpen)
    EVT_BUTTON(ID_OPEN, NetFileDialog::OnOpen)
    EVT_CHECKBOX(ID_CLOSE_AFTER, NetFileDialog::OnCloseAfterTransfer)
    EVT_BUTTON(wxID_CLOSE, NetFileDialog::OnCloseButton)
    EVT_BUTTON(ID_OPEN_FIRST, NetFileDialog::OnOpenFirst)
    EVT_BUTTON(ID_OPEN_SECOND, NetFileDialog::OnOpenSecond)
    EVT_BUTTON(ID_OPEN_THIRD, NetFileDialog::OnOpenThird)
    EVT_MENU(ID_MAKE_DIR, NetFileDialog::OnNewFolder)
    EVT_MENU(ID_NEW_FILE, NetFileDialog::OnNewFile)
    EVT_MENU(ID_DELETE, NetFileDialog::OnDelete)
    EVT_MENU(ID_RENAME, NetFileDialog::OnRename)
    EVT_MENU(ID_MENU_NOTHING, NetFileDialog::OnNothing)
    EVT_NET_COMMAND(qor::NET_EVENT_CONNECTION, NetFileDialog::OnConnected)
    EVT_NET_COMMAND(qor::NET_EVENT_DISCONNECTED, NetFileDialog::OnDisconnected)
    EVT_NET_COMMAND(qor::NET_EVENT_CONNECT_ONLY, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_7, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_8, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_DOWNLOADED, NetFileDialog::OnDownloadFinished)
    EVT_NET_COMMAND(qor::NET_EVENT_UPLOADED, NetFileDialog::OnUploadFinished)
    EVT_NET_COMMAND(qor::NET_EVENT_FILE_DELETED, NetFileDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FILE_CREATED, NetFileDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_MADE, NetFileDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_REMOVED, NetFileDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_RENAMED, NetFileDialog::OnFileOperationDone)
    EVT_NET_COMMAND(qor::NET_EVENT_COMMAND_16, NetFileDialog::OnCommandDone)
    EVT_NET_COMMAND(qor::NET_EVENT_LISTING, NetFileDialog::OnListing)
    EVT_NET_COMMAND(qor::NET_EVENT_DOWNLOAD_PASSED_ON, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_UPLOAD_PASSED_ON, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_PROGRESS, NetFileDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_TRANSFER_QUEUED, NetFileDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_TRANSFER_FINISHED, NetFileDialog::OnTransferProgress)
    EVT_NET_COMMAND(qor::NET_EVENT_ITEM_OPENED, NetFileDialog::OnOpenItemFinished)
    EVT_NET_COMMAND(qor::NET_EVENT_INDEX_BUILT, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_FOLDER_UPLOADED, NetFileDialog::OnReleasePayload)
    EVT_NET_COMMAND(qor::NET_EVENT_ENTRIES_DELETED, NetFileDialog::OnFolderDeleted)
    EVT_NET_COMMAND(qor::NET_EVENT_NOTICE_REACHED, NetFileDialog::OnQueuedNotice)
    EVT_NET_COMMAND(qor::NET_EVENT_NOTICE_PASSED_ON, NetFileDialog::OnReleasePayload)
    EVT_NET_ACCOUNT(NetFileDialog::OnAccountEvent)
wxEND_EVENT_TABLE()

NetFileDialog::NetFileDialog() = default;

// Create is called from this constructor's body because virtual calls made there reach this
// class's overrides, such as CreateControls; from a base constructor they would not.
NetFileDialog::NetFileDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
{
    ResetState();
    Create(manager, parent, id, title, pos, size, style);
}

// Stacks the rows from top to bottom in one vertical sizer. The dialog owns the controls as their
// parent and owns the sizers through SetSizer, so the member pointers are never deleted here.
// Labels and visibility of the action buttons are only defaults until Setup runs.
void NetFileDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* accounts = new wxBoxSizer(wxHORIZONTAL);
    accounts->Add(new wxButton(this, ID_ACCOUNTS, _("Accounts")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    m_accountChoice = new wxChoice(this, ID_ACCOUNT_CHOICE);
    accounts->Add(m_accountChoice, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    m_connectButton = new wxButton(this, ID_CONNECT, _("Connect"));
    accounts->Add(m_connectButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(accounts, 0, wxEXPAND);

    auto* path = new wxFlexGridSizer(1, 6, 0, 0);
    path->AddGrowableRow(0);
    // Column 3 is the path box, after home, parent and refresh, so it alone takes up extra width.
    path->AddGrowableCol(3);
    // The order matters: the first three buttons go before the path box and the fourth, Go, goes
    // after it. They start without pictures, which SetToolBitmap supplies.
    const wxWindowID tools[4] = {ID_HOME, ID_PARENT, ID_REFRESH, ID_GO};
    for (int i = 0; i < 4; ++i)
        m_toolButtons[i] = new wxBitmapButton(this, tools[i], wxNullBitmap);
    for (int i = 0; i < 3; ++i)
        path->Add(m_toolButtons[i], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    // Without wxTE_PROCESS_ENTER the box would send no Enter event and OnPathEnter would not run;
    // the filter box needs the style for the same reason.
    m_pathBox = new wxComboBox(this, ID_PATH, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                               wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    path->Add(m_pathBox, 1, wxEXPAND | wxLEFT | wxTOP, 5);
    path->Add(m_toolButtons[3], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    m_filterBox = new wxComboBox(this, ID_FILTER, wxString(), wxDefaultPosition, wxSize(100, -1), 0, nullptr,
                                 wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    path->Add(m_filterBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(path, 0, wxEXPAND);

    // Several rows can be selected by default; Setup narrows this to one row on request. Label
    // editing is what makes OnEndLabelEdit reachable.
    m_remoteList = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(500, 250), wxLC_REPORT | wxLC_EDIT_LABELS);
    top->Add(m_remoteList, 1, wxEXPAND | wxALL, 5);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    m_hideFolders = new wxCheckBox(this, ID_HIDE_FOLDERS, _("Hide folders"));
    options->Add(m_hideFolders, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* sortListing = new wxCheckBox(this, ID_SORT_LISTING, _("Sort Listing"));
    options->Add(sortListing, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    sortListing->Hide();
    options->Add(5, 5, 1);
    auto* ascii = new wxRadioButton(this, ID_ASCII, _("ASCII"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* binary = new wxRadioButton(this, ID_BINARY, _("Binary"));
    binary->SetValue(true);
    for (wxRadioButton* button : {ascii, binary}) {
        options->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        button->Disable();
        button->Hide();
    }
    top->Add(options, 0, wxEXPAND);

    auto* name = new wxBoxSizer(wxHORIZONTAL);
    m_fileName = new wxTextCtrl(this, ID_FILE_NAME, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    name->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    // Slot 0 is Open. It is also the default button, so Enter elsewhere in the dialog can trigger
    // OnOpen, which has to allow for that.
    m_actionButtons[0] = new wxButton(this, ID_OPEN, _("Open"));
    m_actionButtons[0]->SetDefault();
    name->Add(m_actionButtons[0], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(name, 0, wxEXPAND);

    m_gauge = new wxGauge(this, ID_GAUGE, 100);
    top->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* extra = new wxBoxSizer(wxHORIZONTAL);
    const wxWindowID extraIds[3] = {ID_OPEN_FIRST, ID_OPEN_SECOND, ID_OPEN_THIRD};
    const wxString extraLabels[3] = {_("Open First"), _("Open Second"), _("Open Third")};
    // Extra button i lands in slot i + 1: "Open Third" has i = 2 and slot 3, the number
    // OnOpenThird passes to OpenSelection. The buttons are disabled as well as hidden because
    // OnOpen counts enabled buttons, not visible ones.
    for (int i = 0; i < 3; ++i) {
        m_actionButtons[i + 1] = new wxButton(this, extraIds[i], extraLabels[i]);
        extra->Add(m_actionButtons[i + 1], 0, wxALL, 5);
        m_actionButtons[i + 1]->Disable();
        m_actionButtons[i + 1]->Hide();
    }
    top->Add(extra, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* closeRow = new wxBoxSizer(wxHORIZONTAL);
    m_closeAfter = new wxCheckBox(this, ID_CLOSE_AFTER, _("Close after transfer"));
    closeRow->Add(m_closeAfter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    m_closeButton = new wxButton(this, wxID_CLOSE, _("Close"));
    closeRow->Add(m_closeButton, 0, wxALL, 5);
    top->Add(closeRow, 0, wxEXPAND);

    m_statusBar = new wxStatusBar(this, ID_STATUS, wxSTB_SIZEGRIP);
    m_statusBar->SetFieldsCount(1);
    top->Add(m_statusBar, 0, wxEXPAND);
    SetSizer(top);
}

void NetFileDialog::SetToolBitmap(wxWindowID id, const wxBitmap& bitmap)
{
    // An id that belongs to none of the four tool buttons changes nothing, and empty slots are
    // skipped while the controls are not yet made.
    for (wxBitmapButton* button : m_toolButtons)
        if (button != nullptr && button->GetId() == id) {
            // The desktop's button frame grows around the picture: the row
            // makes room for it.
            button->SetBitmap(bitmap);
            Layout();
        }
}

// Takes over one request. The context is kept so that it can travel back with a posted result, and
// the flags stay in force for the selection and name handlers until the next call.
void NetFileDialog::Setup(const qor::NetCommandInfo& info)
{
    SetTitle(_("FTP Open"));
    m_context = info.Context;
    m_buttonFlags = info.ButtonFlags;
    m_optionFlags = info.OptionFlags;
    m_labels[0] = info.OpenLabel;
    m_labels[1] = info.FirstLabel;
    m_labels[2] = info.SecondLabel;
    m_labels[3] = info.ThirdLabel;
    // Results of an earlier run are dropped, so a run that ends without a choice leaves both
    // getters empty.
    m_resultAccountId.clear();
    m_resultUrl.clear();
    // The style is set or removed each time, so a single-selection request does not carry over to
    // the next one.
    m_remoteList->SetSingleStyle(wxLC_SINGLE_SEL, (m_optionFlags & 0x10) != 0);
    // Option 0x08 forces closing after the transfer and locks the box. Without it the box is only
    // unlocked and keeps the value it had.
    if (m_optionFlags & 0x08) {
        m_closeAfter->SetValue(true);
        m_closeAfterTransfer = true;
        m_closeAfter->Disable();
    } else {
        m_closeAfter->Enable();
    }
    // Either bit of 0x06 means picking instead of downloading: options 0x0C give 0x04 here, so the
    // dialog picks, and bit 0x08 closes it afterwards.
    m_folderPick = (m_optionFlags & 0x06) != 0;
    const FileDialogButtons buttons = SetupFileDialogButtons(info);
    for (int i = 0; i < 4; ++i) {
        // A hidden button keeps its old label, which is replaced once a later request shows it.
        if (buttons.shown[i])
            m_actionButtons[i]->SetLabel(buttons.labels[i]);
        m_actionButtons[i]->Show(buttons.shown[i]);
        m_actionButtons[i]->Enable(buttons.enabled[i]);
    }
    m_gauge->Show(buttons.gaugeShown);
    m_gauge->Enable(buttons.gaugeShown);
    Layout();
}

// Sets each field along with its box because SetValue on a check box sends no event that would
// update the field. Call it before Setup if option 0x08 is to win, as this overwrites the
// close-after value.
void NetFileDialog::RestoreState(bool closeAfter, bool hideFolders, int sortKey)
{
    m_closeAfterTransfer = closeAfter;
    m_closeAfter->SetValue(closeAfter);
    m_hideFoldersValue = hideFolders;
    m_hideFolders->SetValue(hideFolders);
    m_sortColumn = sortKey;
    UpdateControls();
}

void NetFileDialog::OnInitDialog(wxInitDialogEvent& event)
{
    m_fileName->SetFocus();
    m_actionButtons[0]->SetDefault();
    m_pathBox->Clear();
    m_pathBox->SetValue(wxString());
    m_filterBox->Clear();
    m_filterBox->SetValue(wxString());
    ShowStatus(wxString());
    SetFileNameQuietly(wxString());
    // ClearAll removes the columns along with the rows, which is why SetListColumns has to follow
    // before the list can show anything.
    m_remoteList->ClearAll();
    m_gauge->SetValue(0);
    FillAccountChoice();
    SelectAccountAtShowing();
    SetListColumns(*m_remoteList, true);
    UpdateConnectButton();
    SetTitle(_("FTP Open"));
    // Bit 0x01 of the button flags says that the request brought its own label for Open; otherwise
    // the standard text is used.
    m_actionButtons[0]->SetLabel((m_buttonFlags & 0x01) ? m_labels[0] : _("Open"));
    m_fileName->SetFocus();
    // Set only now that the columns exist, since from here on OnSize adjusts them.
    m_initialised = true;
    event.Skip();
}

void NetFileDialog::OnSize(wxSizeEvent& event)
{
    // Size events can arrive while the dialog is still being built, when there may be no list or
    // no columns to adjust.
    if (m_initialised)
        SetListColumns(*m_remoteList, false);
    event.Skip();
}

void NetFileDialog::OnGoButton(wxCommandEvent& /*event*/) { GoToTypedPath(); }

void NetFileDialog::OnPathEnter(wxCommandEvent& /*event*/)
{
    GoToTypedPath();
    // Leaves a mark for OnOpen, so that the same Enter key does not also open the selection
    // through the default button.
    m_enterPressed = true;
}

void NetFileDialog::OnParentButton(wxCommandEvent& event)
{
    GoToParentFolder();
    event.Skip();
}

// The field follows the box before the list is redrawn, the same order as in RestoreState.
void NetFileDialog::OnHideFolders(wxCommandEvent& /*event*/)
{
    m_hideFoldersValue = m_hideFolders->GetValue();
    UpdateControls();
}

// The menu is put together anew for each click from the current selection: no row gives the two
// creating entries, one row adds delete and rename, three rows add delete only.
void NetFileDialog::OnItemRightClick(wxListEvent& /*event*/)
{
    wxMenu menu;
    menu.Append(ID_MAKE_DIR, _("&Make Directory"));
    menu.Append(ID_NEW_FILE, _("&Create New File"));
    const int selected = m_remoteList->GetSelectedItemCount();
    if (selected > 0) {
        menu.AppendSeparator();
        menu.Append(ID_DELETE, _("D&elete"));
        if (selected == 1)
            menu.Append(ID_RENAME, _("&Rename"));
    }
    // PopupMenu returns only once the menu is closed, so the menu may live on the stack.
    PopupMenu(&menu);
}

// The event is not skipped, so the command ends here.
void NetFileDialog::OnNothing(wxCommandEvent& /*event*/) {}

void NetFileDialog::OnFolderDeleted(qor::PayloadEvent& event) { ShowOperationResult(event); }

// Items and rows go together, so that no row stays visible for an item that has been dropped.
void NetFileDialog::ForgetListing()
{
    m_items.clear();
    m_remoteList->DeleteAllItems();
}

// A name left over from the previous folder would otherwise remain in the box for the new listing.
void NetFileDialog::OnListingArrived() { SetFileNameQuietly(wxString()); }

void NetFileDialog::OnBeforeCloseButton() { m_fileName->SetFocus(); }

wxString NetFileDialog::FinishedText(int /*commandCode*/) const { return _("Download complete - "); }

// ChangeValue sends no text event, so OnFileNameChanged does not run and the text is not mistaken
// for a typed name.
void NetFileDialog::SetFileNameQuietly(const wxString& text) { m_fileName->ChangeValue(text); }

// Switches only the buttons whose enabling flag the request set; the others keep the state Setup
// gave them.
void NetFileDialog::EnableActionButtons(bool enable)
{
    for (int i = 0; i < 4; ++i)
        if (m_buttonFlags & EnableFlagOfButton(i))
            m_actionButtons[i]->Enable(enable);
}
