#pragma once

// The themed native toolbar for creation by class name ("qorToolBar"): its
// client area painted with the theme's toolbar gradient, in every theme.

#include <wx/toolbar.h>

#include "QORThemes/themablecontrol.h"

class wxPaintEvent;

namespace qorThemes {

class qorToolBar : public wxToolBar, public ThemableControl {
public:
    qorToolBar();
    // Sends the destroy event while the themable part is still whole.
    ~qorToolBar() override { SendDestroyEvent(); }

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertyToolBar m_property;

    wxDECLARE_DYNAMIC_CLASS(qorToolBar);
};

}  // namespace qorThemes
