#pragma once

// The result list of the find-files output: a tree-list control whose rows
// come from a row model over one result store. Cell texts are formatted
// from the record the control fetched for its paint.

#include <functional>
#include <memory>

#include <wx/timer.h>

#include "views/DataView.h"
#include "views/FormatResultCell.h"
#include "views/OutputWindowView.h"
#include "views/ovBaseCtrlVirtual.h"
#include "views/qortreelistctrl.h"

namespace qor {
class SearchResultDataStore;
}
class ovFWOutput;
class ovOutputNotebook;
class ResultText;
struct ResultTextOptions;
class wxListEvent;
class wxTreeEvent;

class ovListCtrlVirtual : public qorTreeListCtrl, public ovBaseCtrlVirtual {
public:
    static constexpr long kStyle = 0x20ECA1;
    static constexpr int kRefreshTimerId = 11242;

    ovListCtrlVirtual(wxWindow* parent, wxWindowID id);
    ~ovListCtrlVirtual() override;

    // The nine columns, with the widths of the page's settings (the second
    // page has keys of its own).
    // Ends with the root row and the stored column order.
    void AddResultColumns(bool secondPage);
    // Writes the widths and the display order back to the page's settings.
    void SaveResultColumns(bool secondPage) const;

    void SetDataStore(qor::SearchResultDataStore* store);
    qor::SearchResultDataStore* GetDataStore() const { return m_store; }
    OutputWindowView* GetView() const { return m_view.get(); }
    bool GetItem(std::uint64_t position, SearchResultItem& item);

    // The rows, answered by the row model.
    bool GetRow(const std::int64_t& row, OutputRow& out) override;
    bool IsItemRow(int row, std::int64_t* itemPosition) override;
    void ExpandRow(int row) override;
    void Expand(const wxTreeItemId& item) override;
    void CollapseRow(int row) override;
    void Collapse(const wxTreeItemId& item) override;
    wxString OnGetItemText(int row, int column) const override;
    wxString OnGetLineText(int row) const override;
    int OnGetLineHighlights(int row, wxVector<HIGHLIGHTOFFSETDATA>& runs) override;
    int DrawItemText(wxDC& dc, const wxString& text, int x, int y) override;
    int GetItemTextWidth(wxDC& dc, const wxString& text, int* width, int unused) override;
    bool IsInfoRow(int row) override;
    int GetSortItemCount() override;
    void PrepareRows(const std::int64_t& first, const std::int64_t& last) override;
    bool IsRowExpanded(const std::int64_t& row) override;
    std::int64_t GetRowCount() override;
    bool GetItemRow(const std::int64_t& row, OutputRow& out) override;
    void ClearSelection() override;
    void SelectRow(const std::int64_t& row, const bool& extendRange, const bool& keepIfSelected) override;
    void DeselectRow(const std::int64_t& row) override;
    bool IsRowSelected(const std::int64_t& row) override;
    bool IsBusy() override;

    // The page interface.
    std::uint64_t GetItemCount() override;
    bool GetAllText(wxString& text) override;

    // The selection and the current row, for the notebook and the frame.
    bool GetCurrentRow(RowCursor& cursor) const;
    bool GetFirstSelected(std::uint64_t& position, RowCursor& cursor);
    bool GetNextSelectedItem(std::uint64_t position, std::uint64_t& next, RowCursor& cursor);
    bool GetAnchorCursor(RowCursor& cursor);
    bool GetNextSelected(std::uint64_t position, std::uint64_t line, std::uint64_t& next, RowCursor& cursor);
    std::uint64_t GetSelectionSize() const;
    void CopySelection(qor::SelectionSet& target) const;
    void CopyRowMap(RowMap& target) const;
    bool RebuildRowMap();
    bool SyncSelection() const { return true; }
    bool HasCurrentRow() const;
    bool IsFirstRowCurrent() const;
    bool IsLastRowCurrent() const;

    // Text of the results (copy, editor, print): the forms of the last
    // search's kind and find text.
    static ResultTextOptions CurrentTextOptions();
    static wxString FormatNameSearchHeader();
    static void FormatResultLine(wxString& text, const wxString& path, bool summary, bool firstLine);
    static std::uint64_t ParseLineNumber(const wxString& lineText);
    bool GetItemHeaderText(std::uint64_t position, wxString& text, bool summary);
    bool GetLineText(std::uint64_t position, std::uint64_t line, wxString& text, bool summary, bool firstLine);
    std::int64_t AppendResultsText(std::int64_t& item, std::int64_t& line, wxString& text, std::uint64_t limit);
    // Saves through the store, on its thread: the plain text, or the table
    // with a column header.
    void SaveResults(const wxString& path);
    void SaveResultsTable(const wxString& path);
    bool HasSelectedFiles();
    bool MarkRowMoved(int row);

    // Refresh and positioning while a search runs and when it ends.
    void StartRefreshTimer();
    void StopRefreshTimer();
    bool IsRefreshTimerRunning() const { return m_refreshTimer.IsRunning(); }
    void AutoScroll();
    void ShowProgressResults();
    void ShowFinishedResults();
    void RefreshRows(bool withSelection);
    void Clear();
    void ExpandAll();
    void CollapseAll();
    bool CanExpandAll();
    bool CanCollapseAll();
    bool IsAllExpanded();
    void MoveDownParent();
    void MoveUpParent();
    // Ends the busy state of a column-click sort once the store is done.
    void OnSortFinished();

    // Opening a file or folder of the results; tests put a recorder in its
    // place (line 0 for a file row; a folder is shown, not opened).
    using OpenHandler = std::function<void(const wxString& path, std::uint64_t line, bool folder)>;
    static void SetOpenHandler(OpenHandler handler);

    int GetSortCode() const { return m_sortCode; }
    bool HasResults() const { return m_resultsPresent; }
    void SetResultsPresent(bool present) { m_resultsPresent = present; }
    // While the list's results are written to a file (from the save's
    // asking until its end is told); commands that read or clear the list
    // wait for it.
    bool IsSaving() const;

private:
    ResultText Text();
    ovFWOutput* FindOutput() const;
    ovOutputNotebook* FindNotebook() const;
    void Preview(const wxString& path);
    bool ScrollOutput() const;
    // Scrolls `visibleRow` into view, paints, and makes `selectedRow` the
    // one selected row.
    void ShowAndSelect(int visibleRow, int selectedRow);
    // The file row of `row` (itself for a file row).
    int FileRowOf(int row);
    // Item count and rows after a change of the expanded items.
    void Recount();
    void SetAllExpanded(bool expanded);
    void MoveParent(bool down);

    void OnRefreshTimer(wxTimerEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnTreeKeyDown(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnTogglePreview(wxCommandEvent& event);
    void OnToggleScrollOutput(wxCommandEvent& event);
    void OnSaveToLocker(wxCommandEvent& event);

    // The record of a row: the one the control holds for its paint or
    // tooltip, else fetched.
    bool RowRecord(int row, OutputRow& fetched, const OutputRow*& record) const;

    qor::SearchResultDataStore* m_store = nullptr;
    std::unique_ptr<OutputWindowView> m_view;
    int m_sortCode = 2;
    bool m_resultsPresent = false;
    wxTimer m_refreshTimer;
    std::int64_t m_lastAutoScrollRow = -1;
    std::uint64_t m_lastRefreshCount = UINT64_MAX;
    bool m_rowsRefused = false;  // the last paint's rows were not all read

    wxDECLARE_EVENT_TABLE();
};
