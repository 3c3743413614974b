#pragma once

// A sash layout window whose background and visible sash edges are in the
// theme's divider colour. Made by its class name only.

#include <wx/defs.h>
#include <wx/sashwin.h>
#include <wx/laywin.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorSashLayoutWindow : public wxSashLayoutWindow, public ThemableControl {
public:
    qorSashLayoutWindow();

    // The destroy event must reach the control while it is whole.
    ~qorSashLayoutWindow() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertySashLayoutWindow m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorSashLayoutWindow);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace qorThemes
