#include "MDI/ovAuiManager.h"

#include <algorithm>

namespace {

constexpr int kCustomButtonFlags =
    wxAuiPaneInfo::buttonCustom1 | wxAuiPaneInfo::buttonCustom2 | wxAuiPaneInfo::buttonCustom3;

}  // namespace

// A pane's custom buttons belong to the program, not to the layout: a layout
// text that lacks their bits keeps them.
bool ovAuiManager::LoadLayout(const wxString& layout, bool update)
{
    if (!layout.StartsWith("layout2|"))
        return false;
    std::map<wxString, PaneAutoSize> autoSizes;
    const wxString plain = StripAutoSizes(layout, autoSizes);
    std::map<wxString, int> customButtons;
    for (size_t i = 0; i < m_panes.GetCount(); ++i)
        customButtons[m_panes[i].name] = m_panes[i].state & kCustomButtonFlags;
    if (!LoadPerspective(plain, false))
        return false;
    for (size_t i = 0; i < m_panes.GetCount(); ++i)
        m_panes[i].state |= customButtons[m_panes[i].name];
    if (update)
        Update();
    for (const auto& [name, autoSize] : autoSizes)
        m_autoSizes[name] = autoSize;
    return true;
}

wxString ovAuiManager::SaveLayout()
{
    return SpliceAutoSizes(SavePerspective(), m_autoSizes);
}

void ovAuiManager::LoadPaneRecord(const wxString& record, wxAuiPaneInfo& pane)
{
    PaneAutoSize autoSize;
    wxString plain = StripAutoSize(record, autoSize);
    LoadPaneInfo(plain, pane);
    if (!pane.name.empty())
        m_autoSizes[pane.name] = autoSize;
}

wxString ovAuiManager::SavePaneRecord(const wxAuiPaneInfo& pane)
{
    return SpliceAutoSize(SavePaneInfo(pane), GetAutoSize(pane.name));
}

PaneAutoSize ovAuiManager::GetAutoSize(const wxString& paneName) const
{
    const auto found = m_autoSizes.find(paneName);
    return found == m_autoSizes.end() ? PaneAutoSize() : found->second;
}

void ovAuiManager::SetAutoSize(const wxString& paneName, const PaneAutoSize& autoSize)
{
    m_autoSizes[paneName] = autoSize;
}

void ovAuiManager::OnManagedSize(wxSizeEvent& event)
{
    event.Skip();
    if (GetManagedWindow() == nullptr)
        return;
    const int height = GetManagedWindow()->GetClientSize().y;
    const int gained = m_managedHeight > 0 ? height - m_managedHeight : 0;
    m_managedHeight = height;
    const wxAuiPaneInfo& pane = GetPane(m_growingPane);
    if (gained == 0 || !pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || pane.IsMaximized() ||
        (pane.dock_direction != wxAUI_DOCK_TOP && pane.dock_direction != wxAUI_DOCK_BOTTOM))
        return;
    const int change = gained > 0 ? gained : -std::min(-gained, m_grownBy);
    if (change == 0)
        return;
    for (size_t i = 0; i < m_docks.GetCount(); ++i) {
        wxAuiDockInfo& dock = m_docks[i];
        if (dock.size <= 0 || dock.dock_direction != pane.dock_direction || dock.dock_layer != pane.dock_layer ||
            dock.dock_row != pane.dock_row)
            continue;
        dock.size = std::max(1, dock.size + change);
        m_grownBy += change;
    }
    // The toolkit's own size handling only reapplies the sizes it last laid out.
    Update();
}
