#pragma once

// The themed dock art of the pane manager. Besides the toolkit's settings it
// keeps a picture for each custom pane button and button state (0 normal,
// 1 hot, 2 pressed), which it draws in place of the toolkit's own buttons.

#include <map>
#include <utility>

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorDockArt : public wxAuiDefaultDockArt, public ThemableControl {
public:
    qorDockArt() = default;

    void SetCustomButtonImage(int buttonId, int state, const wxBitmap& image);
    // The picture of a button in a state; the null bitmap when none is set.
    wxBitmap GetCustomButtonImage(int buttonId, int state) const;

    // A button with a picture for its state is that picture, centred in the
    // button's rectangle; every other button is the toolkit's.
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }

private:
    std::map<std::pair<int, int>, wxBitmap> m_customButtons;
};

}  // namespace qorThemes
