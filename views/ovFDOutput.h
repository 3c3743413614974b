#pragma once

// The duplicates output: a splitter with the duplicates list (window id
// 10157) on the left and the preview pane on the right. Findings of the
// duplicate finder arrive as queued EVT_DUPLICATE_RESULT events and become
// rows of the list, grouped by their group key. The column header offers
// sorting, a menu to show and hide columns, and remembers widths.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/listctrl.h>

#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "util/PayloadEvent.h"
#include "views/DuplicateColumnStates.h"
#include "views/fdListCtrlVirtual.h"

class FDDeleteduplicates;
class PreviewSetup;
class wxMenu;
namespace platform {
class TextFileWriter;
}

class ovFDOutput : public qorThemes::qorPanel, private DuplicateColumnHeader {
public:
    // Menu ids of the window's own commands.
    static constexpr int kTogglePreview = 10020;
    static constexpr int kClearOutput = 10047;

    ovFDOutput();
    ovFDOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~ovFDOutput() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    fdListCtrlVirtual* GetList() const { return m_list; }
    PreviewSetup* GetPreview() const { return m_preview; }
    qorThemes::qorSplitterWindow* GetSplitter() const { return m_splitter; }

    void ShowPreview(bool show);
    bool IsColumnShown(int column) const { return m_columns.IsColumnShown(column); }
    void SetColumnShown(int column, bool show);
    int GetHiddenColumnCount() const { return m_columns.GetHiddenCount(); }
    // The column that shows the sort arrow, -1 for none.
    int GetArrowColumn() const { return m_arrowColumn; }

    // Takes one finding in and deletes its payload.
    void AddDuplicateResult(qor::PayloadEvent& event);
    void ClearResults();
    std::uint64_t GetRowCount() const;
    std::uint64_t GetGroupCount() const;
    bool HasSelectedLiveRow() const;
    void CheckRow(long row);
    void UncheckRow(long row);
    // The row's folder (its remote location for a remote row) and name.
    wxString GetRowPath(long row) const;

    wxString& GetAllText(wxString& text);
    // The export form of the list into `file` (DuplicateRowModel::WriteResults).
    bool WriteResults(platform::TextFileWriter& file);
    // One entry per column: 1 shown, 0 hidden.
    void GetPrintColumns(wxArrayShort& columns) const;

    // The header's handlers, reached through the event table.
    void OnColumnClick(wxListEvent& event);
    void OnColumnRightClick(wxListEvent& event);
    void OnColumnMenu(wxCommandEvent& event);
    void OnColumnBeginDrag(wxListEvent& event);
    void OnColumnEndDrag(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void OnTogglePreview(wxCommandEvent& event);
    void OnClearOutput(wxCommandEvent& event);

    // The context menu and the commands on the files of the rows.
    void OnItemRightClick(wxListEvent& event);
    void ShowContextMenu(long row);
    // The context menu of `row`; null when the row gets none.
    wxMenu* BuildContextMenu(long row);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);
    void OnInvertChecks(wxCommandEvent& event);
    void OnCheckAllDuplicates(wxCommandEvent& event);
    void OnCheckByExtension(wxCommandEvent& event);
    void OnCheckFolder(wxCommandEvent& event);
    void OnCheckFolderTree(wxCommandEvent& event);
    void OnOpenSelected(wxCommandEvent& event);
    void OnOpenContainingFolder(wxCommandEvent& event);
    void OnFileProperties(wxCommandEvent& event);
    void OnOpenInEditor(wxCommandEvent& event);
    void OnCompareSelected(wxCommandEvent& event);
    void OpenSelectedInEditor();
    void CompareSelected();

    void OnDeleteCommand(wxCommandEvent& event);
    void OnQuickDelete(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    bool DeleteToRecycleBin(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark);
    bool DeletePermanently(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark);
    bool DeleteFiles(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool permanent, bool mark);
    bool ShredFiles(const std::vector<std::uint64_t>& rows, const wxArrayString& paths, bool mark);
    void SendSelectedToLocker();
    void SendSelectedToShredQueue();
    void PurgeRemovedRows();
    void OnRename(wxCommandEvent& event);
    void OnBeginLabelEdit(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnRemoteDeleteDone(qor::PayloadEvent& event);
    void OnRemoteRenameDone(qor::PayloadEvent& event);

    // The modal prompts, replaceable for tests: the delete confirmation
    // (returns the button's id) and a message box.
    using ConfirmDelete = std::function<int(FDDeleteduplicates& dialog)>;
    using ShowMessage = std::function<void(const wxString& text)>;
    void SetPrompts(ConfirmDelete confirm, ShowMessage message);
    void SetRefreshAfterDelete(bool refresh) { m_refreshAfterDelete = refresh; }

private:
    struct PendingRequest {
        DuplicateRowRecord Record;
        wxString NewName;  // for a rename
    };
    std::vector<long> SelectedRows() const;
    long FirstSelectedRow() const;
    void RefreshPage();
    // Runs a check command on the rows (or around the first selected row) and
    // redraws the visible page.
    void ApplyChecks(const std::function<void(DuplicateRowModel&)>& check);
    void ApplyChecksAtSelection(void (*check)(DuplicateRowModel&, std::uint64_t));
    bool IsRefreshAfterDelete() const;
    // Gathers an archive row's entry under its archive and gives the
    // archive's path; empty for other rows.
    static wxString GatherArchiveEntry(const wxString& path, std::map<wxString, wxArrayString>& archives);
    // The archives whose operation succeeded.
    std::set<wxString> RunOnArchives(const std::map<wxString, wxArrayString>& archives, int operation);
    // Opens the entries in the sibling editor or, without `inEditor`, in
    // the desktop's program for their type.
    void OpenArchiveEntries(const std::map<wxString, wxArrayString>& archives, bool inEditor);
    bool DeleteRemoteRow(std::uint64_t row, const DuplicateFileEntry& entry);
    bool RenameRemoteRow(long row, const DuplicateFileEntry& entry, const wxString& label);
    void HandSelectedToShredder(bool locker);
    // The row a remote reply is for, taking its pending request; -1 for a
    // failure or a reply that matches no pending request or row.
    long TakeRemoteReply(qor::PayloadEvent& event, wxString& newName);
    void ShowToolMissing(const wxString& title, const wxString& page);

    long m_editedRow = -1;
    std::map<wxString, PendingRequest> m_pending;
    ConfirmDelete m_confirmDelete;
    ShowMessage m_showMessage;
    int m_refreshAfterDelete = -1;  // -1: from the settings

    void CreateControls();
    void CreateColumns();
    DuplicateColumnView ColumnView() const;
    bool IsSearchRunning() const;

    int GetColumnWidth(int column) const override;
    void SetColumnWidth(int column, int width) override;
    void ShowSortArrow(int column, bool ascending) override;
    void RemoveSortArrow(int column) override;

    qorThemes::qorSplitterWindow* m_splitter = nullptr;
    fdListCtrlVirtual* m_list = nullptr;
    PreviewSetup* m_preview = nullptr;
    DuplicateColumnStates m_columns;
    int m_arrowColumn = -1;
    bool m_arrowAscending = true;

    wxDECLARE_DYNAMIC_CLASS(ovFDOutput);
    wxDECLARE_EVENT_TABLE();
};
