#pragma once

// The themed transfer queue: the docked windows' background and font from
// the theme, its own again under the desktop's colours. Once a theme
// switch has reached its rows too, it fits its scrolled area to them; its
// own size stays what its window's layout gave it.

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/nativelook.h"
#include "netui/NetQueueControl.h"

namespace qorThemes {

class qorNetQueueControl : public NetQueueControl, public ThemableControl {
public:
    qorNetQueueControl();
    qorNetQueueControl(int themeStyle, qor::ControlsObjectFactory* factory, qor::NetworkManager* manager,
                       wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // The destroy event must reach the control while it is whole.
    ~qorNetQueueControl() override;

    void OnThemeChanged() override;
    void OnThemeSwitchDone() override { Relayout(); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyScrollWindow m_property;
    NativeLook m_native;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorNetQueueControl);
};

}  // namespace qorThemes
