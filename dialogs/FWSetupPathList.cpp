// What the find-files panel adds to its search path list: the remove icon
// on the row under the mouse, in-place editing and re-picking of a path, the
// Delete key and the context menu.

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/appimagelists.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/findfiles/FindFilesMenus.h"
#include "util/FolderPicker.h"

namespace {

// The application picture "ov_remove_xpm".
constexpr int kRemoveIcon = 41;

// The comparison is case-sensitive and looks at the start only. Paths with this prefix are kept
// out of in-place editing and re-picking.
bool IsRemotePath(const wxString& path)
{
    return path.StartsWith("QORNET::");
}

}  // namespace

// Used for both drawing and hit testing, so the clickable area matches the picture. At 100 percent
// the side is 15; a row 300 wide at y 40 and 20 high gives x 285 and y 40 + 10 - 7 = 43. The
// square is placed from the row's width alone, so rows are taken to begin at x 0.
wxRect FWSetup::RemoveIconSquare(const wxRect& row) const
{
    const int side = qorThemes::GetDpiScalePercent() * 15 / 100;
    return wxRect(row.width - side, row.y + row.height / 2 - side / 2, side, side);
}

void FWSetup::DrawRemoveIcon(wxDC& dc, const wxRect& rect, size_t row) const
{
    // The test for a negative row comes before the cast, which would turn -1 into a huge row
    // number.
    if (m_hoveredRow < 0 || static_cast<size_t>(m_hoveredRow) != row)
        return;
    wxBitmap bitmap;
    GetAppBitmapSmall(bitmap, kRemoveIcon, 0);
    if (!bitmap.IsOk())
        return;
    const wxRect square = RemoveIconSquare(rect);
    // Centres the bitmap in the square, whatever its size. For the square at x 285 with side 15
    // and a bitmap 16 wide: (15 + 570 - 16 - 1) / 2 = 284.
    dc.DrawBitmap(bitmap, (square.width + 2 * square.x - bitmap.GetWidth() - 1) / 2,
                  (square.height + 2 * square.y - bitmap.GetHeight() - 1) / 2, true);
}

void FWSetup::OnPathListMotion(wxMouseEvent& event)
{
    event.Skip();
    const int row = m_pathList->VirtualHitTest(event.GetPosition().y);
    // Most movement stays within one row; leaving here avoids a repaint for each mouse event.
    if (row == m_hoveredRow)
        return;
    const int previous = m_hoveredRow;
    m_hoveredRow = row;
    // The old row must lose its icon and the new one gain it. The range is tested because the
    // remembered row may have been removed since, and -1 stands for no row.
    for (const int changed : {previous, row})
        if (changed >= 0 && static_cast<size_t>(changed) < m_pathList->GetItemCount())
            m_pathList->RefreshRow(changed);
}

void FWSetup::OnPathListLeftDown(wxMouseEvent& event)
{
    event.Skip();
    const wxPoint point = event.GetPosition();
    // Removal comes first: a removed row is never edited.
    for (size_t row = 0; row < m_pathList->GetItemCount(); ++row) {
        // Returning at once matters: after the removal the row numbers and the count of this loop
        // no longer fit.
        if (RemoveIconSquare(m_pathList->GetItemRect(row)).Contains(point)) {
            m_locations.RemoveAt(static_cast<int>(row));
            return;
        }
    }
    const int row = m_pathList->VirtualHitTest(point.y);
    // Skip merely marks the event, so the list handles the click after this method returns. The
    // selection tested here is the one before the click: a first click selects the row, a further
    // one edits it.
    if (row < 0 || m_pathList->GetSelectedCount() != 1 || !m_pathList->IsSelected(row))
        return;
    BeginPathEdit(row);
}

void FWSetup::OnPathListDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    const int row = m_pathList->VirtualHitTest(event.GetPosition().y);
    const wxString path = m_locations.GetPath(row);
    if (row < 0 || path.empty() || IsRemotePath(path))
        return;
    wxString chosen;
    // What exists on disk picks the dialog. A path that is neither folder nor file opens none and
    // leaves the choice empty, just as a cancelled dialog does.
    if (wxFileName::DirExists(path)) {
        BrowseForFolder(this, chosen, _("Select a folder"), path);
    } else if (wxFileName::FileExists(path)) {
        const wxFileName file(path);
        wxFileDialog dialog(this, _("Select a file"), file.GetPath(), file.GetFullName(), "*.*", wxFD_OPEN,
                            wxDefaultPosition, wxDefaultSize, "filedlg");
        if (dialog.ShowModal() == wxID_OK)
            chosen = dialog.GetPath();
    }
    if (chosen.empty() || chosen == path)
        return;
    ReplaceCheckedPath(chosen, row);
    m_pathList->SetFocus();
}

void FWSetup::BeginPathEdit(int row)
{
    // One editor at a time. BeginEditItem comes last in the chain, so the list is not asked to
    // begin an edit that the other tests refuse.
    if (m_pathEditor != nullptr || IsRemotePath(m_locations.GetPath(row)) || !m_locations.BeginEditItem(row))
        return;
    m_editedRow = row;
    // The editor is a child of the list and covers the row's rectangle. Without wxTE_PROCESS_ENTER
    // the Enter event bound below would not arrive.
    m_pathEditor = new wxTextCtrl(m_pathList, wxID_ANY, m_locations.GetPath(row), m_pathList->GetItemRect(row).GetPosition(),
                                  m_pathList->GetItemRect(row).GetSize(), wxTE_PROCESS_ENTER);
    m_pathEditor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndPathEdit(true); });
    m_pathEditor->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& key) {
        if (key.GetKeyCode() == WXK_ESCAPE)
            EndPathEdit(false);
        else
            key.Skip();
    });
    // Clicking elsewhere accepts the text like Enter; Escape alone discards it.
    m_pathEditor->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& focus) {
        focus.Skip();
        EndPathEdit(true);
    });
    m_pathEditor->SetFocus();
    m_pathEditor->SelectAll();
}

void FWSetup::EndPathEdit(bool accept)
{
    if (m_pathEditor == nullptr)
        return;
    wxTextCtrl* editor = m_pathEditor;
    // Cleared before anything below can move the focus. Hiding the editor may raise its focus-loss
    // event, which calls EndPathEdit(true) again; that call now returns at the null test, so text
    // discarded by Escape is not accepted after all.
    m_pathEditor = nullptr;
    const wxString text = editor->GetValue();
    const wxString current = m_locations.GetPath(m_editedRow);
    // An empty, unchanged or remote text leaves the list entry as it was.
    if (accept && !text.empty() && text != current && !IsRemotePath(text))
        ReplaceCheckedPath(text, m_editedRow);
    // The row shows what the list holds, whatever was typed.
    m_locations.RefitItems(-1);
    m_editedRow = -1;
    editor->Hide();
    // This may run inside one of the editor's own event handlers, so its destruction waits until
    // they have returned. The local pointer is captured because the member is already null.
    CallAfter([editor] { editor->Destroy(); });
}

void FWSetup::OnPathListKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE) {
        m_locations.RemoveSelected();
        return;
    }
    event.Skip();
}

void FWSetup::OnPathListRightDown(wxMouseEvent& event)
{
    event.Skip();
    // The mouse position is relative to the list but the menu belongs to the panel, so it is
    // converted by way of the screen.
    PopupPathListMenu(kPathListRemoveSelectedId, kPathListRemoveAllId,
                      ScreenToClient(m_pathList->ClientToScreen(event.GetPosition())));
}

void FWSetup::OnPathListMenu(wxCommandEvent& event)
{
    // Any id other than the first clears the whole list, so this handler must be bound to the two
    // menu commands alone.
    if (event.GetId() == kPathListRemoveSelectedId)
        m_locations.RemoveSelected();
    else
        m_locations.Reset();
}
