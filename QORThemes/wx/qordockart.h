#pragma once

// The pane manager's art: theme colours for sashes, captions, grippers and
// caption buttons, the toolkit's metrics scaled to the screen, and no pane
// borders. Under the desktop's colours the toolkit draws, except that a
// custom caption button with a picture for its state (0 normal, 1 hot,
// 2 pressed) shows that picture.

#include <map>
#include <utility>

// The pane manager's header first: the dock art's header relies on it.
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorDockArt : public wxAuiDefaultDockArt, public ThemableControl {
public:
    qorDockArt();

    wxAuiDockArt* Clone() override;
    int GetMetric(int id) override;
    void SetFont(int id, const wxFont& font) override;
    wxFont GetFont(int id) override;

    void DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
    void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                     wxAuiPaneInfo& pane) override;
    void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;

    void SetCustomButtonImage(int buttonId, int state, const wxBitmap& image);
    // The picture of a button in a state; the null bitmap when none is set.
    wxBitmap GetCustomButtonImage(int buttonId, int state) const;

    // The odd-sided square a caption button is drawn in: the largest square
    // centred in `rect`, one pixel smaller and moved one pixel right and
    // down when its side is even.
    static wxRect ButtonSquare(const wxRect& rect);
    // The pixels of caption text room in `rect` once the pane's buttons
    // and their margin are taken off.
    int CaptionTextWidth(wxDC& dc, const wxRect& rect, const wxAuiPaneInfo& pane);

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    bool DrawCustomButtonImage(wxDC& dc, int button, int buttonState, const wxRect& rect,
                               const wxAuiPaneInfo& pane);

    ThemePropertyDockArt m_property;
    wxFont m_themeCaptionFont;
    std::map<std::pair<int, int>, wxBitmap> m_customButtons;
};

}  // namespace qorThemes
