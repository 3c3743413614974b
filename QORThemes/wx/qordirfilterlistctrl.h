#pragma once

// The filter choice of the themed folder tree, without a border; it keeps
// its theme property up to date and repaints on a theme switch.

// The tree's header brings the definitions the directory control's needs.
#include <wx/treectrl.h>
#include <wx/dirctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorDirFilterListCtrl : public wxDirFilterListCtrl, public ThemableControl {
public:
    qorDirFilterListCtrl(wxGenericDirCtrl* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);

    bool Destroy() override;
    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyComboBox m_property;
};

}  // namespace qorThemes
