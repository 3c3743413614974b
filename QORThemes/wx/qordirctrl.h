#pragma once

// The themed folder tree: the toolkit's generic directory control, whose
// tree has no border of its own.

#include <wx/treectrl.h>
#include <wx/dirctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorDirCtrl : public wxGenericDirCtrl, public ThemableControl {
public:
    qorDirCtrl() = default;

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }

protected:
    wxTreeCtrl* CreateTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long treeStyle) override;

private:
    wxDECLARE_DYNAMIC_CLASS(qorDirCtrl);
};

}  // namespace qorThemes
