#pragma once

// The themed remote folder tree: the docked windows' colours and font from
// the theme; under the desktop's colours its own colours and font again.

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/nativelook.h"
#include "netui/NetTreeControl.h"

namespace qorThemes {

class qorNetTreeControl : public NetTreeControl, public ThemableControl {
public:
    qorNetTreeControl();
    qorNetTreeControl(int themeStyle, qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                      const wxPoint& pos, const wxSize& size, long style);
    // The destroy event must reach the control while it is whole.
    ~qorNetTreeControl() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyTreeCtrl m_property;
    NativeLook m_native;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorNetTreeControl);
};

}  // namespace qorThemes
