#pragma once

// The themed status bar.

#include <wx/statusbr.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorStatusBar : public wxStatusBar, public ThemableControl {
public:
    qorStatusBar(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxSTB_DEFAULT_STYLE)
        : wxStatusBar(parent, id, style), ThemableControl(themeStyle)
    {
    }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes
