/*
 * Switches the page's background between the theme's colour and the one it had at the first theme
 * change. Destroy takes the page out of theming first, so no theme change reaches it while it is
 * being torn down.
 */
#include "QORThemes/wx/qorauimdichildframe.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorAuiMDIChildFrame, wxAuiMDIChildFrame);

qorAuiMDIChildFrame::qorAuiMDIChildFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxAuiMDIChildFrame(parent, id, title, pos, size, style, name)
{
}

bool qorAuiMDIChildFrame::Destroy()
{
    UnregisterControl();
    return wxAuiMDIChildFrame::Destroy();
}

void qorAuiMDIChildFrame::OnThemeChanged()
{
    // Read before the first SetBackgroundColour, as a later read would return a theme colour.
    if (!m_savedBackground)
        m_savedBackground = GetBackgroundColour();
    SetBackgroundColour(IsSystemColorThemeActive() ? *m_savedBackground : ToWxColour(m_property.background));
    Refresh(false);
}

}  // namespace qorThemes
