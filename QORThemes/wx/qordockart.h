#pragma once

// The themed dock art of the pane manager. Besides the toolkit's settings it
// keeps a picture for each custom pane button and button state (0 normal,
// 1 hot, 2 pressed), which the pane manager draws.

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

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }

private:
    std::map<std::pair<int, int>, wxBitmap> m_customButtons;
};

}  // namespace qorThemes
