// The main frame's layout: the built-in default, the per-pane defaults and
// the panes' saved records.

#include "MDI/PaneLayout.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/themablecontrol.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"

namespace {

// Applies the table of pane defaults to the docking manager and keeps a record of each pane in the
// configuration under its name. Saving and restoring are two halves of one round trip, so both
// must use this section and the same key. Neither calls the manager's Update: a restored record
// shows on screen only after the caller does.
const char* const kPaneSection = "Dockable Windows";

}  // namespace

wxString ovMain::ScalePerspectiveForDpi(const wxString& layout)
{
    return ::ScalePerspectiveForDpi(layout, qorThemes::GetDpiScalePercent());
}

void ovMain::ApplyPaneDefaults()
{
    // The table has no count; an entry with a null name ends it.
    for (const PaneDefault* entry = kPaneDefaults; entry->name != nullptr; ++entry) {
        wxAuiPaneInfo& pane = m_manager.GetPane(entry->name);
        if (!pane.IsOk() || pane.window == nullptr)
            continue;
        if (pane.IsShown()) {
            RestoreToolbarPane(entry->name);
            // Set after the restore, so a larger minimum in the record cannot stop the pane from
            // shrinking.
            pane.MinSize(1, 1);
        }
        if (pane.HasCaption())
            pane.Caption(wxGetTranslation(entry->caption));
        m_manager.SetAutoSize(entry->name, {entry->autoWidth, entry->autoHeight});
    }
    m_manager.Update();
}

void ovMain::RestoreToolbarPane(const wxString& name)
{
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    const wxString record = ovConfig::Get()->ReadString(kPaneSection, name, wxString(), true);
    // GetPane answers an unknown name with a shared null pane, so IsOk is tested before anything
    // is written to it.
    if (!pane.IsOk() || pane.window == nullptr || record.empty())
        return;
    // A record from another version of the layout is not applied.
    if (!IsWellFormedLayout("layout2|" + record))
        return;
    m_manager.LoadPaneRecord(record, pane);
}

void ovMain::SavePaneState(const wxString& name)
{
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    if (!pane.IsOk())
        return;
    // The record then carries the size the window has now rather than the one it was first given.
    if (pane.window != nullptr)
        pane.BestSize(pane.window->GetSize());
    ovConfig::Get()->WriteString(kPaneSection, name, m_manager.SavePaneRecord(pane), true);
}

void ovMain::SavePaneStates()
{
    for (const PaneDefault* entry = kPaneDefaults; entry->name != nullptr; ++entry) {
        const wxAuiPaneInfo& pane = m_manager.GetPane(entry->name);
        // A hidden pane keeps its earlier record; TogglePane writes one just before it hides a
        // pane.
        if (pane.IsOk() && pane.window != nullptr && pane.IsShown())
            SavePaneState(entry->name);
    }
}

void ovMain::HideUserHiddenToolbars()
{
    for (const wxString& name : m_hiddenToolbars) {
        wxAuiPaneInfo& pane = m_manager.GetPane(name);
        if (pane.IsOk() && pane.window != nullptr)
            pane.Hide();
    }
}

void ovMain::RefreshLayout()
{
    qorThemes::ApplyThemeToAllControls();
    m_manager.Update();
}
