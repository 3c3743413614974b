#pragma once

// The themed toggle button: the desktop's own button in every theme, made
// only by its class name; a theme switch repaints it.

#include <wx/tglbtn.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorToggleButton : public wxToggleButton, public ThemableControl {
public:
    qorToggleButton();
    ~qorToggleButton() override;

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyButton m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorToggleButton);
};

}  // namespace qorThemes
