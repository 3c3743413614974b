/*
 * Paints the sash edges in the theme's divider colour over what DrawBorders has drawn.
 * OnThemeChanged gives the window background the same colour and asks for a repaint, which ends in
 * OnPaint.
 */
#include "QORThemes/wx/qorsashlayoutwindow.h"

#include <wx/dcclient.h>

#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorSashLayoutWindow, wxSashLayoutWindow);

wxBEGIN_EVENT_TABLE(qorSashLayoutWindow, wxSashLayoutWindow)
    EVT_PAINT(qorSashLayoutWindow::OnPaint)
wxEND_EVENT_TABLE()

qorSashLayoutWindow::qorSashLayoutWindow()
{
    BindUnregisterOnDestroy(this, this);
}

void qorSashLayoutWindow::OnThemeChanged()
{
    // A default-constructed window has no native handle until it is created, so a theme change
    // before that is passed over.
    if (GetHandle() == nullptr)
        return;
    SetBackgroundColour(ToWxColour(m_property.divider));
    Refresh(false);
}

void qorSashLayoutWindow::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    DrawBorders(dc);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(m_property.divider)));
    // Each band lies along one edge, as thick as that edge's margin: in a client area 200 wide
    // with a right margin of 4, the right band starts at x = 196. Bands of hidden sashes are
    // skipped below.
    const struct {
        wxSashEdgePosition edge;
        wxRect band;
    } edges[] = {{wxSASH_TOP, wxRect(0, 0, size.x, GetEdgeMargin(wxSASH_TOP))},
                 {wxSASH_RIGHT, wxRect(size.x - GetEdgeMargin(wxSASH_RIGHT), 0, GetEdgeMargin(wxSASH_RIGHT), size.y)},
                 {wxSASH_BOTTOM,
                  wxRect(0, size.y - GetEdgeMargin(wxSASH_BOTTOM), size.x, GetEdgeMargin(wxSASH_BOTTOM))},
                 {wxSASH_LEFT, wxRect(0, 0, GetEdgeMargin(wxSASH_LEFT), size.y)}};
    for (const auto& edge : edges)
        if (GetSashVisible(edge.edge))
            dc.DrawRectangle(edge.band);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

}  // namespace qorThemes
