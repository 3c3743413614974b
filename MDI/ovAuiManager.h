#pragma once

// The main frame's docking manager. Each pane also has an "auto size", which
// the program keeps in layout texts as "autow" and "autoh" between the best
// and the minimum size; the toolkit's manager neither reads nor writes them,
// so they are taken out before it loads a layout and put back when it saves.
// A docked pane may also carry custom caption buttons (the toolkit's custom
// button flags, commands 201 to 203); the toolkit lays them out nowhere, so
// this manager draws them left of the pane's own buttons and sends their
// command to the window registered for it.

#include <map>

#include <wx/aui/framemanager.h>

#include "MDI/PaneLayout.h"

class ovAuiManager : public wxAuiManager {
public:
    explicit ovAuiManager(wxWindow* managedWindow = nullptr, unsigned int flags = wxAUI_MGR_DEFAULT);

    // A whole layout; false (and nothing changed) when the text is not one.
    bool LoadLayout(const wxString& layout, bool update = true);
    wxString SaveLayout();
    // One pane's record.
    void LoadPaneRecord(const wxString& record, wxAuiPaneInfo& pane);
    wxString SavePaneRecord(const wxAuiPaneInfo& pane);

    // Clicks on custom button `buttonId` become menu command `buttonId` sent
    // to `receiver`; null stops them.
    void SetPaneButtonReceiver(int buttonId, wxEvtHandler* receiver);
    // Where a shown, docked pane's caption bar lies in the managed window;
    // empty when it has none.
    wxRect CaptionRect(const wxAuiPaneInfo& pane) const;
    // Where a shown pane's custom button lies in the managed window; empty
    // when the pane has no such button, no caption, or is not docked.
    wxRect CustomButtonRect(const wxAuiPaneInfo& pane, int buttonId) const;
    // Draws every custom button in its current state.
    void DrawCustomButtons(wxDC& dc);

    PaneAutoSize GetAutoSize(const wxString& paneName) const;
    void SetAutoSize(const wxString& paneName, const PaneAutoSize& autoSize);

    // The docked top or bottom pane whose dock takes the height the managed
    // window gains over the height at which its size was last set, up to
    // half the window, and gives it back when the window shrinks again; the
    // centre keeps its height.
    void SetGrowingPane(const wxString& paneName) { m_growingPane = paneName; }
    // The size the growing dock takes at the managed window's present height,
    // also while its pane is hidden; 0 before a size was set.
    int GrowingSize() const;

    // Lays the panes out, takes the growing dock's size as where growing
    // starts from, and paints the managed window again once the toolkit has
    // placed the panes.
    void Update();

private:
    struct CustomButtonHit {
        wxString pane;
        int button = 0;
        bool operator==(const CustomButtonHit& other) const
        {
            return pane == other.pane && button == other.button;
        }
    };

    CustomButtonHit CustomButtonAt(const wxPoint& point) const;
    void DrawCustomButton(wxDC& dc, const CustomButtonHit& hit);
    void RedrawCustomButton(const CustomButtonHit& hit);
    void OnRenderCustomButtons(wxAuiManagerEvent& event);
    void OnCustomButtonMotion(wxMouseEvent& event);
    void OnCustomButtonDown(wxMouseEvent& event);
    void OnCustomButtonUp(wxMouseEvent& event);
    void OnCustomButtonLeave(wxMouseEvent& event);
    void OnManagedSize(wxSizeEvent& event);
    // The dock of the growing pane, when it is shown and docked top or bottom.
    wxAuiDockInfo* GrowingDock();
    void TakeGrowthBase();
    void RepaintAfterLayout();

    std::map<wxString, PaneAutoSize> m_autoSizes;
    std::map<int, wxEvtHandler*> m_buttonReceivers;
    CustomButtonHit m_hovered;
    CustomButtonHit m_pressed;
    wxString m_growingPane;
    // The growing dock's size as last set (by a layout, a command or a drag)
    // and the managed window's height then.
    int m_baseSize = 0;
    int m_baseHeight = 0;
    bool m_growing = false;
    bool m_repaintPending = false;
};
