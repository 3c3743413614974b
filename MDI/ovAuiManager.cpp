#include "MDI/ovAuiManager.h"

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
