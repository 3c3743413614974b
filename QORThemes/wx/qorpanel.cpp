#include "QORThemes/wx/qorpanel.h"

#include "QORThemes/theme_library.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorPanel, wxPanel);

void ApplyPanelColours(wxWindow* window, const ThemePropertyPanel& property)
{
    if (IsSystemColorThemeActive())
        return;
    window->SetBackgroundColour(wxColour(property.background.red, property.background.green, property.background.blue));
    window->SetForegroundColour(wxColour(property.text.red, property.text.green, property.text.blue));
}

bool qorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    ApplyPanelColours(this, m_property);
    EnableThemedScrollBars(this);
    return true;
}

void qorPanel::OnThemeChanged()
{
    ApplyPanelColours(this, m_property);
}

}  // namespace qorThemes
