#pragma once

// The themed control base of custom-drawn controls (the result lists' tree
// list): a toolkit control with the themable part; the derived control
// supplies its property and its reaction to a theme switch.

#include <wx/control.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorControl : public wxControl, public ThemableControl {
public:
    qorControl() = default;
    qorControl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxASCII_STR(wxControlNameStr))
        : wxControl(parent, id, pos, size, style, wxDefaultValidator, name), ThemableControl(themeStyle)
    {
    }

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes
