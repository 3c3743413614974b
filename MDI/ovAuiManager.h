#pragma once

// The main frame's docking manager. Each pane also has an "auto size", which
// the program keeps in layout texts as "autow" and "autoh" between the best
// and the minimum size; the toolkit's manager neither reads nor writes them,
// so they are taken out before it loads a layout and put back when it saves.

#include <map>

#include <wx/aui/framemanager.h>

#include "PaneLayout.h"

class ovAuiManager : public wxAuiManager {
public:
    using wxAuiManager::wxAuiManager;

    // A whole layout; false (and nothing changed) when the text is not one.
    bool LoadLayout(const wxString& layout, bool update = true);
    wxString SaveLayout();
    // One pane's record.
    void LoadPaneRecord(const wxString& record, wxAuiPaneInfo& pane);
    wxString SavePaneRecord(const wxAuiPaneInfo& pane);

    PaneAutoSize GetAutoSize(const wxString& paneName) const;
    void SetAutoSize(const wxString& paneName, const PaneAutoSize& autoSize);

private:
    std::map<wxString, PaneAutoSize> m_autoSizes;
};
