#pragma once

// The themed parent frame of the output windows' tabbed area: its client
// area, its own background and its menus follow the theme.

#include <wx/aui/aui.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorAuiMDIParentFrame : public wxAuiMDIParentFrame, public ThemableControl {
public:
    qorAuiMDIParentFrame() = default;
    qorAuiMDIParentFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE | wxVSCROLL | wxHSCROLL,
                         const wxString& name = wxASCII_STR(wxFrameNameStr));

    // The frame leaves the registry before it goes.
    bool Destroy() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyAuiMDIParentFrame m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorAuiMDIParentFrame);
};

}  // namespace qorThemes
