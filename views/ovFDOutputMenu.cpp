// The duplicates window's context menu, its check commands and the commands
// that hand the selected files to other programs.

#include <wx/menu.h>
#include <wx/utils.h>

#include "FindWhat/ArchiveTempMap.h"
#include "Net/NetManager.h"
#include "QORThemes/dpiscale.h"
#include "commands/CommandIds.h"
#include "util/ovUtil.h"
#include "views/DuplicateMenuRules.h"
#include "views/DuplicateRowChecks.h"
#include "views/FilePropertiesDialog.h"
#include "views/ovFDOutput.h"
#include "views/ovOutputHost.h"

namespace {

// Counts the paths collected for a comparison, not the rows looked at, so a skipped row does not
// use up a place.
constexpr std::size_t kMostComparedPaths = 3;

// The archive itself for a path inside one: up to and including the first
// ".tar" followed by "/".
wxString ArchiveOfPath(const wxString& path)
{
    // Adding 4 keeps ".tar" and drops the slash: for "C:/a/b.tar/c/d.txt" Find gives 6, and
    // Left(10) is "C:/a/b.tar". The search is case sensitive, and a path without ".tar/" comes
    // back whole.
    const int tar = path.Find(".tar/");
    return tar == wxNOT_FOUND ? path : path.Left(static_cast<size_t>(tar) + 4);
}

}  // namespace

std::vector<long> ovFDOutput::SelectedRows() const
{
    std::vector<long> rows;
    // Starting from -1 lets the search find row 0. Each later call continues after the row just
    // found, so the rows come out in ascending order.
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

long ovFDOutput::FirstSelectedRow() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Repaints only the rows on screen. A check command may change rows anywhere in the model, but the
// others are drawn from it when they scroll into view.
void ovFDOutput::RefreshPage()
{
    const long top = m_list->GetTopItem();
    // The end is capped at the last item: with top 0, 40 rows a page and 10 items it is 9. An
    // empty list gives -1, which the test below turns away.
    const long last = std::min<long>(top + m_list->GetCountPerPage(), m_list->GetItemCount() - 1);
    if (top >= 0 && last >= top)
        m_list->RefreshItems(top, last);
}

void ovFDOutput::OnItemRightClick(wxListEvent& event)
{
    ShowContextMenu(event.GetIndex());
    event.Skip();
}

// Returns null when the row gets no menu; otherwise the caller owns the result. The counts and
// tool states are gathered into one input first, and the enabled state of the commands is then
// decided from it.
wxMenu* ovFDOutput::BuildContextMenu(long row)
{
    DuplicateRowModel& model = m_list->GetModel();
    // The sign is tested before the cast, because -1 as an unsigned row would become a huge index.
    const DuplicateRowRecord* record = row < 0 ? nullptr : model.GetRecord(static_cast<std::uint64_t>(row));
    if (record == nullptr ||
        !ShowsDuplicateMenu(row, m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0, record->Flags & RowRemoved))
        return nullptr;
    ovOutputHost* host = FindOutputHost();
    const SiblingTools tools = host != nullptr ? host->DetectSiblingTools() : SiblingTools{};
    DuplicateMenuInput input;
    input.SelectedCount = static_cast<std::uint64_t>(m_list->GetSelectedItemCount());
    input.RowCount = model.GetRowCount();
    input.CheckedCount = model.GetCheckedCount();
    input.RemovedCount = model.GetRemovedCount();
    input.ClickedRemote = (record->Flags & RowRemote) != 0;
    input.CompareToolInstalled = tools.compareTool;
    // Deleted members still count in Members, so they are subtracted: 5 members with 2 deletions
    // leave 3. A row without a group keeps the default of GroupLiveMembers.
    if (const DuplicateGroupInfo* group = model.FindGroup(model.GetRowEntry(static_cast<std::uint64_t>(row)).GroupKey))
        input.GroupLiveMembers = group->Members - group->Deletions;

    // Decides an item's state at the moment it is appended, so a field of the input that is set
    // after the call has no effect on that item.
    auto add = [&input](wxMenu* menu, int id, const wxString& label) {
        menu->Append(id, label)->Enable(IsDuplicateMenuItemEnabled(id, input));
    };
    auto* menu = new wxMenu;
    add(menu, DupOpenSelected, _("Open selected in default application"));
    add(menu, DupOpenFolder, _("Open containing folder"));
    menu->AppendSeparator();
    add(menu, ID_OPEN_IN_BN, wxGetTranslation(DuplicateEditorLabel(tools.editor, tools.editorStudio)));
    add(menu, ID_OPEN_IN_GM, _("Load in Gemmet"));
    menu->AppendSeparator();
    add(menu, DupCheckAllDuplicates, _("Check all duplicates"));
    auto* checks = new wxMenu;
    add(checks, DupCheckAll, _("Check all"));
    add(checks, DupUncheckAll, _("Uncheck all"));
    checks->AppendSeparator();
    add(checks, DupCheckByExtension, _("Check all duplicates with this extension"));
    add(checks, DupCheckFolder, _("Check all items in this folder"));
    add(checks, DupCheckFolderTree, _("Check all items in this folder and sub-folders"));
    checks->AppendSeparator();
    add(checks, DupInvertChecks, _("Inverted checked"));
    // The parent menu takes ownership of the submenu, so deleting the top menu frees both. This
    // entry does not go through add, so it stays enabled even when the commands under it are
    // disabled.
    menu->Append(DupCheckMenu, _("Check multiple..."), checks);
    menu->AppendSeparator();
    add(menu, DupDeleteChecked, _("Delete all checked items"));
    auto* deletes = new wxMenu;
    add(deletes, DupDeleteGroupExceptChecked, _("All from this group EXCEPT checked..."));
    add(deletes, DupDeleteFromFolder, _("All from this folder..."));
    add(deletes, DupDeleteFolder, _("This folder..."));
    menu->Append(DupDeleteMenu, _("Delete"), deletes);
    add(menu, DupQuickDelete, _("Quick delete (selected item only)"));
    menu->AppendSeparator();
    add(menu, DupRename, _("Rename"));
    menu->AppendSeparator();
    add(menu, DupFileProperties, _("File properties"));
    menu->AppendSeparator();
    add(menu, DupClearOutput, _("Clear output"));
    add(menu, DupRefresh, _("Refresh"));
    add(menu, DupTogglePreview, _("Toggle Preview Pane"));
    return menu;
}

void ovFDOutput::ShowContextMenu(long row)
{
    // PopupMenu returns only after the menu is closed, so the menu can be freed at the end of this
    // scope.
    std::unique_ptr<wxMenu> menu(BuildContextMenu(row));
    if (menu)
        PopupMenu(menu.get());
}

// Changes the model first and repaints afterwards, so that the visible rows are drawn with their
// new check marks.
void ovFDOutput::ApplyChecks(const std::function<void(DuplicateRowModel&)>& check)
{
    check(m_list->GetModel());
    RefreshPage();
}

// Takes a plain function pointer, so a lambda passed here must not capture anything. The first
// selected row is the reference for the check; with no selection the check is not run, though the
// page is still repainted.
void ovFDOutput::ApplyChecksAtSelection(void (*check)(DuplicateRowModel&, std::uint64_t))
{
    const long row = FirstSelectedRow();
    ApplyChecks([row, check](DuplicateRowModel& model) {
        if (row >= 0)
            check(model, static_cast<std::uint64_t>(row));
    });
}

void ovFDOutput::OnCheckAll(wxCommandEvent& /*event*/)
{
    ApplyChecks(CheckAllRows);
}

void ovFDOutput::OnUncheckAll(wxCommandEvent& /*event*/)
{
    ApplyChecks(UncheckAllRows);
}

void ovFDOutput::OnInvertChecks(wxCommandEvent& /*event*/)
{
    ApplyChecks(InvertRowChecks);
}

void ovFDOutput::OnCheckAllDuplicates(wxCommandEvent& /*event*/)
{
    ApplyChecks(CheckAllDuplicates);
}

void ovFDOutput::OnCheckByExtension(wxCommandEvent& /*event*/)
{
    ApplyChecksAtSelection(CheckDuplicatesWithExtension);
}

void ovFDOutput::OnCheckFolder(wxCommandEvent& /*event*/)
{
    ApplyChecksAtSelection([](DuplicateRowModel& model, std::uint64_t row) { CheckRowsInFolder(model, row, false); });
}

void ovFDOutput::OnCheckFolderTree(wxCommandEvent& /*event*/)
{
    ApplyChecksAtSelection([](DuplicateRowModel& model, std::uint64_t row) { CheckRowsInFolder(model, row, true); });
}

// Files an archived path under its archive, so that one operation can later serve several entries.
// An empty result means that no archive was found and nothing was added; callers then treat the
// path as an ordinary file.
wxString ovFDOutput::GatherArchiveEntry(const wxString& path, std::map<wxString, wxArrayString>& archives)
{
    // SplitTarPath works on this copy, which leaves the caller's path as it was.
    wxString inner = path;
    const wxString archive = ovUtil::SplitTarPath(inner);
    if (!archive.empty())
        archives[archive].Add(inner);
    return archive;
}

// Returns the archives whose operation succeeded. A failed archive is missing from the set and
// does not stop the others; without a host or an entry map the set is empty.
std::set<wxString> ovFDOutput::RunOnArchives(const std::map<wxString, wxArrayString>& archives, int operation)
{
    std::set<wxString> done;
    ovOutputHost* host = FindOutputHost();
    ArchiveTempMap* map = host != nullptr ? host->GetArchiveEntryMap() : nullptr;
    if (map == nullptr)
        return done;
    for (const auto& [archive, entries] : archives) {
        // An opened entry is remembered so that its edited copy goes back.
        if (operation == ARCHIVE_OP_OPEN)
            for (const wxString& entry : entries)
                map->AddOpenEntry(archive, entry);
        if (map->RunArchiveEntryOperation(archive, entries, operation, wxString()))
            done.insert(archive);
    }
    return done;
}

// Opens what GatherArchiveEntry collected, once the caller's loop over the rows is done. An empty
// collection returns before the routine flag is touched, so opening only ordinary files leaves
// that flag alone.
void ovFDOutput::OpenArchiveEntries(const std::map<wxString, wxArrayString>& archives, bool inEditor)
{
    ovOutputHost* host = FindOutputHost();
    ArchiveTempMap* map = host != nullptr ? host->GetArchiveEntryMap() : nullptr;
    if (map == nullptr || archives.empty())
        return;
    // The flag chooses the program the extracted copies open in.
    map->SetOpenRoutineFlag(inEditor);
    // Runs after the flag is set, since the extracted copies are opened in the course of this
    // operation.
    RunOnArchives(archives, ARCHIVE_OP_OPEN);
}

// Ordinary files are opened one by one inside the loop, while archive entries are only gathered
// there and opened together at the end, with one operation for each archive.
void ovFDOutput::OnOpenSelected(wxCommandEvent& /*event*/)
{
    ovOutputHost* host = FindOutputHost();
    std::map<wxString, wxArrayString> archives;
    for (const long row : SelectedRows()) {
        const DuplicateRowRecord* record = m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
        if (record == nullptr || (record->Flags & RowRemoved))
            continue;
        const wxString path = GetRowPath(row);
        // GatherArchiveEntry also fills the map, so the flag test must stay on its left to keep
        // ordinary paths out of it. A flagged row whose path does not split falls through and is
        // opened as a file.
        if ((record->Flags & RowInArchive) && !GatherArchiveEntry(path, archives).empty())
            continue;
        if (host != nullptr)
            host->OpenFile(path);
    }
    OpenArchiveEntries(archives, false);
}

void ovFDOutput::OnOpenContainingFolder(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    const DuplicateRowRecord* record = row < 0 ? nullptr : m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
    if (record == nullptr)
        return;
    ovOutputHost* host = FindOutputHost();
    // A remote row has no local folder to open, so the network browser is shown instead. The
    // return applies even without a manager, which keeps a remote path from reaching OpenFile.
    if (record->Flags & RowRemote) {
        if (host != nullptr && host->GetNetManager() != nullptr)
            host->GetNetManager()->ShowBrowser(wxGetTopLevelParent(this));
        return;
    }
    // A folder inside an archive does not exist on disk, so the archive file itself is opened in
    // its place.
    const wxString folder = (record->Flags & RowInArchive) ? ArchiveOfPath(GetRowPath(row))
                                                           : m_list->GetModel().GetRowEntry(static_cast<std::uint64_t>(row)).FullPath;
    if (host != nullptr)
        host->OpenFile(folder);
}

void ovFDOutput::OnFileProperties(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    if (row < 0)
        return;
    FilePropertiesDialog dialog(this, GetRowPath(row));
    dialog.ShowModal();
}

void ovFDOutput::ShowToolMissing(const wxString& title, const wxString& page)
{
    if (ovOutputHost* host = FindOutputHost())
        host->ShowNotInstalledPage(title, page, wxSize(525, 304));
}

void ovFDOutput::OnOpenInEditor(wxCommandEvent& /*event*/)
{
    OpenSelectedInEditor();
}

// Follows the same two stages as OnOpenSelected, but aims at the sibling editor. The tool check
// comes first, so with neither editor installed no row is read and only the notice page appears.
void ovFDOutput::OpenSelectedInEditor()
{
    ovOutputHost* host = FindOutputHost();
    if (host == nullptr)
        return;
    const SiblingTools tools = host->DetectSiblingTools();
    if (!tools.editor && !tools.editorStudio) {
        ShowToolMissing(_("Brindle is not installed!"), "ipm_BN.html");
        return;
    }
    std::map<wxString, wxArrayString> archives;
    bool handedOver = false;
    for (const long row : SelectedRows()) {
        const DuplicateRowRecord* record = m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
        if (record == nullptr || (record->Flags & RowRemoved))
            continue;
        const wxString path = GetRowPath(row);
        if ((record->Flags & RowInArchive) && !GatherArchiveEntry(path, archives).empty())
            continue;
        // The call stands on the left of the || so that it runs for each path. With the operands
        // swapped, the first success would short-circuit the rest and only one file would open.
        handedOver = host->OpenInSiblingEditor(path) || handedOver;
    }
    OpenArchiveEntries(archives, true);
    // The editor is started without a file only if it accepted no path and no archive entry was
    // gathered, for example when all the selected rows are marked as removed.
    if (!handedOver && archives.empty())
        host->StartSiblingEditor();
}

void ovFDOutput::OnCompareSelected(wxCommandEvent& /*event*/)
{
    CompareSelected();
}

// Collects paths in row order and extracts archive entries one at a time within the loop, unlike
// the open commands, because the compare tool takes them in one list with the ordinary files.
void ovFDOutput::CompareSelected()
{
    ovOutputHost* host = FindOutputHost();
    if (host == nullptr)
        return;
    if (!host->DetectSiblingTools().compareTool) {
        ShowToolMissing(_("Gemmet is not installed!"), "ipm_GM.html");
        return;
    }
    std::vector<wxString> paths;
    for (const long row : SelectedRows()) {
        // Tested before the row is looked at, so no further entry is extracted once the list is
        // full. With five usable rows selected, the first three are compared.
        if (paths.size() == kMostComparedPaths)
            break;
        const DuplicateRowRecord* record = m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
        if (record == nullptr || (record->Flags & RowRemoved))
            continue;
        wxString path = GetRowPath(row);
        if (record->Flags & RowInArchive) {
            // Each entry is extracted into a folder of its own, so that two
            // entries of one name from two archives stay apart.
            wxString inner = path;
            const wxString archive = ovUtil::SplitTarPath(inner);
            ArchiveTempMap* map = host->GetArchiveEntryMap();
            // An entry that cannot be split or extracted is left out and takes no place in the
            // list, so a later row can fill it.
            if (archive.empty() || map == nullptr || !map->ExtractForCompare(archive, inner, path))
                continue;
        }
        paths.push_back(path);
    }
    host->CompareInSiblingTool(paths);
}
