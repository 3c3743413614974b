// Small operations on the main frame's panes, toolbars and status bar.

#include <wx/gauge.h>

#include "MDI/PaneLayout.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "platform/OuterFrame.h"
#include "app/frame/main.h"

// Shows and hides panes, rebuilds the toolbars and keeps the frame's rectangle, status fields and
// gauge in step with its size. Pane changes are made on the manager's records first and appear
// with its Update, inside Freeze and Thaw so that half-made layouts are not drawn. Size events
// also notice when the frame leaves the maximized state and then queue a command to resize the
// output pane.
void ovMain::TogglePane(const wxString& name)
{
    Freeze();
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    if (pane.IsOk()) {
        // The record is saved while the pane is still shown. After the flip below, the second test
        // sees the new state, so a pane just shown gets its record back.
        if (pane.IsShown())
            SavePaneState(name);
        pane.Show(!pane.IsShown());
        if (pane.IsShown())
            RestoreToolbarPane(name);
    }
    m_manager.Update();
    Thaw();
}

void ovMain::MakeToolbarPaneInfo(wxAuiPaneInfo& pane)
{
    pane.DefaultPane().ToolbarPane().Top().Movable().CloseButton(false).Floatable().Gripper().PaneBorder().DestroyOnClose(false).Hide();
}

int ovMain::IconSizeForIndex(int index)
{
    return ::IconSizeForIndex(index);
}

void ovMain::RefreshToolbars()
{
    Freeze();
    m_manager.Update();
    RemoveToolbarPanes();
    CreateToolbarPanes();
    // The toolbar panes have just been created anew, so the user's hidden ones must be hidden
    // again.
    HideUserHiddenToolbars();
    m_manager.Update();
    Refresh();
    Update();
    m_manager.Update();
    Thaw();
}

void ovMain::ResetTitle()
{
    SetTitle("Olvex");
}

void ovMain::UpdateStatusWidths()
{
    if (m_statusBar == nullptr)
        return;
    // The -1 field takes what the three fixed fields leave: about 400 of a 1000 pixel bar.
    const int widths[] = {-1, 200, 200, 200};
    m_statusBar->SetStatusWidths(4, widths);
}

void ovMain::KeepFrameRect()
{
    // The last normal rectangle stays in the configuration while the frame is maximized or
    // iconized.
    if (IsMaximized() || IsIconized())
        return;
    const wxRect rect = platform::OuterFrameRect(*this);
    ovConfig::Get()->SetState({rect.x, rect.y, rect.width, rect.height});
}

void ovMain::OnMove(wxMoveEvent& event)
{
    KeepFrameRect();
    event.Skip();
}

void ovMain::OnSize(wxSizeEvent& event)
{
    ovConfig* config = ovConfig::Get();
    if (m_statusBar != nullptr && event.GetId() == m_statusBar->GetId()) {
        UpdateStatusWidths();
    } else {
        KeepFrameRect();
    }
    if (!IsMaximized() && m_maximized) {
        // Cleared first, so one restore queues the command once, however many size events follow.
        m_maximized = false;
        if (config->GetOutputWindowMaximized() && m_manager.GetPane("Find_What").IsOk() &&
            m_manager.GetPane("Find_What").IsShown()) {
            wxCommandEvent sizing(wxEVT_MENU, ID_OUTPUT_WINDOW_SIZING);
            // Queued rather than run here, so the command works after this size event has been
            // handled.
            AddPendingEvent(sizing);
        }
    }
    if (m_statusBar != nullptr && m_gauge != nullptr) {
        wxRect field;
        // A status bar the toolkit passes through while the frame is mapped
        // may have no height yet: the gauge waits for a real one.
        if (m_statusBar->GetFieldRect(3, field) && field.height > 0 && field.width > 10) {
            // The width test above keeps this positive: a 200 pixel field gives a gauge of 190.
            m_gauge->SetSize(field.width - 10, field.height);
            m_gauge->Move(field.x, field.y);
        }
    }
    event.Skip();
}
