#pragma once

// The themed toolbar made for each toolbar definition: the toolkit's
// toolbar drawn by the themed toolbar art.

#include <wx/aui/auibar.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorAuiToolBar : public wxAuiToolBar, public ThemableControl {
public:
    qorAuiToolBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE);

    // The art registers itself and follows theme switches on its own.
    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes
