// The file operations of the remote windows' list and the progress of their transfers.
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include "Net/manager/NetworkManager.h"
#include "netui/NetModalSeam.h"
#include "netui/NetRemoteWindowBase.h"
#include "netui/RemoteListHelpers.h"
#include "netui/RemoteListModel.h"
#include "protocols/NetThreadFileBased.h"
#include "util/identifiers.h"

namespace {

// The pending flags of a placeholder row's entry.
bool& PendingNewFolder(qor::NetFileItem& item) { return item.Flag3; }
bool& PendingNewFile(qor::NetFileItem& item) { return item.Flag4; }

}  // namespace

// Both flags start out on a row that StartNewEntry made, where exactly one of them is set.
// OnEndLabelEdit uses this test to choose between creating an entry and renaming one that is
// already listed.
bool NetRemoteWindowBase::IsPlaceholder(const qor::NetFileItem& item)
{
    return item.Flag3 || item.Flag4;
}

bool NetRemoteWindowBase::IsNewFolderPlaceholder(const qor::NetFileItem& item) { return item.Flag3; }

// Only the list changes here: a provisional row goes in at the top and its label opens for
// editing. Nothing is sent to a server until OnEndLabelEdit receives the edited label, finds one
// of the two pending flags on the entry and queues the matching command.
void NetRemoteWindowBase::StartNewEntry(bool newFolder, wxListCtrl& list, std::deque<qor::NetFileItem>& items,
                                        const wxString& parentFolder)
{
    // The callback lets ProposeNewName see which names the list already shows, so the proposed
    // name does not start out as a duplicate.
    const wxString name = ProposeNewName(newFolder ? _("New Folder") : _("newfile"),
                                         newFolder ? _("New Folder %d") : _("newfile%d"),
                                         [&list](const wxString& text) {
                                             return FindListItemByText(list, text) != -1;
                                         });
    const long row = list.InsertItem(0, name, newFolder ? 0 : 7);
    // A failed insert returns before anything is stored, so no entry is left in the deque without
    // a row.
    if (row < 0)
        return;
    const wxString kindText = newFolder ? _("Folder") : _("File");
    if (!newFolder)
        list.SetItem(row, 1, "0");
    list.SetItem(row, 2, wxDateTime::Now().Format("%x"));
    list.SetItem(row, 3, kindText);
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = newFolder ? qor::FileItemTypeDirectory : qor::FileItemTypeFile;
    item.KindText = kindText;
    item.Folder = parentFolder;
    (newFolder ? PendingNewFolder(item) : PendingNewFile(item)) = true;
    items.push_back(item);
    // The row keeps a raw pointer into the deque. Appending to a std::deque leaves references to
    // its elements valid, so the pointers of earlier rows survive the push_back; a std::vector
    // could move its elements and leave them dangling.
    list.SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(&items.back()));
    // Editing starts last because the end of the edit looks up the row's entry, which must already
    // be attached.
    list.EditLabel(row);
}

// Returns true only for an edited name that the list does not show yet. In the other cases the
// provisional row is removed and the caller must queue nothing.
bool NetRemoteWindowBase::AcceptNewEntryName(wxListEvent& event, wxListCtrl& list, const qor::NetFileItem& item,
                                             const wxString& takenFormat)
{
    const long row = event.GetIndex();
    const wxString label = event.GetLabel();
    if (event.IsEditCancelled()) {
        list.DeleteItem(row);
        return false;
    }
    if (label == item.Name) {
        list.DeleteItem(row);
        // The row is gone by now, so the veto keeps the control from applying the label to it.
        event.Veto();
        return false;
    }
    // The row still shows its proposed name while the event runs, and a label equal to that name
    // was handled above, so the text being looked for is not the row's own.
    if (FindListItemByText(list, label) != -1) {
        ShowStatus(wxString::Format(takenFormat, label));
        list.DeleteItem(row);
        event.Veto();
        return false;
    }
    return true;
}

void NetRemoteWindowBase::OnNewFile(wxCommandEvent& /*event*/)
{
    StartNewEntry(false, *m_remoteList, m_items, m_currentFolder);
}

void NetRemoteWindowBase::OnNewFolder(wxCommandEvent& /*event*/)
{
    StartNewEntry(true, *m_remoteList, m_items, m_currentFolder);
}

void NetRemoteWindowBase::OnRename(wxCommandEvent& /*event*/)
{
    // With several rows selected, only the first one found from the top is opened for editing.
    const long row = m_remoteList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row != -1)
        m_remoteList->EditLabel(row);
}

void NetRemoteWindowBase::OnDelete(wxCommandEvent& /*event*/)
{
    std::vector<qor::NetFileItem> items;
    CollectSelectedListItems(*m_remoteList, items);
    if (items.empty())
        return;
    if (AskNetQuestion(DeleteQuestion(items), _("Confirm Deletion"), wxYES_NO | wxCENTRE) != wxYES)
        return;
    // The command names the folder on show together with the selected entries. Without a thread
    // the confirmed request ends here and the list stays as it is.
    if (qor::NetThreadFileBased* thread = GetThread())
        thread->QueueDeleteFolder(m_currentFolder, items, false, m_registrantId, CreateGuidString(),
                                  qor::NetCommandContext());
}

void NetRemoteWindowBase::OnEndLabelEdit(wxListEvent& event)
{
    const long row = event.GetIndex();
    const qor::NetFileItem* entry = ListRowItem(*m_remoteList, row);
    if (entry == nullptr) {
        event.Skip();
        return;
    }
    // A copy, so that nothing below depends on the row, which AcceptNewEntryName may delete.
    qor::NetFileItem item = *entry;
    const wxString label = event.GetLabel();
    if (IsPlaceholder(item)) {
        if (!AcceptNewEntryName(event, *m_remoteList, item, _("%s already exists on server."))) {
            if (event.IsEditCancelled())
                event.Skip();
            return;
        }
        if (qor::NetThreadFileBased* thread = GetThread()) {
            SetAbortLabel();
            if (PendingNewFile(item))
                thread->QueueCreateFile(label, m_registrantId, CreateGuidString());
            else
                thread->QueueMakeDir(label, m_registrantId, CreateGuidString());
        }
        event.Skip();
        return;
    }
    // A cancelled or unchanged label costs no server command.
    if (!event.IsEditCancelled() && label != item.Name)
        if (qor::NetThreadFileBased* thread = GetThread()) {
            // The label changes only once there is a thread to queue on; OnFileOperationDone sets
            // it back when the result arrives.
            SetAbortLabel();
            thread->QueueRename(item.Name, label, m_registrantId, CreateGuidString(), qor::NetCommandContext());
        }
    event.Skip();
}

void NetRemoteWindowBase::OnFileOperationDone(qor::PayloadEvent& event)
{
    SetCloseLabel();
    ShowOperationResult(event);
}

wxString NetRemoteWindowBase::ProgressFormat(int commandCode) const
{
    // The doubled percent sign prints as one: formatted with 42, the text for code 10 begins
    // "Uploading 42%".
    return commandCode == 10 ? _("Uploading %d%%  -  ") : _("Downloading %d%%  -  ");
}

wxString NetRemoteWindowBase::FinishedText(int commandCode) const
{
    return commandCode == 9 ? _("Download complete - ") : _("Upload complete - ");
}

void NetRemoteWindowBase::OnTransferProgress(qor::PayloadEvent& event)
{
    // The payload is taken out of the event once, up front; an event without usable data changes
    // neither gauge nor status.
    const auto data = TakeNetPayload(event);
    if (!data)
        return;
    switch (event.GetId()) {
    case qor::NET_EVENT_TRANSFER_QUEUED:
        ShowStatus(_("Waiting on server..."));
        m_gauge->SetValue(1);
        break;
    case qor::NET_EVENT_PROGRESS: {
        int percent = 0;
        if (TransferPercent(data->BytesTotal, data->BytesDone, percent)) {
            m_gauge->SetValue(percent);
            ShowStatus(TransferProgressText(ProgressFormat(data->CommandCode), percent, data->BytesDone,
                                            data->BytesTotal));
        } else {
            // With no percentage to show, for which TransferPercent returns false, the gauge only
            // signals activity. The next SetValue returns it to showing an amount.
            m_gauge->Pulse();
        }
        break;
    }
    case qor::NET_EVENT_TRANSFER_FINISHED:
        // The gauge is emptied for all three outcomes; only the status text tells them apart.
        m_gauge->SetValue(0);
        // A failed or cancelled transfer must not read as complete.
        if (data->Result)
            ShowStatus(FinishedText(data->CommandCode) + wxDateTime::Now().Format("%X"));
        else if (data->Aborted)
            ShowStatus(_("Canceled"));
        else
            ShowStatus((data->CommandCode == 10 ? _("Upload failed: ") : _("Download failed: ")) + data->Message);
        break;
    default:
        break;
    }
}
