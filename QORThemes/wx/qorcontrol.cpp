/*
 * Switches a control's background between the theme's colour and the one it had at the first theme
 * change. The themed constructor passes the same style to the base and to the property.
 */
#include "QORThemes/wx/qorcontrol.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorControl, wxControl);

qorControl::qorControl()
{
    BindUnregisterOnDestroy(this, this);
}

qorControl::qorControl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxControl(parent, id, pos, size, style, wxDefaultValidator, name), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    EnableThemedScrollBars(this);
}

qorControl::~qorControl()
{
    SendDestroyEvent();
}

void qorControl::OnThemeChanged()
{
    // Saved once only: on a later call the current background may already be the theme's, and the
    // original would be lost.
    if (!m_savedBackground)
        m_savedBackground = GetBackgroundColour();
    SetBackgroundColour(IsSystemColorThemeActive() ? *m_savedBackground : ToWxColour(m_property.background));
}

}  // namespace qorThemes
