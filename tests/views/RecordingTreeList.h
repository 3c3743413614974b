#pragma once

// A tree-list control over a made-up list of rows that records what the
// control asks of it and the events it sends; the window tests drive it.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbase.h>

#include "tests/FindWhat/TestSettings.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistmainwindow.h"

namespace olvex::test {

class RecordingTreeList : public qorTreeListCtrl {
public:
    static constexpr long kStyle = 0x20ECA1;  // the result list's style

    RecordingTreeList(wxWindow* parent, long style = kStyle);

    // The rows: item rows with two line rows each unless listed as line rows.
    std::int64_t rows = 0;
    std::set<std::int64_t> lineRows;
    std::set<std::int64_t> infoRows;
    std::set<std::int64_t> summaryRows;  // their text stands in "Name" alone
    wxString summaryText = "Summary";
    std::set<std::int64_t> selected;
    std::set<std::int64_t> expanded;
    std::int64_t refuseFrom = -1;  // GetRow answers false from this row on
    bool busy = false;
    int sortItems = 0;
    wxString lineText = "abcdefghijklmnop";
    std::vector<HIGHLIGHTOFFSETDATA> runs;

    // What the control asked and sent.
    std::vector<std::pair<std::int64_t, std::int64_t>> prepared;
    std::vector<std::int64_t> asked;
    std::vector<wxString> drawnTexts;
    std::vector<int> drawnX;
    std::vector<int> expandCalls;
    int clearCalls = 0;
    mutable int cellTexts = 0;
    mutable int cellTextsFromCache = 0;  // the control held the row's record
    struct Sent {
        wxEventType type;
        int value;
    };
    std::vector<Sent> events;
    int Count(wxEventType type) const;

    bool GetRow(const std::int64_t& row, OutputRow& out) override;
    bool IsItemRow(int row, std::int64_t* itemPosition) override;
    void ExpandRow(int row) override;
    void CollapseRow(int row) override;
    wxString OnGetItemText(int row, int column) const override;
    wxString OnGetLineText(int row) const override;
    int OnGetLineHighlights(int row, wxVector<HIGHLIGHTOFFSETDATA>& out) override;
    int DrawItemText(wxDC& dc, const wxString& text, int x, int y) override;
    int GetSortItemCount() override { return sortItems; }
    void PrepareRows(const std::int64_t& first, const std::int64_t& last) override;
    bool IsRowExpanded(const std::int64_t& row) override { return expanded.count(row) != 0; }
    std::int64_t GetRowCount() override { return rows; }
    void ClearSelection() override;
    void SelectRow(const std::int64_t& row, const bool& extendRange, const bool& keepIfSelected) override;
    void DeselectRow(const std::int64_t& row) override { selected.erase(row); }
    bool IsRowSelected(const std::int64_t& row) override { return selected.count(row) != 0; }
    bool IsBusy() override { return busy; }

    void ForgetCalls();

private:
    void OnTreeEvent(wxTreeEvent& event);
    void OnListEvent(wxListEvent& event);
};

// A shown frame holding a list with three columns (icon 30, "Name" 200,
// "Size" 100 right-aligned) and its hidden root, with settings of its own.
class TreeListWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends a mouse event to a window; true when it was handled.
    bool Mouse(wxWindow* window, wxEventType type, int x, int y, bool leftIsDown = false, bool control = false);
    bool Key(int keyCode);
    // The client y of the middle of a row.
    int RowMiddle(std::int64_t row) const;
    wxImage Paint();

    TestSettings settings;
    wxFrame* frame = nullptr;
    RecordingTreeList* list = nullptr;
    qorTreeListMainWindow* main = nullptr;
    qorTreeListHeaderWindow* header = nullptr;
    wxAssertHandler_t previousAssertHandler = nullptr;
};

// Counts the toolkit's failed checks instead of showing them.
extern int g_failedChecks;

}  // namespace olvex::test
