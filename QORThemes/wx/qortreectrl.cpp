#include "QORThemes/wx/qortreectrl.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorTreeCtrl, wxTreeCtrl);

qorTreeCtrl::qorTreeCtrl()
{
    BindUnregisterOnDestroy(this, this);
}

qorTreeCtrl::qorTreeCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl"), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
    EnableThemedScrollBars(this);
}

qorTreeCtrl::~qorTreeCtrl()
{
    SendDestroyEvent();
}

void qorTreeCtrl::OnThemeChanged()
{
    if (!m_savedBackground) {
        m_savedBackground = GetBackgroundColour();
        m_savedForeground = GetForegroundColour();
    }
    if (IsSystemColorThemeActive()) {
        SetBackgroundColour(*m_savedBackground);
        SetForegroundColour(*m_savedForeground);
        return;
    }
    SetBackgroundColour(ToWxColour(m_property.background));
    SetForegroundColour(ToWxColour(m_property.text));
    SetFont(MakeFont(m_property.font));
}

}  // namespace qorThemes
