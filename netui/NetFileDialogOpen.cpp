// How the remote file dialog turns its selection and typed names into a
// result, a folder change or downloads, and follows its downloads to the end.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/Account.h"
#include "accounts/FileNameEntry.h"
#include "accounts/RemoteUrl.h"
#include "netui/FileDialogRules.h"
#include "netui/NetFileDialog.h"
#include "netui/RemoteListHelpers.h"
#include "protocols/NetThreadFileBased.h"
#include "protocols/RemotePathComposition.h"
#include "util/identifiers.h"

// Mirrors the selection into the name box. In picking modes the last selected item also decides
// whether the action buttons are enabled.
void NetFileDialog::OnItemSelected(wxListEvent& event)
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_remoteList, items);
    if (items.empty()) {
        event.Skip();
        return;
    }
    const wxString text = SelectionNameText(items, (m_optionFlags & 0x04) != 0, m_plainName);
    if (m_optionFlags & 0x06)
        EnableActionButtons(IsAcceptableItem(items.back(), m_optionFlags));
    // The name now comes from the list, so OpenSelection will use the selected items instead of
    // parsing the text.
    m_typedName = false;
    // An empty text means there is no name to show, and the box keeps what it has.
    if (!text.empty())
        SetFileNameQuietly(text);
    event.Skip();
}

void NetFileDialog::OnItemDeselected(wxListEvent& event)
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_remoteList, items);
    if (items.empty()) {
        // Typed text survives the loss of the selection. Otherwise SetValue, unlike the quiet
        // variant, sends a text event, so OnFileNameChanged runs with an empty name and disables
        // the buttons.
        if (!m_typedName)
            m_fileName->SetValue(wxString());
    } else {
        const wxString text = SelectionNameText(items, false, false);
        m_typedName = false;
        if (!text.empty())
            SetFileNameQuietly(text);
    }
    event.Skip();
}

// Looks for a row named like the typed text and selects it; without a match the text alone decides
// whether the buttons are enabled.
void NetFileDialog::OnFileNameChanged(wxCommandEvent& event)
{
    // Must be set before the rows are deselected, or OnItemDeselected would wipe the text being
    // typed.
    m_typedName = true;
    const wxString text = m_fileName->GetValue();
    const long row = text.empty() ? -1 : m_remoteList->FindItem(-1, text);
    DeselectAllListItems(*m_remoteList);
    if (row != -1) {
        // The flag covers just this one call, so that OnItemSelected, when raised by it, asks for
        // the plain name form.
        m_plainName = true;
        m_remoteList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_plainName = false;
        m_remoteList->EnsureVisible(row);
        // OnItemSelected may have rewritten the text, which moves the caret; at the end, typing
        // can go on.
        m_fileName->SetInsertionPointEnd();
    } else {
        // With options 0x02 alone, typing ".." disables the buttons; with 0x06 pickAnyOnly is
        // false and the same text enables them.
        const bool pickAnyOnly = (m_optionFlags & 0x02) && !(m_optionFlags & 0x04);
        const bool dots = text == "." || text == ".." || text == "/";
        EnableActionButtons(!text.empty() && !(pickAnyOnly && dots));
    }
    event.Skip();
}

void NetFileDialog::OnOpen(wxCommandEvent& /*event*/)
{
    // Enter in the name box arrives here even while Open is disabled, so the buttons' state has to
    // be checked by hand.
    bool anyEnabled = false;
    for (wxButton* button : m_actionButtons)
        anyEnabled = anyEnabled || button->IsEnabled();
    if (!anyEnabled)
        return;
    // An Enter meant for the path or filter box can also fire the default button. It is used up
    // here if the focus is still in one of those boxes.
    if (m_enterPressed) {
        const wxWindow* focus = FindFocus();
        // Climbs the parents because the focus may be on a child window inside the combo box.
        const auto inside = [focus](const wxWindow* box) {
            for (const wxWindow* window = focus; window != nullptr; window = window->GetParent())
                if (window == box)
                    return true;
            return false;
        };
        if (inside(m_pathBox) || inside(m_filterBox)) {
            m_enterPressed = false;
            return;
        }
    }
    m_enterPressed = false;
    if (GetThread() == nullptr)
        return;
    // OpenSelection still runs after the refresh; with no item selected, picking mode then takes
    // the current folder.
    if (m_fileName->GetValue().empty())
        RefreshListing();
    OpenSelection(0);
}

void NetFileDialog::OnOpenFirst(wxCommandEvent& /*event*/) { OpenSelection(1); }

void NetFileDialog::OnOpenSecond(wxCommandEvent& /*event*/) { OpenSelection(2); }

void NetFileDialog::OnOpenThird(wxCommandEvent& /*event*/) { OpenSelection(3); }

// Typed text takes precedence over the selected rows. Then the first case that fits wins: picking,
// entering a single folder, opening a single link or typed name, and finally downloading files.
void NetFileDialog::OpenSelection(int button)
{
    const wxString text = m_fileName->GetValue();
    std::vector<qor::NetFileItem> items;
    const qor::AccountFTP* account = GetCurrentAccount();
    if (m_typedName && !text.empty()) {
        if (text == ".." || text == "../") {
            GoToParentFolder();
            return;
        }
        // Without an account the server type falls back to 0. The lambda lets the parser find the
        // item of a listed row by its name.
        ParseFileNameEntry(account != nullptr ? account->GetServerType() : ServerType(0), m_accountId,
                           m_currentFolder, text,
                           [this](const wxString& name) { return ListRowItem(*m_remoteList, FindListItemByText(*m_remoteList, name)); },
                           items);
    } else {
        CollectSelectedListItems(*m_remoteList, items);
    }
    if (m_folderPick) {
        // Text that yields no item must stop here, because FolderPick would take an empty list to
        // mean the current folder.
        if (items.empty() && !text.empty())
            return;
        FolderPick(items, button);
        return;
    }
    if (items.size() == 1 && IsDirectoryItemType(FileItemType(items[0].Kind))) {
        EnterFolder(items[0]);
        return;
    }
    // What a single typed name stands for is settled by the server's answer: OnOpenItemFinished
    // treats it as a folder or a file.
    if (items.size() == 1 && (items[0].Kind == qor::FileItemTypeLink || m_typedName)) {
        OpenLink(items[0]);
        return;
    }
    // Folders in a mixed selection are left out: two files and a folder become two downloads, one
    // file and a folder become one.
    std::erase_if(items, [](const qor::NetFileItem& item) { return IsDirectoryItemType(FileItemType(item.Kind)); });
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr || items.empty())
        return;
    SetAbortLabel();
    if (items.size() == 1) {
        thread->QueueDownload(items[0].Folder, items[0].Name, wxString(), m_registrantId, CreateGuidString(),
                              qor::NetCommandContext());
        return;
    }
    m_pendingDownloads.insert(m_pendingDownloads.end(), items.begin(), items.end());
    for (qor::NetFileItem& pending : m_pendingDownloads) {
        pending.Text10 = CreateGuidString();
        thread->QueueDownload(pending.Folder, pending.Name, wxString(), m_registrantId, pending.Text10,
                              qor::NetCommandContext());
    }
}

// Produces a result only for exactly one item with a known account. A modal run keeps it in the
// result fields, any other run posts it to the manager.
void NetFileDialog::FolderPick(std::vector<qor::NetFileItem>& items, int button)
{
    const auto currentFolder = [this] {
        qor::NetFileItem folder;
        folder.Kind = qor::FileItemTypeDirectory;
        folder.Folder = m_currentFolder;
        folder.AccountId = m_accountId;
        return folder;
    };
    if (items.empty())
        items.push_back(currentFolder());
    const qor::AccountFTP* account = GetCurrentAccount();
    if (items.size() == 1 && account != nullptr) {
        // A typed "." stands for the current folder, whose item has an empty name, so the path is
        // composed from the folder alone.
        qor::NetFileItem item = items[0].Name == "." ? currentFolder() : items[0];
        const bool folder = IsDirectoryItemType(FileItemType(item.Kind));
        const wxString path = qor::ComposeRemotePathByServerType(account->GetServerType(), item.Folder, item.Name, folder);
        const wxString url = BuildRemoteUrl(*account, account->GetServerAddress(), account->GetPort(), path, folder);
        if (IsModalRun()) {
            m_resultAccountId = m_accountId;
            m_resultUrl = url;
        } else {
            // Buttons 1 to 3 report themselves through ItemIndex; Open, button 0, leaves the index
            // the requester supplied.
            if (button != 0)
                m_context.ItemIndex = button;
            auto* data = new qor::NetEventData;
            data->RegistrantId = m_registrantId;
            data->Result = true;
            data->AccountId = m_accountId;
            data->ItemName = item.Name;
            data->Items.push_back(item);
            data->CurrentFolder = item.Folder;
            data->ItemType = item.Kind;
            data->RemotePath = path;
            data->Url = url;
            data->Context = m_context;
            qor::PostPayloadEvent(m_manager, qorEVT_NET_COMMAND, qor::NET_EVENT_FOLDER_PICKED, data);
        }
    }
    if (m_closeAfter->GetValue())
        CloseWindow();
}

void NetFileDialog::GoToParentFolder()
{
    // Starts from the path shown in the box, not from m_currentFolder.
    QueueChangeDirectory(m_pathBox->GetValue(), "..", false);
}

void NetFileDialog::EnterFolder(const qor::NetFileItem& item) { QueueChangeDirectory(item.Folder, item.Name, false); }

// Asks the connection thread to resolve the item; the outcome comes back as an event to
// OnOpenItemFinished.
void NetFileDialog::OpenLink(const qor::NetFileItem& item)
{
    qor::NetThreadFileBased* thread = GetThread();
    if (thread == nullptr)
        return;
    SetAbortLabel();
    thread->QueueOpenItem(item.Folder, item.Name, wxString(), m_folderPick, m_registrantId, CreateGuidString());
}

void NetFileDialog::OnItemActivated(wxListEvent& event)
{
    const qor::NetFileItem* entry = ListRowItem(*m_remoteList, event.GetIndex());
    if (entry == nullptr) {
        event.Skip();
        return;
    }
    // A copy is used from here on, because changing folder can replace the list data the pointer
    // refers to.
    const qor::NetFileItem item = *entry;
    if (item.Kind == qor::FileItemTypeFile) {
        // In picking mode activating a file does nothing, so a double click cannot pick one by
        // accident.
        if (!m_folderPick)
            OpenSelection(0);
    } else if (item.Kind == qor::FileItemTypeLink) {
        OpenLink(item);
    } else if (item.Kind == qor::FileItemTypeDirectory) {
        EnterFolder(item);
    }
}

void NetFileDialog::FinishTransfer(qor::PayloadEvent& event, int forwardId)
{
    SetCloseLabel();
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    // Matching by request id removes just the download that ended, whether it succeeded or failed.
    std::erase_if(m_pendingDownloads,
                  [&](const qor::NetFileItem& item) { return item.Text10 == data->RequestId; });
    // A failed transfer is neither passed on nor closes the dialog, so its message stays visible.
    if (data->Result) {
        PassOnTransfer(*data, forwardId);
        // Only once every download is in and nothing is left queued.
        qor::NetThreadFileBased* thread = GetThread();
        // With two downloads pending, the first to end leaves one entry and the dialog stays; the
        // second empties the list and allows closing.
        if (m_pendingDownloads.empty() && m_closeAfter->GetValue() && thread != nullptr &&
            thread->GetPendingCommandCount() == 0)
            CloseWindow();
    }
    ShowTransferEnd(*data);
}

void NetFileDialog::OnDownloadFinished(qor::PayloadEvent& event)
{
    FinishTransfer(event, qor::NET_EVENT_DOWNLOAD_PASSED_ON);
}

void NetFileDialog::OnQueuedNotice(qor::PayloadEvent& event)
{
    FinishTransfer(event, qor::NET_EVENT_NOTICE_PASSED_ON);
}

// Picks the handler by what the link turned out to be. The payload has one owner at a time: it is
// deleted here or left in the event for the handler called.
void NetFileDialog::OnOpenItemFinished(qor::PayloadEvent& event)
{
    wxClientData* payload = event.GetClientObject();
    const auto* data = dynamic_cast<qor::NetEventData*>(payload);
    if (data == nullptr || !data->Result) {
        delete payload;
        return;
    }
    // Handed on whole to the handler that takes it.
    event.SetClientObject(payload);
    if (data->ItemType == qor::FileItemTypeLinkDirectory) {
        OnListing(event);
    } else if (data->ItemType == qor::FileItemTypeLinkFile && !m_folderPick) {
        OnDownloadFinished(event);
    } else {
        // Reached in picking mode for a link to a file and for any other item type; no handler
        // takes the payload, so it is released at the end.
        SetCloseLabel();
        m_gauge->SetValue(0);
        if (data->ItemType == qor::FileItemTypeLinkFile)
            ShowStatus(data->Message);
        delete event.GetClientObject();
    }
}

void NetFileDialog::OnUploadFinished(qor::PayloadEvent& event)
{
    SetCloseLabel();
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    if (data->Result) {
        // The manager gets its own copy, marked with this dialog's registrant id and the
        // requester's context, while the received data is still needed for the message below.
        auto* copy = new qor::NetEventData(*data);
        copy->RegistrantId = m_registrantId;
        copy->Result = true;
        copy->Context = m_context;
        if (const qor::AccountFTP* account = GetCurrentAccount())
            copy->Url = BuildRemoteUrl(*account, account->GetServerAddress(), account->GetPort(), data->RemotePath, false);
        qor::PostPayloadEvent(m_manager, qorEVT_NET_COMMAND, qor::NET_EVENT_UPLOAD_PASSED_ON, copy);
        qor::NetThreadFileBased* thread = GetThread();
        // Closes only when no command is left waiting; otherwise the folder is listed again so
        // that the new file appears.
        if (thread != nullptr && thread->GetPendingCommandCount() == 0 && m_closeAfter->GetValue())
            CloseWindow();
        else
            RefreshListing();
    }
    m_gauge->SetValue(0);
    ShowStatus(data->Message);
}
