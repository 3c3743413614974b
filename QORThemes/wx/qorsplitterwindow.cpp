/*
 * Draws the splitter's background and divider line from the toolkit's DrawSash hook. DrawSash
 * gathers the window's current state in a SashLook and passes it to the static PaintSash, which
 * works from its arguments and the active theme without needing a window.
 */
#include "QORThemes/wx/qorsplitterwindow.h"

#include <optional>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorSplitterWindow, wxSplitterWindow);

qorSplitterWindow::qorSplitterWindow(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxSplitterWindow(parent, id, pos, size, style, name), ThemableControl(themeStyle), m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
}

void qorSplitterWindow::PaintSash(wxDC& dc, const SashLook& look, const ThemePropertySplitterWindow& property)
{
    const bool desktop = IsSystemColorThemeActive();
    const wxColour background = desktop ? wxColour(240, 240, 240) : ToWxColour(property.background);
    dc.SetPen(wxPen(background, 1));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(wxPoint(0, 0), look.size);
    // An unsplit window gets the background alone.
    if (!look.split)
        return;
    // The pen width is a whole-number division: 150 percent gives 1 pixel, 200 percent gives 2.
    dc.SetPen(wxPen(desktop ? wxColour(187, 187, 187) : ToWxColour(property.divider), look.scalePercent / 100));
    // With the sash at 200 and 8 pixels wide, the line runs at 200 + 8 / 4 = 202.
    const int line = look.position + look.sashWidth / 4;
    if (look.vertical)
        dc.DrawLine(line, 0, line, look.size.y);
    else
        dc.DrawLine(0, line, look.size.x, line);
}

void qorSplitterWindow::DrawSash(wxDC& dc)
{
    SashLook look;
    look.size = GetClientSize();
    look.split = IsSplit();
    look.vertical = GetSplitMode() == wxSPLIT_VERTICAL;
    look.position = GetSashPosition();
    look.sashWidth = wxRendererNative::Get().GetSplitterParams(this).widthSash;
    look.scalePercent = GetDpiScalePercent();
    // Outside a paint event (the splitter draws at once when its sash moves)
    // the panes are drawn already and the background would go over them:
    // only the sash strip between them is the splitter's to draw then.
    std::optional<wxDCClipper> sashOnly;
    if (dynamic_cast<wxPaintDC*>(&dc) == nullptr) {
        // Without a split there is no sash strip, so drawing outside a paint event has nothing to
        // do.
        if (!look.split)
            return;
        const int sashSize = GetSashSize();
        // The clipper is held outside this block so that the clip still applies during PaintSash;
        // it is lifted when the function returns.
        sashOnly.emplace(dc, look.vertical ? wxRect(look.position, 0, sashSize, look.size.y)
                                           : wxRect(0, look.position, look.size.x, sashSize));
    }
    PaintSash(dc, look, m_property);
}

}  // namespace qorThemes
