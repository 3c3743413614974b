/*
 * Paints the whole column header in one pass from the theme's colours, or leaves it to the toolkit
 * under the desktop's. The paint handler walks the columns from left to right, adding up their
 * widths to place titles and lines. A theme switch needs only a repaint, as the property is read
 * at each paint.
 */
#include "QORThemes/wx/qorheaderctrlsimple.h"

#include <wx/dcclient.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorHeaderCtrlSimple, wxHeaderCtrlSimple);

wxBEGIN_EVENT_TABLE(qorHeaderCtrlSimple, wxHeaderCtrlSimple)
    EVT_PAINT(qorHeaderCtrlSimple::OnPaint)
wxEND_EVENT_TABLE()

qorHeaderCtrlSimple::qorHeaderCtrlSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name)
    : wxHeaderCtrlSimple(parent, id, pos, size, style, name)
{
    BindUnregisterOnDestroy(this, this);
    Refresh(false);
}

void qorHeaderCtrlSimple::OnThemeChanged()
{
    // The theme's painting takes its colours from the theme; under the
    // desktop's colours the toolkit paints the titles in the window's text
    // colour, which must then be the desktop's own, not one a themed parent
    // handed down.
    SetForegroundColour(wxNullColour);
    Refresh(false);
}

void qorHeaderCtrlSimple::OnPaint(wxPaintEvent& event)
{
    // The event is skipped before a paint DC is made, so the toolkit's own handler still finds the
    // area to paint.
    if (IsSystemColorThemeActive()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.GradientFillLinear(wxRect(size), ToWxColour(m_property.background.start),
                          ToWxColour(m_property.background.finish), wxNORTH);
    dc.SetPen(wxPen(ToWxColour(m_property.border), 1, wxPENSTYLE_SOLID));
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetTextForeground(ToWxColour(m_property.text));
    // Centres the text: a height of 24 with text 15 high gives 11 - 7 = 4.
    const int top = (size.y - 1) / 2 - dc.GetTextExtent("Ay").y / 2;
    const int limit = dc.GetTextExtent("X").x;
    int x = 0;
    for (unsigned int column = 0; column < GetColumnCount(); ++column) {
        const wxHeaderColumn& info = GetColumn(column);
        // A hidden column counts as zero wide, so the next one takes its place.
        const int width = info.IsHidden() ? 0 : info.GetWidth();
        if (width > 0) {
            dc.DrawLine(x + width, 0, x + width, size.y - 1);
            // With an X 8 pixels wide, a 100-pixel column leaves 92 for the title: the 5-pixel
            // indent and 3 spare pixels.
            const wxString title = ChopText(dc, info.GetTitle(), width - limit);
            wxDCClipper clip(dc, x, 0, width - 2, size.y);
            dc.DrawText(title, x + 5, top);
        }
        x += width;
    }
}

}  // namespace qorThemes
