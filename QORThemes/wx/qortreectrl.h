#pragma once

// The themed tree: it takes the docked windows' colours and font from the
// theme and gets its own colours back under the desktop's colours; the
// theme's font stays until another theme brings its own.

#include <wx/treectrl.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/nativelook.h"

namespace qorThemes {

class qorTreeCtrl : public wxTreeCtrl, public ThemableControl {
public:
    qorTreeCtrl();
    qorTreeCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    // The destroy event must reach the control while it is whole.
    ~qorTreeCtrl() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyTreeCtrl m_property;
    NativeLook m_native;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorTreeCtrl);
};

// The docked windows' colours and font of the theme, as the trees show them.
void ApplyTreeLook(wxWindow& window, const ThemePropertyTreeCtrl& property);

}  // namespace qorThemes
