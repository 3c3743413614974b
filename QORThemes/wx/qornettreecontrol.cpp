#include "QORThemes/wx/qornettreecontrol.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorNetTreeControl, NetTreeControl);

qorNetTreeControl::qorNetTreeControl()
{
    BindUnregisterOnDestroy(this, this);
}

qorNetTreeControl::qorNetTreeControl(int themeStyle, qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : NetTreeControl(manager, parent, id, pos, size, style), ThemableControl(themeStyle), m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
    EnableThemedScrollBars(this);
}

qorNetTreeControl::~qorNetTreeControl()
{
    SendDestroyEvent();
}

void qorNetTreeControl::OnThemeChanged()
{
    if (!m_savedBackground) {
        m_savedBackground = GetBackgroundColour();
        m_savedForeground = GetForegroundColour();
        m_savedFont = GetFont();
    }
    if (IsSystemColorThemeActive()) {
        SetFont(*m_savedFont);
        SetBackgroundColour(*m_savedBackground);
        SetForegroundColour(*m_savedForeground);
        return;
    }
    SetBackgroundColour(ToWxColour(m_property.background));
    SetForegroundColour(ToWxColour(m_property.text));
    SetFont(MakeFont(m_property.font));
    Refresh(false);
}

}  // namespace qorThemes
