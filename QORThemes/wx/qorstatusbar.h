#pragma once

// The main frame's status bar: the toolkit's fields, painted with the
// theme's status-bar gradient, separators and text.

#include <wx/statusbr.h>

#include "QORThemes/themablecontrol.h"

class wxPaintEvent;

namespace qorThemes {

class qorStatusBar : public wxStatusBar, public ThemableControl {
public:
    qorStatusBar();
    // Sends the destroy event while the themable part is still whole.
    ~qorStatusBar() override { SendDestroyEvent(); }
    qorStatusBar(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxSTB_DEFAULT_STYLE);

    // The themed picture of the bar on `dc`: the gradient over `client`,
    // each field's text and a separator left of every field but the first.
    void PaintThemed(wxDC& dc, const wxRect& client);

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void BindEvents();
    void OnPaint(wxPaintEvent& event);

    ThemePropertyStatusBar m_property;

    wxDECLARE_DYNAMIC_CLASS(qorStatusBar);
};

}  // namespace qorThemes
