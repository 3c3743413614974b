/*
 * Plays the data side of a tree-list control: it answers the control's questions about rows from
 * plain sets and numbers that a test fills in, and logs what was asked, drawn and sent. The
 * fixture puts one such list in a shown frame, counts the toolkit's failed checks in a global, and
 * hands mouse and key events straight to the windows' handlers. A test sets up the rows, drives
 * the control and compares the logs, calling ForgetCalls when earlier traffic must not count.
 */
#include "tests/views/RecordingTreeList.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/listbase.h>

#include "tests/support/Screenshot.h"

namespace olvex::test {

int g_failedChecks = 0;

RecordingTreeList::RecordingTreeList(wxWindow* parent, long style)
    : qorTreeListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 240), style)
{
    // Neither handler calls Skip, so a recorded event ends here and does not go on to the parent
    // frame.
    for (const wxEventType type :
         {wxEVT_TREE_SEL_CHANGED, wxEVT_TREE_ITEM_RIGHT_CLICK, wxEVT_TREE_ITEM_MIDDLE_CLICK, wxEVT_TREE_ITEM_MENU,
          wxEVT_TREE_ITEM_ACTIVATED, wxEVT_TREE_KEY_DOWN})
        Connect(type, wxTreeEventHandler(RecordingTreeList::OnTreeEvent), nullptr, this);
    for (const wxEventType type :
         {wxEVT_LIST_COL_CLICK, wxEVT_LIST_COL_BEGIN_DRAG, wxEVT_LIST_COL_DRAGGING, wxEVT_LIST_COL_END_DRAG})
        Connect(type, wxListEventHandler(RecordingTreeList::OnListEvent), nullptr, this);
}

void RecordingTreeList::OnTreeEvent(wxTreeEvent& event)
{
    events.push_back({event.GetEventType(), event.GetInt()});
}

void RecordingTreeList::OnListEvent(wxListEvent& event)
{
    events.push_back({event.GetEventType(), event.GetColumn()});
}

int RecordingTreeList::Count(wxEventType type) const
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [type](const Sent& sent) { return sent.type == type; }));
}

bool RecordingTreeList::GetRow(const std::int64_t& row, OutputRow& out)
{
    asked.push_back(row);
    // The request is logged before this check, so refused rows show up in "asked" too. With rows =
    // 10 and refuseFrom = 4, rows 4 to 9 are refused while GetRowCount still says 10; a negative
    // refuseFrom refuses none of them.
    if (row < 0 || row >= rows || (refuseFrom >= 0 && row >= refuseFrom))
        return false;
    out.kind = lineRows.count(row) ? OutputRow::LineRow : OutputRow::ItemRow;
    out.itemPosition = row;
    out.lineCount = out.IsItemRow() ? 2 : 0;
    out.item.Checked = expanded.count(row) ? 1 : 0;
    out.item.Processed = infoRows.count(row) ? 1 : 0;
    out.item.Summary = summaryRows.count(row) ? 1 : 0;
    // Rows 0, 3, 6 and so on are folders and the others files, so both kinds turn up without any
    // setup.
    out.item.Kind = row % 3 == 0 ? IK_LOCAL_FOLDER : IK_LOCAL_FILE;
    out.text = lineText;
    return true;
}

// A line row is not mapped back to an owning item: the position is the row itself in both cases,
// and is written even when the answer is false.
bool RecordingTreeList::IsItemRow(int row, std::int64_t* itemPosition)
{
    *itemPosition = row;
    return lineRows.count(row) == 0;
}

void RecordingTreeList::ExpandRow(int row)
{
    expandCalls.push_back(row);
    expanded.insert(row);
}

void RecordingTreeList::CollapseRow(int row)
{
    // The sign tells the two calls apart in one log: expanding and then collapsing row 4 leaves 4,
    // -4.
    expandCalls.push_back(-row);
    expanded.erase(row);
}

wxString RecordingTreeList::OnGetItemText(int row, int column) const
{
    ++cellTexts;
    // GetRow stores the row number as the item position, so a match means the cached record was
    // filled for this very row.
    if (const OutputRow* record = GetCachedRow(row); record && record->itemPosition == row)
        ++cellTextsFromCache;
    if (summaryRows.count(row))
        return column == 1 ? summaryText : wxString();
    if (column == 1)
        return wxString::Format("file %d.txt", row);
    // Row 4 reads "file 4.txt" and "12 KB". An info row keeps its name but has no size, and column
    // 0 is always empty.
    return column == 2 && !infoRows.count(row) ? wxString::Format("%d KB", row * 3) : wxString();
}

wxString RecordingTreeList::OnGetLineText(int) const
{
    return lineText;
}

int RecordingTreeList::OnGetLineHighlights(int, wxVector<HIGHLIGHTOFFSETDATA>& out)
{
    out.assign(runs.begin(), runs.end());
    return static_cast<int>(runs.size());
}

int RecordingTreeList::DrawItemText(wxDC& dc, const wxString& text, int x, int y)
{
    // Empty texts are left out of both logs together, so drawnTexts[i] and drawnX[i] belong to the
    // same call.
    if (!text.empty()) {
        drawnTexts.push_back(text);
        drawnX.push_back(x);
    }
    return qorTreeListCtrl::DrawItemText(dc, text, x, y);
}

void RecordingTreeList::PrepareRows(const std::int64_t& first, const std::int64_t& last)
{
    prepared.emplace_back(first, last);
}

void RecordingTreeList::ClearSelection()
{
    ++clearCalls;
    selected.clear();
}

void RecordingTreeList::SelectRow(const std::int64_t& row, const bool&, const bool& keepIfSelected)
{
    if (keepIfSelected && selected.count(row))
        return;
    selected.insert(row);
}

// Clears just the logs and counters. The rows, the selection and the expanded set stay, so it can
// be called between setup and the step under test.
void RecordingTreeList::ForgetCalls()
{
    prepared.clear();
    asked.clear();
    drawnTexts.clear();
    drawnX.clear();
    expandCalls.clear();
    events.clear();
    clearCalls = 0;
    cellTexts = cellTextsFromCache = 0;
}

void TreeListWindowTest::SetUp()
{
    g_failedChecks = 0;
    // The handler is a plain function pointer, so the lambda can capture nothing and has to count
    // in a global. It is installed before the windows are made, so checks that fail during their
    // construction count as well.
    previousAssertHandler = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_failedChecks; });
    frame = new wxFrame(nullptr, wxID_ANY, "Tree list", wxDefaultPosition, wxSize(420, 300));
    list = new RecordingTreeList(frame);
    list->AddColumn(qorTreeListColumnInfo(wxString(), 30));
    list->AddColumn(qorTreeListColumnInfo("Name", 200));
    list->AddColumn(qorTreeListColumnInfo("Size", 100, wxALIGN_RIGHT));
    list->AddRoot("root");
    main = list->GetMainWindow();
    header = list->GetHeaderWindow();
    frame->Show();
    // The header takes the mouse while a border is dragged: a window the
    // window manager has not mapped and focused yet cannot take it.
    PumpWindowsUntil(
        [this] { return frame->IsActive() && main->GetClientSize().y > 100 && main->GetRowsPerPage() > 0; }, 5000);
}

void TreeListWindowTest::TearDown()
{
    frame->Destroy();
    wxSetAssertHandler(previousAssertHandler);
}

bool TreeListWindowTest::Mouse(wxWindow* window, wxEventType type, int x, int y, bool leftIsDown, bool control)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(wxPoint(x, y));
    // A left press implies the button is down, so leftIsDown matters for other events, such as the
    // motion of a drag.
    event.SetLeftDown(leftIsDown || type == wxEVT_LEFT_DOWN);
    event.SetRightDown(type == wxEVT_RIGHT_DOWN);
    event.SetControlDown(control);
    // ProcessEvent runs the handlers before it returns, so a test can look at the logs straight
    // away.
    return window->GetEventHandler()->ProcessEvent(event);
}

bool TreeListWindowTest::Key(int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(main);
    event.m_keyCode = keyCode;
    return main->GetEventHandler()->ProcessEvent(event);
}

int TreeListWindowTest::RowMiddle(std::int64_t row) const
{
    // With first row 2 and line height 20, row 4 gives (4 - 2) * 20 + 10 = 50. A row scrolled off
    // the top gives a negative y.
    return static_cast<int>((row - main->GetFirstRow()) * main->GetLineHeight() + main->GetLineHeight() / 2);
}

wxImage TreeListWindowTest::Paint()
{
    wxBitmap bitmap(main->GetClientSize());
    {
        // The inner scope ends the memory DC, which releases the bitmap before it is converted.
        wxMemoryDC dc(bitmap);
        main->PaintRows(dc);
    }
    return bitmap.ConvertToImage();
}

}  // namespace olvex::test
