#pragma once

// The generic themed control (the result lists' tree list derives from it):
// its background follows the theme and comes back to the toolkit's own
// colour under the desktop's colours.

#include <optional>

#include <wx/control.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorControl : public wxControl, public ThemableControl {
public:
    qorControl();
    qorControl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0,
               const wxString& name = wxASCII_STR(wxControlNameStr));
    // The destroy event must reach the control while it is whole.
    ~qorControl() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

protected:
    ThemePropertyControl m_property;

private:
    std::optional<wxColour> m_savedBackground;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorControl);
};

}  // namespace qorThemes
