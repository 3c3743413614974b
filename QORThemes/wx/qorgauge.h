#pragma once

// The gauge of the remote windows, named "gauge": it follows theme
// switches and keeps the desktop's look.

#include <wx/gauge.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorGauge : public wxGauge, public ThemableControl {
public:
    qorGauge() = default;
    qorGauge(int themeStyle, wxWindow* parent, wxWindowID id, int range, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxGA_HORIZONTAL);

    // The destroy event must reach the control while it is whole.
    ~qorGauge() override { SendDestroyEvent(); }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyGauge m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorGauge);
};

}  // namespace qorThemes
