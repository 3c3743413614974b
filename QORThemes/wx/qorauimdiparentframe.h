#pragma once

// The themed parent frame of the output windows' tabbed area.

#include <wx/aui/aui.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorAuiMDIParentFrame : public wxAuiMDIParentFrame, public ThemableControl {
public:
    qorAuiMDIParentFrame() = default;
    qorAuiMDIParentFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE | wxVSCROLL | wxHSCROLL,
                         const wxString& name = wxASCII_STR(wxFrameNameStr))
        : wxAuiMDIParentFrame(parent, id, title, pos, size, style, name)
    {
    }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes
