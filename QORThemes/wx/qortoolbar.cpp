/*
 * Fills the toolbar's client area with the theme gradient from its own paint handler.
 */
#include "QORThemes/wx/qortoolbar.h"

#include <wx/dcclient.h>

#include "QORThemes/wx/artpaint.h"
#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorToolBar, wxToolBar);

qorToolBar::qorToolBar() : ThemableControl(0), m_property(0)
{
    Bind(wxEVT_PAINT, &qorToolBar::OnPaint, this);
    BindUnregisterOnDestroy(this, this);
}

void qorToolBar::OnPaint(wxPaintEvent& /*event*/)
{
    // A paint handler has to create a wxPaintDC, or the area may stay marked for repainting.
    wxPaintDC dc(this);
    FillGradient(dc, wxRect(GetClientAreaOrigin(), GetClientSize()), m_property.background, wxNORTH);
}

}  // namespace qorThemes
