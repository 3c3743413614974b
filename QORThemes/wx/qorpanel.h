#pragma once

// The themed panel: the base of the program's panels, painted in the
// current theme's panel colours.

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

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyPanel m_property;

    wxDECLARE_DYNAMIC_CLASS(qorPanel);
};

// Colours a window with a panel property unless the desktop's colours are
// the theme, in which case the toolkit's own colours stand.
void ApplyPanelColours(wxWindow* window, const ThemePropertyPanel& property);

}  // namespace qorThemes
