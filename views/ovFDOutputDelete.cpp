// The duplicates window's deleting and renaming: local files, entries of
// tar archives and files of remote accounts, and the purge of removed rows.

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/uri.h>

#include "FindWhat/ArchiveTempMap.h"
#include "Net/NetManager.h"
#include "config/ovConfig.h"
#include "util/identifiers.h"
#include "util/ovUtil.h"
#include "views/DuplicateDeleteCollection.h"
#include "views/DuplicateFileOperations.h"
#include "views/DuplicateMenuRules.h"
#include "views/FDDeleteduplicates.h"
#include "views/ovFDOutput.h"
#include "views/ovOutputHost.h"

namespace {

// Null when there is no host or the host has no manager; the remote operations below test for it
// before they record a request.
qor::NetManager* HostNetManager()
{
    ovOutputHost* host = FindOutputHost();
    return host != nullptr ? host->GetNetManager() : nullptr;
}

// The path part of a remote row's location, as the network manager takes it.
wxString RemotePathOf(const DuplicateFileEntry& entry)
{
    // GetPath() gives the path still escaped. Its leading slashes, however many, are replaced by
    // exactly two, and only then is it unescaped: "/docs/a%20b.txt" becomes "//docs/a b.txt". An
    // escaped slash at the start is therefore not stripped.
    wxString path = wxURI(entry.RemoteDisplayPath).GetPath();
    while (path.StartsWith("/"))
        path.Remove(0, 1);
    return wxURI::Unescape("//" + path);
}

}  // namespace

// An empty function restores the built-in behaviour: OnDeleteCommand() then shows the dialog
// itself, and a name collision opens a message box.
void ovFDOutput::SetPrompts(ConfirmDelete confirm, ShowMessage message)
{
    m_confirmDelete = std::move(confirm);
    m_showMessage = std::move(message);
}

bool ovFDOutput::IsRefreshAfterDelete() const
{
    // -1 asks the settings, 0 means no and 1 means yes. SetRefreshAfterDelete() stores 0 or 1, so
    // from then on the setting is not consulted.
    return m_refreshAfterDelete >= 0 ? m_refreshAfterDelete != 0 : ovConfig::Get()->GetFDRefreshAfterDelete();
}

void ovFDOutput::OnDeleteCommand(wxCommandEvent& event)
{
    const int command = event.GetId();
    const long first = FirstSelectedRow();
    // Deleting the checked rows needs no selection; the other commands start from the first
    // selected row. When there is none, UINT64_MAX stands for it in the call below.
    if (first < 0 && command != DupDeleteChecked)
        return;
    DuplicateRowModel& model = m_list->GetModel();
    DuplicateDeleteCollection collection =
        CollectRowsToDelete(model, command, first < 0 ? UINT64_MAX : static_cast<std::uint64_t>(first));
    // Both ways out without deleting, here and after a refused dialog, hand the collection to
    // CancelDeletions(). This check also guarantees that Paths[0] exists for the folder command.
    if (collection.Paths.empty() || collection.Rows.empty()) {
        CancelDeletions(model, collection);
        return;
    }
    wxWindow* parent = wxGetTopLevelParent(this);
    FDDeleteduplicates dialog(parent, DupDeleteDialog, _("Delete duplicates"), wxDefaultPosition, wxSize(600, 400),
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The dialog gets a sorted copy, because collection.Paths must keep its order: the delete
    // methods pair path i with row i.
    wxArrayString sorted = collection.Paths;
    sorted.Sort([](const wxString& a, const wxString& b) { return a.compare(b); });
    dialog.SetItems(sorted);
    if (command != DupDeleteFolder)
        dialog.SetQuestion(_("Are you sure you wish to delete the following duplicates?"));
    const int answer = m_confirmDelete ? m_confirmDelete(dialog) : dialog.ShowModal();
    if (answer != wxID_OK) {
        CancelDeletions(model, collection);
    } else if (command == DupDeleteFolder) {
        const int method = dialog.GetDeleteMethod();
        // The folder goes as a whole by its path, so ShredFiles() is told not to mark. It would
        // mark only the rows it paired with a path, whereas the loop below marks every collected
        // row, and only on success.
        const bool done =
            method == FDDeleteduplicates::ToShredQueue
                ? ShredFiles(collection.Rows, collection.Paths, false)
                : DeleteFolderOfRows(model, {}, collection.Paths[0], method == FDDeleteduplicates::Permanently);
        if (done)
            for (const std::uint64_t row : collection.Rows)
                model.MarkRowRemoved(row);
        m_list->Refresh();
    } else {
        switch (dialog.GetDeleteMethod()) {
        case FDDeleteduplicates::ToTrash: DeleteToRecycleBin(collection.Rows, collection.Paths, true); break;
        case FDDeleteduplicates::Permanently: DeletePermanently(collection.Rows, collection.Paths, true); break;
        default: ShredFiles(collection.Rows, collection.Paths, true); break;
        }
    }
    // The purge comes last because it can shift row numbers, after which those in the collection
    // may name other rows.
    if (IsRefreshAfterDelete())
        PurgeRemovedRows();
}

void ovFDOutput::OnQuickDelete(wxCommandEvent& /*event*/)
{
    DuplicateRowModel& model = m_list->GetModel();
    std::vector<std::uint64_t> rows;
    wxArrayString paths;
    // Deletes without asking. Rows already removed are skipped, so rows and paths grow together
    // and stay paired by index.
    for (const long row : SelectedRows()) {
        const DuplicateRowRecord* record = model.GetRecord(static_cast<std::uint64_t>(row));
        if (record == nullptr || (record->Flags & RowRemoved))
            continue;
        rows.push_back(static_cast<std::uint64_t>(row));
        paths.Add(GetRowPath(row));
        // Each row adds one to its group's deletions: three selected rows of one group make three
        // calls with the same key.
        model.AddDeletions(model.GetRowEntry(static_cast<std::uint64_t>(row)).GroupKey, 1);
    }
    if (!rows.empty())
        DeleteToRecycleBin(rows, paths, true);
    // A selected row is drawn in the selection's colours, which would hide
    // that its file is gone.
    for (const std::uint64_t row : rows)
        if (const DuplicateRowRecord* record = model.GetRecord(row); record != nullptr && (record->Flags & RowRemoved))
            m_list->SetItemState(static_cast<long>(row), 0, wxLIST_STATE_SELECTED);
    if (IsRefreshAfterDelete()) {
        PurgeRemovedRows();
        // The selection goes by row number, so after a purge it could rest on rows the user never
        // chose. SelectedRows() returns its own vector, which makes it fine to change the
        // selection inside the loop.
        for (const long row : SelectedRows())
            m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
}

void ovFDOutput::OnRefresh(wxCommandEvent& /*event*/)
{
    PurgeRemovedRows();
}

bool ovFDOutput::DeleteToRecycleBin(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark)
{
    return DeleteFiles(rows, paths, false, mark);
}

bool ovFDOutput::DeletePermanently(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark)
{
    return DeleteFiles(rows, paths, true, mark);
}

// Sorts the rows into three routes. Local files are deleted at once, one by one; remote files are
// only requested here and marked when the reply arrives; archive entries are gathered first and
// deleted after the loop. rows[i] and paths[i] belong together, and the loop ends with the shorter
// of the two.
bool ovFDOutput::DeleteFiles(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool permanent,
                             bool mark)
{
    DuplicateRowModel& model = m_list->GetModel();
    std::map<wxString, wxArrayString> archives;
    // Remembers which rows wait for which archive. Two entries of one archive make a single
    // operation, and then equal_range yields both rows for marking.
    std::multimap<wxString, std::uint64_t> archiveRows;
    bool success = false;
    for (std::size_t i = 0; i < rows.size() && i < paths.size(); ++i) {
        const DuplicateRowRecord* record = model.GetRecord(rows[i]);
        if (record == nullptr || (record->Flags & RowRemoved))
            continue;
        if (record->Flags & RowInArchive) {
            const wxString archive = GatherArchiveEntry(paths[i], archives);
            success = !archive.empty();
            if (success)
                archiveRows.emplace(archive, rows[i]);
        } else if (record->Flags & RowRemote) {
            // No marking here, whatever the mark argument says: OnRemoteDeleteDone() does it once
            // the reply is in.
            success = DeleteRemoteRow(rows[i], model.GetRowEntry(rows[i]));
        } else {
            success = DeleteLocalRows(model, {rows[i]}, wxArrayString(1, &paths[i]), permanent, mark);
        }
    }
    // The entries of one archive go in one rebuild of it; their rows count
    // as removed once it has succeeded.
    for (const wxString& archive : RunOnArchives(archives, ARCHIVE_OP_DELETE))
        for (auto [row, end] = archiveRows.equal_range(archive); mark && row != end; ++row)
            model.MarkRowRemoved(row->second);
    m_list->Refresh();
    return success;
}

// True means that the manager accepted the request, not that the file is gone.
bool ovFDOutput::DeleteRemoteRow(std::uint64_t row, const DuplicateFileEntry& entry)
{
    qor::NetManager* manager = HostNetManager();
    const DuplicateRowRecord* record = m_list->GetModel().GetRecord(row);
    if (manager == nullptr || record == nullptr)
        return false;
    const wxString requestId = CreateGuidString();
    // Filed before the request is sent, so that a reply finds it under its id, and taken out again
    // if the manager refuses. The copied record lets TakeRemoteReply() tell whether the row still
    // holds the same file.
    m_pending[requestId] = {*record, wxString()};
    qor::NetCommandContext context;
    // The row number travels with the request and comes back in the reply's context.
    context.ItemIndex = static_cast<std::int64_t>(row);
    context.Text = entry.FullPath + entry.Name;
    if (manager->DeleteRemoteFile(RemotePathOf(entry), entry.AccountId, requestId, context))
        return true;
    m_pending.erase(requestId);
    return false;
}

bool ovFDOutput::ShredFiles(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark)
{
    DuplicateRowModel& model = m_list->GetModel();
    std::vector<std::uint64_t> taken;
    wxArrayString handed;
    for (std::size_t i = 0; i < rows.size() && i < paths.size(); ++i) {
        const DuplicateRowRecord* record = model.GetRecord(rows[i]);
        // The shredder is given paths of local files, so archive entries and remote rows are left
        // out. The taken vector holds just the rows whose paths were handed over, and only these
        // are marked.
        if (record == nullptr || (record->Flags & (RowRemoved | RowInArchive | RowRemote)) || paths[i].empty())
            continue;
        taken.push_back(rows[i]);
        handed.Add(paths[i]);
    }
    ovOutputHost* host = FindOutputHost();
    // The rows count as gone only once the shredder has the paths.
    if (handed.empty() || host == nullptr || !host->SendToShredQueue(handed))
        return false;
    if (mark) {
        for (const std::uint64_t row : taken)
            model.MarkRowRemoved(row);
        m_list->Refresh();
    }
    return true;
}

// Shared by the locker and the shred queue. The locker also requires that the file exists at this
// moment; the queue takes the path without that test.
void ovFDOutput::HandSelectedToShredder(bool locker)
{
    DuplicateRowModel& model = m_list->GetModel();
    std::vector<std::uint64_t> taken;
    wxArrayString paths;
    for (const long row : SelectedRows()) {
        const DuplicateRowRecord* record = model.GetRecord(static_cast<std::uint64_t>(row));
        const wxString path = GetRowPath(row);
        if (record == nullptr || (record->Flags & (RowRemoved | RowInArchive | RowRemote)) || path.empty() ||
            (locker && !wxFileExists(path)))
            continue;
        taken.push_back(static_cast<std::uint64_t>(row));
        paths.Add(path);
    }
    ovOutputHost* host = FindOutputHost();
    if (paths.empty() || host == nullptr)
        return;
    // Rows are marked only once the shredder took the paths.
    if (!(locker ? host->SaveToLocker(paths) : host->SendToShredQueue(paths)))
        return;
    for (const std::uint64_t row : taken)
        model.MarkRowRemoved(row);
    m_list->Refresh();
}

void ovFDOutput::SendSelectedToLocker()
{
    HandSelectedToShredder(true);
}

void ovFDOutput::SendSelectedToShredQueue()
{
    HandSelectedToShredder(false);
}

void ovFDOutput::PurgeRemovedRows()
{
    // False ends the method early, so nothing is recounted or redrawn. Otherwise the new count has
    // to reach the list before the redraw, or it would ask for rows past the end of the model.
    if (!m_list->GetModel().PurgeRemovedRows())
        return;
    m_list->SyncItemCount();
    if (ovOutputHost* host = FindOutputHost())
        host->ShowReadyStatus();
    m_list->Refresh();
}

void ovFDOutput::OnRename(wxCommandEvent& /*event*/)
{
    // EditLabel() leads to OnBeginLabelEdit(), which sets m_editedRow again. An edit started in
    // the list itself thus records its row in the same way.
    m_editedRow = FirstSelectedRow();
    if (m_editedRow >= 0)
        m_list->EditLabel(m_editedRow);
}

void ovFDOutput::OnBeginLabelEdit(wxListEvent& event)
{
    m_editedRow = event.GetIndex();
    const DuplicateRowRecord* record =
        m_editedRow < 0 ? nullptr : m_list->GetModel().GetRecord(static_cast<std::uint64_t>(m_editedRow));
    // Refuses to edit a row whose file is already removed, or one the model has no record for.
    if (record == nullptr || (record->Flags & RowRemoved))
        event.Veto();
}

bool ovFDOutput::RenameRemoteRow(long row, const DuplicateFileEntry& entry, const wxString& label)
{
    qor::NetManager* manager = HostNetManager();
    const DuplicateRowRecord* record = m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
    if (manager == nullptr || record == nullptr)
        return false;
    wxString folder;
    wxString name;
    // Folder and name come from the remote location, and the old and new paths are composed from
    // the same folder, so they differ in the last part only. An unchanged name sends no request.
    manager->SplitFolderAndName(entry.AccountId, wxURI(entry.RemoteDisplayPath).GetPath(), folder, name);
    if (label == name)
        return false;
    const wxString oldPath = manager->ComposeRemotePath(entry.AccountId, folder, name, false);
    const wxString newPath = manager->ComposeRemotePath(entry.AccountId, folder, label, false);
    const wxString requestId = CreateGuidString();
    // The row keeps its old name for now; the label waits here until OnRemoteRenameDone() applies
    // it.
    m_pending[requestId] = {*record, label};
    qor::NetCommandContext context;
    context.ItemIndex = row;
    if (manager->RenameRemoteFile(oldPath, newPath, entry.AccountId, requestId, context))
        return true;
    m_pending.erase(requestId);
    return false;
}

void ovFDOutput::OnEndLabelEdit(wxListEvent& event)
{
    // The list shows names from its records, never the edited text.
    event.Veto();
    const long row = m_editedRow;
    DuplicateRowModel& model = m_list->GetModel();
    const DuplicateRowRecord* record = row < 0 ? nullptr : model.GetRecord(static_cast<std::uint64_t>(row));
    if (record == nullptr || event.IsEditCancelled())
        return;
    const wxString label = event.GetLabel();
    // Flags and entry are copied, so the steps below do not depend on the record or on the model's
    // row cache staying as they are.
    const std::uint8_t flags = record->Flags;
    const DuplicateFileEntry entry = model.GetRowEntry(static_cast<std::uint64_t>(row));
    if (!IsValidRenameLabel(label)) {
        // A name with a separator or ".." would move the file out of its folder.
        m_list->RefreshItem(row);
        return;
    }
    // Remote renames end here, because their outcome arrives later as an event. The other two
    // kinds know it at once and change the row only after a success.
    if (flags & RowRemote) {
        RenameRemoteRow(row, entry, label);
        return;
    }
    const wxString oldPath = entry.FullPath + entry.Name;
    const wxString newPath = RenamedPath(oldPath, label);
    auto nameTaken = [&] {
        const wxString text = RenameCollisionMessage(newPath);
        if (m_showMessage)
            m_showMessage(text);
        else
            wxMessageBox(text, "Olvex", wxOK, this);
    };
    if (flags & RowInArchive) {
        // Starts as the full path; SplitTarPath() returns the archive's path and leaves the
        // entry's own path in this variable. An empty archive path means there is nothing to
        // rename.
        wxString inner = oldPath;
        const wxString archive = ovUtil::SplitTarPath(inner);
        ovOutputHost* host = FindOutputHost();
        ArchiveTempMap* map = host != nullptr ? host->GetArchiveEntryMap() : nullptr;
        if (!archive.empty() && map != nullptr &&
            map->RunArchiveEntryOperation(archive, wxArrayString(1, &inner), ARCHIVE_OP_RENAME, label))
            model.RenameRow(static_cast<std::uint64_t>(row), label);
    } else {
        switch (RenameLocalFile(oldPath, label)) {
        case RenameResult::Renamed: model.RenameRow(static_cast<std::uint64_t>(row), label); break;
        case RenameResult::NameTaken: nameTaken(); break;
        // With other results the row simply keeps its old name.
        default: break;
        }
    }
    m_list->Refresh();
}

// Matches a reply to its request by manager and request id. The request is used up even when the
// operation failed, so a second reply with the same id finds nothing.
long ovFDOutput::TakeRemoteReply(qor::PayloadEvent& event, wxString& newName)
{
    std::unique_ptr<qor::NetEventData> result(dynamic_cast<qor::NetEventData*>(event.GetClientObject()));
    qor::NetManager* manager = HostNetManager();
    if (!result || manager == nullptr || result->RegistrantId != manager->GetManagerId())
        return -1;
    const auto pending = m_pending.find(result->RequestId);
    if (pending == m_pending.end())
        return -1;
    // Copied before the erase, which would leave a reference dangling.
    const PendingRequest request = pending->second;
    m_pending.erase(pending);
    // A reply for a row that no longer holds the same file is stale.
    const std::int64_t row = result->Context.ItemIndex;
    const DuplicateRowRecord* record = row < 0 ? nullptr : m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
    // LineIndex identifies the record behind a row number. If a request was made for row 5 with
    // LineIndex 12 and a purge has since put LineIndex 14 there, the reply is dropped instead of
    // hitting the wrong file.
    if (!result->Result || record == nullptr || record->LineIndex != request.Record.LineIndex)
        return -1;
    newName = request.NewName;
    return static_cast<long>(row);
}

void ovFDOutput::OnRemoteDeleteDone(qor::PayloadEvent& event)
{
    wxString unused;
    const long row = TakeRemoteReply(event, unused);
    if (row < 0)
        return;
    // Reached only for a reply that reports success, so the row is marked once the remote file is
    // gone.
    m_list->GetModel().MarkRowRemoved(static_cast<std::uint64_t>(row));
    m_list->RefreshItem(row);
}

void ovFDOutput::OnRemoteRenameDone(qor::PayloadEvent& event)
{
    wxString newName;
    const long row = TakeRemoteReply(event, newName);
    if (row < 0)
        return;
    m_list->GetModel().RenameRow(static_cast<std::uint64_t>(row), newName);
    m_list->Refresh();
}
