#pragma once

// The duplicates output: a splitter with the duplicates list (window id
// 10157) on the left and the preview pane on the right. Findings of the
// duplicate finder arrive as queued EVT_DUPLICATE_RESULT events and become
// rows of the list, grouped by their group key. The column header offers
// sorting, a menu to show and hide columns, and remembers widths.

#include <wx/arrstr.h>
#include <wx/listctrl.h>

#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "util/PayloadEvent.h"
#include "views/DuplicateColumnStates.h"
#include "views/fdListCtrlVirtual.h"

class PreviewSetup;
class wxFile;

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
    bool WriteResults(wxFile& file);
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

private:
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
