#pragma once

// The themed toolbar made for each toolbar definition.

#include <wx/aui/auibar.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorAuiToolBar : public wxAuiToolBar, public ThemableControl {
public:
    qorAuiToolBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE)
        : wxAuiToolBar(parent, id, pos, size, style)
    {
    }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes
