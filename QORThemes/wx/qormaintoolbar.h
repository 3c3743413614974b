#pragma once

// The themed native toolbar for creation by class name ("qorMainToolBar").
// It draws nothing of its own.

#include <wx/toolbar.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorMainToolBar : public wxToolBar, public ThemableControl {
public:
    qorMainToolBar();
    // Sends the destroy event while the themable part is still whole.
    ~qorMainToolBar() override { SendDestroyEvent(); }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyMainToolBar m_property;

    wxDECLARE_DYNAMIC_CLASS(qorMainToolBar);
};

}  // namespace qorThemes
