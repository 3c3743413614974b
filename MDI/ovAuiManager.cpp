#include "MDI/ovAuiManager.h"

bool ovAuiManager::LoadLayout(const wxString& layout, bool update)
{
    if (!layout.StartsWith("layout2|"))
        return false;
    std::map<wxString, PaneAutoSize> autoSizes;
    const wxString plain = StripAutoSizes(layout, autoSizes);
    if (!LoadPerspective(plain, update))
        return false;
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
