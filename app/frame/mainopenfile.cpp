// Opening found files in the sibling editor, and archive entries from their
// temporary copies.

#include <wx/filename.h>
#include <wx/utils.h>

#include "FindWhat/RemoteCopyOrigin.h"
#include "Net/manager/NetworkManager.h"
#include "accounts/RemoteUrl.h"
#include "app/frame/TarProcess.h"
#include "app/frame/main.h"
#include "app/ovx.h"
#include "platform/ChildProcess.h"
#include "platform/FileAssociation.h"
#include "platform/FileNameConversion.h"
#include "search/SearchResultDataStore.h"
#include "views/ovListCtrlVirtual.h"

// Opens result rows and extracted archive entries in an editor, the default application or the
// remote browser. The commands first turn the current or selected rows into items, then pass on a
// path, with a line and column for a match. An opened archive entry brings an ArchiveEditRecord,
// whose ownership moves to whatever watches the launched program. PutEditedCopyBack takes such a
// record and writes the edited copy into its archive. Without a record the program is started and
// not followed.
bool ovMain::OpenInEditor(const wxString& path, bool open, wxLongLong line, wxLongLong column,
                          std::unique_ptr<ArchiveEditRecord> record)
{
    // FileExists is false for a folder too, so only an existing file gets past this point.
    if (!wxFileName::FileExists(path) || !open)
        return false;
    DetectInstalledTools();
    // The first editor takes precedence when both are installed; an empty name means there is none
    // to start.
    const wxString editor = m_editorInstalled         ? m_editorExecutable
                            : m_editorStudioInstalled ? m_editorStudioExecutable
                                                      : wxString();
    if (editor.empty())
        return false;
    const wxString target = path + wxString::Format("/%lld/%lld", line.GetValue(), column.GetValue());
    const std::vector<std::string> argv{platform::FileNameBytes(editor), platform::FileNameBytes(target)};
    if (record == nullptr) {
        platform::ChildProcess::StartDetached(argv);
        return true;
    }
    // The watcher exists only for a program that started; it then owns itself.
    auto watcher = std::make_unique<TarProcess>(this, std::move(record));
    // On zero the unique_ptr keeps the watcher and deletes it, with its record, on return.
    // Otherwise release gives it up, since deleting it here would pull it from under the running
    // program.
    if (platform::ChildProcess::StartWatched(argv, watcher.get()) != 0)
        watcher.release();
    return true;
}

bool ovMain::OpenWithDefaultApp(const wxString& path, std::unique_ptr<ArchiveEditRecord> record)
{
    // The copy as extracted, before its program can have saved it: a
    // program that saves at once still has its edit put back.
    const CopyStamp extracted = record != nullptr ? ReadCopyStamp(record->tempPath) : CopyStamp();
    // The wxWidgets launcher is tried only when the platform's own one fails. If both fail, the
    // record is destroyed on return and no watch begins.
    if (!platform::LaunchDefaultApplication(path) && !wxLaunchDefaultApplication(path))
        return false;
    WatchEditedCopy(std::move(record), extracted);
    return true;
}

bool ovMain::PutEditedCopyBack(const ArchiveEditRecord& record)
{
    // On failure the temporary copy holds the only edited text, so the message names its path.
    if (m_archiveTempMap.PutBackEditedCopy(record))
        return true;
    m_dialogs->MessageBox(wxString::Format(_("The edited file \"%s\" could not be put back into the archive \"%s\". "
                                             "Your changes are kept in \"%s\"."),
                                           record.entryName, record.archivePath, record.tempPath),
                          _("Olvex: Error"), wxOK | wxICON_ERROR);
    return false;
}

// Both out-parameters are to be used only after true. The tests run left to right: GetCurrentRow
// must fill the cursor before its position can fetch the item.
bool ovMain::CurrentResult(SearchResultItem& item, RowCursor& cursor) const
{
    ovListCtrlVirtual* list = SelectedResultList();
    return list != nullptr && list->HasCurrentRow() && list->GetCurrentRow(cursor) &&
           list->GetItem(cursor.position, item);
}

void ovMain::OpenResultFolder(bool itemItself)
{
    SearchResultItem item;
    RowCursor cursor;
    if (!CurrentResult(item, cursor))
        return;
    if (item.Kind == IK_REMOTE_FILE || item.Kind == IK_REMOTE_FOLDER) {
        // A remote row: the browser lists the row's remote folder, the row's
        // entry selected.
        if (m_netManager != nullptr)
            m_netManager->ShowBrowserAt(this, RemoteRowAccountId(item, RemoteCopyFolder()),
                                        RemoteUrlPath(item.GetRemotePath()), item.GetName());
        return;
    }
    const wxString path = item.GetFullPath();
    // For "/a/b/c.txt" this gives "/a/b", or the whole path when the item itself is wanted. A path
    // without a slash stays as it is.
    const wxString folder = itemItself || !path.Contains("/") ? path : path.BeforeLast('/');
    // A path with this prefix is no folder on disk, so it goes to the browser instead of OpenFile.
    if (!folder.StartsWith("QORNET::"))
        OpenFile(folder);
    else if (m_netManager != nullptr)
        m_netManager->ShowBrowser(this);
}

void ovMain::OpenSelectedInDefaultApp()
{
    wxBusyCursor busy;
    auto* app = dynamic_cast<OvxApp*>(wxTheApp);
    // Only selected rows with both Processed and Summary at zero are opened.
    for (const SearchResultItem& item :
         SelectedResults(SelectedResultList(),
                         [](const SearchResultItem& item) { return item.Processed == 0 && item.Summary == 0; }, 0,
                         nullptr)) {
        if (app != nullptr)
            app->OpenFile(item.GetFullPath(), true, 0, nullptr);
        else
            wxLaunchDefaultApplication(item.GetFullPath());
    }
}

void ovMain::OpenMatchLineInEditor()
{
    SearchResultItem item;
    RowCursor cursor;
    // Only a row below a file row goes on; a file row has no match of its own to look up.
    if (!CurrentResult(item, cursor) || cursor.isFile != 0)
        return;
    wxLongLong line = cursor.line;
    wxLongLong column = cursor.line;
    wxString text;
    std::vector<int> positions;
    // The list cannot be null here, because CurrentResult has already succeeded on it.
    qor::SearchResultDataStore* store = SelectedResultList()->GetDataStore();
    if (store != nullptr && store->GetMatch(cursor.position, static_cast<std::uint64_t>(cursor.line), text, positions)) {
        // A text without its number ("12:...") keeps the row's own line.
        if (const std::uint64_t number = ovListCtrlVirtual::ParseLineNumber(text); number != 0)
            line = static_cast<wxLongLong_t>(number);
        // Positions count from zero and columns from one: a first match at position 4 opens at
        // column 5.
        if (!positions.empty())
            column = positions.front() + 1;
    }
    OpenInEditor(item.GetFullPath(), true, line, column, nullptr);
}
