#pragma once

// The themed panel: the base of the program's panels, painted in the
// current theme's panel colours, and in its own colours under the
// desktop's.

#include <optional>

#include <wx/panel.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorPanel : public wxPanel, public ThemableControl {
public:
    qorPanel() = default;
    qorPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
             const wxString& name = wxASCII_STR(wxPanelNameStr))
    {
        Create(parent, id, pos, size, style, name);
    }

    // Creates the panel, applies the theme and attaches the themed scroll bars.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    // The destroy event must reach the control while it is whole.
    ~qorPanel() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    // A panel that leaves the toolkit no background to erase (the setup
    // panels) fills it here.
    void OnPaint(wxPaintEvent& event);

    ThemePropertyPanel m_property;
    std::optional<wxColour> m_savedBackground;
    std::optional<wxColour> m_savedForeground;

    wxDECLARE_DYNAMIC_CLASS(qorPanel);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace qorThemes
