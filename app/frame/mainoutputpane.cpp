// The output pane's show, hide, maximize and restore commands.

#include <algorithm>

#include "QORThemes/wx/qordockart.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "app/frame/main.h"
#include "views/OutputSetup.h"

void ovMain::SetOutputButtonImages(bool maximized)
{
    if (auto* art = dynamic_cast<qorThemes::qorDockArt*>(m_manager.GetArtProvider()))
        for (int state = 0; state < 3; ++state)
            art->SetCustomButtonImage(kOutputPaneButton, state, OutputButtonImage(maximized));
}

// In the frame's client coordinates, as the panes' rectangles are: the list
// sits in a frame of its own inside the panel, so its rectangle within its
// parent says nothing of where it is in the setup pane.
wxRect ovMain::ActivePathListRect() const
{
    wxWindow* list = ovConfig::Get()->Getmode() == 1 ? m_finderSetup->GetFDSetup()->GetPathList()
                                                      : m_finderSetup->GetFWSetup()->GetPathList();
    if (list == nullptr)
        return wxRect();
    return wxRect(ScreenToClient(list->GetScreenPosition()), list->GetSize());
}

int ovMain::MaximizedOutputHeight() const
{
    const wxRect output = m_outputSetup->GetRect();
    const wxRect list = ActivePathListRect();
    return output.y + output.height - (list.y + list.height) - 30;
}

// Sets best and minimum size, resizes the pane's window, updates; then lets
// the pane shrink again while keeping the size as its best.
void ovMain::SizeOutputPane(wxAuiPaneInfo& pane, const wxSize& size)
{
    pane.BestSize(size).MinSize(size).Show();
    m_outputSetup->SetSize(size);
    m_manager.Update();
    pane.MinSize(1, 1).BestSize(size);
    m_manager.Update();
}

bool ovMain::DockFloatingOutput(wxAuiPaneInfo& pane)
{
    if (!pane.IsFloating())
        return false;
    pane.Dock();
    if (pane.dock_direction == wxAUI_DOCK_NONE || pane.dock_direction == wxAUI_DOCK_CENTER)
        pane.Bottom();
    pane.Show();
    m_manager.Update();
    return true;
}

void ovMain::ToggleOutputPane()
{
    wxAuiPaneInfo& pane = m_manager.GetPane("Find_What");
    if (!pane.IsOk() || pane.window == nullptr)
        return;
    // A torn-off pane comes back into the frame rather than going away.
    if (pane.IsShown() && DockFloatingOutput(pane))
        return;
    ovConfig* config = ovConfig::Get();
    if (pane.IsShown()) {
        RememberOutputPlace();
        TogglePane("Find_What");
        return;
    }
    if (config->GetOutputWindowMaximized()) {
        SetOutputButtonImages(true);
        const wxRect output = m_outputSetup->GetRect();
        config->SetOutputWindowNormalRect({output.x, output.y, output.width, output.height});
        const int height = m_outputRect.height > 0 ? m_outputRect.height : MaximizedOutputHeight();
        SizeOutputPane(pane, wxSize(output.width, height));
        return;
    }
    if (m_outputRect.width <= 0 || m_outputRect.height <= 0) {
        TogglePane("Find_What");
        return;
    }
    SetOutputButtonImages(false);
    SizeOutputPane(pane, RememberedOutputSize());
}

void ovMain::RememberOutputPlace()
{
    m_outputRect = m_outputSetup->GetRect();
    m_outputDockSize = m_manager.GrowingSize();
}

// Hidden in a window whose height has changed since, the pane comes back at
// the size it would have grown or shrunk to had it stayed, so that a pane
// hidden in a maximized window does not take the room of the setup in the
// window restored.
wxSize ovMain::RememberedOutputSize() const
{
    const int dockSize = m_manager.GrowingSize();
    if (m_outputDockSize <= 0 || dockSize <= 0)
        return m_outputRect.GetSize();
    return wxSize(m_outputRect.width, std::max(1, m_outputRect.height + dockSize - m_outputDockSize));
}

void ovMain::OnToggleOutputMaximized(wxCommandEvent& /*event*/)
{
    ovConfig* config = ovConfig::Get();
    const bool maximized = !config->GetOutputWindowMaximized();
    config->SetOutputWindowMaximized(maximized);
    wxAuiPaneInfo& pane = m_manager.GetPane("Find_What");
    if (!pane.IsOk() || pane.window == nullptr)
        return;
    DockFloatingOutput(pane);
    SetOutputButtonImages(maximized);
    if (maximized) {
        pane.SetFlag(wxAuiPaneInfo::optionMaximized, true);
        const wxRect output = m_outputSetup->GetRect();
        config->SetOutputWindowNormalRect({output.x, output.y, output.width, output.height});
        const wxSize size(output.width, MaximizedOutputHeight());
        pane.BestSize(size).MinSize(size);
        m_outputSetup->SetSize(size);
        m_manager.Update();
        pane.MinSize(1, 1).BestSize(output.width, output.height);
        pane.Show();
        m_manager.Update();
        return;
    }
    pane.SetFlag(wxAuiPaneInfo::optionMaximized, false);
    const ovConfigRect normal = config->GetOutputWindowNormalRect();
    const wxSize size(normal.width, normal.height);
    m_outputSetup->SetSize(size);
    pane.BestSize(size).MaxSize(size).MinSize(1, 1).Hide();
    m_manager.Update();
    pane.MaxSize(-1, -1).Show();
    m_manager.Update();
}

void ovMain::OnOutputWindowSizing(wxCommandEvent& /*event*/)
{
    wxAuiPaneInfo& output = m_manager.GetPane("Find_What");
    if (!output.IsOk() || output.window == nullptr || !output.IsShown() ||
        !ovConfig::Get()->GetOutputWindowMaximized())
        return;
    SetOutputButtonImages(true);
    const wxRect o = m_outputSetup->GetRect();
    const wxRect l = ActivePathListRect();
    const wxRect s = m_finderSetup->GetRect();
    const wxSize outputSize(o.width, o.y + o.height - l.y - l.height - 30);
    const wxSize setupSize(s.width, l.y + l.height - s.y);
    m_manager.GetPane("FW Setup").BestSize(setupSize).MinSize(setupSize);
    m_finderSetup->SetSize(setupSize);
    output.BestSize(outputSize).MinSize(outputSize);
    m_outputSetup->SetSize(outputSize);
    output.Hide();
    m_manager.Update();
    output.MinSize(1, 1);
    m_manager.GetPane("FW Setup").MinSize(1, 1);
    output.Show();
    m_manager.Update();
    output.BestSize(outputSize).MinSize(outputSize);
    m_outputSetup->SetSize(outputSize);
    m_manager.Update();
}
