#pragma once

// A themed page of the output windows' tabbed area, made by its class name:
// its background follows the theme and comes back to its own colour under
// the desktop's colours.

#include <optional>

#include <wx/aui/aui.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorAuiMDIChildFrame : public wxAuiMDIChildFrame, public ThemableControl {
public:
    qorAuiMDIChildFrame() = default;
    qorAuiMDIChildFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));

    // The page leaves the registry before it goes.
    bool Destroy() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyAuiMDIChildFrame m_property;
    std::optional<wxColour> m_savedBackground;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorAuiMDIChildFrame);
};

}  // namespace qorThemes
