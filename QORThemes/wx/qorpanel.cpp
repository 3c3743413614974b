/*
 * Creates the panel and switches its two colours between the theme's and its own. Both ways of
 * making a panel go through Create, which applies the theme once the window exists.
 */
#include "QORThemes/wx/qorpanel.h"

#include <wx/dcclient.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorPanel, wxPanel);

wxBEGIN_EVENT_TABLE(qorPanel, wxPanel)
    EVT_PAINT(qorPanel::OnPaint)
wxEND_EVENT_TABLE()

bool qorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    // Base and property both get style 0 here, before OnThemeChanged reads the property.
    SetThemeStyle(0);
    m_property.Update(0);
    const bool created = wxPanel::Create(parent, id, pos, size, style, name);
    // A failed creation leaves no window to bind handlers to or colour.
    if (!created)
        return false;
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
    EnableThemedScrollBars(this);
    return created;
}

void qorPanel::OnThemeChanged()
{
    // Filled on the first call only, before any themed colour is set.
    if (!m_savedBackground) {
        m_savedBackground = GetBackgroundColour();
        // A themed parent panel's text colour may have been passed down.
        m_savedForeground = GetClassDefaultAttributes().colFg;
    }
    if (IsSystemColorThemeActive()) {
        SetBackgroundColour(*m_savedBackground);
        SetForegroundColour(*m_savedForeground);
    } else {
        SetBackgroundColour(ToWxColour(m_property.background));
        SetForegroundColour(ToWxColour(m_property.text));
    }
    Refresh(false);
}

void qorPanel::OnPaint(wxPaintEvent& event)
{
    // With the paint style the toolkit erases nothing, so the handler must fill the panel;
    // otherwise the event goes on.
    if (GetBackgroundStyle() != wxBG_STYLE_PAINT) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
}

}  // namespace qorThemes
