/*
 * Builds and runs the duplicates page: a splitter holding a virtual list and a preview pane, with
 * its state spread over the list's row model, the column states and the settings. A finding
 * arrives as an event, goes into the row model and then into the list's item count. Header clicks
 * sort the model and move the arrow, while the header menu and drags change what is shown and
 * write it to the settings. The list, the preview and the splitter are null until Create() has
 * run, so the row and column methods must not be called before it.
 */
#include "views/ovFDOutput.h"

#include <memory>

#include <wx/menu.h>
#include <wx/sizer.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "Net/NetManager.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "views/DuplicateMenuRules.h"
#include "views/PreviewSetup.h"
#include "views/ovOutputHost.h"

namespace {

constexpr int kSplitterId = 10029;
// The event table matches the list's events by this id, so the list has to be created with it.
constexpr int kDuplicatesListId = 10157;
constexpr int kPreviewId = 10030;
constexpr int kSashPosition = 3000;
// Results of the network manager that this window takes: remote deletes and renames.
constexpr int kRemoteDeleteDone = 13007;
constexpr int kRemoteRenameDone = 13012;

// wxTRANSLATE only marks the texts for the message catalogue; wxGetTranslation looks them up where
// they are shown. The array index is the column number, so the order has to match the numbers in
// OV_FD_COLUMNS.
const char* const kColumnTitles[kDuplicateColumnCount] = {
    wxTRANSLATE("Name"),     wxTRANSLATE("Folder"),   wxTRANSLATE("Group"),
    wxTRANSLATE("Dup's"),    wxTRANSLATE("Size"),     wxTRANSLATE("Created"),
    wxTRANSLATE("Modified"), wxTRANSLATE("Attributes"),
};

// Each column's two settings: whether it is shown, and its width.
#define OV_FD_COLUMNS(X) \
    X(0, Name)           \
    X(1, Path)           \
    X(2, Group)          \
    X(3, Dups)           \
    X(4, Size)           \
    X(5, DateCreated)    \
    X(6, DateModified)   \
    X(7, Permission)

// Expands the column table into a switch: X(1, Path) becomes case 1, returning
// config.GetFDHeaderPath(). A number outside the table counts as shown.
bool ColumnShownSetting(const ovConfig& config, int column)
{
#define OV_FD_CASE(index, key) \
    case index: return config.GetFDHeader##key();
    switch (column) { OV_FD_COLUMNS(OV_FD_CASE) default: return true; }
#undef OV_FD_CASE
}

void StoreColumnShown(ovConfig& config, int column, bool shown)
{
#define OV_FD_CASE(index, key) \
    case index: config.SetFDHeader##key(shown); break;
    switch (column) { OV_FD_COLUMNS(OV_FD_CASE) default: break; }
#undef OV_FD_CASE
}

// Same expansion with Width added to the getter's name: X(4, Size) calls GetFDHeaderSizeWidth(). A
// number outside the table gives 0.
int ColumnWidthSetting(const ovConfig& config, int column)
{
#define OV_FD_CASE(index, key) \
    case index: return config.GetFDHeader##key##Width();
    switch (column) { OV_FD_COLUMNS(OV_FD_CASE) default: return 0; }
#undef OV_FD_CASE
}

void StoreColumnWidth(ovConfig& config, int column, int width)
{
// The helper macro has a different body in each of these functions, so it is undefined after each
// switch; a second, differing definition would be an error.
#define OV_FD_CASE(index, key) \
    case index: config.SetFDHeader##key##Width(width); break;
    switch (column) { OV_FD_COLUMNS(OV_FD_CASE) default: break; }
#undef OV_FD_CASE
}
#undef OV_FD_COLUMNS

// Guards the numbers that come from list events and menu ids, so that -1 or a foreign id neither
// indexes the titles nor reaches the settings.
bool IsColumnIndex(int column)
{
    return column >= 0 && column < kDuplicateColumnCount;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ovFDOutput, qorThemes::qorPanel);

// Entries are tried from top to bottom, so the wxID_ANY entry has to stay last: it takes the
// header menu, whose ids are the bare column numbers. A command placed above it must not use an id
// in that range, or the matching column could no longer be switched. The four delete commands
// share one handler, which tells them apart by the event's id.
wxBEGIN_EVENT_TABLE(ovFDOutput, qorThemes::qorPanel)
    EVT_LIST_ITEM_SELECTED(kDuplicatesListId, ovFDOutput::OnItemSelected)
    EVT_LIST_COL_CLICK(kDuplicatesListId, ovFDOutput::OnColumnClick)
    EVT_LIST_COL_RIGHT_CLICK(kDuplicatesListId, ovFDOutput::OnColumnRightClick)
    EVT_LIST_COL_BEGIN_DRAG(kDuplicatesListId, ovFDOutput::OnColumnBeginDrag)
    EVT_LIST_COL_END_DRAG(kDuplicatesListId, ovFDOutput::OnColumnEndDrag)
    EVT_LIST_BEGIN_LABEL_EDIT(kDuplicatesListId, ovFDOutput::OnBeginLabelEdit)
    EVT_LIST_END_LABEL_EDIT(kDuplicatesListId, ovFDOutput::OnEndLabelEdit)
    EVT_LIST_ITEM_RIGHT_CLICK(kDuplicatesListId, ovFDOutput::OnItemRightClick)
    EVT_MENU(DupOpenFolder, ovFDOutput::OnOpenContainingFolder)
    EVT_MENU(DupFileProperties, ovFDOutput::OnFileProperties)
    EVT_MENU(DupOpenSelected, ovFDOutput::OnOpenSelected)
    EVT_MENU(ID_OPEN_IN_GM, ovFDOutput::OnCompareSelected)
    EVT_MENU(ID_OPEN_IN_BN, ovFDOutput::OnOpenInEditor)
    EVT_MENU(DupRename, ovFDOutput::OnRename)
    EVT_MENU(DupCheckAll, ovFDOutput::OnCheckAll)
    EVT_MENU(DupUncheckAll, ovFDOutput::OnUncheckAll)
    EVT_MENU(DupInvertChecks, ovFDOutput::OnInvertChecks)
    EVT_MENU(DupCheckByExtension, ovFDOutput::OnCheckByExtension)
    EVT_MENU(DupCheckAllDuplicates, ovFDOutput::OnCheckAllDuplicates)
    EVT_MENU(DupCheckFolder, ovFDOutput::OnCheckFolder)
    EVT_MENU(DupCheckFolderTree, ovFDOutput::OnCheckFolderTree)
    EVT_MENU(DupDeleteChecked, ovFDOutput::OnDeleteCommand)
    EVT_MENU(DupDeleteGroupExceptChecked, ovFDOutput::OnDeleteCommand)
    EVT_MENU(DupDeleteFromFolder, ovFDOutput::OnDeleteCommand)
    EVT_MENU(DupDeleteFolder, ovFDOutput::OnDeleteCommand)
    EVT_MENU(DupQuickDelete, ovFDOutput::OnQuickDelete)
    EVT_MENU(DupRefresh, ovFDOutput::OnRefresh)
    EVT_MENU(ovFDOutput::kTogglePreview, ovFDOutput::OnTogglePreview)
    EVT_MENU(ovFDOutput::kClearOutput, ovFDOutput::OnClearOutput)
    EVT_MENU(wxID_ANY, ovFDOutput::OnColumnMenu)
wxEND_EVENT_TABLE()

ovFDOutput::ovFDOutput()
{
    // Both constructors pass through here, so the handlers are bound once whichever way the window
    // is made. The two network command numbers double as event ids, and Create() asks the manager
    // for the same two.
    Bind(EVT_DUPLICATE_RESULT, &ovFDOutput::AddDuplicateResult, this);
    Bind(qorEVT_NET_COMMAND, &ovFDOutput::OnRemoteDeleteDone, this, kRemoteDeleteDone);
    Bind(qorEVT_NET_COMMAND, &ovFDOutput::OnRemoteRenameDone, this, kRemoteRenameDone);
}

ovFDOutput::ovFDOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : ovFDOutput()
{
    Create(parent, id, pos, size, style);
}

ovFDOutput::~ovFDOutput() = default;

bool ovFDOutput::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    qorThemes::qorPanel::Create(parent, id, pos, size, style, "QORPanel");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Only now do both this window and, through the frame, the manager exist.
    ovOutputHost* host = FindOutputHost();
    // Without a host or a manager the page still works for local files; it just registers for no
    // remote replies.
    if (host != nullptr && host->GetNetManager() != nullptr)
        host->GetNetManager()->AddListener(this, {kRemoteDeleteDone, kRemoteRenameDone});
    return true;
}

void ovFDOutput::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxEXPAND, 5);

    m_splitter = new qorThemes::qorSplitterWindow(this, kSplitterId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // A minimum above zero also keeps a drag of the sash from closing one of the panes.
    m_splitter->SetMinimumPaneSize(200);
    // A gravity of 1.0 gives the whole change in width to the left pane, the list, when the window
    // is resized.
    m_splitter->SetSashGravity(1.0);
    // wxLC_VIRTUAL makes the list ask for its cells through the OnGetItem callbacks, and
    // wxLC_EDIT_LABELS is what allows renaming in place.
    m_list = new fdListCtrlVirtual(m_splitter, kDuplicatesListId, wxDefaultPosition, wxDefaultSize,
                                   wxLC_HRULES | wxLC_REPORT | wxLC_VIRTUAL | wxLC_EDIT_LABELS | wxBORDER_NONE);
    m_preview = new PreviewSetup(m_splitter, kPreviewId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_splitter->SplitVertically(m_list, m_preview, kSashPosition);
    row->Add(m_splitter, 1, wxEXPAND, 5);

    // Clicks land on the list's row window, not on the list itself.
    m_list->GetRowWindow()->Bind(wxEVT_LEFT_DOWN, &ovFDOutput::OnListLeftDown, this);
    // The splitter starts out split, and a hidden preview is reached by unsplitting it, so both
    // panes must be in place by now.
    if (!ovConfig::Get()->GetFDOutputShowPreviewPane())
        ShowPreview(false);
    CreateColumns();
}

void ovFDOutput::CreateColumns()
{
    m_list->OpenRowStore("fdVirtualListCtrl");
    const ovConfig* config = ovConfig::Get();
    for (int column = 0; column < kDuplicateColumnCount; ++column)
        m_list->InsertColumn(column, wxGetTranslation(kColumnTitles[column]), wxLIST_FORMAT_LEFT,
                             ColumnWidthSetting(*config, column));
    // Each column needs its state, and its place in the list, before the next loop can hide it.
    for (int column = 0; column < kDuplicateColumnCount; ++column)
        m_columns.InsertColumnState(column, {});
    for (int column = 0; column < kDuplicateColumnCount; ++column)
        if (!ColumnShownSetting(*config, column))
            SetColumnShown(column, false);
}

void ovFDOutput::ShowPreview(bool show)
{
    if (show) {
        if (!m_splitter->IsSplit())
            m_splitter->SplitVertically(m_list, m_preview, kSashPosition);
    } else {
        // Clearing comes with hiding, so the closed pane does not hold on to the last file.
        // ClearResults() can therefore skip a pane that is not split.
        m_preview->ClearPreview();
        if (m_splitter->IsSplit())
            m_splitter->Unsplit(m_preview);
    }
    RedrawFrameAround(this);
}

void ovFDOutput::SetColumnShown(int column, bool show)
{
    const DuplicateRowModel& model = m_list->GetModel();
    // The column states get this window as their DuplicateColumnHeader, through which they can
    // reach the width and arrow overrides below.
    m_columns.SetColumnShown(*this, column, show, model.GetSortColumn(), m_arrowColumn == 0 && m_arrowAscending);
}

int ovFDOutput::GetColumnWidth(int column) const
{
    return m_list->GetColumnWidth(column);
}

void ovFDOutput::SetColumnWidth(int column, int width)
{
    m_list->SetColumnWidth(column, width);
}

// Sets the picture and remembers the column, but leaves an arrow on another column alone;
// OnColumnClick() removes that one itself.
void ovFDOutput::ShowSortArrow(int column, bool ascending)
{
    m_list->SetHeaderImage(column, ascending ? fdListCtrlVirtual::kArrowUp : fdListCtrlVirtual::kArrowDown);
    m_arrowColumn = column;
    m_arrowAscending = ascending;
}

void ovFDOutput::RemoveSortArrow(int column)
{
    if (!IsColumnIndex(column))
        return;
    m_list->SetHeaderImage(column, -1);
    // Forgets the arrow only if it was this column's, so clearing another header does not lose
    // track of the current one.
    if (m_arrowColumn == column)
        m_arrowColumn = -1;
}

bool ovFDOutput::IsSearchRunning() const
{
    const ovOutputHost* host = FindOutputHost();
    // Without a host no search counts as running, which leaves sorting allowed.
    return host != nullptr && host->IsSearchRunning();
}

void ovFDOutput::AddDuplicateResult(qor::PayloadEvent& event)
{
    // Ownership is taken before the type check, so a payload of another type is freed as well when
    // the method returns early.
    std::unique_ptr<wxClientData> data(event.GetClientObject());
    const auto* payload = dynamic_cast<const DuplicateResultPayload*>(data.get());
    if (payload == nullptr)
        return;
    m_list->GetModel().AddResult(payload->Label, payload->Pair);
    // A virtual list draws only as many rows as it has been told of, so the count must follow each
    // addition to the model.
    m_list->SyncItemCount();
}

void ovFDOutput::ClearResults()
{
    m_list->ResetRows();
    if (m_arrowColumn != -1)
        RemoveSortArrow(m_arrowColumn);
    if (m_splitter->IsSplit())
        m_preview->ClearPreview();
}

std::uint64_t ovFDOutput::GetRowCount() const
{
    return m_list->GetModel().GetRowCount();
}

std::uint64_t ovFDOutput::GetGroupCount() const
{
    return m_list->GetModel().GetGroupCount();
}

// Walks the selection, starting from -1 and ending when GetNextItem() returns -1. Stops at the
// first row whose file is not marked as removed; an empty selection gives false.
bool ovFDOutput::HasSelectedLiveRow() const
{
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        const DuplicateRowRecord* record = m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
        if (record != nullptr && !(record->Flags & RowRemoved))
            return true;
    }
    return false;
}

void ovFDOutput::CheckRow(long row)
{
    if (row >= 0)
        m_list->GetModel().CheckRow(static_cast<std::uint64_t>(row));
}

void ovFDOutput::UncheckRow(long row)
{
    if (row >= 0)
        m_list->GetModel().UncheckRow(static_cast<std::uint64_t>(row));
}

wxString ovFDOutput::GetRowPath(long row) const
{
    if (row < 0)
        return wxString();
    const DuplicateFileEntry& entry = m_list->GetModel().GetRowEntry(static_cast<std::uint64_t>(row));
    // The two parts are joined without a separator, so FullPath has to end with its own: "/a/" and
    // "b.txt" give "/a/b.txt".
    return entry.FullPath + entry.Name;
}

// Snapshot of visibility and translated titles, made anew for each export so that it follows the
// header's current state.
DuplicateColumnView ovFDOutput::ColumnView() const
{
    DuplicateColumnView view;
    for (int column = 0; column < kDuplicateColumnCount; ++column) {
        view.Shown[column] = m_columns.IsColumnShown(column);
        view.Titles[column] = wxGetTranslation(kColumnTitles[column]);
    }
    return view;
}

wxString& ovFDOutput::GetAllText(wxString& text)
{
    text = m_list->GetModel().GetAllText(ColumnView());
    return text;
}

bool ovFDOutput::WriteResults(platform::TextFileWriter& file)
{
    return m_list->GetModel().WriteResults(file, ColumnView());
}

void ovFDOutput::GetPrintColumns(wxArrayShort& columns) const
{
    // Entries are appended, so the caller should pass an empty array if index and column are to
    // agree.
    for (int column = 0; column < m_list->GetColumnCount(); ++column)
        columns.Add(m_columns.IsColumnShown(column) ? 1 : 0);
}

void ovFDOutput::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (!IsColumnIndex(column) || !m_columns.IsColumnShown(column)) {
        event.Skip();
        return;
    }
    DuplicateRowModel& model = m_list->GetModel();
    // The chosen column is recorded even when the list is empty or a search is running and no sort
    // takes place.
    model.SetSortColumn(column);
    if (model.GetRowCount() > 0 && !IsSearchRunning()) {
        const bool ascending = model.SortByColumn(column);
        // ShowSortArrow() overwrites m_arrowColumn, so the old column is read first. With the
        // arrow on column 2, a click on column 4 sets 4 and then clears 2; a second click on 4
        // clears nothing, as that would erase the arrow just set.
        const int previous = m_arrowColumn;
        ShowSortArrow(column, ascending);
        if (previous != -1 && previous != column)
            m_list->SetHeaderImage(previous, -1);
        m_list->Refresh();
        m_list->Update();
    }
    event.Skip();
}

void ovFDOutput::OnColumnRightClick(wxListEvent& event)
{
    wxMenu menu;
    // The column number serves as the menu id, which is how OnColumnMenu() knows which column to
    // switch.
    for (int column = 0; column < m_columns.GetCount(); ++column)
        menu.AppendCheckItem(column, wxGetTranslation(kColumnTitles[column]))->Check(m_columns.IsColumnShown(column));
    PopupMenu(&menu);
    event.Skip();
}

void ovFDOutput::OnColumnMenu(wxCommandEvent& event)
{
    const int column = event.GetId();
    if (!IsColumnIndex(column))
        return;
    const bool show = !m_columns.IsColumnShown(column);
    SetColumnShown(column, show);
    StoreColumnShown(*ovConfig::Get(), column, show);
}

void ovFDOutput::OnColumnBeginDrag(wxListEvent& event)
{
    // A hidden column must not be dragged open, since its state would still say hidden.
    if (!m_columns.IsColumnShown(event.GetColumn())) {
        event.Veto();
        return;
    }
    event.Skip();
}

void ovFDOutput::OnColumnEndDrag(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (!m_columns.IsColumnShown(column)) {
        event.Veto();
        return;
    }
    StoreColumnWidth(*ovConfig::Get(), column, m_list->GetColumnWidth(column));
    event.Skip();
}

void ovFDOutput::OnItemSelected(wxListEvent& event)
{
    // With the preview closed no file is loaded, so moving through the rows stays cheap.
    if (m_splitter->IsSplit())
        m_preview->ShowFile(GetRowPath(event.GetIndex()));
    event.Skip();
}

void ovFDOutput::OnListLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const long row = m_list->HitTest(event.GetPosition(), flags);
    const DuplicateRowRecord* record =
        row < 0 ? nullptr : m_list->GetModel().GetRecord(static_cast<std::uint64_t>(row));
    // Only a hit on the row's image, the check box, toggles the mark. A click on the text, or on a
    // row already removed, changes no check.
    if (record != nullptr && (flags & wxLIST_HITTEST_ONITEMICON) && !(record->Flags & RowRemoved)) {
        if (record->Flags & RowChecked)
            UncheckRow(row);
        else
            CheckRow(row);
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_list->RefreshItem(row);
    }
    // Skipping passes the click on to the list, which still needs it for its own selection and
    // editing.
    event.Skip();
}

void ovFDOutput::OnTogglePreview(wxCommandEvent&)
{
    ShowPreview(!m_splitter->IsSplit());
    // Reads the splitter again after the switch, so the setting holds the state actually reached.
    ovConfig::Get()->SetFDOutputShowPreviewPane(m_splitter->IsSplit());
}

void ovFDOutput::OnClearOutput(wxCommandEvent&)
{
    ClearResults();
}
