#include "MDI/ovAuiManager.h"

#include <algorithm>

namespace {

// A managed window smaller than this in either direction is not laid out.
constexpr int kSmallestLaidOut = 50;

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

void ovAuiManager::Update()
{
    wxAuiManager::Update();
    if (!m_growing)
        TakeGrowthBase();
    RepaintAfterLayout();
}

// GTK gives the panes' windows their new places in a layout pass of its own
// after this, and its repaint there may leave the panes undrawn; the managed
// window is painted again, once, when that pass is over.
void ovAuiManager::RepaintAfterLayout()
{
    wxWindow* managed = GetManagedWindow();
    if (managed == nullptr || m_repaintPending)
        return;
    m_repaintPending = true;
    managed->CallAfter([this] {
        m_repaintPending = false;
        if (wxWindow* window = GetManagedWindow())
            window->Refresh();
    });
}

wxAuiDockInfo* ovAuiManager::GrowingDock()
{
    const wxAuiPaneInfo& pane = GetPane(m_growingPane);
    if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || pane.IsMaximized() ||
        (pane.dock_direction != wxAUI_DOCK_TOP && pane.dock_direction != wxAUI_DOCK_BOTTOM))
        return nullptr;
    for (size_t i = 0; i < m_docks.GetCount(); ++i) {
        wxAuiDockInfo& dock = m_docks[i];
        if (dock.size > 0 && dock.dock_direction == pane.dock_direction && dock.dock_layer == pane.dock_layer &&
            dock.dock_row == pane.dock_row)
            return &dock;
    }
    return nullptr;
}

void ovAuiManager::TakeGrowthBase()
{
    const wxAuiDockInfo* dock = GrowingDock();
    if (dock == nullptr || GetManagedWindow() == nullptr)
        return;
    const int height = GetManagedWindow()->GetClientSize().y;
    if (height < kSmallestLaidOut)
        return;
    m_baseSize = dock->size;
    m_baseHeight = height;
}

// The dock takes what the window has gained over the height at which its
// size was last set, never more than half the window, and gives it back as the
// window shrinks; the centre keeps the rest. Sizes the window passes through
// on its way (the window manager's first placing) leave no trace.
int ovAuiManager::GrowingSize() const
{
    if (GetManagedWindow() == nullptr || m_baseHeight == 0)
        return 0;
    const int height = GetManagedWindow()->GetClientSize().y;
    const int gained = std::max(0, height - m_baseHeight);
    return std::min(m_baseSize + gained, std::max(m_baseSize, height / 2));
}

void ovAuiManager::OnManagedSize(wxSizeEvent& event)
{
    wxWindow* managed = GetManagedWindow();
    if (managed == nullptr) {
        event.Skip();
        return;
    }
    // While the window manager maps a frame, the toolkit passes it through
    // allocations a pixel high: laid out there, every pane would get a
    // negative size. They are no layout.
    const wxSize client = managed->GetClientSize();
    if (client.x < kSmallestLaidOut || client.y < kSmallestLaidOut)
        return;
    event.Skip();
    wxAuiDockInfo* dock = GrowingDock();
    const int size = GrowingSize();
    if (dock == nullptr || size == 0 || size == dock->size)
        return;
    dock->size = size;
    // The toolkit's own size handling only reapplies the sizes it last laid
    // out.
    m_growing = true;
    Update();
    m_growing = false;
}
