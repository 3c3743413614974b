// The remote browser's local side (the folder tree, the local list and its
// file operations) and the transfers between the two sides.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "Net/NetEventTypes.h"
#include "Net/SingleDirTraverser.h"
#include "Net/manager/NetworkManager.h"
#include "netui/NetBrowserDialog.h"
#include "netui/NetBrowserRules.h"
#include "netui/NetModalSeam.h"
#include "netui/RemoteListHelpers.h"
#include "netui/RemoteListModel.h"
#include "protocols/NetThreadFileBased.h"
#include "util/identifiers.h"

namespace {

// Has to equal ID_LOCAL_REFRESH, because OnLocalEndLabelEdit posts a button event with this id to
// reach OnLocalRefresh.
constexpr wxWindowID kLocalRefreshId = 10080;

}  // namespace

// Rebuilds the list from the disk. The rows go before the entries they point at, and new rows are
// made only after the folder has been read. Any entry pointer taken before this call is invalid
// after it, so callers copy what they still need.
void NetBrowserDialog::RefreshLocalList()
{
    // Freeze and Thaw must pair up, so nothing between them may return early.
    m_localList->Freeze();
    m_localList->DeleteAllItems();
    m_localItems.clear();
    if (m_localFolder.empty())
        m_localFolder = "/";
    {
        // An unreadable folder lists as empty, without a message box.
        wxLogNull quiet;
        wxDir dir(m_localFolder);
        if (dir.IsOpened()) {
            qor::SingleDirTraverser traverser(&m_localItems);
            dir.Traverse(traverser, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        }
    }
    m_localPathBox->SetValue(m_localFolder);
    // Fixed arguments and an empty filter: the remote side's sort column, filter and folder check
    // box have no effect on the local list.
    for (qor::NetFileItem* item : VisibleRemoteItems(m_localItems, 0, false, RemoteNameFilter(wxString()))) {
        const bool folder = item->Kind == qor::FileItemTypeDirectory;
        const wxString extension = wxFileName(item->Name).GetExt();
        // Folders get image 0 and files without an extension 7: "notes" shows 7, while "notes.txt"
        // shows the manager's index for "txt".
        const int image = folder ? 0 : extension.empty() ? 7 : m_manager->GetFileIconIndex(extension);
        const long row = m_localList->InsertItem(m_localList->GetItemCount(), item->Name, image);
        if (row < 0)
            continue;
        // Folders leave the size and date columns empty.
        if (!folder) {
            m_localList->SetItem(row, 1, RemoteSizeText(item->Size));
            m_localList->SetItem(row, 2, item->ModifiedText);
        }
        m_localList->SetItem(row, 3, item->KindText);
        m_localList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(item));
    }
    m_localList->Thaw();
}

void NetBrowserDialog::GoToLocalFolder(const wxString& folder)
{
    m_localFolder = folder;
    // SetPath changes the tree's selection, which calls OnLocalTreeChanged at once. The flag makes
    // that handler return, so the folder is listed once, by the call below.
    m_settingTree = true;
    m_folderTree->SetPath(folder);
    m_settingTree = false;
    RefreshLocalList();
}

void NetBrowserDialog::OnLocalTreeChanged(wxTreeEvent& event)
{
    // Skipped first, so that the early returns also let the tree handle its own event.
    event.Skip();
    if (m_settingTree)
        return;
    const wxString path = m_folderTree->GetPath();
    if (path.empty())
        return;
    // The tree already stands on this folder, so GoToLocalFolder with its SetPath is not needed.
    m_localFolder = path;
    RefreshLocalList();
}

void NetBrowserDialog::OnLocalHome(wxCommandEvent& event)
{
    GoToLocalFolder(wxGetHomeDir());
    event.Skip();
}

void NetBrowserDialog::OnLocalUp(wxCommandEvent& event)
{
    const wxString parent = qor::LocalParentFolder(m_localFolder);
    // An empty parent means there is nothing above, and the folder stays.
    if (!parent.empty())
        GoToLocalFolder(parent);
    event.Skip();
}

void NetBrowserDialog::OnLocalRefresh(wxCommandEvent& event)
{
    RefreshLocalList();
    event.Skip();
}

// Serves both a choice from the drop-down and Enter. An existing folder is listed and added to the
// drop-down once, while the tree keeps its selection; for anything else the box returns to the
// current folder.
void NetBrowserDialog::OnLocalPath(wxCommandEvent& event)
{
    const wxString folder = qor::NormalizeLocalFolder(event.GetString());
    if (wxDirExists(folder)) {
        m_localFolder = folder;
        RefreshLocalList();
        if (m_localPathBox->FindString(folder, true) == wxNOT_FOUND)
            m_localPathBox->Append(folder);
    } else {
        m_localPathBox->SetValue(m_localFolder);
    }
    event.Skip();
}

void NetBrowserDialog::OnLocalItemActivated(wxListEvent& event)
{
    const qor::NetFileItem* item = ListRowItem(*m_localList, event.GetIndex());
    // The path is passed as a string of its own, since the new listing destroys the entry it came
    // from.
    if (item != nullptr && item->Kind == qor::FileItemTypeDirectory)
        GoToLocalFolder(wxString(item->FullPath));
    event.Skip();
}

void NetBrowserDialog::OnToggleLocalTree(wxCommandEvent& event)
{
    const wxSize minimum = GetMinSize();
    // Hiding the tree gives its width to the list; the window keeps its size.
    SetMinSize(GetSize());
    ShowLocalTree(!m_folderTree->IsShown());
    GetSizer()->Layout();
    Fit();
    Layout();
    // The current size was the minimum only while Fit ran; left in place, it would keep the user
    // from making the window smaller.
    SetMinSize(minimum);
    event.Skip();
}

// Works with a placeholder entry: the folder or file is made on disk only when the label edit
// ends, in OnLocalEndLabelEdit.
void NetBrowserDialog::OnLocalNewFolder(wxCommandEvent& /*event*/)
{
    StartNewEntry(true, *m_localList, m_localItems, m_localFolder);
}

void NetBrowserDialog::OnLocalNewFile(wxCommandEvent& /*event*/)
{
    StartNewEntry(false, *m_localList, m_localItems, m_localFolder);
}

void NetBrowserDialog::OnLocalRename(wxCommandEvent& /*event*/)
{
    // Starting at -1 searches from the top, so with several rows selected the first one is
    // renamed.
    const long row = m_localList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row != -1)
        m_localList->EditLabel(row);
}

void NetBrowserDialog::OnLocalDelete(wxCommandEvent& /*event*/)
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_localList, items);
    if (items.empty())
        return;
    // Local files go for good: the same question as on the remote side.
    if (AskNetQuestion(DeleteQuestion(items), _("Confirm Deletion"), wxYES_NO | wxCENTRE) != wxYES)
        return;
    // The entries are copies, so they do not depend on the list. wxRmdir removes only an empty
    // folder; one with contents stays and shows again after the refresh.
    for (const qor::NetFileItem& item : items) {
        const wxString path = qor::LocalChildPath(m_localFolder, item.Name);
        if (item.Kind == qor::FileItemTypeDirectory)
            wxRmdir(path);
        else if (wxFileExists(path))
            wxRemoveFile(path);
    }
    RefreshLocalList();
}

void NetBrowserDialog::OnLocalEndLabelEdit(wxListEvent& event)
{
    // Listed again once the edit has ended.
    wxCommandEvent refresh(wxEVT_BUTTON, kLocalRefreshId);
    const qor::NetFileItem* entry = ListRowItem(*m_localList, event.GetIndex());
    if (entry != nullptr) {
        // A copy, so that the entry's name and folder stay usable whatever happens to the list
        // meanwhile.
        const qor::NetFileItem item = *entry;
        const wxString label = event.GetLabel();
        if (IsPlaceholder(item)) {
            // A cancelled edit of a placeholder falls through to the refresh, which drops its row.
            // A refused name returns at once and leaves the row.
            if (AcceptNewEntryName(event, *m_localList, item, _("%s already exists."))) {
                const wxString path = qor::LocalChildPath(item.Folder, label);
                if (IsNewFolderPlaceholder(item)) {
                    wxMkdir(path, 0777);
                } else if (!wxFileExists(path)) {
                    wxFile file;
                    file.Create(path, false, wxS_DEFAULT);
                }
            } else if (!event.IsEditCancelled()) {
                return;  // nothing made, nothing to list again
            }
        } else if (!event.IsEditCancelled() && label != item.Name) {
            const wxString target = qor::LocalChildPath(m_localFolder, label);
            // Renaming onto an existing entry would lose it.
            if (wxFileExists(target) || wxDirExists(target)) {
                ShowStatus(wxString::Format(_("%s already exists."), label));
                // Not passed on: a skipped event lets the list take the label anyway.
                event.Veto();
                wxPostEvent(this, refresh);
                return;
            }
            // The last argument forbids overwriting, which also covers a file that appears after
            // the check above.
            wxRenameFile(qor::LocalChildPath(m_localFolder, item.Name), target, false);
        }
    }
    // Posted and not called, because RefreshLocalList would delete the row whose edit is still
    // being handled.
    wxPostEvent(this, refresh);
    event.Skip();
}

// Only queues the work; OnDownloadItemsDone, bound to NET_EVENT_INDEX_BUILT, later restores the
// close label and lists the local folder. With nothing selected the thread is not even asked for.
void NetBrowserDialog::DownloadSelection()
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_remoteList, items);
    qor::NetThreadFileBased* thread = items.empty() ? nullptr : GetThread();
    if (thread == nullptr)
        return;
    // Changed only once there is a thread, since otherwise no result would come to change the
    // label back.
    SetAbortLabel();
    thread->QueueBuildFolderIndex(m_currentFolder, m_localFolder, items, true, m_registrantId, CreateGuidString(),
                                  qor::NetCommandContext());
}

void NetBrowserDialog::UploadSelection()
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_localList, items);
    qor::NetThreadFileBased* thread = items.empty() ? nullptr : GetThread();
    if (thread == nullptr)
        return;
    SetAbortLabel();
    // The remote folder comes first and the local one second, as in DownloadSelection, although
    // the files go the other way.
    thread->QueueUploadFolder(m_currentFolder, m_localFolder, items, m_registrantId, CreateGuidString(),
                              qor::NetCommandContext());
}

void NetBrowserDialog::OnDownload(wxCommandEvent& event)
{
    DownloadSelection();
    event.Skip();
}

void NetBrowserDialog::OnUpload(wxCommandEvent& event)
{
    UploadSelection();
    event.Skip();
}

void NetBrowserDialog::OnDownloadMenu(wxCommandEvent& /*event*/) { DownloadSelection(); }

void NetBrowserDialog::OnUploadMenu(wxCommandEvent& /*event*/) { UploadSelection(); }

void NetBrowserDialog::OnDownloadItemsDone(qor::PayloadEvent& event)
{
    // The label is restored before the payload is looked at, so an event without one still ends
    // the abort state.
    SetCloseLabel();
    if (TakeNetPayload(event))
        RefreshLocalList();
}

// Only a successful transfer is passed on, under the event id for its direction, but success and
// failure are both shown. An event without a payload changes just the label.
void NetBrowserDialog::FinishSingleTransfer(qor::PayloadEvent& event, int forwardId)
{
    SetCloseLabel();
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    if (data->Result)
        PassOnTransfer(*data, forwardId);
    ShowTransferEnd(*data);
}

void NetBrowserDialog::OnDownloadDone(qor::PayloadEvent& event)
{
    FinishSingleTransfer(event, qor::NET_EVENT_DOWNLOAD_PASSED_ON);
}

void NetBrowserDialog::OnUploadDone(qor::PayloadEvent& event)
{
    FinishSingleTransfer(event, qor::NET_EVENT_UPLOAD_PASSED_ON);
}

void NetBrowserDialog::OnOpenItemDone(qor::PayloadEvent& event)
{
    // Looks at the payload without taking it, so that OnListing or OnDownloadDone can still do so.
    // In the remaining cases no other handler is called, and it is deleted here.
    const auto* data = dynamic_cast<qor::NetEventData*>(event.GetClientObject());
    if (data != nullptr && data->Result && data->ItemType == qor::FileItemTypeLinkDirectory)
        OnListing(event);
    else if (data != nullptr && data->Result && data->ItemType == qor::FileItemTypeLinkFile)
        OnDownloadDone(event);
    else
        delete event.GetClientObject();
}
