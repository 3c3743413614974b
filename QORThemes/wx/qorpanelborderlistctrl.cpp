/*
 * Fills a panel with the theme's border colour and draws a one-pixel rectangle around its client
 * area. The constructor sets up painting and takes the first theme colours through OnThemeChanged.
 * OnPaint asks GetFrameColour again at each paint, so a change of focus shows once the panel is
 * repainted.
 */
#include "QORThemes/wx/qorpanelborderlistctrl.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "QORThemes/theme.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorPanelBorderListCtrl, wxPanel);

qorPanelBorderListCtrl::qorPanelBorderListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    BindUnregisterOnDestroy(this, this);
    Bind(wxEVT_PAINT, &qorPanelBorderListCtrl::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundNever);
    OnThemeChanged();
    EnableThemedScrollBars(this);
}

void qorPanelBorderListCtrl::OnThemeChanged()
{
    SetBackgroundColour(ToWxColour(m_property.border));
    Refresh(false);
}

void qorPanelBorderListCtrl::SetListCtrl(wxWindow* list)
{
    m_list = list;
    FrameInnerControl(this, list);
}

wxColour qorPanelBorderListCtrl::GetFrameColour() const
{
    const wxWindowList& children = GetChildren();
    // The focus is looked for on the sole child, not on m_list, so a second child window turns the
    // focus colour off even while the list has the focus.
    if (children.size() == 1 && children.front()->HasFocus()) {
        if (IsSystemColorThemeActive())
            return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        return ToWxColour(GetCurrentThemeOrDefault()->windowColors.focusRectangle.color);
    }
    if (IsSystemColorThemeActive())
        return wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER);
    return ToWxColour(m_property.border);
}

void qorPanelBorderListCtrl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    dc.SetPen(wxPen(GetFrameColour(), 1, wxPENSTYLE_SOLID));
    // With a transparent brush DrawRectangle leaves the inside alone and draws just the outline.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

}  // namespace qorThemes
